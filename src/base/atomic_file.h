#pragma once

// Writing a whole file or none: the bytes go to a temporary file beside the
// target, which replaces the target only when every byte was written.

#include <QByteArray>
#include <QString>

namespace vepe {

// On failure the target keeps what it held, and error (when given) says why.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace vepe

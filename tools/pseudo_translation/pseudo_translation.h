#pragma once

// The pseudo-translation of a translation source file: every message's
// translation is its own source text between ⟦ and ⟧.

#include <QByteArray>
#include <QString>

namespace vepe {

inline constexpr char16_t kPseudoOpen = u'⟦';
inline constexpr char16_t kPseudoClose = u'⟧';

// The .ts document with every translation filled in; empty, with error
// set, when ts is not a translation source file.
QByteArray pseudoTranslation(const QByteArray &ts, QString *error);

} // namespace vepe

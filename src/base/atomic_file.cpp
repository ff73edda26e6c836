#include "base/atomic_file.h"

#include <QSaveFile>

namespace vepe {

namespace {

// A write that stops short (the disc filled up on the way) reports no
// error; the next one fails and says why. Unbuffered, so that no write is
// left for flush(), which would not say why either.
bool writeAll(QSaveFile &file, const QByteArray &data)
{
    qint64 written = 0;
    while (written < data.size()) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // commit() does not report a failure of the last buffered write (a full
    // disc, a file size limit) and would put a cut-off file in place:
    // flush first and give up on any error.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, data) && file.flush()
        && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace vepe

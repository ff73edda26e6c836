#include "base/atomic_file.h"

#include <QSaveFile>

namespace vepe {

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // commit() does not report a failure of the last buffered write (a full
    // disc, a file size limit) and would put a cut-off file in place:
    // flush first and give up on any error.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace vepe

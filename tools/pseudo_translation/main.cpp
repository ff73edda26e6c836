// A developer's tool: turns a translation source file written by lupdate
// into a pseudo-translation in which every text is "translated" to itself
// between the marks ⟦ and ⟧. With it loaded, any text a window shows
// without those marks did not come from a translation: it was never put
// through tr(), or lupdate files it under another context than the code
// asks for at run time.
//
//   vepe-pseudo-translation IN.ts OUT.ts

#include "pseudo_translation.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vepe-pseudo-translation IN.ts OUT.ts\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString error;
    const QByteArray out = vepe::pseudoTranslation(in.readAll(), &error);
    if (out.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

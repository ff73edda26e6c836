// The presets file of the value input window: whatever lies in
// ".set/ust_set.xml" when the window opens, and when an edit is saved.
//
// Properties: a document that reads writes back to one that reads the
// same; after a save succeeds the set reads back as saved, whatever the
// file held before.

#include "base/data_folder.h"
#include "console/input/preset_store.h"
#include "console/input/preset_xml.h"
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vepe;

namespace {

QStringList savedValues()
{
    QStringList values;
    for (int i = 0; i < 16; ++i)
        values << QString::number(1000 + i);
    return values;
}

QTemporaryDir &dataFolder()
{
    static QTemporaryDir *dir = [] {
        // Memory rather than the disc when the system has it.
        auto *d = QDir(QStringLiteral("/dev/shm")).exists()
            ? new QTemporaryDir(QStringLiteral("/dev/shm/vepe-fuzz-presets-XXXXXX"))
            : new QTemporaryDir;
        setConsoleDataFolderForTests(d->path());
        return d;
    }();
    return *dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::application();
    const QByteArray bytes = fuzz::bytesOf(data, size);

    // The reader and writer on their own.
    if (const std::optional<XmlElement> root = readXmlDocument(bytes)) {
        const QByteArray written = writeXmlDocument(*root);
        const std::optional<XmlElement> again = readXmlDocument(written);
        VEPE_FUZZ_CHECK(again.has_value());
        VEPE_FUZZ_CHECK(writeXmlDocument(*again) == written);
    }

    // The store on top, with the bytes as the file.
    QDir folder(QDir(dataFolder().path()).filePath(QStringLiteral(".set")));
    folder.removeRecursively();
    VEPE_FUZZ_CHECK(QDir().mkpath(folder.path()));
    {
        QFile file(presetFilePath());
        VEPE_FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QStringList values(16, QStringLiteral("default"));
    if (LoadPresets(QStringLiteral("itemp"), values, 16)) {
        for (const QString &v : values)
            VEPE_FUZZ_CHECK(v == QStringLiteral("default") || (v.size() <= 9 && !v.isEmpty()));
    } else {
        VEPE_FUZZ_CHECK(values == QStringList(16, QStringLiteral("default")));
    }

    const QStringList saved = savedValues();
    VEPE_FUZZ_CHECK(SavePresets(QStringLiteral("itemp"), saved, 16));
    QStringList loaded(16, QStringLiteral("missing"));
    VEPE_FUZZ_CHECK(LoadPresets(QStringLiteral("itemp"), loaded, 16));
    VEPE_FUZZ_CHECK(loaded == saved);
    return 0;
}

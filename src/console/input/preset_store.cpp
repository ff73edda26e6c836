#include "console/input/preset_store.h"

#include "base/atomic_file.h"
#include "base/data_folder.h"
#include "console/input/preset_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <optional>

namespace vepe {

namespace {

const QString kFolderName = QStringLiteral(".set");
const QString kFileName = QStringLiteral("ust_set.xml");
const QString kRootName = QStringLiteral("fasr_input_settings");
const QString kValueName = QStringLiteral("i");
const QString kBrokenSuffix = QStringLiteral(".broken");

// A preset is a setpoint shown on a button: more digits than this never
// come from the console and would not fit the button.
constexpr int kMaxDigits = 9;
constexpr int kMaxBackups = 1000;

enum class FileState { Missing, Unreadable, Broken, Good };

struct PresetFile
{
    FileState state = FileState::Missing;
    XmlElement root;
    QString errorText; // why an unreadable file could not be read
};

QString presetFolderPath()
{
    return QDir(consoleDataFolder()).filePath(kFolderName);
}

// The set name becomes an element name, so it has to be one.
bool isSetName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return pattern.match(name).hasMatch();
}

std::optional<QString> presetValue(const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty() || value.size() > kMaxDigits)
        return std::nullopt;
    for (const QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return value;
}

PresetFile readPresetFile()
{
    QFile file(presetFilePath());
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {FileState::Unreadable, {}, file.errorString()};
    std::optional<XmlElement> root = readXmlDocument(file.readAll());
    if (!root || root->name != kRootName)
        return {FileState::Broken, {}, {}};
    return {FileState::Good, std::move(*root), {}};
}

// Copies a file that is not a preset file beside it, under a name no
// earlier copy has, so that a hand-edited file is never lost.
// On failure backup and errorText say which copy could not be made and why.
bool keepBrokenFile(const QString &path, QString &backup, QString &errorText)
{
    for (int n = 1; n <= kMaxBackups; ++n) {
        backup = path + kBrokenSuffix;
        if (n > 1)
            backup += QStringLiteral("-%1").arg(n);
        if (QFileInfo::exists(backup))
            continue;
        QFile file(path);
        if (file.copy(backup))
            return true;
        errorText = file.errorString();
        return false;
    }
    errorText = qt_error_string(EEXIST);
    return false;
}

// Earlier versions saved through QSaveFile, which writes beside its target
// under the target's name, a dot and six letters or digits. A save of
// theirs cut off by a crash or a power loss can have left the whole copy
// behind. Only regular files of exactly that shape are removed; the kept
// copy of a broken file (".broken", six letters too) never. (The shared
// writer's own temporaries are removed by writeFileAtomically().) The
// folder is the console's own and one console runs at a time.
void removeEarlierSaveCopies(const QString &folder)
{
    static const QRegularExpression temporary(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                                  .arg(QRegularExpression::escape(kFileName)));
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList({kFileName + QStringLiteral(".??????")},
                                                    QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (!temporary.match(name).hasMatch() || name.compare(kFileName + kBrokenSuffix, Qt::CaseInsensitive) == 0)
            continue;
        QFile::remove(entry.filePath());
    }
}

bool failed(PresetSaveError *error, PresetSaveError::Reason reason, const QString &path, const QString &systemText)
{
    if (error)
        *error = {reason, path, systemText};
    return false;
}

bool failed(PresetSaveError *error, const QString &path, const QString &systemText)
{
    return failed(error, presetSaveReason(systemText), path, systemText);
}

XmlElement &setElement(XmlElement &root, const QString &name)
{
    if (XmlElement *set = root.child(name))
        return *set;
    root.children.push_back(XmlElement{name, {}, {}, {}});
    return root.children.back();
}

void putValues(XmlElement &set, const QStringList &values, int count)
{
    int position = 0;
    for (XmlElement &element : set.children) {
        if (position == count)
            return;
        if (element.name == kValueName)
            element.text = values[position++];
    }
    for (; position < count; ++position)
        set.children.push_back(XmlElement{kValueName, {}, values[position], {}});
}

} // namespace

QString presetFilePath()
{
    return QDir(presetFolderPath()).filePath(kFileName);
}

bool LoadPresets(const QString &name, QStringList &values, int count)
{
    if (count < 0 || !isSetName(name))
        return false;
    const PresetFile file = readPresetFile();
    if (file.state != FileState::Good)
        return false;
    const XmlElement *set = file.root.child(name);
    if (!set)
        return false;

    while (values.size() < count)
        values.append(QString());
    int position = 0;
    for (const XmlElement &element : set->children) {
        if (position == count)
            break;
        if (element.name != kValueName)
            continue;
        if (const std::optional<QString> value = presetValue(element.text))
            values[position] = *value;
        ++position;
    }
    return true;
}

PresetSaveError::Reason presetSaveReason(const QString &systemText)
{
    using Reason = PresetSaveError::Reason;
    static const std::pair<int, Reason> kKnown[] = {
        {EACCES, Reason::PermissionDenied}, {EPERM, Reason::PermissionDenied},  {ENOENT, Reason::NoSuchFolder},
        {ENOTDIR, Reason::NotAFolder},      {ENOSPC, Reason::DiskFull},         {EDQUOT, Reason::DiskFull},
        {EROFS, Reason::ReadOnlyFileSystem},
    };
    for (const auto &[code, reason] : kKnown) {
        const QString text = qt_error_string(code);
        if (!text.isEmpty() && (systemText == text || systemText.endsWith(QStringLiteral(": ") + text)))
            return reason;
    }
    return Reason::Other;
}

bool SavePresets(const QString &name, const QStringList &values, int count, PresetSaveError *error)
{
    if (count < 0 || values.size() < count || !isSetName(name))
        return failed(error, PresetSaveError::Reason::BadRequest, QString(), QString());
    const QString folder = presetFolderPath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        // mkpath says no more than that; the last call it made says why.
        // A file where the folder should be leaves "file exists".
        const int code = errno == EEXIST ? ENOTDIR : errno;
        return failed(error, folder, code != 0 ? qt_error_string(code) : QString());
    }
    removeEarlierSaveCopies(folder);

    const QString path = presetFilePath();
    PresetFile file = readPresetFile();
    QString backup;
    QString errorText;
    switch (file.state) {
    case FileState::Unreadable:
        return failed(error, path, file.errorText);
    case FileState::Broken:
        if (!keepBrokenFile(path, backup, errorText))
            return failed(error, backup, errorText);
        [[fallthrough]];
    case FileState::Missing:
        file.root = XmlElement{kRootName, {}, {}, {}};
        break;
    case FileState::Good:
        break;
    }
    putValues(setElement(file.root, name), values, count);
    if (!writeFileAtomically(path, writeXmlDocument(file.root), &errorText))
        return failed(error, path, errorText);
    return true;
}

} // namespace vepe

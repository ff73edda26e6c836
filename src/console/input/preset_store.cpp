#include "console/input/preset_store.h"

#include "base/atomic_file.h"
#include "base/data_folder.h"
#include "console/input/preset_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
        return {FileState::Unreadable, {}};
    std::optional<XmlElement> root = readXmlDocument(file.readAll());
    if (!root || root->name != kRootName)
        return {FileState::Broken, {}};
    return {FileState::Good, std::move(*root)};
}

// Copies a file that is not a preset file beside it, under a name no
// earlier copy has, so that a hand-edited file is never lost.
bool keepBrokenFile(const QString &path)
{
    for (int n = 1; n <= kMaxBackups; ++n) {
        QString backup = path + kBrokenSuffix;
        if (n > 1)
            backup += QStringLiteral("-%1").arg(n);
        if (!QFileInfo::exists(backup))
            return QFile::copy(path, backup);
    }
    return false;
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

bool SavePresets(const QString &name, const QStringList &values, int count)
{
    if (count < 0 || values.size() < count || !isSetName(name))
        return false;
    if (!QDir().mkpath(presetFolderPath()))
        return false;

    const QString path = presetFilePath();
    PresetFile file = readPresetFile();
    switch (file.state) {
    case FileState::Unreadable:
        return false;
    case FileState::Broken:
        if (!keepBrokenFile(path))
            return false;
        [[fallthrough]];
    case FileState::Missing:
        file.root = XmlElement{kRootName, {}, {}, {}};
        break;
    case FileState::Good:
        break;
    }
    putValues(setElement(file.root, name), values, count);
    return writeFileAtomically(path, writeXmlDocument(file.root));
}

} // namespace vepe

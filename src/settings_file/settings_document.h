#pragma once

// The settings document: an XML text with the root Setings and twelve
// sections, each leaf one integer in decimal. The writer produces one exact
// byte layout (no declaration, no indentation, one line, CR LF at the end);
// the reader takes any well-formed document with the sections in any order.

#include "settings_file/device_params.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vepe {

// The value the writer puts into Revision. Readers do not interpret it.
inline constexpr std::int32_t kSettingsRevision = 16777472;

// The document of a parameter set: 16-bit values as unsigned decimals,
// 32-bit values as signed decimals.
QByteArray writeSettingsDocument(const TDeviceParams &params);

struct SettingsDocumentParse
{
    std::optional<TDeviceParams> params; // only when the whole document is valid
    QString error;                       // why not, in the interface language
};

// Reads a whole document before it gives a set: a document that is not
// well-formed XML, has another root, lacks a section or a leaf (Revision
// may be missing and may hold anything), holds a leaf that is not a decimal
// integer or lies outside its field's range (0 ... 65535 for 16-bit values
// unless the field is narrower, as the temperature DAC's 0 ... 4095; the
// signed 32-bit range for 32-bit ones), repeats a section or a leaf, or
// nests elements deeper than a settings file ever does, gives no set and a
// message that names the section, the leaf and the line. Sections and
// leaves it does not know are skipped.
SettingsDocumentParse parseSettingsDocument(const QByteArray &document);

// One leaf of a set as the document holds it: section, leaf and the value
// as the writer writes it.
struct SettingsLeafValue
{
    QString section;
    QString leaf;
    QString value;
};

// Every leaf of the set (Revision aside) in the order of the document.
std::vector<SettingsLeafValue> settingsLeafValues(const TDeviceParams &params);

// The built-in document of factory defaults (the resource PARAM).
QByteArray defaultSettingsDocument();

} // namespace vepe

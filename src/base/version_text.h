#pragma once

// Text forms of the controller's 32-bit version words (a.b.c.d, a in the
// top byte) and the padded label/value lines of the reports.

#include <QString>

#include <cstdint>
#include <optional>

namespace vepe {

inline constexpr std::uint32_t NoVersion = 0xFFFFFFFFu;

// "1.4.0.6": caption and about box.
QString versionDotted(std::uint32_t version);
// "v.1.4.0.6", or "-----" for NoVersion: report lines.
QString versionReport(std::uint32_t version);

// "1.4.0.6" back to its word: four numbers of 0 ... 255 separated by
// points; none for anything else.
std::optional<std::uint32_t> parseVersionDotted(const QString &text);

// label, spaces up to a total of column characters (none when the label is
// already that long), then value.
QString ConvertString(const QString &label, const QString &value, int column);

} // namespace vepe

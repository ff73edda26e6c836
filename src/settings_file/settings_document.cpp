/*
 * Converts a parameter set to the settings XML and back through one table, built by sectionsOf,
 * which ties each leaf name to a field of a given TDeviceParams. The writer and the leaf listing
 * walk that table over a copy of the set and take each leaf's text. The parser walks the XML,
 * looks names up in the table and stores checked values through the same bindings into a local
 * set. That set is handed out only once the input has ended without an XML error and each section
 * has been seen. The table holds raw pointers, so it must not outlive its set.
 */
#include "settings_file/settings_document.h"

#include "settings_file/settings_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>
#include <vector>

namespace vepe {

// The texts of the settings document.
class SettingsDocument
{
    Q_DECLARE_TR_FUNCTIONS(SettingsDocument)
};

namespace {

// The spelling is part of the format: the parser refuses any other root, so changing it here would
// also refuse documents written with this one.
const QLatin1String kRoot("Setings");
const QLatin1String kRevision("Revision");

// A settings file has three levels (root, section, leaf); elements that the
// reader skips may go a little deeper, a document nested deeper than this is
// refused before it costs memory.
constexpr int kMaxDepth = 32;

// How many characters of a refused value a message quotes.
constexpr int kQuotedLength = 24;

// One leaf: its name, the width it has in the document (16-bit unsigned or
// 32-bit signed), the range its field takes and the field of the set it
// fills. The range is the width's unless the field is narrower.
struct Leaf
{
    QLatin1String name;
    bool wide = false;              // 32-bit signed; otherwise 16-bit unsigned
    // The helpers below fill exactly one of dword and word. set() and text() test word first and
    // otherwise dereference dword, so a leaf with neither would dereference null.
    std::int32_t *dword = nullptr;  // the field, when the set keeps it in 32 bits
    std::uint16_t *word = nullptr;  // the field, when the set keeps it in 16 bits
    // Both bounds are inclusive and kept in 64 bits, so a parsed number beyond 32 bits can be
    // compared before it is narrowed to the field.
    std::int64_t low = 0;
    std::int64_t high = 0;

    std::int64_t minimum() const { return low; }
    std::int64_t maximum() const { return high; }
    // Narrows without a check, so the caller compares value with minimum() and maximum() first. It
    // can be const because it changes the field pointed to, not the leaf.
    void set(std::int64_t value) const
    {
        if (word)
            *word = static_cast<std::uint16_t>(value);
        else
            *dword = static_cast<std::int32_t>(value);
    }
    // Reads the field at the time of the call. A narrow leaf kept in 32 bits loses its upper half:
    // -1 is written as 65535, and 70000 as 4464.
    QString text() const
    {
        if (word)
            return QString::number(*word);
        // A 16-bit value kept in a 32-bit field is written as its 16 bits.
        return wide ? QString::number(*dword) : QString::number(static_cast<std::uint16_t>(*dword));
    }
};

struct Section
{
    QLatin1String name;
    std::vector<Leaf> leaves;
};

constexpr std::int64_t kWordLargest = std::numeric_limits<std::uint16_t>::max();

// A 16-bit leaf, 0 ... largest (the whole width unless given).
Leaf word(const char *name, std::int32_t &field, std::int64_t largest = kWordLargest)
{
    return {QLatin1String(name), false, &field, nullptr, 0, largest};
}
// The type of the field picks the overload, so sectionsOf can name a field without saying how many
// bits the set keeps it in.
Leaf word(const char *name, std::uint16_t &field, std::int64_t largest = kWordLargest)
{
    return {QLatin1String(name), false, nullptr, &field, 0, largest};
}
// A 32-bit signed leaf over its whole width.
Leaf dword(const char *name, std::int32_t &field)
{
    return {QLatin1String(name), true, &field, nullptr, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max()};
}

// The names are matched by position to K, Ky, KxRev and KyRev; a name array in another order would
// load values into the wrong coefficients.
Section linearisation(const char *name, const std::array<const char *, 4> &names, TLinearisation &l)
{
    return {QLatin1String(name),
            {dword(names[0], l.K), dword(names[1], l.Ky), dword(names[2], l.KxRev), dword(names[3], l.KyRev)}};
}

Section regulatorTable(const char *name, TRegulatorTable &table)
{
    // Name i is bound to table[i], so a differing length would leave entries unbound or index past
    // the table; this stops the build instead.
    static_assert(std::tuple_size_v<TRegulatorTable> == settings_names::kTableLeaves.size());
    Section section{QLatin1String(name), {}};
    for (std::size_t i = 0; i < settings_names::kTableLeaves.size(); ++i)
        section.leaves.push_back(word(settings_names::kTableLeaves[i], table[i]));
    return section;
}

// The table of the document: the eleven sections with their leaves, in the
// order the writer puts them, each leaf with its range and bound to its
// field of p. Every check of a value read from a file is made against this
// table and nowhere else.
std::vector<Section> sectionsOf(TDeviceParams &p)
{
    using namespace settings_names;
    // The parameter is auto so that the fields may be 16 or 32 bits wide, with word() choosing the
    // overload. The order is P, D, I, as in kRegulatorLeaves.
    const auto regulator = [](const char *name, auto &live) {
        return Section{QLatin1String(name),
                       {word(kRegulatorLeaves[0], live.P), word(kRegulatorLeaves[1], live.D),
                        word(kRegulatorLeaves[2], live.I)}};
    };
    const auto range = [](const char *name, auto &limits) {
        return Section{QLatin1String(name), {word(kRangeLeaves[0], limits.Min), word(kRangeLeaves[1], limits.Max)}};
    };
    // The push order is the order of the written document and of settingsLeafValues. The parser
    // finds sections by name, so it does not depend on it.
    std::vector<Section> sections;
    sections.push_back(regulator(kLiveInductive, p.PidControllInd));
    sections.push_back(regulator(kLiveResistive, p.PidControllRes));
    sections.push_back({QLatin1String(kSine),
                        {dword(kSineLeaves[0], p.SinAmp), dword(kSineLeaves[1], p.SinOffset),
                         word(kSineLeaves[2], p.SinSize)}});
    // The one leaf whose range is narrower than its width: kTempDacLargest replaces 65535 as the
    // upper bound.
    sections.push_back({QLatin1String(kTemperature), {word(kTemperatureLeaf, p.TKolibrDac, kTempDacLargest)}});
    sections.push_back(linearisation(kLinearisationVE, kLinearisationVELeaves, p.LineKoiff_VE));
    sections.push_back(linearisation(kLinearisationPE, kLinearisationPELeaves, p.LineKoiff_PE));
    sections.push_back(range(kRangeVE, p.RangePosition));
    sections.push_back(range(kRangePE, p.RangePositionPE));
    // ProtectValue[i] belongs to kProtectionLeaves[i], so reordering the names alone would move
    // values between levels without any error.
    Section protect{QLatin1String(kProtection), {}};
    for (std::size_t i = 0; i < kProtectionLeaves.size(); ++i)
        protect.leaves.push_back(word(kProtectionLeaves[i], p.ProtectValue[i]));
    sections.push_back(std::move(protect));
    sections.push_back(regulatorTable(kTableVE, p.PID_VE));
    sections.push_back(regulatorTable(kTablePE, p.PID_PE));
    return sections;
}

// A value as a message quotes it: at most kQuotedLength characters.
QString quoted(const QString &text)
{
    if (text.size() <= kQuotedLength)
        return text;
    // The ellipsis comes on top of the limit: a 30-character value is quoted as its first 24
    // characters and the ellipsis.
    return text.left(kQuotedLength) + QChar(0x2026);
}

// parseDecimal writes its value argument only for Valid; with the other results the caller's
// variable keeps what it held.
enum class Number { Valid, Empty, NotANumber, TooLarge };

// A decimal integer with an optional sign, white space around it allowed.
// Digits beyond what any field holds make it TooLarge, not NotANumber.
Number parseDecimal(QStringView text, std::int64_t &value)
{
    text = text.trimmed();
    if (text.isEmpty())
        return Number::Empty;
    bool negative = false;
    if (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+')) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    // A sign with nothing after it is refused as NotANumber, not treated as Empty.
    if (text.isEmpty())
        return Number::NotANumber;
    std::int64_t magnitude = 0;
    bool tooLarge = false;
    for (const QChar c : text) {
        // Compares with the ASCII digits, so digits of other scripts, a decimal point or inner
        // spaces give NotANumber.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Number::NotANumber;
        // The guard is tested before multiplying, so magnitude stays near 10 * 2^40 at most and
        // cannot overflow 64 bits. A number such as 2000000000000 still comes back Valid, since no
        // digit follows once the guard is passed; the caller's range check refuses it.
        if (magnitude > (std::int64_t{1} << 40))
            tooLarge = true; // keep checking that the rest are digits
        else
            magnitude = magnitude * 10 + (c.unicode() - '0');
    }
    if (tooLarge)
        return Number::TooLarge;
    value = negative ? -magnitude : magnitude;
    return Number::Valid;
}

bool onlyWhiteSpace(const QByteArray &bytes)
{
    // all_of is true for an empty range, so a file of zero bytes counts as white space too.
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

SettingsDocumentParse refused(const QString &error)
{
    return {std::nullopt, error};
}

} // namespace

QByteArray writeSettingsDocument(const TDeviceParams &params)
{
    // The table needs fields it could write to, while params is const. The copy has to live as
    // long as the loop, because the leaves point into it.
    TDeviceParams copy = params;
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.setAutoFormatting(false);
    writer.writeStartElement(kRoot);
    for (const Section &section : sectionsOf(copy)) {
        writer.writeStartElement(section.name);
        for (const Leaf &leaf : section.leaves)
            writer.writeTextElement(leaf.name, leaf.text());
        writer.writeEndElement();
    }
    // Revision is not in the table, so the parser skips it as an unknown section and
    // settingsLeafValues does not list it.
    writer.writeTextElement(kRevision, QString::number(kSettingsRevision));
    writer.writeEndElement();
    // Appended to the bytes directly, after the writer's last call, because it lies outside the
    // root element.
    document += "\r\n";
    return document;
}

// Follows the nesting with depth: 1 is the root, 2 a section, 3 a leaf. section and leaf are
// indexes into the table, or -1 when the element is unknown, and whatever lies under an unknown
// one is ignored apart from the depth limit and XML errors. Each refusal returns at once, so the
// message describes the first problem met.
SettingsDocumentParse parseSettingsDocument(const QByteArray &document)
{
    // Tested ahead of the XML reader so that an empty file gets its own message instead of a
    // syntax error.
    if (onlyWhiteSpace(document))
        return refused(SettingsDocument::tr("Файл пуст: в нём нет документа настроек."));

    TDeviceParams params;
    // The leaves point into params, so l.set() below fills it in place while the table itself
    // stays const.
    const std::vector<Section> sections = sectionsOf(params);
    std::vector<qint64> sectionLines(sections.size(), 0); // 0: not met yet
    std::vector<qint64> leafLines;                          // of the current section

    QXmlStreamReader reader(document);
    int depth = 0;
    int section = -1; // the known section being read, at depth 2
    int leaf = -1;    // the known leaf being read, at depth 3
    qint64 leafLine = 0;
    QString text;

    const auto leafError = [&](const QString &message) {
        // message has %1 section, %2 leaf, %3 line
        return refused(message.arg(sections[section].name, sections[section].leaves[leaf].name).arg(leafLine));
    };

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const qint64 line = reader.lineNumber();
            if (depth > kMaxDepth)
                return refused(SettingsDocument::tr("Элементы документа вложены слишком глубоко (строка %1).").arg(line));
            const QStringView name = reader.name();
            if (depth == 1) {
                if (name != kRoot)
                    return refused(SettingsDocument::tr("Документ не является файлом настроек прибора: корневой "
                                                        "элемент %1 (строка %2) вместо Setings.")
                                       .arg(name.toString())
                                       .arg(line));
            } else if (depth == 2) {
                const auto it = std::find_if(sections.begin(), sections.end(),
                                             [&](const Section &s) { return name == s.name; });
                section = it == sections.end() ? -1 : static_cast<int>(it - sections.begin());
                if (section >= 0) {
                    // Line numbers start at 1, so 0 can stand for a section not met yet.
                    if (sectionLines[section] != 0)
                        return refused(SettingsDocument::tr("Раздел %1 (строка %2) встречается в документе повторно.")
                                           .arg(sections[section].name)
                                           .arg(line));
                    sectionLines[section] = line;
                    // Starts afresh for each section, so PosMin may occur in both range sections
                    // without counting as a repeat.
                    leafLines.assign(sections[section].leaves.size(), 0);
                }
            } else if (depth == 3 && section >= 0) {
                const std::vector<Leaf> &leaves = sections[section].leaves;
                const auto it = std::find_if(leaves.begin(), leaves.end(), [&](const Leaf &l) { return name == l.name; });
                leaf = it == leaves.end() ? -1 : static_cast<int>(it - leaves.begin());
                if (leaf >= 0) {
                    leafLine = line;
                    if (leafLines[leaf] != 0)
                        return leafError(
                            SettingsDocument::tr("Раздел %1, элемент %2 (строка %3): элемент встречается в разделе "
                                                 "повторно."));
                    leafLines[leaf] = line;
                    text.clear();
                }
            } else if (depth == 4 && leaf >= 0) {
                // Reached only inside a known leaf. An unknown leaf leaves the index at -1, and
                // its children are skipped.
                return leafError(SettingsDocument::tr(
                    "Раздел %1, элемент %2 (строка %3): вместо числа элемент содержит вложенные элементы."));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // The value is judged when the element closes, because only then is its text complete.
            if (depth == 3 && leaf >= 0) {
                const Leaf &l = sections[section].leaves[leaf];
                std::int64_t value = 0;
                switch (parseDecimal(text, value)) {
                case Number::Empty:
                    return leafError(SettingsDocument::tr("Раздел %1, элемент %2 (строка %3): нет значения."));
                case Number::NotANumber:
                    return refused(SettingsDocument::tr("Раздел %1, элемент %2 (строка %3): «%4» не является целым "
                                                        "десятичным числом.")
                                       .arg(sections[section].name, l.name)
                                       .arg(leafLine)
                                       .arg(quoted(text.trimmed())));
                case Number::TooLarge:
                    // Stands above the upper bound of each leaf, so the range check below refuses
                    // it, also for a number with a minus sign. The message quotes the text from
                    // the file, not this substitute.
                    value = std::numeric_limits<std::int64_t>::max();
                    break;
                case Number::Valid:
                    break;
                }
                if (value < l.minimum() || value > l.maximum())
                    return refused(SettingsDocument::tr("Раздел %1, элемент %2 (строка %3): число %4 вне допустимого "
                                                        "диапазона (от %5 до %6).")
                                       .arg(sections[section].name, l.name)
                                       .arg(leafLine)
                                       .arg(quoted(text.trimmed()))
                                       .arg(l.minimum())
                                       .arg(l.maximum()));
                l.set(value);
                // Must be cleared before the next element: a stale index would make elements
                // inside an unknown section look like parts of this leaf, with section at -1.
                leaf = -1;
            } else if (depth == 2 && section >= 0) {
                const std::vector<Leaf> &leaves = sections[section].leaves;
                // A section that closes must have had each of its leaves. A section absent
                // altogether never gets here and is caught after the loop.
                for (std::size_t i = 0; i < leaves.size(); ++i) {
                    if (leafLines[i] == 0)
                        return refused(SettingsDocument::tr("Раздел %1 (строка %2): нет элемента %3.")
                                           .arg(sections[section].name)
                                           .arg(sectionLines[section])
                                           .arg(leaves[i].name));
                }
                section = -1;
            }
            // Lowered last, so the tests above see the depth of the element that is closing.
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Appends because a comment or CDATA part inside the leaf splits its text into several
            // events: 3, a comment and 72 together read as 372.
            if (depth == 3 && leaf >= 0)
                text += reader.text();
            break;
        default:
            break;
        }
    }
    // An XML error, a premature end included, also ends the loop. It is tested before the missing
    // sections so that a truncated file is reported as broken XML.
    if (reader.hasError())
        return refused(SettingsDocument::tr("Документ не является правильным XML (строка %1, столбец %2): %3")
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber())
                           .arg(reader.errorString()));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sectionLines[i] == 0)
            return refused(SettingsDocument::tr("В документе нет раздела %1.").arg(sections[i].name));
    }
    return {params, {}};
}

std::vector<SettingsLeafValue> settingsLeafValues(const TDeviceParams &params)
{
    // Copied for the same reason as in the writer; the values are therefore the exact texts a
    // saved document would hold.
    TDeviceParams copy = params;
    std::vector<SettingsLeafValue> values;
    for (const Section &section : sectionsOf(copy)) {
        for (const Leaf &leaf : section.leaves)
            values.push_back({section.name, leaf.name, leaf.text()});
    }
    return values;
}

QByteArray defaultSettingsDocument()
{
    QFile file(QStringLiteral(":/settings/PARAM"));
    // An unopened resource gives an empty array, which parseSettingsDocument refuses as an empty
    // file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace vepe

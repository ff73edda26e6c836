#include "console/input/preset_xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vepe {

namespace {

// Far deeper than any settings file (the presets use three levels), and
// shallow enough that writing a tree back and destroying it, which recurse
// once per level, never come near the end of the stack.
constexpr std::size_t kMaxDepth = 256;

// A carriage return written as itself would come back as a line feed (a
// reader normalises line ends), so it goes out as a character reference.
void writeText(QXmlStreamWriter &writer, const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty())
            writer.writeCharacters(pieces[i]);
    }
}

void writeElement(QXmlStreamWriter &writer, const XmlElement &element)
{
    writer.writeStartElement(element.name);
    writer.writeAttributes(element.attributes);
    writeText(writer, element.text);
    for (const XmlElement &child : element.children)
        writeElement(writer, child);
    writer.writeEndElement();
}

} // namespace

XmlElement *XmlElement::child(const QString &childName)
{
    for (XmlElement &c : children) {
        if (c.name == childName)
            return &c;
    }
    return nullptr;
}

const XmlElement *XmlElement::child(const QString &childName) const
{
    return const_cast<XmlElement *>(this)->child(childName);
}

std::optional<XmlElement> readXmlDocument(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    // The elements whose end tag is still to come, outermost first; each
    // goes to its parent's children when it ends. No recursion: a file
    // nested without end costs a refusal, not the stack.
    std::vector<XmlElement> open;
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.size() == kMaxDepth)
                return std::nullopt;
            open.push_back(XmlElement{reader.name().toString(), reader.attributes(), {}, {}});
            break;
        case QXmlStreamReader::EndElement: {
            if (open.empty())
                return std::nullopt;
            XmlElement element = std::move(open.back());
            open.pop_back();
            if (open.empty())
                root = std::move(element);
            else
                open.back().children.push_back(std::move(element));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.empty() && !reader.isWhitespace())
                open.back().text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !root)
        return std::nullopt;
    return root;
}

QByteArray writeXmlDocument(const XmlElement &root)
{
    QByteArray data;
    QXmlStreamWriter writer(&data);
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writeElement(writer, root);
    writer.writeEndDocument();
    return data;
}

} // namespace vepe

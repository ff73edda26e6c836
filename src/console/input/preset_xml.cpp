#include "console/input/preset_xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vepe {

namespace {

// Reads the element whose start tag the reader has just read.
XmlElement readElement(QXmlStreamReader &reader)
{
    XmlElement element;
    element.name = reader.name().toString();
    element.attributes = reader.attributes();
    while (reader.readNext() != QXmlStreamReader::EndElement && !reader.hasError()) {
        if (reader.isStartElement())
            element.children.push_back(readElement(reader));
        else if (reader.isCharacters() && !reader.isWhitespace())
            element.text += reader.text();
    }
    return element;
}

void writeElement(QXmlStreamWriter &writer, const XmlElement &element)
{
    writer.writeStartElement(element.name);
    writer.writeAttributes(element.attributes);
    if (!element.text.isEmpty())
        writer.writeCharacters(element.text);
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
    std::optional<XmlElement> root;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            root = readElement(reader);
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

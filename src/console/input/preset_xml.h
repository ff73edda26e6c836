#pragma once

// A small in-memory XML element tree for the console's settings files: read
// a whole document, change a few elements, write it back. It keeps element
// names, attributes, text and order; comments and processing instructions
// are not kept.

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>
#include <vector>

namespace vepe {

struct XmlElement
{
    QString name;
    QXmlStreamAttributes attributes;
    // The element's own text; text that is only white space (the indentation
    // between child elements) is not kept.
    QString text;
    std::vector<XmlElement> children;

    XmlElement *child(const QString &childName);
    const XmlElement *child(const QString &childName) const;
};

// The root element of a well-formed document; nothing otherwise, also when
// elements are nested more than 256 deep.
std::optional<XmlElement> readXmlDocument(const QByteArray &data);

// The document as UTF-8 with the XML declaration, indented by four spaces.
QByteArray writeXmlDocument(const XmlElement &root);

} // namespace vepe

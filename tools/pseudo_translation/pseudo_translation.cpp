/*
 * Copies a .ts document in a single pass, a stream reader feeding a stream writer. Contexts and
 * their names are written as they are met, while a message is gathered in a Message and written at
 * its end tag. Other elements, such as source locations and earlier translations, are left out.
 */
#include "pseudo_translation.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vepe {

namespace {

struct Message
{
    QString source;
    // Qt looks a text up by context, source and this comment, so losing it would break the match.
    QString comment;
    bool numerus = false;
};

QString marked(const QString &text)
{
    return QString(QChar(kPseudoOpen)) + text + QChar(kPseudoClose);
}

void writeMessage(QXmlStreamWriter &out, const Message &m)
{
    out.writeStartElement(QStringLiteral("message"));
    if (m.numerus)
        out.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
    out.writeTextElement(QStringLiteral("source"), m.source);
    if (!m.comment.isEmpty())
        out.writeTextElement(QStringLiteral("comment"), m.comment);
    out.writeStartElement(QStringLiteral("translation"));
    // Plural messages keep their text in a numerusform child. The %n stays in it for Qt to replace
    // at run time: "%n files" becomes "⟦%n files⟧".
    if (m.numerus)
        out.writeTextElement(QStringLiteral("numerusform"), marked(m.source));
    else
        out.writeCharacters(marked(m.source));
    out.writeEndElement();
    out.writeEndElement();
}

} // namespace

QByteArray pseudoTranslation(const QByteArray &ts, QString *error)
{
    QXmlStreamReader in(ts);
    QByteArray result;
    QXmlStreamWriter out(&result);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeDTD(QStringLiteral("<!DOCTYPE TS>"));

    bool sawRoot = false;
    Message message;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement()) {
            const QStringView name = in.name();
            if (name == u"TS") {
                sawRoot = true;
                out.writeStartElement(QStringLiteral("TS"));
                out.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
                out.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
            } else if (name == u"context") {
                out.writeStartElement(QStringLiteral("context"));
            } else if (name == u"name") {
                // readElementText() also consumes the end tag, so the end-element branch does not
                // see name, source or comment. A child element inside one of them is a read error.
                out.writeTextElement(QStringLiteral("name"), in.readElementText());
            } else if (name == u"message") {
                // The comment and numerus are optional and would otherwise carry over from the
                // message before.
                message = Message{};
                message.numerus = in.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
            } else if (name == u"source") {
                message.source = in.readElementText();
            } else if (name == u"comment") {
                message.comment = in.readElementText();
            }
        } else if (in.isEndElement()) {
            const QStringView name = in.name();
            if (name == u"message")
                writeMessage(out, message);
            else if (name == u"context" || name == u"TS")
                out.writeEndElement();
        }
    }
    // A read error also ends the loop, and the half-written result is dropped here. Well-formed
    // XML of another kind raises no error, hence sawRoot.
    if (in.hasError() || !sawRoot) {
        if (error)
            *error = in.hasError() ? in.errorString() : QStringLiteral("no <TS> element");
        return {};
    }
    out.writeEndDocument();
    return result;
}

} // namespace vepe

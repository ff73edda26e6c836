/*
 * Writes the program's output to two streams, data to one and messages to the other, each line
 * flushed as it is written. Verbosity decides which messages get through, while data and errors
 * ignore it. Progress is a bar redrawn in place, and m_barShown remembers that its line is still
 * open, so the next message or question first moves to a new line.
 */
#include "ctl/ctl_output.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

#include <unistd.h>

namespace vepe::ctl {

namespace {

constexpr int kBarWidth = 40;

class Answers
{
    Q_DECLARE_TR_FUNCTIONS(Answers)
public:
    // "y", "yes" and the interface language's own yes.
    static bool isYes(const QString &answer)
    {
        const QString a = answer.trimmed().toLower();
        // The Latin answers work in every language; the other two follow the translation, as the
        // prompt does. Anything else counts as no.
        return a == QLatin1String("y") || a == QLatin1String("yes") || a == tr("д") || a == tr("да");
    }
    static QString prompt() { return tr("[д/н]"); }
};

} // namespace

CtlOutput::CtlOutput(Verbosity verbosity, bool jsonEvents, std::FILE *data, std::FILE *messages)
    : m_verbosity(verbosity), m_jsonEvents(jsonEvents), m_data(data), m_messages(messages),
      m_terminal(::isatty(::fileno(messages)) == 1)
{
}

void CtlOutput::line(std::FILE *stream, const QString &text)
{
    // Without this the text would be appended to the open bar. Data lines leave the bar alone
    // unless both streams are the same.
    if (stream == m_messages)
        endProgress();
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void CtlOutput::data(const QString &text)
{
    line(m_data, text);
}

void CtlOutput::data(const QJsonObject &object)
{
    line(m_data, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void CtlOutput::data(const QJsonArray &array)
{
    line(m_data, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

void CtlOutput::message(const QString &text)
{
    if (m_verbosity != Verbosity::Quiet)
        line(m_messages, text);
}

void CtlOutput::error(const QString &text)
{
    line(m_messages, QCoreApplication::applicationName() + QStringLiteral(": ") + text);
}

void CtlOutput::detail(const QString &text)
{
    if (m_verbosity == Verbosity::Verbose)
        line(m_messages, text);
}

void CtlOutput::progress(int done, int total)
{
    // A total of zero would divide by zero in the bar below.
    if (m_verbosity == Verbosity::Quiet || total <= 0)
        return;
    if (m_jsonEvents) {
        const QJsonObject event{{QStringLiteral("progress"), QJsonObject{{QStringLiteral("done"), done},
                                                                         {QStringLiteral("total"), total}}}};
        line(m_messages, QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)));
        return;
    }
    if (!m_terminal)
        return;
    // With 50 of 200 done, 50 * 40 / 200 = 10 marks and 30 blanks. The product is taken in 64
    // bits, as an int would overflow once done passes about 53 million.
    const int filled = static_cast<int>(static_cast<qint64>(done) * kBarWidth / total);
    // The carriage return draws each bar over the one before, so no newline is written until
    // endProgress().
    const QString bar = QStringLiteral("\r[%1%2] %3/%4")
                            .arg(QString(filled, QLatin1Char('#')), QString(kBarWidth - filled, QLatin1Char(' ')))
                            .arg(done)
                            .arg(total);
    const QByteArray bytes = bar.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), m_messages);
    std::fflush(m_messages);
    m_barShown = true;
}

void CtlOutput::endProgress()
{
    // Makes repeated calls harmless: only the first one after a bar writes a newline.
    if (!m_barShown)
        return;
    m_barShown = false;
    std::fputc('\n', m_messages);
    std::fflush(m_messages);
}

bool CtlOutput::confirm(const QString &question)
{
    endProgress();
    const QByteArray bytes = (question + QLatin1Char(' ') + Answers::prompt() + QLatin1Char(' ')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), m_messages);
    std::fflush(m_messages);
    QTextStream in(stdin);
    const QString answer = in.readLine();
    // At the end of input readLine() gives a null string, so a closed standard input refuses and
    // does not confirm.
    return !answer.isNull() && Answers::isYes(answer);
}

} // namespace vepe::ctl

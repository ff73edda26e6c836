/*
 * Turns the XML of a version document into a version number and a list of packages, and picks one
 * package from that list. parseVersionDocument streams through the XML once, handing the version
 * text to parseVersionNumber and the package elements directly under the product to readPackage. A
 * damaged document or version ends the parse with a reason, while a damaged package stays in the
 * list with its problem text. choosePackage looks at that text only when the package matches, so a
 * bad entry for another system does no harm.
 */
#include "update/app_update/version_document.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>

namespace vepe {

namespace {

// Gives the free functions below a tr() whose texts are looked up under the VersionDocument
// context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(VersionDocument)
};

// Within reason for a package that a console downloads.
constexpr qint64 kLargestPackage = qint64(1) << 30;

void fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
}

// Reports no failure to the caller: a failed check only writes problem, and after several failures
// the text of the last one stays.
UpdatePackage readPackage(const QXmlStreamAttributes &a, const QUrl &documentUrl)
{
    UpdatePackage p;
    p.os = a.value(QLatin1String("os")).toString().trimmed();
    p.arch = a.value(QLatin1String("arch")).toString().trimmed();
    p.format = a.value(QLatin1String("format")).toString().trimmed();

    const QString url = a.value(QLatin1String("url")).toString().trimmed();
    // The url may be relative: "a.deb" in a document at /updates/v.xml resolves to /updates/a.deb
    // on the same host.
    const QUrl relative(url, QUrl::StrictMode);
    p.url = documentUrl.resolved(relative);
    const QString scheme = p.url.scheme().toLower();
    // An empty url would resolve to the document's own address and pass the host and scheme tests,
    // so it is tested by itself.
    if (url.isEmpty() || !relative.isValid() || p.url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        p.problem = Texts::tr("неверный адрес пакета");

    bool ok = false;
    const QString size = a.value(QLatin1String("size")).toString().trimmed();
    p.size = size.toLongLong(&ok);
    // toLongLong also accepts a sign, so "+5" would convert; the digit test refuses it. A size
    // equal to kLargestPackage still passes.
    const bool digitsOnly = !size.isEmpty() && std::all_of(size.begin(), size.end(), [](QChar c) { return c.isDigit(); });
    if (!ok || !digitsOnly || p.size <= 0 || p.size > kLargestPackage)
        p.problem = Texts::tr("неверный размер пакета");

    const QString hex = a.value(QLatin1String("sha256")).toString().trimmed();
    // fromHex skips characters that are not hex digits: 63 digits and one "g" still give 32 bytes,
    // so the size of the result alone proves nothing.
    p.sha256 = QByteArray::fromHex(hex.toLatin1());
    if (hex.size() != 64 || p.sha256.size() != 32
        || !std::all_of(hex.begin(), hex.end(), [](QChar c) { return std::isxdigit(c.toLatin1()); }))
        p.problem = Texts::tr("неверная сумма SHA-256 пакета");

    // Stops at the first bad character instead of skipping it. Only the encoding and the length
    // are checked here; the signature is not verified.
    const auto decoded = QByteArray::fromBase64Encoding(
        a.value(QLatin1String("signature")).toString().trimmed().toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    p.signature = decoded ? *decoded : QByteArray();
    if (!decoded || p.signature.size() != 64)
        p.problem = Texts::tr("неверная подпись пакета");
    return p;
}

} // namespace

std::optional<std::uint32_t> parseVersionNumber(const QString &text)
{
    const QString t = text.trimmed();
    // 4294967295 has ten digits, and any ten digits fit in 64 bits, so the conversion below cannot
    // overflow. Leading zeros count towards the ten.
    if (t.isEmpty() || t.size() > 10 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const qulonglong value = t.toULongLong();
    if (value == 0 || value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<VersionDocument> parseVersionDocument(const QByteArray &text, const QString &product,
                                                    const QUrl &documentUrl, QString *error)
{
    QXmlStreamReader xml(text);
    VersionDocument document;
    bool productSeen = false;
    bool versionSeen = false;
    // Depth 1 is the document element, 2 its children, 3 the product's.
    int depth = 0;
    bool inProduct = false;
    // Runs to the end even when everything has been found, so that damage after the product still
    // rejects the document.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Only the first element named product counts; a later one of the same name is skipped
            // with all its children.
            if (depth == 2 && !productSeen && xml.name() == product) {
                productSeen = true;
                inProduct = true;
            } else if (depth == 3 && inProduct && xml.name() == QLatin1String("version") && !versionSeen) {
                versionSeen = true;
                // A child element inside the version raises a reader error, which ends the loop
                // and is reported after it.
                const QString versionText = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                --depth; // readElementText consumed the end element
                const std::optional<std::uint32_t> version = parseVersionNumber(versionText);
                // With a reader error the text may be incomplete, so the XML error is left to be
                // reported instead of a bad number.
                if (!xml.hasError() && !version) {
                    fail(error, Texts::tr("номер версии не является числом: «%1»").arg(versionText.left(40)));
                    return std::nullopt;
                }
                document.version = version.value_or(0);
            } else if (depth == 3 && inProduct && xml.name() == QLatin1String("package")) {
                document.packages.append(readPackage(xml.attributes(), documentUrl));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Tested before the decrement: the product opened at depth 2, so its end tag is also
            // seen at depth 2.
            if (depth == 2)
                inProduct = false;
            --depth;
        }
    }
    // Checked before the missing-element cases: a document cut off early is a reader error too,
    // and must not be reported as lacking a product.
    if (xml.hasError()) {
        fail(error, Texts::tr("документ повреждён: %1 (строка %2)").arg(xml.errorString()).arg(xml.lineNumber()));
        return std::nullopt;
    }
    if (!productSeen) {
        fail(error, Texts::tr("в документе нет элемента «%1»").arg(product));
        return std::nullopt;
    }
    if (!versionSeen) {
        fail(error, Texts::tr("в документе нет номера версии"));
        return std::nullopt;
    }
    return document;
}

std::optional<UpdatePackage> choosePackage(const VersionDocument &document, const QString &os,
                                           const QString &arch, const QString &format, QString *error)
{
    for (const UpdatePackage &p : document.packages) {
        if (p.os != os || p.arch != arch || p.format != format)
            continue;
        // A damaged match ends the search; a later package for the same system is not tried in its
        // place.
        if (!p.problem.isEmpty()) {
            fail(error, Texts::tr("описание пакета повреждено: %1").arg(p.problem));
            return std::nullopt;
        }
        return p;
    }
    fail(error, Texts::tr("нет пакета %1 для %2 %3").arg(format, os, arch));
    return std::nullopt;
}

} // namespace vepe

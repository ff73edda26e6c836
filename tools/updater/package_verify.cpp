/*
 * Accepts a package file when its length, its SHA-256 and an Ed25519 signature over a text built
 * from its description all hold, tried in that order so that the cheapest test comes first.
 * verifyPackageFile drives the work: it hashes the file through sha256OfFile, rebuilds the signed
 * text with packageManifest and hands it with key and signature to verifyEd25519. The key is
 * parsed from PEM anew for each call, so no state is kept between calls. Failure is told by the
 * return value, with a text in error where the caller gave one.
 */
#include "package_verify.h"

#include "base/version_text.h"
#include "update/app_update/version_document.h"

#include <QCoreApplication>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace vepe {

namespace {

// Lends the free functions below a tr(), which they lack because they belong to no QObject class.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PackageVerify)
};

// This deleter and the next two let unique_ptr release OpenSSL objects with the library's own free
// functions, so the early returns below need no cleanup.
struct BioFree
{
    void operator()(BIO *b) const { BIO_free(b); }
};
struct KeyFree
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree
{
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// A null error means that the caller wants the verdict without a text.
void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The last OpenSSL error, for the trace of a failure.
QString opensslError()
{
    // Takes the earliest entry of the thread's error queue, then empties the queue, so that
    // leftovers cannot turn up in the text of a later failure.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (!code)
        return {};
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

KeyPtr readPublicKey(const QByteArray &pem, QString *error)
{
    // A blank key is told apart from a malformed one, because it means that no key was built in at
    // all.
    if (pem.trimmed().isEmpty()) {
        fail(error, Texts::tr("в программу обновления не встроен ключ проверки"));
        return nullptr;
    }
    // The BIO reads pem's bytes in place without copying them, so pem must outlive it; here both
    // last until the return.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    KeyPtr key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key) {
        fail(error, Texts::tr("ключ проверки не читается: %1").arg(opensslError()));
        return nullptr;
    }
    // PEM_read_bio_PUBKEY accepts other key types too: an RSA key would get as far as this line.
    if (!EVP_PKEY_is_a(key.get(), "ED25519")) {
        fail(error, Texts::tr("ключ проверки не Ed25519"));
        return nullptr;
    }
    return key;
}

} // namespace

bool isEd25519PublicKey(const QByteArray &pem, QString *error)
{
    return readPublicKey(pem, error) != nullptr;
}

bool verifyEd25519(const QByteArray &pem, const QByteArray &data, const QByteArray &signature, QString *error)
{
    const KeyPtr key = readPublicKey(pem, error);
    if (!key)
        return false;
    const MdCtxPtr ctx(EVP_MD_CTX_new());
    // Ed25519 hashes the message itself: no digest is named.
    if (!ctx || EVP_DigestVerifyInit_ex(ctx.get(), nullptr, nullptr, nullptr, nullptr, key.get(), nullptr) != 1) {
        fail(error, Texts::tr("проверка подписи не запускается: %1").arg(opensslError()));
        return false;
    }
    // The result is 1 for a valid signature, 0 for a wrong one and possibly negative for other
    // errors, so it has to be compared with 1 and not used as a truth value.
    const int verdict = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                         static_cast<size_t>(signature.size()),
                                         reinterpret_cast<const unsigned char *>(data.constData()),
                                         static_cast<size_t>(data.size()));
    ERR_clear_error();
    if (verdict != 1) {
        fail(error, Texts::tr("подпись пакета неверна"));
        return false;
    }
    return true;
}

std::optional<QByteArray> sha256OfFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    const MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) {
        fail(error, opensslError());
        return std::nullopt;
    }
    // Reading in blocks of 65536 bytes keeps memory use the same for a package of any size.
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0) {
            fail(error, file.errorString());
            return std::nullopt;
        }
        if (n == 0)
            break;
        // A read may return less than a full block, the last one above all, so only the n bytes
        // just read are hashed.
        EVP_DigestUpdate(ctx.get(), block.constData(), static_cast<size_t>(n));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        fail(error, opensslError());
        return std::nullopt;
    }
    // The result is the raw digest, 32 bytes for SHA-256, not its hex text of 64 characters.
    return QByteArray(reinterpret_cast<const char *>(digest), static_cast<qsizetype>(length));
}

QByteArray packageManifest(const QString &product, std::uint32_t version, const UpdatePackage &package)
{
    // The order of the lines, the single spaces and the line feeds are all signed bytes: changing
    // any of them makes existing signatures fail.
    QByteArray text = "vepe-update-manifest 1\n";
    text += "product " + product.toUtf8() + '\n';
    text += "version " + versionDotted(version).toLatin1() + '\n';
    text += "os " + package.os.toUtf8() + '\n';
    text += "arch " + package.arch.toUtf8() + '\n';
    text += "format " + package.format.toUtf8() + '\n';
    text += "size " + QByteArray::number(package.size) + '\n';
    // Size and hash are taken from the description, so the text vouches for a file only once
    // verifyPackageFile has compared both with that file.
    text += "sha256 " + package.sha256.toHex() + '\n';
    return text;
}

bool verifyPackageFile(const QString &path, const UpdatePackage &expected, const QString &product,
                       std::uint32_t version, const QByteArray &publicKeyPem, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, Texts::tr("пакет не читается: %1").arg(file.errorString()));
        return false;
    }
    if (file.size() != expected.size) {
        fail(error, Texts::tr("размер пакета %1 байт, а в описании %2").arg(file.size()).arg(expected.size));
        return false;
    }
    QString why;
    const std::optional<QByteArray> digest = sha256OfFile(path, &why);
    if (!digest) {
        fail(error, Texts::tr("пакет не читается: %1").arg(why));
        return false;
    }
    // Both sides are raw bytes; packageManifest turns the same field into hex.
    if (*digest != expected.sha256) {
        fail(error, Texts::tr("сумма SHA-256 пакета не совпадает с описанием"));
        return false;
    }
    // The bytes are those the description names; the signature says that
    // the maker published them as this product and version.
    return verifyEd25519(publicKeyPem, packageManifest(product, version, expected), expected.signature, error);
}

} // namespace vepe

#pragma once

// The updater's check of a downloaded package against its description in
// the version document: its size, its SHA-256 and its detached Ed25519
// signature by the maker's key (OpenSSL 3, EVP). Only a package that
// passes all three is installed.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vepe {

struct UpdatePackage;

// Whether pem holds an Ed25519 public key (PEM, SubjectPublicKeyInfo).
bool isEd25519PublicKey(const QByteArray &pem, QString *error = nullptr);

// Whether signature is the Ed25519 signature of data by the key in pem.
bool verifyEd25519(const QByteArray &pem, const QByteArray &data, const QByteArray &signature,
                   QString *error = nullptr);

// The SHA-256 of a file; none when it cannot be read.
std::optional<QByteArray> sha256OfFile(const QString &path, QString *error = nullptr);

// Size, then SHA-256, then signature; error names the first that failed.
bool verifyPackageFile(const QString &path, const UpdatePackage &expected, const QByteArray &publicKeyPem,
                       QString *error = nullptr);

} // namespace vepe

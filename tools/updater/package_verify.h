#pragma once

// The updater's check of a downloaded package against its description in
// the version document: its size, its SHA-256 and the detached Ed25519
// signature by the maker's key (OpenSSL 3, EVP) of its manifest. Only a
// package that passes all three is installed.
//
// The maker signs the manifest, not the package's bytes: a few lines that
// name the product, the version, the system, the format, the size and the
// SHA-256 of the package. The signature thereby binds the bytes to the
// version they are published as; an older package cannot be offered again
// under a newer number, nor a package for one system under another.

#include <QByteArray>
#include <QString>

#include <cstdint>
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

// The manifest of a package, byte for byte as the maker signs it
// (docs/updates.md shows how to write it):
//
//   vepe-update-manifest 1
//   product ZarvoVE-1
//   version 1.4.0.7
//   os linux
//   arch x86_64
//   format tar.gz
//   size 8123456
//   sha256 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
//
// each line ended by a line feed, the hash in lower case.
QByteArray packageManifest(const QString &product, std::uint32_t version, const UpdatePackage &package);

// Size, then SHA-256, then the signature of the package's manifest for
// product and version; error names the first that failed.
bool verifyPackageFile(const QString &path, const UpdatePackage &expected, const QString &product,
                       std::uint32_t version, const QByteArray &publicKeyPem, QString *error = nullptr);

} // namespace vepe

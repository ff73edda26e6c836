#pragma once

#include <QByteArray>

namespace vepe {

// The maker's Ed25519 public key (PEM) this build of the updater accepts
// packages signed with; empty when the build was given none.
QByteArray builtInPublicKey();

} // namespace vepe

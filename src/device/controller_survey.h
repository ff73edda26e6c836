#pragma once

// The controllers attached, as a command-line listing shows them: every
// HID interface with the controller's ids, asked who it is (application or
// bootloader) and for its versions and serial number. Runs on the
// controller session's thread, inside a request; it opens each interface
// with a handle of its own and leaves the session's connection alone.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vepe {

struct ControllerSurvey
{
    enum class Identity { Silent, Application, Bootloader };

    QString node;
    Identity identity = Identity::Silent;
    // Empty where the controller did not answer (the application has no
    // bootloader version to give, the bootloader no serial number).
    std::optional<std::uint32_t> firmwareVersion;
    std::optional<std::uint32_t> bootVersion;
    std::optional<std::uint32_t> serialNumber;
};

// The nodes of the interfaces with the controller's ids and report length,
// from the bound HID layer's enumeration: nothing is sent.
QStringList controllerNodes();

// Asks the interface at node for its identity, then for what that identity
// answers: the application for its firmware version and serial number, the
// bootloader for both versions. Reads only.
ControllerSurvey surveyController(const QString &node);

} // namespace vepe

#pragma once

// The protection page's fields: which of the controller's ten protection
// levels each edit shows, in which unit, and the largest value the operator
// may type; and the read-back report after the levels were stored.

#include "device/device_records.h"

#include <QCoreApplication>
#include <QString>

#include <array>

namespace vepe {

struct ProtectionField
{
    const char *edit;   // the edit's object name
    int level;          // index into TProtectionLevels; -1: shown, never filled or sent
    bool milliamps;     // held in converter counts, shown in mA
    int maximum;        // for the value input window
};

inline constexpr std::array<ProtectionField, 14> kProtectionFields{{
    {"GBC_Cur", 0, true, 100},
    {"GBV_Cur", 1, true, 100},
    {"GBV_Volt", 2, false, 1000},
    {"GBVC_Cur", 3, true, 100},
    {"GBVC_Volt", 4, false, 1000},
    {"GBPBR_Cur", 5, false, 1000},
    {"GBCUROPR_VE", 6, false, 1000},
    {"GBCUROPR_PE", 7, false, 7000},
    {"GBCURPOD_VE", 8, false, 15000},
    {"GBCURPOD_PE", 9, false, 15000},
    {"GBCBR_Cur", -1, false, 100},
    {"GBCBR_Volt", -1, false, 1000},
    {"GBVBR_Cur", -1, false, 100},
    {"GBVBR_Volt", -1, false, 1000},
}};

// The level of field as the page shows it, and back as the controller keeps it.
int shownProtectionValue(const ProtectionField &field, const TProtectionLevels &levels);
std::uint16_t storedProtectionValue(const ProtectionField &field, int shown);

class ProtectionReport
{
    Q_DECLARE_TR_FUNCTIONS(ProtectionReport)
public:
    // "Данные сохранены!", a rule and the ten read-back levels, one per line.
    static QString savedText(const TProtectionLevels &levels);
};

} // namespace vepe

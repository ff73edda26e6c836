#pragma once

// The element names of the settings document: its sections and the leaves
// each holds, in the document's order. The document reads and writes by
// them; the captions say them in an engineer's words.

#include <array>

namespace vepe::settings_names {

inline constexpr char kLiveInductive[] = "PidControllInd";
inline constexpr char kLiveResistive[] = "PidControllRes";
inline constexpr char kSine[] = "SinConfig";
inline constexpr char kTemperature[] = "Temperature";
inline constexpr char kLinearisationVE[] = "LineKoiff_VE";
inline constexpr char kLinearisationPE[] = "LineKoiff_PE";
inline constexpr char kRangeVE[] = "RangePosition";
inline constexpr char kRangePE[] = "RangePositionPE";
inline constexpr char kProtection[] = "ProtectValue";
inline constexpr char kTableVE[] = "PID_VE";
inline constexpr char kTablePE[] = "PID_PE";

// The live regulator's P, D and I (both live sections).
inline constexpr std::array<const char *, 3> kRegulatorLeaves{"PConst", "DConst", "IConst"};
// Amplitude, offset, points per period.
inline constexpr std::array<const char *, 3> kSineLeaves{"Amp", "Offset", "Size"};
inline constexpr char kTemperatureLeaf[] = "TKolibrDac";
inline constexpr std::array<const char *, 4> kLinearisationVELeaves{"VE_K", "VE_Ky", "VE_KxRev", "VE_KyRev"};
inline constexpr std::array<const char *, 4> kLinearisationPELeaves{"PE_K", "PE_Ky", "PE_KxRev", "PE_KyRev"};
// Minimum, maximum (both range sections).
inline constexpr std::array<const char *, 2> kRangeLeaves{"PosMin", "PosMax"};
inline constexpr std::array<const char *, 10> kProtectionLeaves{
    "LConstCur",     "LVarCur",      "LVarVolt",     "LVarConstCur", "LVarConstVolt",
    "LPodIductCur",  "MaxOperVECur", "MaxOperPECur", "MaxPodVECur",  "MaxPodPECur"};
// A regulator table: the seven parameters for the inductive sensor (I_),
// then the same seven for the resistive one (R_).
inline constexpr int kTableParameters = 7;
inline constexpr std::array<const char *, 2 * kTableParameters> kTableLeaves{
    "I_KP", "I_KD", "I_KI", "I_DivP", "I_RngI", "I_Nrm", "I_Max",
    "R_KP", "R_KD", "R_KI", "R_DivP", "R_RngI", "R_Nrm", "R_Max"};

} // namespace vepe::settings_names

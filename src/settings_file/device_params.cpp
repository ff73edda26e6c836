/*
 * Supplies equality for the whole parameter set and the set of default values. Equality is exact
 * and takes in every field, so two sets are equal only when no stored number differs; the
 * overloads in the unnamed namespace compare the nested records member by member.
 */
#include "settings_file/device_params.h"

namespace vepe {

namespace {

bool sameCoefficients(const TLinearisation &a, const TLinearisation &b)
{
    return a.K == b.K && a.Ky == b.Ky && a.KxRev == b.KxRev && a.KyRev == b.KyRev;
}

bool sameCoefficients(const TPidCoefficients &a, const TPidCoefficients &b)
{
    return a.P == b.P && a.D == b.D && a.I == b.I;
}

bool sameRange(const TPositionRange &a, const TPositionRange &b)
{
    return a.Min == b.Min && a.Max == b.Max;
}

} // namespace

bool operator==(const TDeviceParams &a, const TDeviceParams &b)
{
    // A field added to TDeviceParams has to be added here too, otherwise two sets that differ only
    // in it still count as equal.
    return sameCoefficients(a.PidControllInd, b.PidControllInd) && a.TKolibrDac == b.TKolibrDac
        && a.SinAmp == b.SinAmp && a.SinOffset == b.SinOffset
        && sameCoefficients(a.PidControllRes, b.PidControllRes) && a.SinSize == b.SinSize
        && sameRange(a.RangePosition, b.RangePosition) && sameRange(a.RangePositionPE, b.RangePositionPE)
        && a.ProtectValue == b.ProtectValue && a.PID_VE == b.PID_VE && a.PID_PE == b.PID_PE
        && sameCoefficients(a.LineKoiff_VE, b.LineKoiff_VE) && sameCoefficients(a.LineKoiff_PE, b.LineKoiff_PE);
}

TDeviceParams defaultDeviceParams()
{
    TDeviceParams p;
    p.PidControllInd = {280, 1000, 1};
    p.PidControllRes = {3000, 20000, 25};
    p.SinAmp = 14500;
    p.SinOffset = 16500;
    p.SinSize = 200;
    p.TKolibrDac = 3394;
    p.LineKoiff_VE = {137808006, 3498, 393938, 286};
    p.LineKoiff_PE = {101244840, 2422, 418104, 413};
    p.RangePosition = {707, 4697};
    p.RangePositionPE = {575, 3110};
    p.ProtectValue = {372, 124, 20, 745, 300, 200, 2000, 8000, 4000, 13000};
    // The first seven numbers belong to the inductive sensor, the last seven to the resistive one.
    // For VE each half starts with the live coefficients above: 280, 1000, 1 and 3000, 20000, 25.
    p.PID_VE = {280, 1000, 1, 1000, 34464, 78, 5000, 3000, 20000, 25, 500, 60, 75, 5000};
    p.PID_PE = {3000, 5000, 30, 10000, 5000, 75, 5000, 10000, 5000, 40, 2000, 3000, 75, 5000};
    return p;
}

} // namespace vepe

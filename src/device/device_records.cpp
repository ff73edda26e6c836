/*
 * Converts the control value block between its packed bytes and the struct. A single walk names
 * the fields in wire order, and the cursor's write flag decides whether each step loads or stores,
 * so decoding and encoding cannot drift apart in layout.
 */
#include "device/device_records.h"

#include "base/numeric.h"

#include <type_traits>

namespace vepe {

namespace {

// Walks a packed little-endian block field by field, reading or writing.
class FieldCursor
{
public:
    // Nothing checks bounds: the buffer must hold every byte the walk covers.
    FieldCursor(std::uint8_t *bytes, bool write) : m_bytes(bytes), m_write(write) {}

    // A 16- or 32-bit field.
    template <typename T>
        requires std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint32_t>
    void field(T &v)
    {
        std::uint8_t *p = m_bytes + m_offset;
        if constexpr (sizeof(T) == 2) {
            if (m_write)
                writeLE16(p, v);
            else
                v = readLE16(p);
        } else {
            if (m_write)
                writeLE32(p, v);
            else
                v = readLE32(p);
        }
        m_offset += sizeof(T);
    }
    template <std::size_t N>
    void field(std::array<std::uint16_t, N> &a)
    {
        for (auto &v : a)
            field(v);
    }

private:
    std::uint8_t *m_bytes;
    bool m_write;
    int m_offset = 0;
};

// The order of the calls is the layout. Twelve 16-bit fields fill bytes 0 to 23, tKDiv_CV starts
// at 24, tVarResSin at 28, tPoint at 44 and tFSinAdc at 56, which ends at 60, kSize. Moving or
// resizing one shifts all that follow.
void walkControlValue(TControlValue &r, FieldCursor c)
{
    c.field(r.tConstCurrent);
    c.field(r.tPodCurrent);
    c.field(r.tPodVoltage);
    c.field(r.tRangeRegulator);
    c.field(r.tConstProtect);
    c.field(r.tValuePwmPod);
    c.field(r.tValueLineVoltage);
    c.field(r.tValueUstVoltage);
    c.field(r.tVarMax);
    c.field(r.tVarMin);
    c.field(r.tConstMax);
    c.field(r.tConstMin);
    c.field(r.tKDiv_CV);
    c.field(r.tVarResSin);
    c.field(r.tVarAmplitude);
    c.field(r.tConstAmplitude);
    c.field(r.tPoint);
    c.field(r.tFSinAdc);
}

} // namespace

TControlValue TControlValue::fromBytes(const std::uint8_t *bytes)
{
    TControlValue r;
    // The cursor only reads in this direction.
    walkControlValue(r, FieldCursor(const_cast<std::uint8_t *>(bytes), false));
    return r;
}

void TControlValue::toBytes(std::uint8_t *bytes) const
{
    // The walk needs a mutable record because it can also read into it.
    TControlValue copy = *this;
    walkControlValue(copy, FieldCursor(bytes, true));
}

} // namespace vepe

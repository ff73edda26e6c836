#pragma once

// One sampling tick's exchange with the controller: how many bytes of
// recorded samples it holds, and those samples when they fit one fetch.
// The samples land in one fixed buffer that every tick reuses.

#include <QString>

#include <array>
#include <cstdint>

namespace vepe {

// A sample as the controller records it: the rack position and the
// controller's millisecond clock.
struct CaptureSample
{
    std::uint32_t valueMv = 0;
    std::uint32_t timeMs = 0;

    double seconds() const { return timeMs * 0.001; }
};

class CaptureReader
{
public:
    static constexpr std::uint32_t SampleBytes = 8;
    // One fetch takes 1 to 99 samples: a count of 800 bytes or more is
    // never fetched.
    static constexpr std::uint32_t BufferBytes = 800;

    // Asks how many bytes are waiting (2/60) and fetches them (2/61) when
    // there are 8 to 799. Returns the number of whole samples fetched; 0
    // when nothing was fetched or the fetch failed.
    int fetch();

    // The byte count of the last answer, and the sample count in brackets.
    QString countText() const;
    std::uint32_t lastCount() const { return m_count; }

    CaptureSample sample(int index) const;

private:
    std::array<std::uint8_t, BufferBytes> m_buffer{};
    std::uint32_t m_count = 0;
};

} // namespace vepe

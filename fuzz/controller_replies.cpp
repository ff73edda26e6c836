// Answers of a controller, whatever it sends: the bytes of an input are
// the feature reports an emulated device on the test bus hands to the
// console's reads, 65 bytes each (the last one padded with zeros); when
// they run out, every further read fails. The first two bytes say which
// of the first sixteen requests the device refuses (bit n: request n).
//
// What runs on them: talkToController() (controller_conversation.h), one
// cycle of the live poll, then the command unit's other reads as the
// windows use them, and one sampling tick of the live chart.
//
// Properties: the poll shows a value exactly when its request was taken
// and an answer came, and then the value is the answer's bytes (little
// endian); the chart's tick fetches whole samples only.

#include "controller_conversation.h"
#include "device/device_state.h"
#include "emulated_hid_bus.h"
#include "fuzz_support.h"

#include <array>
#include <optional>

using namespace vepe;

namespace {

class AnsweringDevice : public emu::HidPeer
{
public:
    void reset(const std::uint8_t *data, std::size_t size)
    {
        m_refused = size >= 2 ? static_cast<std::uint16_t>(data[0] | data[1] << 8) : 0;
        m_data = size >= 2 ? data + 2 : data;
        m_size = size >= 2 ? size - 2 : 0;
        m_at = 0;
        m_sets = 0;
    }

    bool onSetFeature(const FeatureReport &) override
    {
        const int n = m_sets++;
        return n >= 16 || !(m_refused & (1u << n));
    }

    bool onGetFeature(FeatureReport &report) override
    {
        if (m_at >= m_size)
            return false;
        report.fill(0);
        const std::size_t n = std::min<std::size_t>(kFeatureReportSize, m_size - m_at);
        std::copy(m_data + m_at, m_data + m_at + n, report.begin());
        m_at += kFeatureReportSize;
        return true;
    }

    // The answer that the n-th read got, or nothing when there was none.
    std::optional<FeatureReport> answer(std::size_t n) const
    {
        if (n * kFeatureReportSize >= m_size)
            return std::nullopt;
        FeatureReport report{};
        const std::size_t start = n * kFeatureReportSize;
        const std::size_t count = std::min<std::size_t>(kFeatureReportSize, m_size - start);
        std::copy(m_data + start, m_data + start + count, report.begin());
        return report;
    }
    bool refused(int request) const { return request < 16 && (m_refused & (1u << request)); }

private:
    const std::uint8_t *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_at = 0;
    std::uint16_t m_refused = 0;
    int m_sets = 0;
};

struct Shown
{
    std::array<std::optional<std::uint32_t>, 9> values;
};

class RecordingDisplay : public PollDisplay
{
public:
    Shown shown;
    void ShowPodMeasured(std::uint16_t v) override { shown.values[0] = v; }
    void ShowSensorType(std::uint8_t v) override { shown.values[1] = v; }
    void ShowControlMode(std::uint8_t v) override { shown.values[2] = v; }
    void ShowPodCurrent(std::uint16_t v) override { shown.values[3] = v; }
    void ShowPodUstavka(std::uint16_t v) override { shown.values[4] = v; }
    void ShowOperUstavka(std::uint16_t v) override { shown.values[5] = v; }
    void ShowTemperature(std::uint16_t v) override { shown.values[6] = v; }
    void ShowOperCurrent(std::uint16_t v) override { shown.values[7] = v; }
    void ShowSoundState(std::uint8_t v) override { shown.values[8] = v; }
};

// The poll's reads in their order, with the size of the value each shows.
constexpr std::array<int, 9> kPollValueBytes = {2, 1, 1, 2, 2, 2, 2, 2, 1};

AnsweringDevice &device()
{
    static std::shared_ptr<AnsweringDevice> peer = [] {
        fuzz::application();
        test::EmulatedHidBus *bus = test::installEmulatedBus();
        VEPE_FUZZ_CHECK(bus != nullptr);
        bus->logging = false;
        auto p = std::make_shared<AnsweringDevice>();
        deviceContext().DeviceHandle = bus->open(bus->attach(p));
        deviceContext().AppDevice.Present = true;
        VEPE_FUZZ_CHECK(deviceContext().DeviceHandle != nullptr);
        return p;
    }();
    return *peer;
}

void checkPoll(const AnsweringDevice &peer, const Shown &shown)
{
    std::size_t answers = 0;
    for (std::size_t read = 0; read < kPollValueBytes.size(); ++read) {
        std::optional<std::uint32_t> expected;
        if (!peer.refused(static_cast<int>(read))) {
            if (const std::optional<FeatureReport> answer = peer.answer(answers++)) {
                std::uint32_t v = (*answer)[1];
                if (kPollValueBytes[read] == 2)
                    v |= std::uint32_t{(*answer)[2]} << 8;
                expected = v;
            }
        }
        VEPE_FUZZ_CHECK(shown.values[read] == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    AnsweringDevice &peer = device();
    peer.reset(data, size);

    RecordingDisplay display;
    CaptureReader capture;
    const int samples = fuzz::talkToController(display, capture);
    checkPoll(peer, display.shown);
    VEPE_FUZZ_CHECK(samples >= 0);
    if (samples > 0) {
        VEPE_FUZZ_CHECK(capture.lastCount() >= CaptureReader::SampleBytes);
        VEPE_FUZZ_CHECK(capture.lastCount() < CaptureReader::BufferBytes);
        VEPE_FUZZ_CHECK(static_cast<std::uint32_t>(samples) == capture.lastCount() / CaptureReader::SampleBytes);
        for (int i = 0; i < samples; ++i)
            std::ignore = capture.sample(i).seconds();
    }
    return 0;
}

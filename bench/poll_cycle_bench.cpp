// Times one poll cycle of the console (nine reads, eighteen feature
// transfers) against an emulated controller on the in-process bus, once
// through the transport and once straight on the HID handle, and prints
// both figures, their ratio and what the transport (its trace, its watch
// of the transfer in flight) adds to each transfer. A measurement, not a gate: it fails only
// when a variant does not get the controller's answers.

#include "bench_rounds.h"
#include "poll_cycle.h"

#include "base/numeric.h"
#include "device/device_state.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using namespace vepe;
using namespace vepe::bench;

namespace {

constexpr int kRounds = 7;
constexpr std::chrono::milliseconds kRoundLength{150};
// What the transport may add to one healthy transfer on the session's
// thread. A USB transfer takes about 1 ms.
constexpr double kTargetAddedMicroseconds = 20.0;

using PollValues = std::array<std::uint16_t, kPollReads.size()>;

// Gives every field the poll reads its own value; returns them in poll
// order. The emulator answers its fields as they are, so the values need
// not be meaningful, only distinct (most spell their read's code).
PollValues setPolledValues(emu::ControllerState &s)
{
    s.podMeasured = 1234;
    s.sensorType = 26;
    s.controlMode = 27;
    s.podCurrent = 707;
    s.podSetpoint = 101;
    s.operSetpoint = 1111;
    s.temperature = 909;
    s.operCurrent = 2424;
    s.sound = 23;
    return {s.podMeasured, s.sensorType, s.controlMode, s.podCurrent, s.podSetpoint,
            s.operSetpoint, s.temperature, s.operCurrent, s.sound};
}

// The value the console takes from an answer: the command's own answer
// length from the first byte (the sound poll reads two bytes, uses one).
std::uint16_t polledValue(const PollRead &read, const std::uint8_t *bytes)
{
    return read.command.answerLength == 1 ? bytes[0] : readLE16(bytes);
}

// Runs one cycle of a variant and checks that it made nine requests, that
// every transfer succeeded and that answerBytes(i) holds the value of read i.
struct CycleCheck
{
    const emu::ControllerEmulator &controller;
    const long &failures; // failed cycles so far
    PollValues expected;

    bool operator()(const char *variant, auto &cycle, auto answerBytes) const
    {
        const int requestsBefore = controller.requestCount();
        cycle();
        const int requests = controller.requestCount() - requestsBefore;
        bool ok = failures == 0 && requests == static_cast<int>(kPollReads.size());
        if (!ok)
            std::fprintf(stderr, "%s: transfers failed or requests lost\n", variant);
        for (std::size_t i = 0; i < kPollReads.size(); ++i) {
            const CommandDef &command = kPollReads[i].command;
            const std::uint16_t got = polledValue(kPollReads[i], answerBytes(i));
            if (got != expected[i]) {
                std::fprintf(stderr, "%s: read %u/%u gave %u, expected %u\n", variant, command.group, command.code,
                             got, expected[i]);
                ok = false;
            }
        }
        return ok;
    }
};

void printResult(const Comparison &result, long cycles)
{
    const std::size_t transfers = 2 * kPollReads.size();
    const double added = (result.first - result.second) / static_cast<double>(transfers);
    std::printf("poll cycle (%zu transfers), median of %d rounds x %ld cycles:\n", transfers, kRounds, cycles);
    std::printf("transport %.3f us, bare backend %.3f us, ratio %.2f\n", result.first, result.second, result.ratio);
    std::printf("added per transfer (the transport) %.2f us (target < %.0f us): %s\n", added,
                kTargetAddedMicroseconds, added < kTargetAddedMicroseconds ? "target met" : "target NOT met");
    // On USB every transfer is a control transfer of about 1 ms (one per frame).
    std::printf("against USB (about 1000 us per transfer): the console adds %.4f %%\n", added / 10.0);
    // The line a script reads.
    std::printf("poll cycle added %.2f us per transfer\n", added);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    test::EmulatedHidBus *bus = test::installEmulatedBus();
    if (!bus) {
        std::fprintf(stderr, "the emulated bus did not start\n");
        return 1;
    }
    bus->logging = false;
    auto controller = std::make_shared<emu::ControllerEmulator>();
    deviceContext().DeviceHandle = bus->open(bus->attachController(controller));
    if (!deviceContext().DeviceHandle) {
        std::fprintf(stderr, "the emulated controller did not open\n");
        return 1;
    }
    HidHandle &handle = *deviceContext().DeviceHandle;

    const PollRequests requests = pollRequests();
    const PollReports requestReports = pollRequestReports();
    PollAnswers answers{};
    PollReports answerReports{};
    long failures = 0;
    auto transport = [&] { failures += !transportCycle(requests, answers); };
    auto bare = [&] { failures += !bareCycle(handle, requestReports, answerReports); };

    const CycleCheck check{*controller, failures, setPolledValues(controller->state)};
    const auto transportAnswer = [&](std::size_t i) { return answers[i].data(); };
    const auto bareAnswer = [&](std::size_t i) { return answerReports[i].data() + 1; };
    if (!check("transport", transport, transportAnswer) || !check("bare backend", bare, bareAnswer))
        return 1;

    const long cycles = cyclesLasting(transport, kRoundLength);
    const Comparison result = compareInterleaved(transport, bare, kRounds, cycles);
    if (failures != 0) {
        std::fprintf(stderr, "%ld cycles had failed transfers\n", failures);
        return 1;
    }
    printResult(result, cycles);
    return 0;
}

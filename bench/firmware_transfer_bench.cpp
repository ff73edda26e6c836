// Times a whole image written into the controller's bootloader the way the
// firmware update writes it (the transfer's blocks through the transport,
// as the job on the controller session sends them) against the same
// reports written straight on the
// backend's handle, in the same run: on the in-process bus, where a backend
// write is a function call, and over the virtual link to an emulator on a
// thread of its own, where each write is a round trip through a socket as
// it is a round trip over USB to the controller. Prints the time per block,
// the ratio, what the console adds per block, and the wall time of a whole
// image over the link. A measurement, not a gate: it fails only when an
// image does not arrive whole.

#include "bench_rounds.h"

#include "device/bootloader_link.h"
#include "device/command_catalogue.h"
#include "device/command_request.h"
#include "device/device_state.h"
#include "device/hid/virtual_link/virtual_link_backend.h"
#include "device/transport.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"
#include "emulator_server_thread.h"
#include "update/firmware/firmware_images.h"
#include "update/firmware/firmware_job.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

using namespace vepe;
using namespace vepe::bench;

namespace {

constexpr int kRounds = 5;
// The target: the console at most this much over the bare writes.
constexpr double kTargetRatio = 1.10;

// The reports the window's worker sends for a bootloader image (it does
// not make the controller restart, so the rounds can follow each other):
// 10, 5 with the size, then two reports per block.
std::vector<FeatureReport> imageReports(const QByteArray &image)
{
    std::vector<FeatureReport> reports;
    TDeviceRequest rewrite;
    rewrite.Group = cmd::BootPrepareBootRewrite.group;
    reports.push_back(buildLongReport(rewrite));
    const std::uint32_t size = announcedSize(FirmwareJobKind::Bootloader, image);
    TDeviceRequest start;
    start.Group = cmd::BootStartImage.group;
    putLongDword(start, 0, size);
    reports.push_back(buildLongReport(start));
    for (std::uint32_t index = 0; index * 128 < size; ++index) {
        const std::array<std::uint8_t, 128> block = transferBlock(image, index);
        for (int half = 0; half < 2; ++half) {
            FeatureReport report{};
            std::copy_n(block.begin() + 64 * half, 64, report.begin() + 1);
            reports.push_back(report);
        }
    }
    return reports;
}

// Two control transfers of about 1 ms each on a full-speed USB pipe.
constexpr double kUsbBlockMicroseconds = 2000.0;

struct Variants
{
    std::function<bool()> console;
    std::function<bool()> bare;
};

Variants variantsOn(const HidHandlePtr &handle, const QByteArray &image, const std::vector<FeatureReport> &reports)
{
    Variants v;
    v.console = [handle, image] {
        BootloaderLink link(handle);
        std::atomic<std::uint32_t> position{0};
        return runFirmwareTransfer({FirmwareJobKind::Bootloader, image}, link, position, [] { return true; },
                                   [] { return true; })
            == FirmwareJobOutcome::Complete;
    };
    v.bare = [handle, &reports] {
        for (const FeatureReport &report : reports)
            if (!handle->setFeature(report))
                return false;
        return true;
    };
    return v;
}

// Times both variants in rotating rounds; checks every image with received.
bool compare(const char *where, Variants &v, double blocks, const std::function<QByteArray()> &received,
             const QByteArray &body)
{
    bool whole = true;
    auto console = [&] { whole = v.console() && received() == body && whole; };
    auto bare = [&] { whole = v.bare() && received() == body && whole; };
    const Comparison result = compareInterleaved(console, bare, kRounds, 1);
    if (!whole) {
        std::fprintf(stderr, "%s: an image did not arrive whole\n", where);
        return false;
    }
    const double consoleBlock = result.first / blocks;
    const double bareBlock = result.second / blocks;
    std::printf("%s, median of %d images of %.0f blocks:\n", where, kRounds, blocks);
    std::printf("  console %.2f us per block, bare backend writes %.2f us per block, ratio %.2f, added %.2f us per "
                "block\n",
                consoleBlock, bareBlock, result.ratio, consoleBlock - bareBlock);
    std::printf("  whole image: console %.1f ms, bare %.1f ms\n", result.first / 1000.0, result.second / 1000.0);
    std::printf("  target (console at most %.0f %% over the bare writes): %s\n", (kTargetRatio - 1.0) * 100.0,
                result.ratio <= kTargetRatio ? "met" : "NOT met");
    // On USB a block is two control transfers of about 1 ms each (one per
    // frame): what the console adds is measured against that.
    std::printf("  against USB (about %.0f us per block): the console adds %.2f %%\n", kUsbBlockMicroseconds,
                100.0 * (consoleBlock - bareBlock) / kUsbBlockMicroseconds);
    // The line a script reads (the virtual link's comes last).
    std::printf("firmware transfer %s added %.2f us per block\n", where, consoleBlock - bareBlock);
    return true;
}

bool inProcessBus(const QByteArray &image, const std::vector<FeatureReport> &reports, double blocks)
{
    test::EmulatedHidBus *bus = test::installEmulatedBus();
    if (!bus)
        return false;
    bus->logging = false;
    auto controller = std::make_shared<emu::ControllerEmulator>();
    controller->state.identityWord = kBootIdentityWord;
    const HidHandlePtr handle = bus->open(bus->attachController(controller));
    if (!handle)
        return false;
    Variants v = variantsOn(handle, image, reports);
    const QByteArray body = image.left(image.size() - 4);
    return compare("in-process bus", v, blocks, [&] { return controller->state.boot.bootloaderReceived; }, body);
}

bool virtualLink(const QByteArray &image, const std::vector<FeatureReport> &reports, double blocks)
{
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("link.sock"));
    test::EmulatorServerThread server;
    if (!server.start(socket))
        return false;
    resetDeviceContext();
    deviceContext().hidFactory = [socket] { return std::make_unique<VirtualLinkBackend>(socket); };
    if (!BindHidLibrary())
        return false;
    server.run([](emu::EmulatorServer &s) { s.roster().find(0)->controller->state.identityWord = kBootIdentityWord; });
    const HidHandlePtr handle = deviceContext().hid->open(QStringLiteral("vlink:0"));
    if (!handle)
        return false;
    Variants v = variantsOn(handle, image, reports);
    const QByteArray body = image.left(image.size() - 4);
    const auto received = [&server] {
        QByteArray bytes;
        server.run([&](emu::EmulatorServer &s) { bytes = s.roster().find(0)->controller->state.boot.bootloaderReceived; });
        return bytes;
    };
    const bool ok = compare("virtual link", v, blocks, received, body);
    ReleaseHidLibrary();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray image = firmwareImage(FirmwareImage::Bootloader);
    const std::vector<FeatureReport> reports = imageReports(image);
    const double blocks = static_cast<double>(reports.size() - 2) / 2.0;
    if (!inProcessBus(image, reports, blocks)) {
        std::fprintf(stderr, "the in-process bus did not take the image\n");
        return 1;
    }
    if (!virtualLink(image, reports, blocks)) {
        std::fprintf(stderr, "the virtual link did not take the image\n");
        return 1;
    }
    return 0;
}

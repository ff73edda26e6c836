/*
 * Sends images and configuration files to an emulated bootloader and compares three views of each
 * transfer: its outcome, the reports seen on the bus and what the emulator gathered. The earlier
 * tests call runFirmwareTransfer directly through transfer(), with the members present and
 * blocksBeforeCancel steering its callbacks and position receiving its progress. The job tests
 * build a SessionFixture of their own and run a FirmwareJob through a controller session, where
 * holding the bus freezes a transfer midway. The last ones check which requests a bootloader gets
 * and the version rules for offers and configuration files.
 */
#include "base/numeric.h"
#include "controller_fixture.h"
#include "session_fixture.h"
#include "device/bootloader_link.h"
#include "device/command_catalogue.h"
#include "device/commands.h"
#include "device/transport.h"
#include "update/firmware/firmware_images.h"
#include "update/firmware/firmware_job.h"
#include "update/firmware/firmware_offer.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>
#include <thread>

using namespace vepe;
using namespace vepe::test;

Q_DECLARE_METATYPE(vepe::FirmwareJobOutcome)

namespace {

// Byte i is first + 7 * i cut to eight bits: 1, 8, 15 and so on. Neighbouring blocks of 128 bytes
// differ, so a block taken from the wrong place shows; the pattern repeats after 256 bytes.
QByteArray patterned(int size, char first = 1)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(first + i * 7);
    return bytes;
}

// A data report as the bootloader sees it: no marker, only data.
bool isBlockReport(const FeatureReport &report)
{
    return report[1] != kRequestMarker;
}

} // namespace

// The transfer into the bootloader over the emulated bus: the commands that
// open it, the blocks and the emulated bootloader's answers and faults.
class FirmwareTransferTest : public QObject
{
    Q_OBJECT

    ControllerFixture fx;
    // Progress in bytes, counted in whole blocks of 128, so it can end above the size of the
    // source.
    std::atomic<std::uint32_t> position{0};
    // What the transfer is told when it asks whether the controller is still there.
    bool present = true;
    // Negative means never cancel; otherwise the number of times the transfer is told to go on
    // before it is told to stop.
    int blocksBeforeCancel = -1;

    FirmwareJobOutcome transfer(FirmwareJobKind kind, const QByteArray &source)
    {
        BootloaderLink link(deviceContext().DeviceHandle);
        int blocks = 0;
        // The last callback returns true to go on. With blocksBeforeCancel at 5 it says yes five
        // times and no on the sixth call. Capturing the local counter by reference works because
        // the call returns only once the transfer is over.
        return runFirmwareTransfer(
            {kind, source}, link, position, [this] { return present; },
            [this, &blocks] { return blocksBeforeCancel < 0 || blocks++ < blocksBeforeCancel; });
    }

    // The commands among the reports sent, in their order, with the data of the blocks left out.
    QList<FeatureReport> requests() const
    {
        QList<FeatureReport> marked;
        for (const FeatureReport &r : fx.bus->setReports())
            if (!isBlockReport(r))
                marked << r;
        return marked;
    }

private slots:
    void init()
    {
        QVERIFY(fx.setUp());
        // Set after setUp(), which has to create the emulator first. From here on the emulator
        // identifies itself as a bootloader.
        fx.state().identityWord = kBootIdentityWord;
        fx.controller->restartDelayMs = 10;
        position = 0;
        present = true;
        blocksBeforeCancel = -1;
    }

    void blocksOfASource_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("dataBytes");
        // 300 bytes are two blocks of 128 and a tail of 44: block 2 starts at 256 and block 3, at
        // 384, has nothing left to carry.
        QTest::newRow("whole block") << 300 << 1 << 128;
        QTest::newRow("tail") << 300 << 2 << 44;
        QTest::newRow("past the end") << 300 << 3 << 0;
        QTest::newRow("empty source") << 0 << 0 << 0;
    }

    void blocksOfASource()
    {
        QFETCH(int, size);
        QFETCH(int, index);
        QFETCH(int, dataBytes);
        const QByteArray source = patterned(size);
        const std::array<std::uint8_t, 128> block = transferBlock(source, static_cast<std::uint32_t>(index));
        const QByteArray got(reinterpret_cast<const char *>(block.data()), 128);
        // mid() past the end gives an empty array, so for such a block this compares nothing with
        // nothing and the next check demands 128 zeros.
        QCOMPARE(got.left(dataBytes), source.mid(index * 128, dataBytes));
        QCOMPARE(got.mid(dataBytes), QByteArray(128 - dataBytes, '\0'));
    }

    void theShippedFirmwareGoesOutWhole()
    {
        const QByteArray image = firmwareImage(FirmwareImage::Application);
        QCOMPARE(image.size(), 258132);
        QCOMPARE(transfer(FirmwareJobKind::Firmware, image), FirmwareJobOutcome::Complete);
        // The body is 258132 - 4 = 258128 bytes. That is 2016 full blocks and 80 bytes more, so
        // 2017 blocks go out and the position ends at 2017 * 128 = 258176.
        QCOMPARE(position.load(), 258176u);

        // Command 5 with the body size, then nothing but blocks.
        const QList<FeatureReport> sent = fx.bus->setReports();
        // Each block travels as two reports, after the single opening command.
        QCOMPARE(sent.size(), 1 + 2 * 2017);
        QCOMPARE(sent.first()[2], cmd::BootStartImage.group);
        QCOMPARE(readLE32(sent.first().data() + 4), 258128u);

        const emu::BootloaderState &boot = fx.state().boot;
        // The bootloader keeps only the announced body; the four bytes of the trailer travel in
        // the last block but aren't counted in the size.
        QCOMPARE(boot.firmwareReceived, image.left(258128));
        QCOMPARE(boot.lastImageBlocks.size(), 2017 * 128);
        // The last block: the last 80 body bytes, the trailer, then zeros.
        QCOMPARE(boot.lastImageBlocks.left(image.size()), image);
        QCOMPARE(boot.lastImageBlocks.mid(image.size()), QByteArray(2017 * 128 - image.size(), '\0'));
        // The bootloader restarts into the application with the trailer's version.
        QCOMPARE(fx.state().firmwareVersion, *imageVersion(image));
        QCOMPARE(fx.state().identityWord, kAppIdentityWord);
    }

    void aBootloaderRewriteIsAnnouncedAndReadyLater()
    {
        const QByteArray image = firmwareImage(FirmwareImage::Bootloader);
        // Three status reads will say busy. readStatus() below uses up the first and two calls of
        // readyAfterRewrite() the others, so the third call is the first to succeed.
        fx.state().boot.busyReadsAfterRewrite = 3;
        QCOMPARE(transfer(FirmwareJobKind::Bootloader, image), FirmwareJobOutcome::Complete);
        const QList<FeatureReport> opened = requests();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0][2], cmd::BootPrepareBootRewrite.group);
        QCOMPARE(opened[1][2], cmd::BootStartImage.group);
        QCOMPARE(readLE32(opened[1].data() + 4), static_cast<std::uint32_t>(image.size() - 4));
        QCOMPARE(fx.state().boot.bootloaderReceived, image.left(image.size() - 4));
        QCOMPARE(fx.state().bootVersion, *imageVersion(image));
        QVERIFY(fx.controller->isBootloader()); // a bootloader rewrite does not restart

        BootloaderLink link(deviceContext().DeviceHandle);
        std::uint32_t word = 0;
        QVERIFY(link.readStatus(word));
        QCOMPARE(word, cmd::kBootNotReady);
        QVERIFY(!link.readyAfterRewrite());
        QVERIFY(!link.readyAfterRewrite());
        QVERIFY(link.readyAfterRewrite());
    }

    void configurationFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("minimumRevision");
        QTest::addColumn<FirmwareJobOutcome>("outcome");
        QTest::addColumn<int>("blocks");
        QTest::newRow("empty: command 7 with 0, no block") << QByteArray() << 0 << FirmwareJobOutcome::Complete << 0;
        // Both files of 200 bytes meet a minimum revision of 5, but one starts with byte 5 and the
        // other with 4. The refusal is expected after the first block, so the second one never
        // goes out.
        QTest::newRow("two blocks") << patterned(200, 5) << 5 << FirmwareJobOutcome::Complete << 2;
        QTest::newRow("revision refused") << patterned(200, 4) << 5 << FirmwareJobOutcome::RevisionError << 1;
    }

    void configurationFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, minimumRevision);
        QFETCH(FirmwareJobOutcome, outcome);
        QFETCH(int, blocks);
        fx.state().boot.minimumConfigRevision = static_cast<std::uint8_t>(minimumRevision);
        QCOMPARE(transfer(FirmwareJobKind::Configuration, file), outcome);

        const QList<FeatureReport> opened = requests();
        QCOMPARE(opened.first()[2], cmd::BootStartConfigFile.group);
        QCOMPARE(readLE32(opened.first().data() + 4), static_cast<std::uint32_t>(file.size()));
        QCOMPARE(fx.state().boot.blocksReceived, blocks);
        // Two status bytes are read after every block.
        QCOMPARE(fx.bus->countGets(), blocks);
        if (outcome == FirmwareJobOutcome::Complete) {
            // 200 bytes fill two blocks only with 56 bytes of padding, which must not end up in
            // the stored file.
            QCOMPARE(fx.state().boot.configurationReceived, file);
            QCOMPARE(opened.size(), 1);
            return;
        }
        // A refused file takes the position back to 0, and a second command, with the same size as
        // the opening one, abandons it.
        QCOMPARE(position.load(), 0u);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last()[2], cmd::BootAbandonConfigFile.group);
        QCOMPARE(readLE32(opened.last().data() + 4), static_cast<std::uint32_t>(file.size()));
        QCOMPARE(fx.state().boot.configurationsAbandoned, 1);
    }

    void aTransferStopsAtTheFirstFault_data()
    {
        // The fault is a function because init() runs after this table is built and resets the
        // members; the test body applies it to the fresh state.
        QTest::addColumn<std::function<void(FirmwareTransferTest &)>>("fault");
        QTest::addColumn<FirmwareJobOutcome>("outcome");
        QTest::addColumn<int>("blocksTaken");
        QTest::addColumn<std::uint32_t>("position");
        using F = std::function<void(FirmwareTransferTest &)>;
        // The failing block counts both as taken and in the position: 3 * 128 = 384.
        QTest::newRow("block 3 refused")
            << F([](FirmwareTransferTest &t) { t.fx.state().boot.failBlock = 3; }) << FirmwareJobOutcome::WriteFailed
            << 3 << 384u;
        QTest::newRow("gone after block 2")
            << F([](FirmwareTransferTest &t) { t.fx.state().boot.vanishAfterBlock = 2; })
            << FirmwareJobOutcome::WriteFailed << 3 << 384u;
        // One block still goes out before the loss ends the transfer, whereas the cancelled row
        // below stops with exactly the permitted five, 5 * 128 = 640.
        QTest::newRow("reported gone") << F([](FirmwareTransferTest &t) { t.present = false; })
                                       << FirmwareJobOutcome::ControllerLost << 1 << 128u;
        QTest::newRow("cancelled after 5") << F([](FirmwareTransferTest &t) { t.blocksBeforeCancel = 5; })
                                           << FirmwareJobOutcome::Cancelled << 5 << 640u;
    }

    void aTransferStopsAtTheFirstFault()
    {
        QFETCH(std::function<void(FirmwareTransferTest &)>, fault);
        QFETCH(FirmwareJobOutcome, outcome);
        QFETCH(int, blocksTaken);
        // This local hides the member of the same name, hence the this-> in the comparison below.
        QFETCH(std::uint32_t, position);
        fault(*this);
        QCOMPARE(transfer(FirmwareJobKind::Firmware, firmwareImage(FirmwareImage::Application)), outcome);
        QCOMPARE(fx.state().boot.blocksReceived, blocksTaken);
        QCOMPARE(this->position.load(), position);
        QVERIFY(fx.state().boot.firmwareReceived.isEmpty());
    }

    // --- The job on a controller session ---------------------------------

    void aJobRunsOnTheSession()
    {
        SessionFixture session;
        // The identity is set before the emulator is attached, so the session meets a bootloader
        // from the start and never sees the application.
        QVERIFY(session.setUp([](emu::ControllerState &s) { s.identityWord = kBootIdentityWord; }));
        QVERIFY(session.session->device().bootloader());
        // The job refers to the session, so it is declared after it and destroyed before it.
        FirmwareJob job({FirmwareJobKind::Firmware, firmwareImage(FirmwareImage::Application)}, *session.session);
        // The spy has to exist before start(), or an early signal would be missed.
        QSignalSpy finished(&job, &FirmwareJob::finished);
        job.start();
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().value<FirmwareJobOutcome>(), FirmwareJobOutcome::Complete);
        QCOMPARE(job.position(), 258176u);
        QCOMPARE(session.state()->boot.imagesReceived, 1);
    }

    void aJobDestroyedMidWayStops()
    {
        SessionFixture session;
        QVERIFY(session.setUp([](emu::ControllerState &s) { s.identityWord = kBootIdentityWord; }));
        auto job = std::make_unique<FirmwareJob>(
            FirmwareJobSpec{FirmwareJobKind::Firmware, firmwareImage(FirmwareImage::Application)}, *session.session);
        // Held before the job starts, so that its first transfer is caught. While the bus holds,
        // session.bus is reached without settling; otherwise the poll below would wait for the
        // very transfer that is held.
        session.bus->holdTransfers();
        job->start();
        QTRY_VERIFY(session.bus->heldTransfers() > 0);
        job.reset(); // the block under way goes out, no further one
        session.bus->releaseTransfers();
        QVERIFY(session.settle());
        // None or one, depending on how far the job had come when it was destroyed. settle() has
        // run first, so the count is final.
        QVERIFY(session.state()->boot.blocksReceived < 2);
        QVERIFY(session.state()->boot.firmwareReceived.isEmpty());
    }

    // A request asked while a transfer runs waits for the transfer's end:
    // nothing lands between the two reports of a block.
    void nothingElseReachesTheDeviceDuringATransfer()
    {
        SessionFixture session;
        QVERIFY(session.setUp([](emu::ControllerState &s) { s.identityWord = kBootIdentityWord; }));
        FirmwareJob job({FirmwareJobKind::Bootloader, firmwareImage(FirmwareImage::Bootloader)}, *session.session);
        QSignalSpy finished(&job, &FirmwareJob::finished);
        session.bus->holdTransfers();
        job.start();
        QTRY_VERIFY(session.bus->heldTransfers() > 0);
        // Filled by the result callback through a reference, so it has to stay alive until
        // settle() has let the result arrive.
        std::optional<std::uint32_t> version;
        session.session->request(
            this,
            [] {
                // A failed read returns nullopt, which leaves version empty and fails the
                // has_value() check.
                std::uint32_t v = 0;
                return ReadBootVersion(v) ? std::optional<std::uint32_t>(v) : std::nullopt;
            },
            [&version](std::optional<std::uint32_t> v) { version = v; });
        // Released only now, so that the read was asked while the transfer was certainly under
        // way.
        session.bus->releaseTransfers();
        QVERIFY(finished.wait(20000));
        QVERIFY(session.settle());
        QVERIFY(version.has_value());
        // The transfer's two commands open it, its blocks follow each other
        // and the read comes last.
        const QByteArray image = firmwareImage(FirmwareImage::Bootloader);
        // Adding 127 rounds up to whole blocks: 128 bytes make one block, 129 make two.
        const qsizetype blocks = (announcedSize(FirmwareJobKind::Bootloader, image) + 127) / 128;
        const QList<FeatureReport> sent = session.bus->setReports();
        // Two opening commands, two reports for each block and one for the read.
        QCOMPARE(sent.size(), 2 + 2 * blocks + 1);
        QCOMPARE(sent.constLast()[1], kRequestMarker);
        QCOMPARE(sent.constLast()[2], std::uint8_t(9));
    }

    void theBootloaderGetsOnlyItsOwnRequests()
    {
        DeviceContext &ctx = deviceContext();
        // The flags are set by hand, so the context shows a bootloader and no application whatever
        // the emulator says.
        ctx.AppDevice.Present = false;
        ctx.BootDevice.Present = true;
        TRegInternals internals;
        QVERIFY(!ReadRegInternals(internals));
        QVERIFY(!ApplyParameters());
        std::uint32_t version = 0;
        QVERIFY(ReadBootVersion(version));
        QCOMPARE(version, fx.state().bootVersion);
        // The two refused calls left no trace on the bus: the boot version read, 9, is the only
        // request logged.
        QCOMPARE(fx.bus->requestNames(), QStringList{"9"});
    }

    void theOfferAfterConnection_data()
    {
        QTest::addColumn<std::uint32_t>("controller");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("critical");
        QTest::newRow("1.3.0.0: critical") << 0x01030000u << true << true;
        QTest::newRow("1.4.1.0: offered") << 0x01040100u << true << false;
        QTest::newRow("0.9.0.0: only byte b counts") << 0x00090000u << true << false;
        QTest::newRow("1.4.2.0: up to date") << 0x01040200u << false << false;
        QTest::newRow("1.5.0.0: newer") << 0x01050000u << false << false;
    }

    void theOfferAfterConnection()
    {
        QFETCH(std::uint32_t, controller);
        QFETCH(bool, offered);
        QFETCH(bool, critical);
        const FirmwareOffer offer = firmwareOffer(controller, 0x01040200u);
        QCOMPARE(offer.offered, offered);
        QCOMPARE(offer.critical, critical);
    }

    void configurationFilesNeed1311()
    {
        QVERIFY(!takesConfigurationFiles(0x01030100u));
        QVERIFY(takesConfigurationFiles(0x01030101u));
    }
};

// No widgets are used here, so a core application is enough; its event loop still delivers the
// session's results and the jobs' signals.
QTEST_GUILESS_MAIN(FirmwareTransferTest)
#include "tst_firmware_transfer.moc"

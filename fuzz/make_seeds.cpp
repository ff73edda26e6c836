// Writes the seed inputs of the fuzz targets into corpus/<target>/:
// conversations recorded from the project's own controller emulator and
// framed by the virtual link's own encoders, a few presets files and
// report descriptors typed in here, and settings documents from the
// console's own writer.
//
//   cmake --build --preset fuzz --target make_seeds
//   build/fuzz/fuzz/make_seeds fuzz/corpus

#include "controller_conversation.h"
#include "device/device_state.h"
#include "device/hid/virtual_link/virtual_link_messages.h"
#include "device/hid/virtual_link/virtual_link_protocol.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"
#include "report_descriptors.h"
#include "settings_file/settings_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

using namespace vepe;
using namespace vepe::vlink;

namespace {

// Root of the corpus, set once by main() before the first write(); target and seed names are
// resolved against it.
QDir g_out;

// Creates the target's folder when needed and replaces an older seed of the same name. A file that
// cannot be opened, or that takes fewer bytes than given, ends the program with code 1, so callers
// have no result to check.
void write(const QString &target, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(g_out.filePath(target));
    QFile file(g_out.filePath(target + QLatin1Char('/') + name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// talkToController() wants a display to show values on. Here the reports on the bus are what
// counts, so each value is dropped.
class QuietDisplay : public PollDisplay
{
public:
    void ShowPodMeasured(std::uint16_t) override {}
    void ShowSensorType(std::uint8_t) override {}
    void ShowControlMode(std::uint8_t) override {}
    void ShowPodCurrent(std::uint16_t) override {}
    void ShowPodUstavka(std::uint16_t) override {}
    void ShowOperUstavka(std::uint16_t) override {}
    void ShowTemperature(std::uint16_t) override {}
    void ShowOperCurrent(std::uint16_t) override {}
    void ShowSoundState(std::uint8_t) override {}
};

// Both lists keep the order in which the bus logged the reports, gets and sets mixed, refused ones
// included; answers() and the frame builders depend on that order.
struct Recorded
{
    QList<test::LoggedReport> reads;  // the conversation of talkToController()
    QList<test::LoggedReport> writes; // that of writeToController()
};

// Runs both conversations against one emulated controller and takes the bus log after each. The
// conversation functions get no handle as an argument, so the device context must hold an open one
// before they start.
Recorded recordConversation()
{
    test::EmulatedHidBus *bus = test::installEmulatedBus();
    auto controller = std::make_shared<emu::ControllerEmulator>();
    // A few samples for the chart's tick to fetch.
    for (std::uint32_t i = 1; i <= 5; ++i)
        controller->recordSample(1000 + 10 * i, 10 * i);
    deviceContext().DeviceHandle = bus->open(bus->attachController(controller));
    deviceContext().AppDevice.Present = true;

    Recorded recorded;
    QuietDisplay display;
    CaptureReader capture;
    // Drops whatever attaching and opening may have logged, so that the recording starts with the
    // conversation itself.
    bus->clearLog();
    fuzz::talkToController(display, capture);
    recorded.reads = bus->entries();
    // The reads are already taken, and without this second clearing they would turn up again in
    // front of the writes.
    bus->clearLog();
    fuzz::writeToController();
    recorded.writes = bus->entries();
    deviceContext().DeviceHandle.reset();
    return recorded;
}

// Joins the reports of successful gets, kFeatureReportSize bytes each, with nothing between them.
// Sets and refused gets add nothing and do not use up the count.
QByteArray answers(const QList<test::LoggedReport> &log, int count = -1)
{
    QByteArray bytes;
    for (const test::LoggedReport &entry : log) {
        // The default of -1 means no limit: it goes on to -2, -3 and so never meets 0. With a
        // count of 2 the loop ends at the first entry after the second answer.
        if (count == 0)
            break;
        if (entry.direction == test::LoggedReport::Get && entry.ok) {
            bytes.append(reinterpret_cast<const char *>(entry.report.data()), kFeatureReportSize);
            --count;
        }
    }
    return bytes;
}

QByteArray frame(MessageType type, const QByteArray &payload)
{
    return encodeFrame(type, payload);
}

// A console's side of the conversation on one handle of the link.
QByteArray consoleFrames(std::uint32_t device, const QList<test::LoggedReport> &log)
{
    // The stream is built ahead, with no reply to take a handle from, so the handle is fixed;
    // deviceFrames() answers Open with the same 1.
    const std::uint32_t handle = 1;
    QByteArray bytes = frame(MessageType::Hello, helloPayload(kProtocolVersion))
        + frame(MessageType::Enumerate, {}) + frame(MessageType::Open, idPayload(device));
    // A set is sent with its logged bytes. A get carries the handle and 0 alone, since its logged
    // report is the device's answer and belongs to deviceFrames().
    for (const test::LoggedReport &entry : log) {
        if (entry.direction == test::LoggedReport::Set)
            bytes += frame(MessageType::SetFeature, setFeaturePayload({handle, entry.report}));
        else
            bytes += frame(MessageType::GetFeature, getFeaturePayload({handle, 0}));
    }
    // Open names the device by its id but Close names the handle, though both use idPayload().
    return bytes + frame(MessageType::Close, idPayload(handle));
}

// The device's side, as a console receives it: the first byte says in
// pieces of how many bytes the stream arrives.
QByteArray deviceFrames(char piece, const QList<test::LoggedReport> &log)
{
    // The console target cuts the stream into pieces of 1 + piece % 64 bytes: 64 gives single
    // bytes, 6 gives pieces of 7.
    QByteArray bytes(1, piece);
    bytes += frame(MessageType::HelloReply, helloReplyPayload({Status::Ok, kProtocolVersion}));
    bytes += frame(MessageType::EnumerateReply,
                   enumerateReplyPayload({{0, kControllerVendorId, kControllerProductId, 65, "vlink:0"},
                                          {1, kControllerVendorId, kControllerProductId, 65, "vlink:1"},
                                          {2, 0x1234, 0x5678, 9, "vlink:2"}}));
    bytes += frame(MessageType::OpenReply, openReplyPayload(1));
    // One reply for each logged request, in the same order. A refused one becomes the bare Failed
    // status under the reply type that belongs to its request; a successful get returns the logged
    // report.
    for (const test::LoggedReport &entry : log) {
        if (!entry.ok)
            bytes += frame(replyTo(entry.direction == test::LoggedReport::Set ? MessageType::SetFeature
                                                                                : MessageType::GetFeature),
                           statusPayload(Status::Failed));
        else if (entry.direction == test::LoggedReport::Set)
            bytes += frame(MessageType::SetFeatureReply, statusPayload(Status::Ok));
        else
            bytes += frame(MessageType::GetFeatureReply, getFeatureReplyPayload(entry.report));
    }
    return bytes + frame(MessageType::CloseReply, statusPayload(Status::Ok));
}

// The emulator target reads what a console sends and the console target what a device sends, so
// the same recording is framed once for each side.
void linkSeeds(const Recorded &recorded)
{
    // The first 18 log entries, or fewer if the log is shorter. The same requests go to device 1
    // and to device 2.
    const QList<test::LoggedReport> someReads = recorded.reads.mid(0, 18);
    write("link_frames_emulator", "reads", consoleFrames(0, recorded.reads));
    write("link_frames_emulator", "writes", consoleFrames(0, recorded.writes));
    write("link_frames_emulator", "bootloader", consoleFrames(1, someReads));
    write("link_frames_emulator", "bare-device", consoleFrames(2, someReads));
    // The reverse of the order in consoleFrames(), where Hello comes first.
    write("link_frames_emulator", "request-before-hello",
          frame(MessageType::Enumerate, {}) + frame(MessageType::Hello, helloPayload(kProtocolVersion)));
    write("link_frames_emulator", "other-version", frame(MessageType::Hello, helloPayload(kProtocolVersion + 1)));

    write("link_frames_console", "reads", deviceFrames(64, recorded.reads));
    write("link_frames_console", "writes-in-pieces", deviceFrames(6, recorded.writes));
    // Events with no greeting or request before them, in pieces of 2 bytes (1 + 1 % 64). The last
    // path has exactly kMaxPathBytes, the longest the console target accepts.
    write("link_frames_console", "events",
          QByteArray(1, 1) + frame(MessageType::Arrived, eventPayload({0, "vlink:0"}))
              + frame(MessageType::Removed, eventPayload({0, "vlink:0"}))
              + frame(MessageType::Arrived, eventPayload({31, QByteArray(kMaxPathBytes, 'p')})));
    // One reply of each kind with a status other than Ok, in pieces of 13 bytes. Apart from the
    // hello reply, which also carries a version, each payload is a status alone.
    write("link_frames_console", "refusals",
          QByteArray(1, 12) + frame(MessageType::HelloReply, helloReplyPayload({Status::VersionMismatch, 2}))
              + frame(MessageType::EnumerateReply, statusPayload(Status::Failed))
              + frame(MessageType::OpenReply, statusPayload(Status::NoSuchDevice))
              + frame(MessageType::SetFeatureReply, statusPayload(Status::Gone))
              + frame(MessageType::GetFeatureReply, statusPayload(Status::Failed))
              + frame(MessageType::CloseReply, statusPayload(Status::Gone)));
}

void controllerSeeds(const Recorded &recorded)
{
    // Two zero bytes lead the seeds that refuse nothing. The last seed has ff 01 there, nine set
    // bits for its nine refused requests.
    const QByteArray none(2, '\0');
    write("controller_replies", "emulator", none + answers(recorded.reads));
    // Ends after nine successful gets, so the seed has 2 + 9 * kFeatureReportSize bytes when the
    // log holds that many.
    write("controller_replies", "poll-only", none + answers(recorded.reads, 9));
    // The first nine requests (the poll's) refused.
    write("controller_replies", "poll-refused", QByteArray::fromHex("ff01") + answers(recorded.reads));
}

// Typed as text and not made by the console's writer, so that the seeds can hold forms a
// hand-edited file may have.
void presetSeeds()
{
    // Sixteen values, as many as the target loads from "itemp".
    write("preset_file", "default-delivery", R"(<?xml version="1.0" encoding="UTF-8"?>
<fasr_input_settings>
    <itemp>
        <i>2750</i>
        <i>2500</i>
        <i>2250</i>
        <i>2000</i>
        <i>1750</i>
        <i>1500</i>
        <i>1250</i>
        <i>1000</i>
        <i>750</i>
        <i>500</i>
        <i>250</i>
        <i>0</i>
        <i>3000</i>
        <i>3250</i>
        <i>3500</i>
        <i>3750</i>
    </itemp>
</fasr_input_settings>
)");
    // Unknown elements and attributes around both sets, and values in awkward forms: padded with
    // spaces, empty, in CDATA, a digit outside ASCII, and ten digits where the target lets a
    // loaded value have nine characters at most.
    write("preset_file", "both-sets-and-more", R"(<?xml version="1.0"?>
<!-- edited by hand -->
<fasr_input_settings version="2">
    <other kind="kept"><i>5</i><x><y>z &amp; w</y></x></other>
    <itemp><i> 250 </i><note>keep me</note><i>1234567890</i><i>٣</i><i/></itemp>
    <itemo><i>60</i><i>66</i><![CDATA[72]]></itemo>
</fasr_input_settings>
)");
    // Text on both sides of a child element, text between the values, and a 3 written as the
    // character reference 51.
    write("preset_file", "mixed-content", "<fasr_input_settings><itemp><i>1<b>9</b>2</i>tail<i>&#51;</i></itemp>"
                                          "</fasr_input_settings>");
    write("preset_file", "another-root", "<settings><itemp><i>1</i></itemp></settings>");
    // An XML reader turns a plain line end in an attribute into a space, and CR LF in text into
    // LF, while characters given as references survive. The seed has both kinds, so a writer that
    // puts out such characters plainly would change the document.
    write("preset_file", "line-ends", "<fasr_input_settings note=\"a&#10;b&#9;c\"><itemp><i>&#13;12</i><i>3\r\n</i>"
                                      "</itemp></fasr_input_settings>\r\n");
}

// Most seeds are edits of the default document. replace() changes nothing when its pattern is
// absent, so the patterns must match the text the writer gives for the defaults.
void settingsSeeds()
{
    const QByteArray d = writeSettingsDocument(defaultDeviceParams());
    write("settings_document", "default", d);
    TDeviceParams extremes;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
    // plain literal.
    extremes.SinAmp = -2147483647 - 1;
    extremes.SinOffset = 2147483647;
    extremes.PID_VE.fill(65535);
    extremes.LineKoiff_PE = {-1, 1, -70000, 70000};
    write("settings_document", "extremes", writeSettingsDocument(extremes));
    // Puts a short Temperature section first and cuts the written one out. The 9 is the length of
    // the opening root tag, which must start the document, and the 14 that of the closing
    // Temperature tag.
    write("settings_document", "indented-any-order",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Setings>\n  <Temperature><TKolibrDac> 3394 </TKolibrDac>"
          "</Temperature>\n  <Notes><By>bench</By></Notes>\n"
          + d.mid(9, d.indexOf("<Temperature>") - 9) + d.mid(d.indexOf("</Temperature>") + 14));
    // 100000 does not fit 16 bits; cut down to them it would be 100000 - 65536 = 34464, the very
    // value it replaces.
    write("settings_document", "out-of-range", QByteArray(d).replace("<I_RngI>34464<", "<I_RngI>100000<"));
    write("settings_document", "missing-leaf", QByteArray(d).replace("<MaxPodPECur>13000</MaxPodPECur>", ""));
    // Still 280, in three parts: a reference to character 50 (the digit 2), a plain 8, and a 0 in
    // CDATA, with a comment after them.
    write("settings_document", "references",
          QByteArray(d).replace("<PConst>280<", "<PConst>&#50;8<![CDATA[0]]><!-- x --><"));
}

void descriptorSeeds()
{
    write("report_descriptor", "controller", test::controllerReportDescriptor());
    // Adjacent literals join before fromHex() sees them, so the gaps only group the bytes.
    write("report_descriptor", "report-ids",
          QByteArray::fromHex("0600ff0901a101" "8501750895408102" "85027508950891029540b102" "8503750195ffb102" "c0"));
    write("report_descriptor", "push-pop-long-item",
          QByteArray::fromHex("0600ff0901a101" "a4" "75109510b102" "b4" "fe0201aabb" "a1029504b102c0" "c0"));
    write("report_descriptor", "keyboard",
          QByteArray::fromHex("05010906a101050719e029e71500250175019508810295017508810195057501050819012905"
                              "910295017503910195067508150025650507190029658100c0"));
}

} // namespace

// Returns 2 on wrong usage; a failed write() leaves with 1. The folder must be set before the seed
// functions run, and the conversation is recorded once for the two that need it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    g_out = QDir(QString::fromLocal8Bit(argv[1]));
    const Recorded recorded = recordConversation();
    linkSeeds(recorded);
    controllerSeeds(recorded);
    presetSeeds();
    descriptorSeeds();
    settingsSeeds();
    return 0;
}

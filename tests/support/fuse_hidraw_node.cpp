// Turns kernel requests on one mounted file into calls on a peer. FUSE hands each request to a
// static callback, which finds the shared State through the FUSE context and works under its
// mutex. ioctl() separates feature transfers from identity queries and applies the switched-on
// faults before a report reaches the peer. The constructor mounts before it starts the serving
// thread; the destructor stops and joins that thread before it unmounts. Tests change faults and
// read the records through the same mutex while requests are being served.
#define FUSE_USE_VERSION 35

#include "fuse_hidraw_node.h"

#include "report_descriptors.h"

#include <QFile>
#include <QTemporaryDir>

#include <fuse.h>
#include <fuse_lowlevel.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/hidraw.h>
#include <linux/input.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace vepe::test {

namespace {

// The path as FUSE passes it, relative to the mount root. The leading slash also lets path()
// append it straight to the folder's name.
constexpr char kNodeName[] = "/hidraw0";

} // namespace

struct FuseHidrawNode::State
{
    std::shared_ptr<emu::HidPeer> peer;
    HidrawNodeIdentity identity;

    // Guards the faults, both counters and setPayloads, which the serving thread and the test's
    // thread share.
    mutable std::mutex mutex;
    HidrawNodeFaults faults;
    int ioctls = 0;
    int opens = 0;
    QList<QByteArray> setPayloads;

    QTemporaryDir dir;
    QString error;
    fuse *fs = nullptr;
    bool mounted = false;
    int stopFd = -1;
    std::thread server;

    int ioctl(unsigned int cmd, void *data);
    int setFeature(const std::uint8_t *data, unsigned int size);
    int getFeature(std::uint8_t *data, unsigned int size, std::unique_lock<std::mutex> &lock);
    int info(unsigned int cmd, void *data);
    void serve();
};

namespace {

FuseHidrawNode::State &stateOf()
{
    // The context is valid only inside a FUSE callback, so this must not be called from a test's
    // thread.
    return *static_cast<FuseHidrawNode::State *>(fuse_get_context()->private_data);
}

void *initFs(fuse_conn_info *, fuse_config *config)
{
    // Every lookup reaches the node, so a vanished node is seen at once.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    // What init returns becomes private_data for the later callbacks; returning anything else
    // would break stateOf().
    return fuse_get_context()->private_data;
}

int getattrFs(const char *path, struct stat *st, fuse_file_info *)
{
    std::memset(st, 0, sizeof *st);
    if (std::strcmp(path, "/") == 0) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    const FuseHidrawNode::State &state = stateOf();
    const std::lock_guard lock(state.mutex);
    if (std::strcmp(path, kNodeName) != 0 || state.faults.vanished)
        return -ENOENT;
    st->st_mode = S_IFREG | 0666;
    st->st_nlink = 1;
    return 0;
}

int openFs(const char *path, fuse_file_info *fi)
{
    FuseHidrawNode::State &state = stateOf();
    const std::lock_guard lock(state.mutex);
    ++state.opens;
    if (std::strcmp(path, kNodeName) != 0 || state.faults.vanished)
        return -ENOENT;
    if (state.faults.refusedOpens > 0) {
        // Counts down per refusal: with refusedOpens = 2, two opens fail with openErrno and the
        // third succeeds.
        --state.faults.refusedOpens;
        return -state.faults.openErrno;
    }
    fi->direct_io = 1;
    fi->nonseekable = 1;
    return 0;
}

int ioctlFs(const char *, unsigned int cmd, void *, fuse_file_info *, unsigned int, void *data)
{
    return stateOf().ioctl(cmd, data);
}

} // namespace

int FuseHidrawNode::State::ioctl(unsigned int cmd, void *data)
{
    // A unique_lock, because getFeature() has to let go of it during its delay.
    std::unique_lock lock(mutex);
    ++ioctls;
    if (_IOC_TYPE(cmd) != 'H')
        return -ENOTTY;
    const unsigned int size = _IOC_SIZE(cmd);
    const unsigned int nr = _IOC_NR(cmd);
    // The length is encoded in the command, so HIDIOCSFEATURE(65) differs from HIDIOCSFEATURE(0)
    // as a whole; only their numbers match.
    if (nr != _IOC_NR(HIDIOCSFEATURE(0)) && nr != _IOC_NR(HIDIOCGFEATURE(0)))
        return info(cmd, data);
    if (faults.interruptions > 0) {
        // Comes before the transfer is recorded or reaches the peer, so a retried SET shows up
        // once. Info ioctls use up no interruptions.
        --faults.interruptions;
        return -EINTR;
    }
    auto *bytes = static_cast<std::uint8_t *>(data);
    return nr == _IOC_NR(HIDIOCSFEATURE(0)) ? setFeature(bytes, size) : getFeature(bytes, size, lock);
}

int FuseHidrawNode::State::setFeature(const std::uint8_t *data, unsigned int size)
{
    // Recorded ahead of the checks, so a SET refused below still appears in setPayloads().
    setPayloads.append(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (faults.setErrno)
        return -faults.setErrno;
    if (size != kFeatureReportSize)
        return -EINVAL;
    if (data[0] != 0)
        return -EPIPE;
    FeatureReport report;
    std::copy_n(data, kFeatureReportSize, report.begin());
    // The peer runs with the mutex held, so it must not call this node's locking methods. Success
    // returns the byte count, as hidraw does.
    return peer->onSetFeature(report) ? kFeatureReportSize : -EPIPE;
}

int FuseHidrawNode::State::getFeature(std::uint8_t *data, unsigned int size, std::unique_lock<std::mutex> &lock)
{
    if (faults.getDelayMs > 0) {
        const auto delay = std::chrono::milliseconds(faults.getDelayMs);
        // Sleeping unlocked lets the test read counters or change faults meanwhile. The checks
        // below read the faults afresh, so an error set during the delay hits this GET.
        lock.unlock();
        std::this_thread::sleep_for(delay);
        lock.lock();
    }
    if (faults.getErrno)
        return -faults.getErrno;
    if (size != kFeatureReportSize)
        return -EINVAL;
    if (data[0] != 0)
        return -EPIPE;
    FeatureReport report{};
    if (!peer->onGetFeature(report))
        return -EPIPE;
    // The peer has already produced its report, so a short answer still uses one up. A
    // getAnswerBytes of 10 delivers 10 bytes, and -3 becomes 0.
    const int n = std::clamp(faults.getAnswerBytes, 0, kFeatureReportSize);
    std::copy_n(report.begin(), n, data);
    return n;
}

int FuseHidrawNode::State::info(unsigned int cmd, void *data)
{
    if (faults.vanished)
        return -ENODEV;
    const QByteArray &descriptor = identity.reportDescriptor;
    if (cmd == HIDIOCGRAWINFO) {
        hidraw_devinfo info{};
        info.bustype = BUS_USB;
        // The field is signed: an id of 0x8000 arrives as -32768, and the reader must cast it back
        // to unsigned.
        info.vendor = static_cast<__s16>(identity.vendorId);
        info.product = static_cast<__s16>(identity.productId);
        std::memcpy(data, &info, sizeof info);
        return 0;
    }
    if (cmd == HIDIOCGRDESCSIZE) {
        const int size = static_cast<int>(descriptor.size());
        std::memcpy(data, &size, sizeof size);
        return 0;
    }
    if (cmd == HIDIOCGRDESC) {
        // Restricted ioctls bring no input, so the size asked for is unknown:
        // the whole descriptor is given.
        auto *out = static_cast<hidraw_report_descriptor *>(data);
        out->size = static_cast<__u32>(descriptor.size());
        // value has room for HID_MAX_DESCRIPTOR_SIZE bytes, so the identity's descriptor must not
        // be longer.
        std::memcpy(out->value, descriptor.constData(), static_cast<std::size_t>(descriptor.size()));
        return 0;
    }
    return -ENOTTY;
}

// Handles one request at a time, so a delayed GET also holds up opens and other ioctls.
void FuseHidrawNode::State::serve()
{
    fuse_session *session = fuse_get_session(fs);
    fuse_buf buffer{};
    for (;;) {
        pollfd fds[2] = {{fuse_session_fd(session), POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // A stop request wins over a FUSE request that is ready at the same moment.
        if (fds[1].revents || (fds[0].revents & (POLLERR | POLLHUP)))
            break;
        const int received = fuse_session_receive_buf(session, &buffer);
        if (received == -EINTR)
            continue;
        if (received <= 0)
            break;
        fuse_session_process_buf(session, &buffer);
    }
    // The first receive allocates this memory and later ones reuse it, so it is freed once, after
    // the loop.
    std::free(buffer.mem);
}

FuseHidrawNode::FuseHidrawNode(std::shared_ptr<emu::HidPeer> peer, HidrawNodeIdentity identity)
    : m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.peer = std::move(peer);
    s.identity = std::move(identity);
    if (s.identity.reportDescriptor.isEmpty())
        s.identity.reportDescriptor = controllerReportDescriptor();

    if (!s.dir.isValid()) {
        s.error = QStringLiteral("no temporary folder: %1").arg(s.dir.errorString());
        return;
    }
    fuse_operations operations{};
    operations.init = initFs;
    operations.getattr = getattrFs;
    operations.open = openFs;
    operations.ioctl = ioctlFs;

    char program[] = "vepe-hidraw-node";
    char *argv[] = {program, nullptr};
    fuse_args args = FUSE_ARGS_INIT(1, argv);
    s.fs = fuse_new(&args, &operations, sizeof operations, &s);
    fuse_opt_free_args(&args);
    if (!s.fs) {
        s.error = QStringLiteral("fuse_new failed");
        return;
    }
    if (fuse_mount(s.fs, QFile::encodeName(s.dir.path()).constData()) != 0) {
        s.error = QStringLiteral("mounting a FUSE filesystem on %1 failed (root and /dev/fuse needed)").arg(s.dir.path());
        return;
    }
    // Set before the eventfd is made, so that the destructor unmounts even if that step fails.
    s.mounted = true;
    s.stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (s.stopFd < 0) {
        s.error = QStringLiteral("eventfd failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Started last, since serve() uses both fs and stopFd. The captured State stays at its address
    // until the destructor has joined the thread.
    s.server = std::thread([&s] { s.serve(); });
}

FuseHidrawNode::~FuseHidrawNode()
{
    State &s = *m_state;
    if (s.server.joinable()) {
        // An eventfd takes an eight-byte count; writing it makes stopFd readable and wakes poll().
        // A request in progress finishes first.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(s.stopFd, &one, sizeof one);
        s.server.join();
    }
    if (s.stopFd >= 0)
        ::close(s.stopFd);
    if (s.mounted)
        fuse_unmount(s.fs); // also ends the connection, so handles still open fail from now on
    if (s.fs)
        fuse_destroy(s.fs);
}

// Needs no lock, as only the constructor writes the text.
QString FuseHidrawNode::error() const
{
    return m_state->error;
}

QString FuseHidrawNode::path() const
{
    return m_state->dir.path() + QLatin1String(kNodeName);
}

void FuseHidrawNode::setFaults(const HidrawNodeFaults &faults)
{
    const std::lock_guard lock(m_state->mutex);
    // Replaces the whole set, so countdowns partly used up start again from the new values.
    m_state->faults = faults;
}

int FuseHidrawNode::ioctls() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->ioctls;
}

int FuseHidrawNode::opens() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->opens;
}

QList<QByteArray> FuseHidrawNode::setPayloads() const
{
    const std::lock_guard lock(m_state->mutex);
    // The copy is made under the lock, so the caller can walk it while further SETs arrive.
    return m_state->setPayloads;
}

} // namespace vepe::test

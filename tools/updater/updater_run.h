#pragma once

// One run of the updater: read the version document, take the package for
// this installation, download it, check its size, SHA-256 and signature,
// install it, start the console again. Any failure ends the run with a
// text that says what failed; the installed console is then untouched.

#include "package_install.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QThread;
class QTimer;
class QTemporaryDir;
class QFile;

namespace vepe {

class BoundedFetch;
struct UpdatePackage;

struct UpdaterConfig
{
    QUrl documentUrl;
    QString product;
    // The version installed now: only a newer one is installed...
    std::uint32_t installedVersion = 0;
    // ...unless the operator asked for exactly this one (an older version
    // to go back to, or the same one again). The document must then offer it.
    std::optional<std::uint32_t> requestedVersion;
    // The only key packages are accepted with (PEM).
    QByteArray publicKeyPem;
    // The installation to replace and how.
    QString installRoot;
    InstallKind kind = InstallKind::Tarball;
    QString os = QStringLiteral("linux");
    QString arch;
    // The console's program file in installRoot/bin, started at the end.
    QString consoleProgram = QStringLiteral("vepe-console");

    // The lock the running console holds; the installation waits until it
    // is free (the console has closed). Empty: no wait.
    QString consoleLockFile;
    std::chrono::milliseconds consoleCloseLimit{30000};

    std::chrono::milliseconds documentTimeLimit{10000};
    // The longest silence of the server during the download.
    std::chrono::milliseconds downloadSilenceLimit{30000};
    // The whole download may take downloadTimeBase and then the time the
    // package's size takes at downloadMinimumRate (bytes per second): a
    // server that trickles a byte now and then is given up.
    std::chrono::milliseconds downloadTimeBase{60000};
    qint64 downloadMinimumRate = 8 * 1024;

    // Starts the console at the end (detached); false when it would not start.
    std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
    // Runs the package tool behind the privilege prompt; its exit code, or
    // -1 when it could not be started. Runs on a worker thread.
    std::function<int(const Command &command)> runPrivileged;
};

class UpdaterRun : public QObject
{
    Q_OBJECT
public:
    enum class Stage { Idle, Document, Download, Verify, Waiting, Install, Restart, Done, Failed, Cancelled };
    Q_ENUM(Stage)

    explicit UpdaterRun(UpdaterConfig config, QObject *parent = nullptr);
    ~UpdaterRun() override;

    void start();
    // Possible until the installation begins.
    void cancel();
    bool canCancel() const;

    Stage stage() const { return m_stage; }
    std::uint32_t newVersion() const { return m_newVersion; }
    // The last failure, for a person.
    QString failureText() const { return m_failure; }

    static std::function<bool(const QString &, const QStringList &)> detachedStarter();
    static std::function<int(const Command &)> processRunner();
    // The time a download of size bytes may take under config.
    static std::chrono::milliseconds downloadTimeLimit(const UpdaterConfig &config, qint64 size);

signals:
    void stageChanged(vepe::UpdaterRun::Stage stage, const QString &text);
    void progress(qint64 received, qint64 total);
    void finished(bool ok, const QString &text);

private:
    void setStage(Stage stage, const QString &text);
    void fail(const QString &text);
    void documentFetched(bool ok);
    void packageFetched(bool ok);
    void waitForConsole();
    bool consoleClosed() const;
    void install();
    void installed(bool ok, const QString &why);

    UpdaterConfig m_config;
    QNetworkAccessManager *m_network;
    BoundedFetch *m_fetch;
    std::unique_ptr<QTemporaryDir> m_downloads;
    std::unique_ptr<QFile> m_packageFile;
    std::unique_ptr<UpdatePackage> m_package;
    QTimer *m_waitTimer;
    QElapsedTimer m_waiting;
    // The installation runs here, off the window's thread.
    QThread *m_worker = nullptr;
    Stage m_stage = Stage::Idle;
    std::uint32_t m_newVersion = 0;
    QString m_failure;
};

} // namespace vepe

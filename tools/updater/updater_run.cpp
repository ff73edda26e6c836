/*
 * Carries an update through its stages on Qt events instead of one blocking call. start() fetches
 * the version document, documentFetched() chooses a package and starts its download,
 * packageFetched() verifies it, waitForConsole() holds until the console's lock is free, and
 * install() passes the work to a thread whose end leads to installed(). One BoundedFetch serves
 * both downloads, so the handlers of the first must be gone before the second starts. The
 * temporary folder and the package file are members because they must outlast these calls until
 * the installation has read them.
 */
#include "updater_run.h"

#include "package_verify.h"

#include "base/version_text.h"
#include "update/app_update/bounded_fetch.h"
#include "update/app_update/version_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace vepe {

namespace {

// In bytes, 65536. The package has its own ceiling, the size stated in the document.
constexpr qint64 kLargestDocument = 64 * 1024;

} // namespace

// The network manager, the fetch and the timer are children of this object, so Qt deletes them
// with it.
UpdaterRun::UpdaterRun(UpdaterConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_network(new QNetworkAccessManager(this)),
      m_fetch(new BoundedFetch(m_network, this)), m_waitTimer(new QTimer(this))
{
    m_waitTimer->setInterval(200);
    // The lock is looked at before the time limit, so a console that closes at the last moment
    // still gets its update. The timer stops before install() is called, since another tick would
    // begin a second installation.
    connect(m_waitTimer, &QTimer::timeout, this, [this] {
        if (consoleClosed()) {
            m_waitTimer->stop();
            install();
        } else if (m_waiting.hasExpired(m_config.consoleCloseLimit.count())) {
            m_waitTimer->stop();
            fail(tr("Программа всё ещё работает: закройте её и повторите обновление."));
        }
    });
    // Fields the caller left empty get their defaults here; functions the caller supplied are
    // kept.
    if (m_config.arch.isEmpty())
        m_config.arch = QSysInfo::buildCpuArchitecture();
    if (!m_config.startProgram)
        m_config.startProgram = detachedStarter();
    if (!m_config.runPrivileged)
        m_config.runPrivileged = processRunner();
}

UpdaterRun::~UpdaterRun()
{
    // An installation is never left half-way by the run's owner.
    if (m_worker) {
        // Blocks until the installation is over. The handler that normally deletes the thread is
        // bound to this object and will not run any more, so the thread is deleted here.
        m_worker->wait();
        delete m_worker;
    }
}

std::function<bool(const QString &, const QStringList &)> UpdaterRun::detachedStarter()
{
    return [](const QString &program, const QStringList &arguments) {
        // The program starts with its own folder as working directory, not the updater's.
        return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
    };
}

std::function<int(const Command &)> UpdaterRun::processRunner()
{
    // Uses only blocking calls, which need no event loop, so it can run on install()'s worker
    // thread. A process that crashes gives -1, just like one that never started.
    return [](const Command &command) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(command.program, command.arguments);
        if (!process.waitForStarted())
            return -1;
        // The operator answers the privilege prompt first: no time limit.
        process.waitForFinished(-1);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
}

std::chrono::milliseconds UpdaterRun::downloadTimeLimit(const UpdaterConfig &config, qint64 size)
{
    // A rate below 1 is raised to 1 to avoid dividing by zero, and a negative size adds no time.
    // With the default settings 8123456 bytes give 8123456 * 1000 / 8192 = 991632 ms, and with the
    // base of 60000 ms the limit is 1051632 ms, about 17.5 minutes.
    const qint64 rate = std::max<qint64>(config.downloadMinimumRate, 1);
    return config.downloadTimeBase + std::chrono::milliseconds(std::max<qint64>(size, 0) * 1000 / rate);
}

// The stages that end a run are not in the list either, so a second cancel() does nothing.
bool UpdaterRun::canCancel() const
{
    return m_stage == Stage::Idle || m_stage == Stage::Document || m_stage == Stage::Download
           || m_stage == Stage::Verify || m_stage == Stage::Waiting;
}

void UpdaterRun::setStage(Stage stage, const QString &text)
{
    // Stored before the signal goes out, because a slot may ask canCancel() or stage() and must
    // get the new answer.
    m_stage = stage;
    emit stageChanged(stage, text);
}

void UpdaterRun::fail(const QString &text)
{
    m_failure = text;
    // The file goes before the temporary folder that contains it, as the folder deletes its
    // contents when destroyed.
    m_packageFile.reset();
    m_downloads.reset();
    setStage(Stage::Failed, text);
    emit finished(false, text + QLatin1Char('\n') + tr("Установленная программа не изменена."));
}

void UpdaterRun::cancel()
{
    if (!canCancel())
        return;
    // Disconnected first, so that a finished() from the stopped fetch cannot reach the handlers
    // and report a second end. The fetch is then stopped before the file it writes to is
    // destroyed.
    m_fetch->disconnect(this);
    m_fetch->cancel();
    m_waitTimer->stop();
    m_packageFile.reset();
    m_downloads.reset();
    m_failure = tr("Обновление отменено.");
    setStage(Stage::Cancelled, m_failure);
    emit finished(false, m_failure + QLatin1Char('\n') + tr("Установленная программа не изменена."));
}

void UpdaterRun::start()
{
    // Without the maker's key nothing could be installed: say so before
    // anything is downloaded.
    QString why;
    if (!isEd25519PublicKey(m_config.publicKeyPem, &why)) {
        fail(tr("Проверка пакетов невозможна: %1.").arg(why));
        return;
    }
    setStage(Stage::Document, tr("Получение описания обновления..."));
    FetchLimits limits;
    limits.total = m_config.documentTimeLimit;
    limits.maxBytes = kLargestDocument;
    // Single-shot, because the same fetch emits finished() again for the package, and that must
    // not be read as a document.
    connect(m_fetch, &BoundedFetch::finished, this, &UpdaterRun::documentFetched, Qt::SingleShotConnection);
    m_fetch->start(m_config.documentUrl, limits);
}

void UpdaterRun::documentFetched(bool ok)
{
    if (!ok) {
        fail(tr("Не удалось получить описание обновления: %1.").arg(m_fetch->errorText()));
        return;
    }
    QString why;
    const std::optional<VersionDocument> document =
        parseVersionDocument(m_fetch->body(), m_config.product, m_config.documentUrl, &why);
    if (!document) {
        fail(tr("Описание обновления не читается: %1.").arg(why));
        return;
    }
    // Kept for the texts of later stages and for the manifest that the signature is checked
    // against.
    m_newVersion = document->version;
    // The document alone never takes a bench back: its version is checked
    // here and, through the signed manifest, against the package.
    if (m_config.requestedVersion) {
        // Only equality counts here, so a requested version may be older than the installed one or
        // the same.
        if (m_newVersion != *m_config.requestedVersion) {
            fail(tr("Запрошена версия %1, а сервер предлагает версию %2.")
                     .arg(versionReport(*m_config.requestedVersion), versionReport(m_newVersion)));
            return;
        }
    } else if (m_newVersion <= m_config.installedVersion) {
        fail(tr("Сервер предлагает версию %1, а установлена версия %2: устанавливается только более новая "
                "версия (другую можно запросить явно параметром -version).")
                 .arg(versionReport(m_newVersion), versionReport(m_config.installedVersion)));
        return;
    }
    const std::optional<UpdatePackage> package =
        choosePackage(*document, m_config.os, m_config.arch, packageFormat(m_config.kind), &why);
    if (!package) {
        fail(tr("Обновление для этой установки не найдено: %1.").arg(why));
        return;
    }
    // The document is local to this call, while the package is needed again when its download
    // ends, hence the copy.
    m_package = std::make_unique<UpdatePackage>(*package);

    m_downloads = std::make_unique<QTemporaryDir>();
    if (!m_downloads->isValid()) {
        fail(tr("Нет места для загрузки: %1.").arg(m_downloads->errorString()));
        return;
    }
    const QString name = QStringLiteral("package.") + m_package->format;
    m_packageFile = std::make_unique<QFile>(m_downloads->filePath(name));
    if (!m_packageFile->open(QIODevice::WriteOnly)) {
        fail(tr("Нет места для загрузки: %1.").arg(m_packageFile->errorString()));
        return;
    }
    setStage(Stage::Download, tr("Загрузка версии %1...").arg(versionReport(m_newVersion)));
    FetchLimits limits;
    limits.silence = m_config.downloadSilenceLimit;
    limits.total = downloadTimeLimit(m_config, m_package->size);
    // A longer body could not pass verification anyway; a shorter one is caught there by its
    // length.
    limits.maxBytes = m_package->size;
    // The total passed on is the size from the description; the one the fetch reports is ignored.
    connect(m_fetch, &BoundedFetch::progress, this, [this](qint64 received, qint64) {
        emit progress(received, m_package ? m_package->size : -1);
    });
    connect(m_fetch, &BoundedFetch::finished, this, &UpdaterRun::packageFetched, Qt::SingleShotConnection);
    m_fetch->start(m_package->url, limits, m_packageFile.get());
}

void UpdaterRun::packageFetched(bool ok)
{
    // Drops the progress connection, which is not single-shot.
    m_fetch->disconnect(this);
    if (!ok) {
        fail(tr("Загрузка пакета не удалась: %1.").arg(m_fetch->errorText()));
        return;
    }
    // The verification reads the file again by its path, so buffered bytes must be written out
    // first. A full disk can show itself here.
    if (!m_packageFile->flush()) {
        fail(tr("Загрузка пакета не удалась: %1.").arg(m_packageFile->errorString()));
        return;
    }
    m_packageFile->close();

    setStage(Stage::Verify, tr("Проверка пакета..."));
    QString why;
    if (!verifyPackageFile(m_packageFile->fileName(), *m_package, m_config.product, m_newVersion,
                           m_config.publicKeyPem, &why)) {
        fail(tr("Пакет отвергнут: %1.").arg(why));
        return;
    }
    waitForConsole();
}

bool UpdaterRun::consoleClosed() const
{
    if (m_config.consoleLockFile.isEmpty())
        return true;
    // tryLock(0) does not wait. A lock obtained here is released at once, so that the console can
    // take it when it starts again. Errors other than a held lock, such as missing permission,
    // count as closed; otherwise the wait could only run into its limit.
    QLockFile lock(m_config.consoleLockFile);
    if (lock.tryLock(0)) {
        lock.unlock();
        return true;
    }
    // Only a lock that a running console holds means it runs.
    return lock.error() != QLockFile::LockFailedError;
}

void UpdaterRun::waitForConsole()
{
    // With the console already closed, the Waiting stage is skipped and no timer tick is lost.
    if (consoleClosed()) {
        install();
        return;
    }
    setStage(Stage::Waiting, tr("Ожидание закрытия программы..."));
    m_waiting.start();
    m_waitTimer->start();
}

void UpdaterRun::install()
{
    // From this stage on canCancel() is false, so the package file cannot be removed under the
    // worker.
    setStage(Stage::Install, tr("Установка версии %1...").arg(versionReport(m_newVersion)));
    const QString packageFile = m_packageFile->fileName();
    const UpdaterConfig config = m_config;
    // The worker gets copies and touches no member of this object. The shared pair carries its
    // result back, and it starts as a failure, so success has to be set explicitly.
    auto outcome = std::make_shared<std::pair<bool, QString>>(false, QString());
    QThread *worker = QThread::create([config, packageFile, outcome] {
        if (config.kind == InstallKind::Debian) {
            const int code = config.runPrivileged(debianInstallCommand(packageFile));
            outcome->first = code == 0;
            // Here -1 is the runner's own answer for a command that did not run properly; 126 and
            // 127 are reported as a refused permission, other codes by their number.
            if (code == -1)
                outcome->second = tr("программа установки пакетов не запускается");
            else if (code == 126 || code == 127)
                outcome->second = tr("нет разрешения на установку");
            else if (code != 0)
                outcome->second = tr("программа установки пакетов закончила работу с кодом %1").arg(code);
            return;
        }
        TarballInstall tarball;
        tarball.packageFile = packageFile;
        tarball.installRoot = config.installRoot;
        tarball.consoleProgram = config.consoleProgram;
        tarball.leftBehind = {QStringLiteral("bin/__update")};
        outcome->first = installTarball(tarball, &outcome->second);
    });
    m_worker = worker;
    // With this object as context the handler runs in its thread, not in the worker, so members
    // may be used again.
    connect(worker, &QThread::finished, this, [this, outcome] {
        m_worker->wait(); // finished() comes just before the thread's very end
        delete m_worker;
        m_worker = nullptr;
        installed(outcome->first, outcome->second);
    });
    worker->start();
}

void UpdaterRun::installed(bool ok, const QString &why)
{
    m_packageFile.reset();
    m_downloads.reset();
    if (!ok) {
        fail(tr("Установка не удалась: %1.").arg(why));
        return;
    }
    setStage(Stage::Restart, tr("Запуск программы..."));
    const QString console = QDir(m_config.installRoot).filePath(QStringLiteral("bin/") + m_config.consoleProgram);
    // Does not go through fail(), whose text says that the installed program is unchanged: by now
    // the new version is in place.
    if (!m_config.startProgram(console, {})) {
        m_failure = tr("Версия %1 установлена, но программа %2 не запускается.")
                        .arg(versionReport(m_newVersion), console);
        setStage(Stage::Failed, m_failure);
        emit finished(false, m_failure);
        return;
    }
    const QString text = tr("Версия %1 установлена.").arg(versionReport(m_newVersion));
    setStage(Stage::Done, text);
    emit finished(true, text);
}

} // namespace vepe

/*
 * Shows the running and the newest console version and starts the updater program on request. The
 * check's result reaches the window through the timer, which calls back into it as its
 * UpdateOfferView; the menu can show it as well. Each show event rebuilds the report from the last
 * check. A click on the check box stores or clears the skipped version, while the button writes
 * the hand-over file, starts the updater and announces it with updaterStarted().
 */
#include "update/app_update/update_offer_window.h"

#include "base/data_folder.h"
#include "base/version_text.h"
#include "update/app_update/update_address.h"
#include "update/app_update/updater_handover.h"
#include "update/app_update/version_check.h"
#include "update/report_list.h"
#include "widgets/header_bar.h"
#include "widgets/window_modal_message.h"
#include "widgets/window_placement.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vepe {

namespace {

constexpr int kReportColumn = 25;

bool startDetached(const QString &program, const QStringList &arguments)
{
    // The updater gets its own folder as the working directory, whatever the console's is.
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

} // namespace

// The order of the members matters: the timer needs m_check and a copy of m_settings, so both are
// initialised before it. It is also given this window while the widgets are still null, so it must
// not call the view before the constructor body has made them.
AppUpdateOfferWindow::AppUpdateOfferWindow(std::uint32_t consoleVersion, AppUpdateSettings settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      m_consoleVersion(consoleVersion), m_settings(std::move(settings)), m_check(new AppVersionCheck(this)),
      m_timer(new UpdateOfferTimer(*m_check, consoleVersion, *this, m_settings, this)), m_starter(startDetached)
{
    setObjectName(QStringLiteral("FormUpdatePC"));
    setWindowTitle(tr("Обновление программы..."));
    setModal(false);

    Hint = new HeaderBar(tr("Обновление программы ПК"), this);
    Hint->setObjectName(QStringLiteral("Hint"));

    ListBoxReport = newReportList(this, tr("Версии"));
    ListBoxReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two lines and a margin.
    ListBoxReport->setFixedHeight(ListBoxReport->fontMetrics().lineSpacing() * 2 + 16);

    but_upd = new QPushButton(tr("ОБНОВИТЬ"), this);
    but_upd->setObjectName(QStringLiteral("but_upd"));
    but_upd->setMinimumHeight(36);
    VerNotVis = new QCheckBox(tr("Не напоминать мне про эту версию"), this);
    VerNotVis->setObjectName(QStringLiteral("VerNotVis"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(VerNotVis, 1);
    bottom->addWidget(but_upd);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Hint);
    layout->addWidget(ListBoxReport);
    layout->addLayout(bottom);
    // A dialog's border: the size the contents need, a little wider.
    setFixedSize(std::max(460, sizeHint().width()), sizeHint().height());

    // Only the operator's clicks change the setting; the timer's changes
    // of the check box do not.
    connect(VerNotVis, &QCheckBox::clicked, this, &AppUpdateOfferWindow::toggleSkipVersion);
    connect(but_upd, &QPushButton::clicked, this, &AppUpdateOfferWindow::startConsoleUpdate);
}

AppUpdateOfferWindow::~AppUpdateOfferWindow() = default;

bool AppUpdateOfferWindow::startCheck()
{
    // An unusable address ends here, before the check is touched, so the result of an earlier
    // check stays.
    const QUrl url = m_settings.documentUrl();
    if (!url.isValid())
        return false;
    m_check->start(url);
    return true;
}

void AppUpdateOfferWindow::showOver(QWidget *owner)
{
    showOverOwner(*this, owner, !isVisible());
}

QString AppUpdateOfferWindow::updaterProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kUpdaterProgramName));
}

bool AppUpdateOfferWindow::skipChecked() const
{
    return VerNotVis->isChecked();
}

void AppUpdateOfferWindow::setSkipChecked(bool checked)
{
    VerNotVis->setChecked(checked);
}

void AppUpdateOfferWindow::setHint(const QString &text)
{
    Hint->setText(text);
}

void AppUpdateOfferWindow::showOffer()
{
    showOver(m_owner);
}

void AppUpdateOfferWindow::showEvent(QShowEvent *event)
{
    // The lines are filled in before the window appears, so it opens with the result of the latest
    // check.
    showVersionReport();
    QDialog::showEvent(event);
}

void AppUpdateOfferWindow::showVersionReport()
{
    ListBoxReport->clear();
    ListBoxReport->addItem(ConvertString(tr("Текущая версия:"), versionReport(m_consoleVersion), kReportColumn));
    const std::uint32_t newest = m_check->newestVersion();
    // 0 stands for no known version, before the first successful check or after a failed one. The
    // button and the check box are then disabled, so the operator can neither start an update nor
    // skip version 0.
    const bool known = newest != 0;
    ListBoxReport->addItem(ConvertString(tr("Версия обновления:"),
                                         known ? versionReport(newest) : QStringLiteral("-----"), kReportColumn));
    but_upd->setEnabled(known);
    VerNotVis->setEnabled(known);
}

void AppUpdateOfferWindow::toggleSkipVersion()
{
    // The click signal comes after the box has changed, so this is the new state. Only the version
    // known at this moment is skipped; a later one clears the box at the next timer run and is
    // offered.
    if (VerNotVis->isChecked())
        m_settings.lockVersion(m_check->newestVersion());
    else
        m_settings.unlockVersion();
}

void AppUpdateOfferWindow::startConsoleUpdate()
{
    const QString folder = consoleDataFolder();
    QString error;
    // The file has to be complete before the updater starts, since it tells the updater which
    // program to start again. Only the file name is written, because readHandOverFile() rejects
    // anything with a path in it.
    if (!writeHandOverFile(folder, QFileInfo(QCoreApplication::applicationFilePath()).fileName(), &error)) {
        showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                               tr("Не удалось записать файл %1: %2").arg(handOverFilePath(folder), error));
        return;
    }
    const QString program = updaterProgram();
    // The updater is given the address of the last check started, not the setting, which may have
    // changed since.
    if (!m_starter(program, updaterArguments(m_check->documentUrl(), QLatin1String(kUpdateProduct)))) {
        // Without an updater to read it the hand-over file is of no use, so it goes again. The
        // window stays open after either failure and the operator can retry.
        removeUpdateLeftovers(folder);
        showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                               tr("Не удалось запустить программу обновления %1.").arg(program));
        return;
    }
    hide();
    emit updaterStarted();
}

} // namespace vepe

/*
 * Shows one UpdaterRun as a dialog driven by the run's signals: stage texts go to Detail, byte
 * counts to Progress, and the end either closes the dialog or turns it into a failure notice. The
 * one button cancels while the run is going and closes the dialog afterwards; m_over tells the two
 * apart. The window does not start the run, so the run should be started after the window is
 * built, or its first signals are missed.
 */
#include "updater_window.h"

#include "updater_run.h"

#include "widgets/header_bar.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vepe {

UpdaterWindow::UpdaterWindow(UpdaterRun *run, const QString &failure, QWidget *parent)
    : QDialog(parent), m_run(run)
{
    setObjectName(QStringLiteral("UpdaterWindow"));
    setWindowTitle(tr("Обновление программы"));

    Hint = new HeaderBar(tr("Обновление программы ПК"), this);
    Hint->setObjectName(QStringLiteral("Hint"));
    Detail = new QLabel(this);
    Detail->setObjectName(QStringLiteral("Detail"));
    Detail->setWordWrap(true);
    Detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines, so that short and long texts do not shift the layout.
    Detail->setMinimumHeight(Detail->fontMetrics().lineSpacing() * 3);
    Detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    // An empty range makes Qt show a busy bar until the first byte count arrives.
    Progress->setRange(0, 0);
    Button = new QPushButton(tr("Отмена"), this);
    Button->setObjectName(QStringLiteral("Button"));
    // Wide enough for either of its two texts.
    const QFontMetrics metrics(Button->font());
    Button->setMinimumWidth(std::max(metrics.horizontalAdvance(tr("Отмена")),
                                     metrics.horizontalAdvance(tr("Закрыть")))
                            + 40);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Hint);
    layout->addWidget(Detail, 1);
    layout->addWidget(Progress);
    layout->addWidget(Button, 0, Qt::AlignRight);
    resize(520, 200);

    connect(Button, &QPushButton::clicked, this, &UpdaterWindow::buttonClicked);
    // Without a run there is nothing to connect to, and the button only closes.
    if (!m_run) {
        showFailure(failure);
        return;
    }
    connect(m_run, &UpdaterRun::stageChanged, this, [this](UpdaterRun::Stage stage, const QString &text) {
        Detail->setText(text);
        // Failed and Cancelled are named because canCancel() is false for them, yet the button
        // must then close the dialog. It stays disabled during Install and Restart.
        Button->setEnabled(m_run->canCancel() || stage == UpdaterRun::Stage::Failed
                           || stage == UpdaterRun::Stage::Cancelled);
        // These stages report no byte counts, so the bar goes back to busy.
        if (stage == UpdaterRun::Stage::Verify || stage == UpdaterRun::Stage::Waiting
            || stage == UpdaterRun::Stage::Install)
            Progress->setRange(0, 0);
    });
    connect(m_run, &UpdaterRun::progress, this, [this](qint64 received, qint64 total) {
        if (total <= 0)
            return;
        // In kibibytes: a package may be larger than an int counts bytes.
        Progress->setRange(0, static_cast<int>(total / 1024) + 1);
        // For 8123456 bytes the range is 0 to 7934 and the last value 7933. The added 1 keeps a
        // package under 1024 bytes from giving the range 0 to 0, the busy bar.
        Progress->setValue(static_cast<int>(received / 1024));
    });
    connect(m_run, &UpdaterRun::finished, this, [this](bool ok, const QString &text) {
        if (ok) {
            m_over = true;
            accept();
            return;
        }
        showFailure(text);
    });
}

// A cancelled run ends here too, as it also emits finished(false).
void UpdaterWindow::showFailure(const QString &text)
{
    m_over = true;
    Hint->setText(tr("Обновление не выполнено"));
    Detail->setText(text);
    Progress->hide();
    Button->setText(tr("Закрыть"));
    Button->setEnabled(true);
}

void UpdaterWindow::buttonClicked()
{
    if (m_over || !m_run) {
        reject();
        return;
    }
    // The dialog stays open: the run answers with finished(false), and a second click closes it.
    m_run->cancel();
}

} // namespace vepe

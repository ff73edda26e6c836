#include "update/firmware_update_window.h"

#include "update/report_list.h"
#include "widgets/header_bar.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vepe {

TFormFrUpdate::TFormFrUpdate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFrUpdate"));
    setWindowTitle(tr("Zarvo VE-1 Обновление ПО устройства"));
    setModal(true);

    Hint = new HeaderBar(tr("Обновление программы устройства"), this);
    Hint->setObjectName(QStringLiteral("Hint"));

    ListBoxReport = newReportList(this);

    ProgressBarUpdate = new QProgressBar(this);
    ProgressBarUpdate->setObjectName(QStringLiteral("ProgressBarUpdate"));
    ProgressBarUpdate->setFixedHeight(8);
    ProgressBarUpdate->setTextVisible(false);

    ButtonStartUpdate = new QPushButton(tr("ОБНОВИТЬ\nПО УСТРОЙСТВА"), this);
    ButtonStartUpdate->setObjectName(QStringLiteral("ButtonStartUpdate"));
    butFileConfig = new QPushButton(tr("ФАЙЛ\nКОНФИГУРАЦИИ"), this);
    butFileConfig->setObjectName(QStringLiteral("butFileConfig"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonStartUpdate);
    buttons->addWidget(butFileConfig);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Hint);
    layout->addWidget(ListBoxReport, 1);
    layout->addWidget(ProgressBarUpdate);
    layout->addLayout(buttons);
    resize(560, 320);
}

void TFormFrUpdate::clearReport()
{
    ListBoxReport->clear();
}

void TFormFrUpdate::addReportLine(const QString &line)
{
    ListBoxReport->addItem(line);
}

} // namespace vepe

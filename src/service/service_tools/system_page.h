#pragma once

// The system parameters page of the service tools: the settings file (open
// and save), the report of what was done, the parameter set loaded from a
// file and its transfer, group by group, to the controller; the serial
// number; and a comparison of the loaded set with the controller's values.

#include "settings_file/device_params.h"
#include "settings_file/parameter_transfer.h"
#include "service/value_asker.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vepe {

class Controller;
class ValueEdit;

class SystemPage : public QWidget
{
    Q_OBJECT
public:
    explicit SystemPage(Controller &controller, QWidget *parent = nullptr);

    void useValueAsker(ValueAsker asker) { m_ask = std::move(asker); }
    void showSerialNumber(std::uint32_t serial);

    // The parameter set the last successful open left (zero at start).
    const TDeviceParams &deviceParams() const { return m_params; }
    // The file the set came from (opened, or saved from this controller in
    // this session); empty while there is none, and nothing can be sent.
    QString documentFile() const { return m_documentFile; }
    TransferSelection selection() const;

    // Asks for a file and loads it into the parameter set (F11).
    void openSettings();
    // Asks for a file and saves the controller's parameters into it.
    void saveSettings();
    // Sends the checked groups of the loaded set to the controller (F9),
    // once the engineer has confirmed what and from where; nothing without
    // a set opened or saved in this session.
    void transfer();
    // Lists where the loaded set differs from the controller, for the checked groups.
    void compare();

    // Asks for the file to open or to save to; empty when cancelled. Tests
    // answer it themselves.
    std::function<QString(bool saving)> askFileName;

signals:
    // Around the transfer: other windows hold their reads meanwhile.
    void transferRunning(bool running);

private:
    QWidget *buildFileColumn();
    QWidget *buildSelectionColumn();
    QWidget *buildTransferColumn();
    void check(std::initializer_list<TransferItem> items);
    void checkAll(bool on);
    void report(const QStringList &lines);
    void useDocument(const QString &path, const TDeviceParams &params);
    void updateTransferButton();
    QStringList selectedGroups() const;

    Controller &m_controller;
    TDeviceParams m_params;
    QString m_documentFile;
    bool m_transferring = false;
    QPlainTextEdit *MemoReportParam = nullptr;
    QListWidget *CBListParamSelect = nullptr;
    ValueEdit *LabelEditSN = nullptr;
    QProgressBar *ProgressBarParramRun = nullptr;
    QPushButton *ButtonSendParam = nullptr;
    QPushButton *ButtonCompareParam = nullptr;
    ValueAsker m_ask;
};

} // namespace vepe

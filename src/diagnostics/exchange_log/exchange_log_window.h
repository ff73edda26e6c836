#pragma once

// The exchange log "Журнал обмена" of the engineering mode: every report
// between the console and the controller, live, while the window is open.
// Closed, it costs nothing: the transport's tap is shut.

#include "widgets/built_on_first_show.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace vepe {

class ExchangeLogModel;
class ExchangeNamer;

class ExchangeLogWindow : public BuiltOnFirstShow<QWidget>
{
    Q_OBJECT
public:
    explicit ExchangeLogWindow(QWidget *parent = nullptr);
    ~ExchangeLogWindow() override;

    ExchangeLogModel &model() const { return *m_model; }

    // Takes the reports that came since the last call (the timer's tick).
    void takeReports();
    // Asks for a file and writes the shown rows into it.
    void saveLog();

    // Asks for the file to save to; empty when cancelled. Tests answer it.
    std::function<QString()> askFileName;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build() override;

    QTableView *LogView = nullptr;
    QPushButton *ButtonPause = nullptr;
    QLineEdit *EditFilter = nullptr;
    QLabel *LabelDropped = nullptr;
    QTimer *TimerTake = nullptr;
    ExchangeLogModel *m_model = nullptr;
    std::unique_ptr<ExchangeNamer> m_namer;
    std::size_t m_missed = 0;
};

} // namespace vepe

#pragma once

// The sine generator page of the service tools ("Настройка синуса"): the
// amplitude, offset and points per period of the controller's sine
// generator, a preview of the curve, and "Прошить таблицу", which uploads
// the table and stores the amplitude and offset in the controller.
//
// Controls by objectName: LabeledEditAmplitude, LabeledEditOffset,
// LabeledEditSize, ChartSin, ProgressBarSinTable, ButtonSinTable.

#include "service/value_asker.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QCPGraph;
class QCustomPlot;
class QProgressBar;
class QPushButton;

namespace vepe {

class Controller;

class ValueEdit;

class SinePage : public QWidget
{
    Q_OBJECT
public:
    explicit SinePage(Controller &controller, QWidget *parent = nullptr);

    void useValueAsker(ValueAsker asker) { m_ask = std::move(asker); }

    // Reads the amplitude (2/13), the offset (2/14) and the points per
    // period (2/15) into the fields; a field whose read fails keeps its text.
    void readParameters();
    // The same read as a job of the controller's thread, for a window whose
    // page is not built yet.
    struct Reading
    {
        std::optional<std::uint32_t> amplitude, offset;
        std::optional<std::uint16_t> points;
    };
    static Reading readFromController();

    // "Прошить таблицу": uploads the table for the three fields, then sends
    // the amplitude and offset (3/13) and stores them (3/8). The main
    // window's poll is paused meanwhile.
    void sendTable();

signals:
    // Around "Прошить таблицу": the console pauses the main window's poll
    // (true) and resumes it (false).
    void pollPauseRequested(bool paused);

private:
    Controller &m_controller;
    QWidget *buildFields();
    void buildChart();
    void askVolts(ValueEdit *edit);
    void askPoints();
    void redrawPreview();

    ValueEdit *LabeledEditAmplitude = nullptr;
    ValueEdit *LabeledEditOffset = nullptr;
    ValueEdit *LabeledEditSize = nullptr;
    QCustomPlot *ChartSin = nullptr;
    QCPGraph *m_series = nullptr;
    QProgressBar *ProgressBarSinTable = nullptr;
    QPushButton *ButtonSinTable = nullptr;
    ValueAsker m_ask;
};

} // namespace vepe

#pragma once

// The resistive pump page of the service tools ("Калибровка резистивного
// ТНВД"): the minimum and maximum rack voltages the operator measured, the
// two steps that have the controller take the rack's minimum and maximum,
// and "КАЛИБРОВАТЬ", which sends the range and starts the calibration.
//
// Controls by objectName: edResMin, edResMax, ButtonResMin ("Установить
// МИНИМУМ"), ButtonResMax ("Установить МАКСИМУМ"), ButtonResColibr
// ("КАЛИБРОВАТЬ"), LabelResInstruction, LabelResState (what the page is
// doing or could not do), and the timer timResColibr (5000 ms).

#include "service/calibration/resistive_calibration.h"
#include "service/value_asker.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace vepe {

class Controller;
class ValueEdit;

class ResistivePage : public QWidget
{
    Q_OBJECT
public:
    explicit ResistivePage(Controller &controller, QWidget *parent = nullptr);

    void useValueAsker(ValueAsker asker) { m_ask = std::move(asker); }

    // Reads the range (2/65) into the two fields; when the controller does
    // not answer they keep their text and the page says so.
    void readRange();

private:
    Controller &m_controller;
    int m_edits = 0; // values the operator entered so far
    void showWait(ResCalibrationWait wait);
    QWidget *buildColumn(const QString &caption, const QString &label, ValueEdit *edit, QPushButton *button);
    QWidget *buildInstruction();
    void askRange(ValueEdit *edit);
    TResCalibrationRange shownRange() const;
    void setMinimum();
    void setMaximum();
    void calibrate();
    void runMaximumStage();

    ValueEdit *edResMin = nullptr;
    ValueEdit *edResMax = nullptr;
    QPushButton *ButtonResMin = nullptr;
    QPushButton *ButtonResMax = nullptr;
    QPushButton *ButtonResColibr = nullptr;
    QLabel *LabelResState = nullptr;
    QTimer *timResColibr = nullptr;
    ValueAsker m_ask;
    ResCalibrationRun m_maximum;
};

} // namespace vepe

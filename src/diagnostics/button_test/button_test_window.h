#pragma once

// The button test window "Тест кнопок": while it is open the controller is
// in its input test mode, and every 150 ms the window shows which of its
// three buttons and two encoders is pressed or turning. The service tools
// switch the test mode on before they show it; closing it switches it off.

#include "diagnostics/button_test/input_images.h"
#include "widgets/built_on_first_show.h"

#include <QDialog>
#include <QPixmap>

#include <array>

class QGroupBox;
class QLabel;
class QTimer;

namespace vepe {

class Controller;

class ButtonTestWindow : public BuiltOnFirstShow<QDialog>
{
    Q_OBJECT
public:
    explicit ButtonTestWindow(Controller &controller, QWidget *parent = nullptr);

    // Shows the window modal to owner's window only (the alarm stays usable)
    // and returns once it closed.
    int openOver(QWidget *owner);

    // The picture index each image shows now, in the order of kInputImages.
    std::array<int, kInputImages.size()> shownIndexes() const { return m_shown; }

    // One refresh (the timer's tick).
    void refreshButtons();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void build() override;
    Controller &m_controller;
    bool m_reading = false; // a tick's read is under way
    void showPicture(std::size_t image, int index);

    QGroupBox *sGroupBox1 = nullptr;
    std::array<QLabel *, kInputImages.size()> m_images{};
    std::array<int, kInputImages.size()> m_shown{};
    std::array<QPixmap, kInputPictureCount> m_pictures;
    QTimer *TimerUpd = nullptr;
};

} // namespace vepe

/*
 * Builds a window that shows the console's widgets side by side in typical states, with fixed
 * sample values and no link to a device. The constructor lays out five panels in a grid; each
 * panel method fills a layout with widgets and hands it to panel(), which frames it under a
 * header. Widgets are created without a parent and get one when their layout is attached to a
 * widget, so Qt's parent chain frees them with the window.
 */
#include "widgets/gallery/gallery_window.h"

#include "widgets/blinking_led.h"
#include "widgets/header_bar.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"
#include "widgets/seven_segment_display.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vepe {

namespace {

// A framed panel: a header strip over its content.
QWidget *panel(const QString &title, QLayout *content)
{
    // content must not belong to a widget yet, since the outer layout takes it over along with its
    // widgets.
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(frame);
    // One pixel keeps the header strip from covering the frame's line.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->addWidget(new HeaderBar(title));
    content->setContentsMargins(10, 10, 10, 10);
    outer->addLayout(content);
    // The stretch takes up spare height, so in a tall grid cell the content stays right under its
    // header.
    outer->addStretch();
    return frame;
}

QLabel *caption(const QString &text)
{
    return new QLabel(text);
}

SevenSegmentDisplay *display(const QString &text, int pointDigit)
{
    auto *d = new SevenSegmentDisplay;
    d->setDecimalPointDigit(pointDigit);
    d->setText(text);
    return d;
}

// Lit and blinking are passed separately because the lamp keeps both: one that blinks still
// remembers whether it is lit.
BlinkingLed *lamp(const QColor &color, bool lit, bool blinking)
{
    auto *led = new BlinkingLed;
    led->setLitColor(color);
    led->setLit(lit);
    led->setBlinking(blinking);
    return led;
}

} // namespace

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(tr("Элементы пульта"));

    QMenu *file = menuBar()->addMenu(tr("Файл"));
    file->addAction(tr("Выход"), this, &QWidget::close);
    menuBar()->addMenu(tr("Вид"));
    menuBar()->addMenu(tr("Справка"));

    auto *central = new QWidget;
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(12);
    // Spans two rows, so the tall list of readings stands beside the lamps and the switches
    // together.
    grid->addWidget(displaysPanel(), 0, 0, 2, 1);
    grid->addWidget(lampsPanel(), 0, 1);
    grid->addWidget(switchesPanel(), 1, 1);
    grid->addWidget(wheelsPanel(), 2, 0);
    grid->addWidget(buttonsPanel(), 2, 1);
    setCentralWidget(central);

    // Without a timeout the message stays until another replaces it. The permanent widgets sit at
    // the right and are not covered by it.
    statusBar()->showMessage(tr("Контроллер подключён"));
    statusBar()->addPermanentWidget(new QLabel(tr("Демо-режим")));
    statusBar()->addPermanentWidget(new QLabel(tr("v.%1").arg(QStringLiteral("1.4.0.6"))));
}

QWidget *GalleryWindow::displaysPanel()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(caption(tr("Подача, мВ")), 0, 0);
    // The leading blank pads the number to four characters, the length of the other in-range
    // samples when their comma is counted.
    grid->addWidget(display(QStringLiteral(" 630"), -1), 0, 1);
    grid->addWidget(caption(tr("Опережение, °")), 1, 0);
    grid->addWidget(display(QStringLiteral("12,3"), 2), 1, 1);
    grid->addWidget(caption(tr("Ток, А")), 2, 0);
    grid->addWidget(display(QStringLiteral("1,23"), 1), 2, 1);
    grid->addWidget(caption(tr("Вне диапазона")), 3, 0);
    // Five digits, one more than the other samples have, to show how the display treats a value
    // out of range.
    grid->addWidget(display(QStringLiteral("12345"), -1), 3, 1);
    return panel(tr("Показания"), grid);
}

QWidget *GalleryWindow::lampsPanel()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Each row gives caption, colour, lit and blinking. The second is lit and blinking at once,
    // and the last is off, so its green does not show.
    const struct
    {
        QString text;
        QColor color;
        bool lit;
        bool blinking;
    } lamps[] = {
        {tr("Связь"), QColor(0x00FF00), true, false},
        {tr("Авария"), QColor(0xFF3030), true, true},
        {tr("Прогрев"), QColor(0xFFB000), true, false},
        {tr("Запись"), QColor(0x00FF00), false, false},
    };
    int row = 0;
    for (const auto &l : lamps) {
        grid->addWidget(lamp(l.color, l.lit, l.blinking), row, 0);
        grid->addWidget(caption(l.text), row, 1);
        ++row;
    }
    // Spare width goes to the captions, which keeps the lamps in a tight column at the left.
    grid->setColumnStretch(1, 1);
    return panel(tr("Индикаторы"), grid);
}

QWidget *GalleryWindow::switchesPanel()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    auto *on = new OnOffSlider;
    on->setOn(true);
    auto *off = new OnOffSlider;
    auto *disabled = new OnOffSlider;
    // Switched on before it is disabled, to show that a disabled slider still displays its
    // position.
    disabled->setOn(true);
    disabled->setEnabled(false);
    grid->addWidget(on, 0, 0);
    grid->addWidget(caption(tr("Ручной режим")), 0, 1);
    grid->addWidget(off, 1, 0);
    grid->addWidget(caption(tr("Подогрев топлива")), 1, 1);
    grid->addWidget(disabled, 2, 0);
    grid->addWidget(caption(tr("Недоступно")), 2, 1);
    grid->setColumnStretch(1, 1);
    return panel(tr("Переключатели"), grid);
}

QWidget *GalleryWindow::wheelsPanel()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    auto *delivery = new JogWheel;
    // The maximum comes before the value, so that 630 already lies within the range when it is
    // set.
    delivery->setMaximum(5000);
    delivery->setValue(630);
    auto *advance = new JogWheel;
    advance->setMaximum(30);
    // The step is set to tenths to suit the sample 12.3, which whole steps from 0 would not reach.
    advance->setStep(0.1);
    advance->setValue(12.3);
    advance->setEnabled(false);
    grid->addWidget(caption(tr("Уставка подачи")), 0, 0);
    grid->addWidget(delivery, 0, 1);
    grid->addWidget(caption(tr("Уставка опережения")), 1, 0);
    grid->addWidget(advance, 1, 1);
    grid->setColumnStretch(1, 1);
    return panel(tr("Рейки"), grid);
}

QWidget *GalleryWindow::buttonsPanel()
{
    auto *box = new QGroupBox(tr("Тип насоса"));
    auto *row = new QHBoxLayout(box);
    for (const QString &name : {tr("VE"), tr("PE"), tr("ZEXEL")}) {
        auto *button = new QPushButton(name);
        button->setCheckable(true);
        // Exclusiveness works among buttons with the same parent. The group box is that parent
        // here, so checking one of the three releases the others and leaves the start button
        // alone.
        button->setAutoExclusive(true);
        // Both sides go through tr(), so the comparison still holds in a translated interface, and
        // one button starts checked.
        button->setChecked(name == tr("VE"));
        row->addWidget(button);
    }
    auto *start = new QPushButton(tr("Пуск"));
    // Disabled to show the greyed look next to the active buttons.
    start->setEnabled(false);
    auto *layout = new QVBoxLayout;
    layout->addWidget(box);
    layout->addWidget(start);
    return panel(tr("Кнопки"), layout);
}

} // namespace vepe

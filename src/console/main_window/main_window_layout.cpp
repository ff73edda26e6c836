// Construction of the main window's controls and menus.

#include "console/main_window/main_window.h"
#include "console/main_window/recording_indicator.h"

#include "console/main_window/main_window_tags.h"
#include "widgets/control_tag.h"

#include "charts/live_chart/live_chart_frame.h"
#include "console/main_window/display_rules.h"
#include "widgets/blinking_led.h"
#include "widgets/header_bar.h"
#include "widgets/jog_wheel.h"
#include "widgets/named.h"
#include "widgets/seven_segment_display.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vepe {

namespace {

// The client area is 1126 by 672 without the menu bar; buildStatusBar() adds the menu bar's height
// when it sizes the window. With the side bar at 56 and the right panel at 197, the middle column
// starts 1126 - 56 - 197 = 873 pixels wide, margins included.
constexpr int kClientWidth = 1126;
constexpr int kClientHeight = 672;
constexpr int kSideBarWidth = 56;
constexpr int kControlPanelWidth = 218;
constexpr int kBottomPanelHeight = 137;
constexpr int kRightPanelWidth = 197;
constexpr int kStatusBarHeight = 19;
// One width per status panel: the loop in buildStatusBar() uses the same index for these widths,
// the start texts and StatusPanel, so the three arrays must keep the same length.
constexpr int kStatusPanelWidths[4] = {150, 180, 250, 50};

// The menu owns the action it creates, so callers keep the returned pointer without deleting it.
QAction *action(QMenu *menu, const QString &text, const char *name)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The tag is how a click handler learns which button of a pair was pressed, so Tag must be the
// type that handler reads back with tagOf. Without a focus policy the button never takes the
// keyboard by click or Tab, so a Space meant for another control cannot switch a mode.
template <typename Tag>
QPushButton *modeButton(const QString &text, const char *name, Tag tag, QWidget *parent)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setCheckable(true);
    setTag(b, tag);
    b->setMinimumHeight(30);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A group of two mode buttons, the first pressed. An exclusive pair works as
// radio buttons; the sensor pair is not exclusive, because a click on it
// releases the button until the controller reports the new type.
QGroupBox *modePair(const QString &title, QPushButton *first, QPushButton *second, QWidget *parent,
                    bool exclusive = true)
{
    // The buttons arrive as children of the surrounding panel; adding them to this layout makes
    // the box their parent.
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(first);
    layout->addWidget(second);
    if (exclusive) {
        // Checking either button of the group releases the other. choosePumpMode() relies on this
        // when the operator answers No: it only checks the former button again.
        auto *group = new QButtonGroup(box);
        group->setExclusive(true);
        group->addButton(first);
        group->addButton(second);
    }
    // This sends nothing to the controller, because the handlers listen to clicked, which
    // setChecked() does not emit.
    first->setChecked(true);
    return box;
}

// The dashes stand in the display until the first value is written to it.
SevenSegmentDisplay *ledDisplay(const char *name, int pointDigit, QWidget *parent)
{
    auto *d = named(new SevenSegmentDisplay(parent), name);
    d->setDecimalPointDigit(pointDigit);
    d->setText(QStringLiteral("----"));
    d->setMinimumHeight(44);
    return d;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return l;
}

// A live value with its caption above it, added to a panel's layout.
SevenSegmentDisplay *captionedDisplay(QVBoxLayout *layout, const QString &text, const char *name, int pointDigit)
{
    // The layout must already be installed on a widget, as it is for the callers that construct it
    // on their group box; otherwise there would be no parent for the caption and the display.
    QWidget *panel = layout->parentWidget();
    layout->addWidget(caption(text, panel));
    SevenSegmentDisplay *display = ledDisplay(name, pointDigit, panel);
    layout->addWidget(display);
    return display;
}

// A plain step and a click both move the wheel by clickStep, which differs between the two racks,
// while the mouse wheel step is 100 for both.
JogWheel *jogWheel(const char *name, double clickStep, QWidget *parent)
{
    auto *w = named(new JogWheel(parent), name);
    w->setMaximum(32000);
    w->setStep(clickStep);
    w->setClickStep(clickStep);
    w->setWheelStep(100);
    return w;
}

// stepPodSetpoint() queues the tag, and stepNext() takes both the rack and the direction from it.
// The Page keys pass PodInc and PodDec through the same path, so a changed tag changes the keys
// too.
QPushButton *stepButton(const QString &text, const char *name, StepKeyTag tag, QWidget *parent)
{
    auto *b = named(new QPushButton(text, parent), name);
    setTag(b, tag);
    b->setFixedWidth(56);
    b->setMinimumHeight(40);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

void MainWindow::buildMenus()
{
    // The entries of other windows are added by the console (addMenuEntry()).
    functionsMenu = menuBar()->addMenu(tr("Функции"));
    // While the menu has no entries around it, the separator is not drawn: QMenu hides separators
    // at the start and end of a menu by default.
    recordingSeparator = functionsMenu->addSeparator();
    helpMenu = menuBar()->addMenu(tr("Справка"));

    QMenu *interfaceMenu = menuBar()->addMenu(tr("Интерфейс"));
    QMenu *language = interfaceMenu->addMenu(tr("Язык"));
    // An action group is exclusive by default, so checking one language unchecks the other.
    auto *languages = new QActionGroup(this);
    SetLang1 = action(language, tr("Русский"), "SetLang1");
    SetLang2 = action(language, QStringLiteral("English"), "SetLang2");
    for (QAction *a : {SetLang1, SetLang2}) {
        a->setCheckable(true);
        languages->addAction(a);
    }
    setTag(SetLang1, LanguageTag::Russian);
    setTag(SetLang2, LanguageTag::English);
    SetLang1->setChecked(true);
    Demo = action(interfaceMenu, tr("&Демо режим"), "Demo");
    Demo->setCheckable(true);
}

void MainWindow::buildCentre()
{
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildSideBar());

    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(4, 4, 4, 0);
    middle->setSpacing(4);
    // The chart and the control panel both live in this widget. toggleControlPanel() maps the
    // panel's right edge from it into the chart, and mapFrom() accepts only an ancestor of the
    // chart, so the panel cannot simply be moved to another parent.
    auto *chartArea = new QWidget(central);
    auto *chartLayout = new QVBoxLayout(chartArea);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    FGraf1 = named(new LiveChart(m_controller, chartArea), "FGraf1");
    chartLayout->addWidget(FGraf1, 1);
    // The control panel floats over the chart at its left edge.
    buildControlPanel(chartArea);
    // The chart area is the only stretching item of the column, so it takes the height that the
    // bottom panel gives up when it collapses.
    middle->addWidget(chartArea, 1);

    AdvGlowButton7 = named(new QPushButton(tr("СБРОС В НОЛЬ"), central), "AdvGlowButton7");
    AdvGlowButton7->setMinimumHeight(32);
    middle->addWidget(AdvGlowButton7);
    middle->addWidget(buildBottomPanel());
    row->addLayout(middle, 1);
    row->addWidget(buildRightPanel());
    // The window takes ownership of the whole tree here. connectControls() uses the buttons and
    // the chart created by this method, so it has to run afterwards.
    setCentralWidget(central);
}

QWidget *MainWindow::buildSideBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("SideBar"));
    bar->setFixedWidth(kSideBarWidth);
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(4, 4, 4, 4);
    butContr1 = named(new QToolButton(bar), "butContr1");
    butContr1->setArrowType(Qt::RightArrow);
    butContr1->setToolTip(tr("Управление"));
    butContr2 = named(new QToolButton(bar), "butContr2");
    butContr2->setArrowType(Qt::UpArrow);
    butContr2->setToolTip(tr("Перемещение реек"));
    for (QToolButton *b : {butContr1, butContr2}) {
        b->setAccessibleName(b->toolTip());
        // The layout's margins of 4 on each side leave 56 - 8 = 48 pixels, which a square button
        // fills exactly.
        b->setFixedSize(kSideBarWidth - 8, kSideBarWidth - 8);
        // Both panels start expanded, so the tags must say Open; the first click then stores the
        // panel's size and collapses it.
        setTag(b, PanelTag::Open);
    }
    layout->addWidget(butContr1);
    layout->addStretch(1);
    layout->addWidget(butContr2);
    return bar;
}

QWidget *MainWindow::buildControlPanel(QWidget *parent)
{
    panel_control = named(new QFrame(parent), "panel_control");
    panel_control->setFrameShape(QFrame::StyledPanel);
    // Without a background of its own the panel would let the chart show through.
    panel_control->setAutoFillBackground(true);
    // The size is set but not fixed, because toggleControlPanel() resizes the width to 0 and back
    // and togglePanelPin() restores a height. A fixed size would block both.
    panel_control->setGeometry(0, 0, kControlPanelWidth, kControlPanelHeight);
    auto *layout = new QVBoxLayout(panel_control);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setSpacing(4);

    auto *header = new HeaderBar(tr("  Управление"), panel_control);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 2, 4, 2);
    headerRow->addStretch(1);
    btFix1 = named(new QPushButton(tr("ФИКС"), header), "btFix1");
    // togglePanelPin() decides by this tag, not by the checked state, and then sets the checked
    // state to match it.
    setTag(btFix1, PinTag::Released);
    btFix1->setCheckable(true);
    btFix1->setFocusPolicy(Qt::NoFocus);
    headerRow->addWidget(btFix1);
    header->setMinimumHeight(28);
    layout->addWidget(header);

    ButVE = modeButton(QStringLiteral("VE"), "ButVE", PumpModeTag::VE, panel_control);
    ButPE = modeButton(QStringLiteral("PE"), "ButPE", PumpModeTag::PE, panel_control);
    panel_mode_dev = named(modePair(tr("Режим работы"), ButVE, ButPE, panel_control), "panel_mode_dev");
    // Hidden explicitly, the pair stays hidden when the window is shown and takes no room in the
    // layout until something shows it.
    panel_mode_dev->setVisible(false);
    layout->addWidget(panel_mode_dev);

    ButAuto = modeButton(tr("АВТО"), "ButAuto", ControlModeTag::Automatic, panel_control);
    // Not the chart's "АВТО": this one is the controller's control mode.
    ButAuto->setToolTip(tr("Автоматический режим управления"));
    ButManual = modeButton(tr("РУЧ"), "ButManual", ControlModeTag::Manual, panel_control);
    layout->addWidget(modePair(tr("Режим управления"), ButAuto, ButManual, panel_control));
    ButHDK = modeButton(tr("ИНД"), "ButHDK", SensorTag::Inductive, panel_control);
    ButEDC = modeButton(tr("РЕЗ"), "ButEDC", SensorTag::Resistive, panel_control);
    // In a pair that is not exclusive, a click on the pressed button releases it, which is why
    // chooseSensorType() presses it again when the type does not change.
    layout->addWidget(modePair(tr("Тип датчика насоса"), ButHDK, ButEDC, panel_control, false));
    ButSoundOn = modeButton(tr("ВКЛ"), "ButSoundOn", SoundTag::On, panel_control);
    ButSoundOff = modeButton(tr("ВЫКЛ"), "ButSoundOff", SoundTag::Off, panel_control);
    layout->addWidget(modePair(tr("Звуковое оповещение"), ButSoundOn, ButSoundOff, panel_control));
    layout->addStretch(1);
    // Keeps the panel above the chart, its sibling, whatever the order in which they were created.
    panel_control->raise();
    return panel_control;
}

QWidget *MainWindow::buildBottomPanel()
{
    panel_control2 = named(new QFrame(this), "panel_control2");
    // The height is fixed so that the column's layout obeys it: toggleBottomPanel() sets it to 0
    // to collapse the panel and back to the stored height to open it.
    panel_control2->setFixedHeight(kBottomPanelHeight);
    auto *layout = new QVBoxLayout(panel_control2);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);

    // Adds one rack's row: the wheel takes all the width that the two fixed-width buttons leave.
    auto addRow = [&](const QString &title, QPushButton *dec, JogWheel *wheel, QPushButton *inc) {
        auto *box = new QGroupBox(title, panel_control2);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(6, 2, 6, 4);
        row->addWidget(dec);
        row->addWidget(wheel, 1);
        row->addWidget(inc);
        layout->addWidget(box);
    };
    PodDec = stepButton(QStringLiteral("<<"), "PodDec", StepKeyTag::PodDown, panel_control2);
    PodInc = stepButton(QStringLiteral(">>"), "PodInc", StepKeyTag::PodUp, panel_control2);
    JvTrackerPod = jogWheel("JvTrackerPod", 5, panel_control2);
    JvTrackerPod->setAccessibleName(tr("Уставка подачи"));
    // The visible texts are only arrows, so a screen reader needs these names to tell the buttons
    // apart.
    PodDec->setAccessibleName(tr("Уменьшить уставку подачи"));
    PodInc->setAccessibleName(tr("Увеличить уставку подачи"));
    addRow(tr("ПЕРЕМЕЩЕНИЕ РЕЙКИ ПОДАЧИ"), PodDec, JvTrackerPod, PodInc);
    OperDec = stepButton(QStringLiteral("<<"), "OperDec", StepKeyTag::OperDown, panel_control2);
    OperInc = stepButton(QStringLiteral(">>"), "OperInc", StepKeyTag::OperUp, panel_control2);
    JvTrackerOper = jogWheel("JvTrackerOper", 10, panel_control2);
    JvTrackerOper->setAccessibleName(tr("Уставка опережения"));
    OperDec->setAccessibleName(tr("Уменьшить уставку опережения"));
    OperInc->setAccessibleName(tr("Увеличить уставку опережения"));
    addRow(tr("ПЕРЕМЕЩЕНИЕ РЕЙКИ ОПЕРЕЖЕНИЯ"), OperDec, JvTrackerOper, OperInc);
    return panel_control2;
}

QWidget *MainWindow::buildRightPanel()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("RightPanel"));
    scroll->setFixedWidth(kRightPanelWidth);
    // The content follows the width of the scroll area, so the horizontal bar can stay off; a
    // window too low for all the groups scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *pod = new QGroupBox(tr("Рейка подачи"), content);
    auto *podLayout = new QVBoxLayout(pod);
    JvgDigitsVar = captionedDisplay(podLayout, tr("Измеренное, мВ"), "JvgDigitsVar", -1);
    JvgDigitsUst = captionedDisplay(podLayout, tr("Уставка, мВ"), "JvgDigitsUst", -1);
    JvgDigitsCur = captionedDisplay(podLayout, tr("Ток катушки, A"), "JvgDigitsCur", 1);
    AdvGlowButton5 = named(new QPushButton(tr("ИЗМЕНИТЬ"), pod), "AdvGlowButton5");
    JvgDigitsVar->setAccessibleName(tr("Измеренное положение рейки подачи, мВ"));
    JvgDigitsUst->setAccessibleName(tr("Уставка подачи, мВ"));
    JvgDigitsCur->setAccessibleName(tr("Ток катушки подачи, A"));
    AdvGlowButton5->setAccessibleName(tr("Изменить уставку подачи"));
    podLayout->addWidget(AdvGlowButton5);
    layout->addWidget(pod);

    auto *oper = new QGroupBox(tr("Опережение"), content);
    auto *operLayout = new QVBoxLayout(oper);
    JvgDigitsOprUst = captionedDisplay(operLayout, tr("Уставка"), "JvgDigitsOprUst", 2);
    JvgDigitsOprCur = captionedDisplay(operLayout, tr("Ток катушки, A"), "JvgDigitsOprCur", 1);
    AdvGlowButton6 = named(new QPushButton(tr("ИЗМЕНИТЬ"), oper), "AdvGlowButton6");
    JvgDigitsOprUst->setAccessibleName(tr("Уставка опережения"));
    JvgDigitsOprCur->setAccessibleName(tr("Ток катушки опережения, A"));
    AdvGlowButton6->setAccessibleName(tr("Изменить уставку опережения"));
    operLayout->addWidget(AdvGlowButton6);
    layout->addWidget(oper);

    auto *temperature = new QGroupBox(tr("Температура, °C"), content);
    auto *tLayout = new QVBoxLayout(temperature);
    // The group's title already names the value, so this display gets no caption of its own.
    tLayout->addWidget(JvgDigitsTerm = ledDisplay("JvgDigitsTerm", 2, temperature));
    JvgDigitsTerm->setAccessibleName(tr("Температура, °C"));
    layout->addWidget(temperature);
    layout->addStretch(1);
    // The content's layout has to be in place before this call, or the scroll area would not show
    // the content properly. The scroll area owns the content from here on.
    scroll->setWidget(content);
    return scroll;
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("MainStatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(kStatusBarHeight + 4);
    JvLED1 = named(new BlinkingLed(bar), "JvLED1");
    JvLED1->setInterval(300);
    JvLED1->setFixedSize(14, 14);
    JvLED1->setAccessibleName(tr("Связь с прибором"));
    bar->addWidget(JvLED1);
    const QString startTexts[4] = {tr("Отключено"), tr("Серийный номер"), tr("Тип датчика"), tr("Режим:")};
    for (int i = 0; i < 4; ++i) {
        StatusPanel[i] = new QLabel(startTexts[i], bar);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setMinimumWidth(kStatusPanelWidths[i]);
        // Only the last panel stretches; the others keep to the width they need, with the minimum
        // set above.
        bar->addWidget(StatusPanel[i], i == 3 ? 1 : 0);
    }
    StatusPanel[0]->setAlignment(Qt::AlignCenter);
    Recording = new RecordingIndicator(bar);
    // A permanent widget sits at the right end and is not covered by temporary status messages,
    // unlike the panels added with addWidget().
    bar->addPermanentWidget(Recording);
    // buildMenus() should have run by now, since the height hint depends on the menus in the bar.
    // With a hint of 22, for example, the window becomes 672 + 22 = 694 high.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

} // namespace vepe

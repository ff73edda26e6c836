/*
 * Builds the application's dark look from a palette and a style sheet, and applies both with a
 * style and a font. The palette colours what the style draws itself; the sheet restyles a few
 * widget kinds and takes one colour back from the palette. The accent also stands in the sheet as
 * a literal, so a new accent has to be changed in both places.
 */
#include "widgets/dark_theme.h"

#include "widgets/console_colours.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace vepe {

namespace {

// In points, not pixels, so the text size follows the screen's resolution setting.
constexpr int FontPointSize = 10;

} // namespace

QPalette darkPalette()
{
    // These numbers leave the alpha byte at 0, but QColor ignores it when built from a QRgb, so
    // the colours are opaque.
    const QColor window(0x2B2B2B);
    const QColor base(0x1E1E1E);
    const QColor text(0xE6E6E6);
    const QColor dimmed(0x7A7A7A);
    const QColor accent(colours::Accent);

    // setColor without a group writes the active, inactive and disabled colours together. The
    // disabled ones must therefore be set after the general ones, or they would be overwritten.
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0x262626));
    p.setColor(QPalette::ToolTipBase, QColor(0x3A3A3A));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dimmed);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3A3A3A));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xFF5C5C));
    p.setColor(QPalette::Light, QColor(0x4A4A4A));
    p.setColor(QPalette::Midlight, QColor(0x404040));
    p.setColor(QPalette::Mid, QColor(0x303030));
    p.setColor(QPalette::Dark, QColor(0x1A1A1A));
    p.setColor(QPalette::Shadow, QColor(0x0A0A0A));
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x8CC85A));
    p.setColor(QPalette::LinkVisited, QColor(0x6FA046));

    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::HighlightedText}) {
        p.setColor(QPalette::Disabled, role, dimmed);
    }
    // A disabled selection loses the accent and turns grey, in line with its dimmed text.
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0x323232));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x4A4A4A));
    return p;
}

QString darkStyleSheet()
{
    // Among rules of equal weight the later one wins: a checked button with the focus keeps the
    // checked border, and a disabled one drops the hover look. The button states that set a border
    // keep it 1px wide, so a button does not change size with its state. The group box's top
    // margin makes room for its title, whose window-coloured background interrupts the frame line.
    return QStringLiteral(R"(
QGroupBox {
    border: 1px solid #4a4a4a;
    border-radius: 5px;
    margin-top: 0.8em;
    padding: 0.9em 6px 6px 6px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 10px;
    padding: 0 4px;
    background-color: palette(window);
    color: #e6e6e6;
}
QPushButton {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #474747, stop:1 #383838);
    color: #e6e6e6;
    border: 1px solid #1c1c1c;
    border-radius: 4px;
    padding: 5px 14px;
    min-height: 1.4em;
}
QPushButton:hover {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #525252, stop:1 #404040);
}
QPushButton:pressed {
    background-color: #2a2a2a;
}
QPushButton:focus {
    border: 1px solid #5fa82a;
}
QPushButton:checked {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f5a14, stop:1 #4a8a22);
    color: #ffffff;
    border: 1px solid #8fe04a;
    font-weight: bold;
}
QPushButton:checked:hover {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #356618, stop:1 #54992a);
}
QPushButton:disabled {
    background-color: #323232;
    color: #7a7a7a;
    border: 1px solid #2a2a2a;
}
QPushButton:checked:disabled {
    background-color: #34452a;
    color: #9aa88f;
    border: 1px solid #4d6a38;
}
QStatusBar {
    background-color: #232323;
    border-top: 1px solid #3c3c3c;
    color: #d0d0d0;
}
QStatusBar::item {
    border: none;
    border-left: 1px solid #3c3c3c;
}
QMenuBar {
    background-color: #2b2b2b;
    border-bottom: 1px solid #3c3c3c;
}
QMenuBar::item {
    padding: 4px 10px;
    background: transparent;
}
QMenuBar::item:selected {
    background-color: #3f3f3f;
}
QMenu {
    background-color: #262626;
    border: 1px solid #4a4a4a;
    padding: 4px 0;
}
QMenu::item {
    padding: 5px 24px 5px 24px;
}
QMenu::item:selected {
    background-color: #5fa82a;
    color: #ffffff;
}
QMenu::item:disabled {
    color: #7a7a7a;
}
QMenu::separator {
    height: 1px;
    background: #4a4a4a;
    margin: 4px 8px;
}
)");
}

void applyDarkTheme(QApplication &app)
{
    // The application takes ownership of the style.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(darkPalette());
    // DejaVu Sans has the Cyrillic letters of every caption of the console.
    QFont font(QStringLiteral("DejaVu Sans"), FontPointSize);
    // The hint guides the choice of a substitute where DejaVu Sans is not installed.
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    // The sheet's palette(window) is resolved from the palette set above.
    app.setStyleSheet(darkStyleSheet());
}

} // namespace vepe

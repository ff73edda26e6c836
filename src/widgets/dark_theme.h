#pragma once

// The console's dark look: the Fusion style with a dark palette, a font
// that has Cyrillic, and a few style rules for group boxes, checkable
// push buttons (a checked one looks lit), the status bar and the menus.

class QApplication;
class QPalette;
class QString;

namespace vepe {

void applyDarkTheme(QApplication &app);

// The pieces, for a window that wants them on their own.
QPalette darkPalette();
QString darkStyleSheet();

} // namespace vepe

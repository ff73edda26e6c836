#pragma once

// The console's windows: each is created once at start-up and lives until
// the process ends; windows reach each other through this registry.

class QTabWidget;

namespace vepe {

class TMain;
class TFormFrUpdate;
class TFormProtect;
class TFInputWin;

struct ConsoleWindows
{
    TMain *Main = nullptr;
    TFormFrUpdate *FormFrUpdate = nullptr;
    TFormProtect *FormProtect = nullptr;
    TFInputWin *FInputWin = nullptr;
    // The service tools window's settings pages, locked unless unlocked.
    QTabWidget *PageControlSetings = nullptr;
};

ConsoleWindows &consoleWindows();

} // namespace vepe

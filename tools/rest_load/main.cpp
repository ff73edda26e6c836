// A developer's tool: runs the console as usual (same command line, so
// `vepe-rest-load --demo` is the console on the demo controller) and, once
// the main window is up and connected, presses the live chart's start
// button as an operator would. With --open-panels (the tool's own option)
// it first opens both control panels, as the operator does to move the
// racks. With --idle it leaves the chart stopped, for the cost of the
// console without a recording. With --record-session it starts the
// session recording (Функции → Запись сеанса) as well. It then leaves the
// console alone.
//
// With --first-paint it does none of that: it prints "size WxH" once the
// main window has painted for the first time and ends the process there,
// without the console's teardown (bench/start_cost.sh times the start).
//
// On standard output it says, one line each, when the chart records and
// how large the main window is:
//   recording          (or "idle" with --idle)
//   size 1024x768
// bench/rest_cost.sh waits for these lines before it starts measuring.

#include "console/console.h"
#include "console/main_window/main_window.h"
#include "console/run_console.h"
#include "recorder/session_recorder.h"

#include "bench/first_paint.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Long enough for the console to find the demo controller and poll it.
constexpr int kSettleMs = 1000;
// How long to keep asking before giving up on the chart.
constexpr int kAttempts = 20;

void startRecording(vepe::MainWindow *main, int attemptsLeft)
{
    auto *start = main->findChild<QPushButton *>(QStringLiteral("BPusk"));
    if (start && start->isEnabled() && !start->isChecked())
        start->click();
    if (start && start->isChecked()) {
        std::printf("recording\nsize %dx%d\n", main->width(), main->height());
        std::fflush(stdout);
        return;
    }
    if (attemptsLeft <= 0) {
        std::fprintf(stderr, "the live chart did not start recording\n");
        QApplication::exit(1);
        return;
    }
    QTimer::singleShot(kSettleMs / 2, qApp, [main, attemptsLeft] { startRecording(main, attemptsLeft - 1); });
}

} // namespace

int main(int argc, char *argv[])
{
    // The console refuses options it does not know: ours goes before it
    // sees the command line.
    bool openPanels = false;
    bool idle = false;
    bool recordSession = false;
    bool firstPaint = false;
    std::vector<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--open-panels") == 0)
            openPanels = true;
        else if (std::strcmp(argv[i], "--idle") == 0)
            idle = true;
        else if (std::strcmp(argv[i], "--record-session") == 0)
            recordSession = true;
        else if (std::strcmp(argv[i], "--first-paint") == 0)
            firstPaint = true;
        else
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    return vepe::runConsole(count, arguments.data(), [openPanels, idle, recordSession, firstPaint](vepe::Console &console) {
        vepe::MainWindow *main = &console.main();
        if (firstPaint) {
            endAtFirstPaint(main);
            return;
        }
        vepe::SessionRecorder *recorder = &console.recorder();
        QTimer::singleShot(kSettleMs, qApp, [main, recorder, openPanels, idle, recordSession] {
            if (recordSession)
                recorder->setRecording(true);
            if (openPanels) {
                for (const char *name : {"butContr1", "butContr2"}) {
                    if (auto *button = main->findChild<QToolButton *>(QString::fromLatin1(name)))
                        button->click();
                }
            }
            if (idle) {
                std::printf("idle\nsize %dx%d\n", main->width(), main->height());
                std::fflush(stdout);
                return;
            }
            startRecording(main, kAttempts);
        });
    });
}

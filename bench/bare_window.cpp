// The yardstick of bench/rest_cost.sh: a bare Qt main window with the
// console's two timers and nothing else. The 200 ms timer (the console's
// poll) writes a counter into a small label: one small control repainted
// five times a second, the least a window showing one changing reading
// does. The 100 ms timer (the chart's repaint tick) only counts.
//
//   bare_window [--size WIDTHxHEIGHT] [--first-paint] [--chart]
//                                       (default 1024x768; Qt's own options too)
//
// With --chart the window's centre is a QCustomPlot with one graph doing the
// live chart's work on the demo controller: a point each 200 ms (one sample
// a poll), 40 s of them kept, and a replot on the 100 ms tick when a point
// came: the same-work yardstick of a console whose chart records.
//
// It prints "ready" once it is shown and then runs until it is stopped.
// With --first-paint it ends at its first paint instead (first_paint.h):
// the yardstick of bench/start_cost.sh.

#include "first_paint.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <utility>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QSize size(1024, 768);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--size"));
    if (at >= 0) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(arguments.value(at + 1));
        if (!match.hasMatch()) {
            std::fprintf(stderr, "usage: bare_window [--size WIDTHxHEIGHT] [--first-paint] [--chart]\n");
            return 2;
        }
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }

    QMainWindow window;
    auto *centre = new QWidget;
    auto *label = new QLabel(QStringLiteral("0"), centre);
    // About the size of one of the console's readings.
    label->setGeometry(8, 8, 120, 48);
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(8, 64, 8, 8);
    QCustomPlot *plot = nullptr;
    if (arguments.contains(QStringLiteral("--chart"))) {
        plot = new QCustomPlot;
        plot->addGraph();
        plot->yAxis->setRange(0, 5000);
        layout->addWidget(plot);
    }
    window.setCentralWidget(centre);
    window.resize(size);
    bool pointCame = false;

    int polls = 0;
    QTimer poll;
    poll.setInterval(200);
    QObject::connect(&poll, &QTimer::timeout, label, [&] {
        label->setText(QString::number(++polls));
        if (!plot)
            return;
        // A rack voltage that moves, 40 s kept.
        constexpr double kRetentionS = 40.0;
        const double t = polls * 0.2;
        plot->graph(0)->addData(t, 2500 + 2000 * std::sin(t));
        plot->graph(0)->data()->removeBefore(t - kRetentionS);
        plot->xAxis->setRange(t - kRetentionS, t);
        pointCame = true;
    });
    poll.start();

    int ticks = 0;
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        ++ticks;
        if (plot && std::exchange(pointCame, false))
            plot->replot();
    });
    tick.start();

    if (arguments.contains(QStringLiteral("--first-paint")))
        endAtFirstPaint(&window);
    window.show();
    QTimer::singleShot(0, &window, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}

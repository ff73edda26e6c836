/*
 * Turns mouse drags made with Ctrl held into zooming, and saves the samples or the picture from a
 * context menu. A press starts a drag and shows the rubber band, moves stretch it, and the release
 * passes the two corners to zoomTo or calls undoZoom. Both use m_zoomHistory as a stack of earlier
 * axis ranges. The key and focus handlers keep m_zoomAllowed current, and it is consulted at the
 * press. The exports get their path through askSaveFileName, where an empty string means nothing
 * is to be written.
 */
#include "charts/live_chart/live_chart_plot.h"

#include "charts/chart_export.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>
#include <cstdlib>

namespace vepe {

LiveChartPlot::LiveChartPlot(QWidget *parent)
    : QCustomPlot(parent)
{
    // Key events reach only the focused widget, so without focus the Ctrl state would not be
    // tracked.
    setFocusPolicy(Qt::StrongFocus);
    // Panning and wheel zooming stay off: the time axis follows the data.
    setInteractions({});

    actUndoZoom = new QAction(tr("Отменить увеличение"), this);
    actUndoZoom->setObjectName(QStringLiteral("actUndoZoom"));
    connect(actUndoZoom, &QAction::triggered, this, &LiveChartPlot::undoZoom);
    actExportCsv = new QAction(tr("Сохранить данные в CSV..."), this);
    actExportCsv->setObjectName(QStringLiteral("actExportCsv"));
    connect(actExportCsv, &QAction::triggered, this, &LiveChartPlot::exportSamples);
    actExportPng = new QAction(tr("Сохранить изображение PNG..."), this);
    actExportPng->setObjectName(QStringLiteral("actExportPng"));
    connect(actExportPng, &QAction::triggered, this, &LiveChartPlot::exportImage);

    // Dialogs modal to the main window only: the protection alarm stays
    // usable above them.
    askSaveFileName = [this](const QString &caption, const QString &suggested, const QString &filter) {
        QFileDialog dialog(this, caption, suggested, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setWindowModality(Qt::WindowModal);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
}

void LiveChartPlot::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        m_zoomAllowed = true;
    QCustomPlot::keyPressEvent(event);
}

void LiveChartPlot::keyReleaseEvent(QKeyEvent *event)
{
    // A drag already under way goes on after Ctrl is released: the move and release handlers look
    // at m_zooming, not at Ctrl.
    if (event->key() == Qt::Key_Control)
        m_zoomAllowed = false;
    QCustomPlot::keyReleaseEvent(event);
}

void LiveChartPlot::focusOutEvent(QFocusEvent *event)
{
    // The release of Ctrl goes wherever the focus went.
    m_zoomAllowed = false;
    QCustomPlot::focusOutEvent(event);
}

void LiveChartPlot::mousePressEvent(QMouseEvent *event)
{
    // Ctrl held with the press counts too: the chart need not have the
    // keyboard focus when the operator reaches for it.
    const bool ctrl = m_zoomAllowed || event->modifiers().testFlag(Qt::ControlModifier);
    if (event->button() != Qt::LeftButton || !ctrl) {
        QCustomPlot::mousePressEvent(event);
        return;
    }
    m_zooming = true;
    m_zoomOrigin = event->position().toPoint();
    // Created at the first zoom and reused; being a child of the plot, it is deleted with it.
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle, this);
    m_band->setGeometry(QRect(m_zoomOrigin, QSize()));
    m_band->show();
    event->accept();
}

void LiveChartPlot::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_zooming) {
        QCustomPlot::mouseMoveEvent(event);
        return;
    }
    // Dragging left or up gives a negative width or height, which normalized() turns into a proper
    // rectangle.
    m_band->setGeometry(QRect(m_zoomOrigin, event->position().toPoint()).normalized());
    event->accept();
}

void LiveChartPlot::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button during a drag leaves the drag running.
    if (!m_zooming || event->button() != Qt::LeftButton) {
        QCustomPlot::mouseReleaseEvent(event);
        return;
    }
    m_zooming = false;
    m_band->hide();
    const QPoint end = event->position().toPoint();
    // Only the horizontal direction decides; a straight vertical drag goes to zoomTo, which
    // rejects it for its zero width.
    if (end.x() < m_zoomOrigin.x())
        undoZoom();
    else
        zoomTo(m_zoomOrigin, end);
    event->accept();
}

void LiveChartPlot::zoomTo(QPoint from, QPoint to)
{
    // The distance dragged, not the pixels covered, must reach the minimum.
    if (std::abs(to.x() - from.x()) < MinimumZoomPixels || std::abs(to.y() - from.y()) < MinimumZoomPixels)
        return;
    // Saved after the size test, so a drag that is too small leaves no step to undo.
    m_zoomHistory.append({xAxis->range(), yAxis->range()});
    xAxis->setRange(xAxis->pixelToCoord(from.x()), xAxis->pixelToCoord(to.x()));
    // Pixel rows count downwards while values grow upwards: dragging between rows 50 and 250 takes
    // the lower limit from 250 and the upper from 50, whichever came first.
    yAxis->setRange(yAxis->pixelToCoord(std::max(from.y(), to.y())), yAxis->pixelToCoord(std::min(from.y(), to.y())));
    replot();
}

void LiveChartPlot::undoZoom()
{
    if (m_zoomHistory.isEmpty())
        return;
    const View view = m_zoomHistory.takeLast();
    xAxis->setRange(view.time);
    yAxis->setRange(view.value);
    replot();
}

void LiveChartPlot::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    actUndoZoom->setEnabled(canUndoZoom());
    // Without a graph, graph(0) returns null, so the count is tested first.
    actExportCsv->setEnabled(graphCount() > 0 && !graph(0)->data()->isEmpty());
    menu.addAction(actUndoZoom);
    menu.addSeparator();
    menu.addAction(actExportCsv);
    menu.addAction(actExportPng);
    menu.exec(event->globalPos());
}

QString LiveChartPlot::suggestedName(const QString &suffix) const
{
    // Hyphens stand in the time because Windows file names cannot contain colons.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return QDir::home().filePath(QStringLiteral("rack_%1.%2").arg(stamp, suffix));
}

void LiveChartPlot::reportFailure(const QString &error)
{
    QMessageBox box(QMessageBox::Warning, tr("Сохранение"), tr("Не удалось сохранить файл:\n%1").arg(error),
                    QMessageBox::Ok, this);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

void LiveChartPlot::exportSamples()
{
    if (graphCount() == 0)
        return;
    const QString path = askSaveFileName(tr("Сохранить данные графика"), suggestedName(QStringLiteral("csv")),
                                         tr("Файлы CSV (*.csv)"));
    QString error;
    // The whole series is handed over, not just the zoomed part, and as it stands after the dialog
    // closes, since timers keep running while it is open.
    if (!path.isEmpty() && !writeSamplesCsv(*graph(0)->data(), path, &error))
        reportFailure(error);
}

void LiveChartPlot::exportImage()
{
    const QString path = askSaveFileName(tr("Сохранить изображение графика"), suggestedName(QStringLiteral("png")),
                                         tr("Изображения PNG (*.png)"));
    QString error;
    if (!path.isEmpty() && !writeChartPng(*this, path, &error))
        reportFailure(error);
}

} // namespace vepe

#pragma once

// The plot of the live chart. Zooming is allowed only while Ctrl is held:
// dragging a rectangle from left to right zooms into it (when it is at
// least 5 pixels each way), dragging from right to left goes back one
// zoom. The context menu saves the samples as CSV and the view as PNG.

#include <qcustomplot.h>

#include <QList>
#include <QPoint>

#include <functional>

class QRubberBand;

namespace vepe {

class LiveChartPlot : public QCustomPlot
{
    Q_OBJECT
public:
    static constexpr int MinimumZoomPixels = 5;

    explicit LiveChartPlot(QWidget *parent = nullptr);

    bool zoomAllowed() const { return m_zoomAllowed; }
    bool canUndoZoom() const { return !m_zoomHistory.isEmpty(); }
    void undoZoom();

    // Asks where to save; the file dialog unless replaced (tests do).
    std::function<QString(const QString &caption, const QString &suggested, const QString &filter)> askSaveFileName;

    void exportSamples();
    void exportImage();

    QAction *actExportCsv = nullptr;
    QAction *actExportPng = nullptr;
    QAction *actUndoZoom = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct View
    {
        QCPRange time;
        QCPRange value;
    };
    void zoomTo(QPoint from, QPoint to);
    QString suggestedName(const QString &suffix) const;
    void reportFailure(const QString &error);

    bool m_zoomAllowed = false;
    bool m_zooming = false;
    QPoint m_zoomOrigin;
    QRubberBand *m_band = nullptr;
    QList<View> m_zoomHistory;
};

} // namespace vepe

#pragma once

// A sine table upload's progress on a page's bar. The upload runs on the
// controller session's thread; the bar follows on the window's thread, one
// step in a hundred, and is left alone once the page is gone.

#include "device/commands.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>

namespace vepe {

class BarProgress : public UploadProgress
{
public:
    explicit BarProgress(QProgressBar *bar) : m_bar(bar) {}
    void setVisible(bool visible) override
    {
        post([visible](QProgressBar &bar) { bar.setVisible(visible); });
    }
    void setMaximum(int maximum) override
    {
        m_maximum = maximum;
        m_shown = -1;
        post([maximum](QProgressBar &bar) { bar.setMaximum(maximum); });
    }
    void setPosition(int position) override
    {
        const int step = m_maximum > 100 ? m_maximum / 100 : 1;
        if (m_shown >= 0 && position != m_maximum && position - m_shown < step)
            return;
        m_shown = position;
        post([position](QProgressBar &bar) { bar.setValue(position); });
    }
    // The window's thread is never held up: nothing to do.
    void processEvents() override {}

private:
    template <typename Change>
    void post(Change change)
    {
        // Delivered through the application object: the bar may go while
        // the change is on its way.
        QPointer<QProgressBar> bar = m_bar;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [bar, change] {
                if (bar)
                    change(*bar);
            },
            Qt::QueuedConnection);
    }

    QPointer<QProgressBar> m_bar;
    int m_maximum = 0;
    int m_shown = -1;
};

} // namespace vepe

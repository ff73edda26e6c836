#pragma once

// A sine table upload's progress on a page's bar. The upload runs on the
// controller session's thread; the bar follows on the window's thread, one
// step in a hundred, and is left alone once the page is gone.

#include "device/commands.h"
#include "device/controller.h"

#include <QPointer>
#include <QProgressBar>

namespace vepe {

class BarProgress : public UploadProgress
{
public:
    // Made on the window's thread.
    BarProgress(QProgressBar *bar, Controller &controller) : m_bar(bar), m_controller(&controller) {}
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
        // The bar may go while the change is on its way.
        m_controller->notify([bar = m_bar, change] {
            if (bar)
                change(*bar);
        });
    }

    QPointer<QProgressBar> m_bar;
    Controller *m_controller;
    int m_maximum = 0;
    int m_shown = -1;
};

} // namespace vepe

#pragma once

// A sine table upload's progress on a page's bar. While it runs the window
// keeps painting and its timers keep running, and the operator's clicks
// wait until it ends.

#include "device/commands.h"

#include <QApplication>
#include <QProgressBar>

namespace vepe {

class BarProgress : public UploadProgress
{
public:
    explicit BarProgress(QProgressBar *bar) : m_bar(bar) {}
    void setVisible(bool visible) override { m_bar->setVisible(visible); }
    void setMaximum(int maximum) override { m_bar->setMaximum(maximum); }
    void setPosition(int position) override { m_bar->setValue(position); }
    void processEvents() override { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QProgressBar *m_bar;
};

} // namespace vepe

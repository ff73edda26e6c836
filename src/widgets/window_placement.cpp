/*
 * Positions, raises and makes modal a window relative to the top-level window of a given owner
 * widget.
 */
#include "widgets/window_placement.h"

#include <QWidget>
#include <QWindow>

namespace vepe {

void centreOver(QWidget &window, const QWidget *owner)
{
    if (owner)
        window.move(owner->window()->frameGeometry().center() - window.rect().center());
}

void showOverOwner(QWidget &window, const QWidget *owner, bool centre)
{
    if (centre)
        centreOver(window, owner);
    window.show();
    window.raise();
    window.activateWindow();
}

void makeModalTo(QWidget &window, const QWidget *owner)
{
    QWindow *ownerWindow = owner ? owner->window()->windowHandle() : nullptr;
    window.setWindowModality(ownerWindow ? Qt::WindowModal : Qt::ApplicationModal);
    // windowHandle() is null until the native window exists, so it must be created before the
    // transient parent is set.
    window.createWinId();
    window.windowHandle()->setTransientParent(ownerWindow);
}

} // namespace vepe

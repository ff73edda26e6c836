#pragma once

// A message box that blocks only the window it belongs to: the console's
// other windows, the protection alarm above all, stay usable while it is up.

#include "widgets/window_placement.h"

#include <QDialog>
#include <QMessageBox>

namespace vepe {

inline QMessageBox::StandardButton showWindowModalMessage(QWidget *parent, QMessageBox::Icon icon,
                                                          const QString &title, const QString &text,
                                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setWindowModality(Qt::WindowModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Runs dialog modal to owner's window only and returns its result. The
// dialog belongs to the console, not to the owner, and lives on when the
// owner changes from one opening to the next. Without an owner (or before
// the owner's window exists) the whole application waits, as with exec().
inline int execModalTo(QDialog &dialog, QWidget *owner)
{
    makeModalTo(dialog, owner);
    return dialog.exec();
}

} // namespace vepe

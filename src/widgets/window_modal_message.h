#pragma once

// A message box that blocks only the window it belongs to: the console's
// other windows, the protection alarm above all, stay usable while it is up.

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

} // namespace vepe

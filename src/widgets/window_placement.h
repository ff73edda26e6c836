#pragma once

// Where a console window appears: over the window that opened it.

class QWidget;

namespace vepe {

// Centres window over owner's window; nothing without an owner.
void centreOver(QWidget &window, const QWidget *owner);

// Shows window raised and active, centred over owner's window when centre
// is true (a window already shown stays where the operator put it).
void showOverOwner(QWidget &window, const QWidget *owner, bool centre);

// Makes window modal to owner's window only, through the window system:
// the window belongs to the console, not to the owner. Without an owner
// (or before the owner's window exists) the whole application waits.
void makeModalTo(QWidget &window, const QWidget *owner);

} // namespace vepe

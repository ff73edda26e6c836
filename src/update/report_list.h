#pragma once

// The report list of the update windows: large fixed-width lines the
// operator reads, never selects.

#include <QFontDatabase>
#include <QListWidget>

namespace vepe {

// name: what a screen reader calls the list.
inline QListWidget *newReportList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("ListBoxReport"));
    list->setAccessibleName(name);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(16);
    list->setFont(mono);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}

} // namespace vepe

#pragma once

// The grid's model: the rows of the last listing, read-only, with the
// column names as titles. Numbers and moments are shown in the user's
// regional notation; the VAR/CONST ratio with four decimals, as the
// control values window shows it; the group without a comment by a
// marked text in italics.

#include "sensorbase/sensor_base.h"

#include <QAbstractTableModel>
#include <QLocale>

namespace vepe {

class BaseTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit BaseTableModel(QObject *parent = nullptr);

    void setTable(const BaseTable &table);
    const BaseTable &table() const { return m_table; }
    void setLocale(const QLocale &locale);

    // The text a cell shows.
    QString displayText(const QVariant &value, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    BaseTable m_table;
    QLocale m_locale;
};

} // namespace vepe

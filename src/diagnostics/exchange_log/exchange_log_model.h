#pragma once

// The rows of the exchange log: the last reports, newest at the bottom,
// with a filter on the command text.

#include "device/exchange_naming.h"

#include <QAbstractTableModel>

#include <deque>
#include <vector>

namespace vepe {

class ExchangeLogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The log keeps this many reports; older ones make room.
    static constexpr std::size_t kKept = 5000;
    enum Column { Time, Direction, Command, Bytes, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void append(const std::vector<ExchangeLine> &lines);
    void clear();
    // Shows only the rows whose command contains text (case-insensitive).
    void setFilter(const QString &text);

    // The shown rows as text, one per line, for saving.
    QString text() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool matches(const ExchangeLine &line) const;
    void rebuildShown();

    std::deque<ExchangeLine> m_lines;
    std::vector<const ExchangeLine *> m_shown;
    QString m_filter;
};

} // namespace vepe

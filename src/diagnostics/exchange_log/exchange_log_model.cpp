/*
 * Keeps the most recent exchange lines in a deque and presents those that pass the command filter
 * as table rows. The shown rows are pointers into that deque, rebuilt from scratch after lines are
 * added or the filter changes, so the table and the saved text come from the same selection. Views
 * learn of a change through the model reset that brackets it.
 */
#include "diagnostics/exchange_log/exchange_log_model.h"

#include <QBrush>
#include <QColor>
#include <QFontDatabase>

namespace vepe {

bool ExchangeLogModel::matches(const ExchangeLine &line) const
{
    return m_filter.isEmpty() || line.command.contains(m_filter, Qt::CaseInsensitive);
}

void ExchangeLogModel::rebuildShown()
{
    m_shown.clear();
    for (const ExchangeLine &line : m_lines) {
        if (matches(line))
            m_shown.push_back(&line);
    }
}

void ExchangeLogModel::append(const std::vector<ExchangeLine> &lines)
{
    if (lines.empty())
        return;
    beginResetModel();
    for (const ExchangeLine &line : lines)
        m_lines.push_back(line);
    // The oldest lines go first: with 5000 kept and 30 added, 30 are dropped. Pointers to them in
    // m_shown dangle until rebuildShown has run, so both steps must stay inside the reset.
    while (m_lines.size() > kKept)
        m_lines.pop_front();
    rebuildShown();
    endResetModel();
}

void ExchangeLogModel::clear()
{
    beginResetModel();
    // Lines and pointers go within one reset, so a view cannot ask for a row whose line is gone.
    // The filter stays in force.
    m_lines.clear();
    m_shown.clear();
    endResetModel();
}

void ExchangeLogModel::setFilter(const QString &text)
{
    beginResetModel();
    m_filter = text.trimmed();
    rebuildShown();
    endResetModel();
}

QString ExchangeLogModel::text() const
{
    QString out;
    for (const ExchangeLine *line : m_shown) {
        // One arg call with all five values fills the places in a single pass, so a percent
        // sequence inside a value is not taken for a placeholder. Padding aligns the columns but
        // does not cut longer text.
        out += QStringLiteral("%1  %2  %3  %4%5\n")
                   .arg(line->time, line->direction.leftJustified(14), line->command.leftJustified(30), line->bytes,
                        line->ok ? QString() : tr("  (сбой)"));
    }
    return out;
}

int ExchangeLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int ExchangeLogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExchangeLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ExchangeLine &line = *m_shown[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Time: return line.time;
        case Direction: return line.direction;
        case Command: return line.command;
        case Bytes: return line.bytes;
        default: return {};
        }
    }
    if (role == Qt::ForegroundRole && !line.ok)
        return QBrush(QColor(0xFF, 0x60, 0x60));
    if (role == Qt::FontRole && index.column() == Bytes)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (role == Qt::ToolTipRole && !line.ok)
        return tr("Обмен не удался");
    return {};
}

QVariant ExchangeLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Time: return tr("Время");
    case Direction: return tr("Направление");
    case Command: return tr("Команда");
    case Bytes: return tr("Байты");
    default: return {};
    }
}

} // namespace vepe

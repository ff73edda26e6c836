/*
 * Serves a copied listing to Qt's views, cell by cell and read-only. A view asks for the counts,
 * then for each cell by role; the display text depends on the value's stored type and, for
 * doubles, on the column's name too. A new table or locale goes in between the begin and end of a
 * model reset, so views drop what they held and read everything again. Titles come from the shared
 * captions, while the table keeps the base's own column names, which the checks here compare
 * against.
 */
#include "sensorbase/base_table_model.h"

#include "sensorbase/column_captions.h"

#include <QFont>

namespace vepe {

namespace {

// Fixed decimals keep the trailing zeros: 1.5 shows as 1.5000, so ratios line up in their column.
constexpr int kRatioDecimals = 4;
// Enough for every measured value, few enough to hide the binary noise
// of sums and quotients (20.31, not 20.310000000000002).
constexpr int kSignificantDigits = 10;

bool isNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

} // namespace

BaseTableModel::BaseTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void BaseTableModel::setTable(const BaseTable &table)
{
    beginResetModel();
    m_table = table;
    endResetModel();
}

void BaseTableModel::setLocale(const QLocale &locale)
{
    // The rows stay the same, but any number or date may now read differently, so the views must
    // ask for all of it again.
    beginResetModel();
    m_locale = locale;
    endResetModel();
}

QString BaseTableModel::displayText(const QVariant &value, int column) const
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        // The column is checked before it is used as an index because callers outside the model
        // may pass any number; an unknown column gets the general notation.
        if (column >= 0 && column < m_table.columns.size()
            && m_table.columns[column] == QLatin1String(column::kVarConst))
            return m_locale.toString(value.toDouble(), 'f', kRatioDecimals);
        return m_locale.toString(value.toDouble(), 'g', kSignificantDigits);
    case QMetaType::LongLong:
    case QMetaType::Int:
        // Not through the locale, which could put group separators in: 12345 stays 12345.
        return QString::number(value.toLongLong());
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        // The date follows the locale, the time does not: always 24 hours with seconds.
        return m_locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ')
               + at.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

int BaseTableModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children in a table, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_table.rows.size());
}

int BaseTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.columns.size());
}

QVariant BaseTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.rows.size())
        return {};
    const QVariantList &row = m_table.rows[index.row()];
    // A row may be shorter than the list of titles; its absent cells are empty.
    if (index.column() >= row.size())
        return {};
    const QVariant &value = row[index.column()];
    // A null comment gives an empty string as well, so null and "" are both marked. value()
    // returns an empty name for a column past the titles, where indexing would be out of range.
    const bool noComment = m_table.columns.value(index.column()) == QLatin1String(column::kComment)
                           && value.toString().isEmpty();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The group of records added without a comment.
        if (noComment)
            return tr("(без комментария)");
        return displayText(value, index.column());
    case Qt::FontRole:
        if (noComment) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Goes by the type of the cell's own value, while the title's alignment goes by the kind
        // of its column.
        return QVariant::fromValue(Qt::AlignVCenter | (isNumber(value) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant BaseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal) {
        // Titles of number columns stand over their right-aligned numbers.
        const column::Kind kind = column::kindOf(m_table.columns.value(section));
        const bool number = kind == column::Kind::Id || kind == column::Kind::Number;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_table.columns.size()
                   ? QVariant(ColumnCaptions::caption(m_table.columns[section]))
                   : QVariant();
    // Rows are numbered from 1: section 0 reads 1.
    return section + 1;
}

} // namespace vepe

// What the grid shows for the values of a listing.

#include "sensorbase/base_table_model.h"
#include "sensorbase/column_captions.h"

#include <QFont>
#include <QtTest>

using namespace vepe;

// Feeds the model tables of one row or none and reads back what a view would ask for: text,
// alignment, font and column titles.
class BaseTableModelTest : public QObject
{
    Q_OBJECT

    BaseTableModel model;

    // Puts the value in column 1 under the given name, beside a fixed key of 7 in column 0. The
    // locale is set explicitly so that the decimal comma does not depend on the machine.
    void load(const QVariant &value, const char *columnName)
    {
        BaseTable table;
        table.columns = QStringList{QStringLiteral("Код"), QString::fromUtf8(columnName)};
        table.rows << QVariantList{qlonglong(7), value};
        model.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        model.setTable(table);
    }

private slots:
    void cells_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("right");
        QTest::newRow("amplitude") << QVariant(12.05) << "Var" << "12,05" << true;
        // A sum of binary fractions can differ from 20.31 in its last digits; the cell must show
        // the rounded number.
        QTest::newRow("noise of a sum") << QVariant(12.05 + 0.26 + 8) << "Var" << "20,31" << true;
        QTest::newRow("whole number") << QVariant(-3.0) << "TempInt2" << "-3" << true;
        // Ratios keep four decimals, zeros included, while -3.0 above loses its fraction: the
        // column's name decides the format.
        QTest::newRow("ratio") << QVariant(1.148) << "VarConst" << "1,1480" << true;
        QTest::newRow("ratio zero") << QVariant(0.0) << "VarConst" << "0,0000" << true;
        QTest::newRow("moment") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 2))) << "Data"
                                << "05.03.2024 09:05:02" << false;
        QTest::newRow("text") << QVariant(QStringLiteral("O'Brien \"3\"; a")) << "Coment" << "O'Brien \"3\"; a" << false;
        // An empty comment is replaced by a placeholder, whereas the same empty string under
        // TempStr3 stays empty.
        QTest::newRow("no comment") << QVariant(QString()) << "Coment" << "(без комментария)" << false;
        QTest::newRow("empty mark") << QVariant(QString()) << "TempStr3" << "" << false;
        // A NULL is aligned as text even in a column of numbers.
        QTest::newRow("NULL") << QVariant() << "Var" << "" << false;
    }
    void cells()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(bool, right);
        load(value, column.toUtf8().constData());
        const QModelIndex index = model.index(0, 1);
        QCOMPARE(model.data(index).toString(), text);
        const auto alignment = model.data(index, Qt::TextAlignmentRole).value<Qt::Alignment>();
        QCOMPARE(bool(alignment & Qt::AlignRight), right);
        // Italics mark the placeholder, so a real comment must not have them.
        QCOMPARE(model.data(index, Qt::FontRole).value<QFont>().italic(), column == "Coment" && value.toString().isEmpty());
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("7"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), ColumnCaptions::caption(column));
        // The comparison above would also pass if caption() gave the name back unchanged; this
        // catches that for "Coment".
        QVERIFY(model.headerData(1, Qt::Horizontal).toString() != QStringLiteral("Coment"));
    }

    void titlesStandOverTheirValues()
    {
        BaseTable table;
        table.columns = QStringList{QStringLiteral("Код"), QStringLiteral("Coment"), QStringLiteral("Var")};
        // With no rows there are no values to judge by, so the alignment of the titles has to come
        // from the columns alone.
        model.setTable(table);
        auto alignmentOf = [this](int section) {
            return model.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        };
        QVERIFY(alignmentOf(0) & Qt::AlignRight);
        QVERIFY(alignmentOf(1) & Qt::AlignLeft);
        QVERIFY(alignmentOf(2) & Qt::AlignRight);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 3);
    }
};

QTEST_MAIN(BaseTableModelTest)
#include "tst_base_table_model.moc"

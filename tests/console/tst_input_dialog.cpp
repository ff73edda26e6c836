/*
 * Operates the value input dialog with keys, clicks and properties, and checks the text shown, the
 * value handed back and the preset file. For each test function and data row, init creates a
 * temporary data folder and a new dialog; the test sets the limit, start value and preset set,
 * opens the dialog, and reads the result after it has closed. Presets have three numberings, for
 * buttons, edit fields and file positions, which kCells ties together. Closing resets the limit to
 * zero, so a test that opens the dialog again and depends on the limit must set it again.
 */
#include "base/data_folder.h"
#include "console/input/input_dialog.h"
#include "console/input/input_field.h"
#include "console/input/input_text.h"
#include "console/input/preset_store.h"
#include "widgets/dark_theme.h"
#include "widgets/header_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QtTest>

#include <array>
#include <cerrno>
#include <memory>

using namespace vepe;

namespace {

// The preset cells row by row from the top left, as the bench operator
// sees them: preset button, preset field and the value's file position.
struct Cell
{
    // The number in the object name, so 1 stands for btUsp1.
    int button;
    // The number in the object name, so 2 stands for sEdit2. It mostly differs from the button's
    // number in the same cell.
    int field;
    // Index from 0 in the lists that SavePresets and LoadPresets exchange.
    int position;
};

// Buttons 1 to 12 run backwards through positions 11 to 0, and buttons 13 to 16 go on with 12 to
// 15. Button 1 thus belongs to field 2 and position 11, and button 13 to field 1 and position 12.
// Tests that edit a field look up here which button and which saved value must change.
constexpr std::array<Cell, 16> kCells = {{
    {1, 2, 11}, {2, 3, 10}, {3, 4, 9}, {4, 5, 8},
    {5, 6, 7}, {6, 7, 6}, {7, 8, 5}, {8, 9, 4},
    {9, 10, 3}, {10, 11, 2}, {11, 12, 1}, {12, 13, 0},
    {13, 1, 12}, {14, 14, 13}, {15, 15, 14}, {16, 16, 15},
}};

// The defaults of the set "itemp" in file order, not in the order of the buttons. Position 11
// holds 0 and belongs to button 1, position 0 holds 2750 and belongs to button 12, so the buttons
// count up in steps of 250.
const QStringList kDefaultDeliveryFile = {"2750", "2500", "2250", "2000", "1750", "1500", "1250", "1000",
                                          "750",  "500",  "250",  "0",    "3000", "3250", "3500", "3750"};

// Compared byte for byte with the written file, so the indentation and the final line break count
// as well. The order of the i elements is the file position, and the element around them carries
// the name of the set.
const char kDefaultDeliveryXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<fasr_input_settings>
    <itemp>
        <i>2750</i>
        <i>2500</i>
        <i>2250</i>
        <i>2000</i>
        <i>1750</i>
        <i>1500</i>
        <i>1250</i>
        <i>1000</i>
        <i>750</i>
        <i>500</i>
        <i>250</i>
        <i>0</i>
        <i>3000</i>
        <i>3250</i>
        <i>3500</i>
        <i>3750</i>
    </itemp>
</fasr_input_settings>
)";

// Sixteen different values in a row, so a value that lands in the wrong place is noticed: in
// numbered(100) position 3 is 103.
QStringList numbered(int first)
{
    QStringList values;
    for (int i = 0; i < 16; ++i)
        values << QString::number(first + i);
    return values;
}

// Reads a set back from the file, independently of the dialog. The list starts out filled with
// "missing", so a position that was not read stands out, and a failed load gives one telling entry
// instead of an empty list.
QStringList loaded(const QString &set)
{
    QStringList values(16, "missing");
    if (!LoadPresets(set, values, 16))
        return {"no such set"};
    return values;
}

// What a message box that opens in the meantime showed; it is answered
// with OK.
struct SeenMessage
{
    bool shown = false;
    QString title;
    QString text;
    Qt::WindowModality modality = Qt::NonModal;
    // Kept for comparing addresses; nothing is called through it after the box has closed.
    QWidget *parent = nullptr;
};

// Must be called before the action that opens the box. The timer fires in the next event loop to
// run, which is the box's own, because the opening code is blocked until the answer comes. The
// struct is held by reference and has to live until then. If no message box is open at that
// moment, shown stays false, which a test can use to prove that none appeared.
void answerNextMessage(SeenMessage &seen)
{
    seen = {};
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The details are copied before the click, because the click closes the box and its owner
        // may then destroy it.
        seen = {true, box->windowTitle(), box->text(), box->windowModality(), box->parentWidget()};
        box->button(QMessageBox::Ok)->click();
    });
}

// A missing file gives a readable marker, so a failed comparison tells it from an empty file.
QByteArray fileContent()
{
    QFile file(presetFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

} // namespace

class InputDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after the folder and so destroyed before it, in the same order as cleanup uses.
    std::unique_ptr<ValueInputDialog> m_dialog;

    // Finds a control by its object name and type. A wrong name or type gives a null pointer, and
    // the warning puts the name in the log before the caller uses it.
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        T *found = m_dialog->findChild<T *>(name);
        if (!found)
            qWarning("no child %s", qPrintable(name));
        return found;
    }

    QLineEdit *value() const { return child<QLineEdit>("edResult"); }
    QPushButton *button(int number) const { return child<QPushButton>(QStringLiteral("btUsp%1").arg(number)); }
    QLineEdit *field(int number) const { return child<QLineEdit>(QStringLiteral("sEdit%1").arg(number)); }
    QPushButton *editButton() const { return child<QPushButton>("btUstEdit"); }

    void click(const QString &name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    // Presses one keypad button per digit, so "42" clicks btKey4 and then btKey2.
    void clickKeys(const QString &digits)
    {
        for (const QChar digit : digits)
            click(QStringLiteral("btKey") + digit);
    }

    // Shows the dialog without exec, so the test keeps control. It waits for the window to be
    // active and not merely visible, since the focus checks depend on that.
    [[nodiscard]] bool open()
    {
        m_dialog->show();
        return QTest::qWaitForWindowActive(m_dialog.get());
    }

    // Puts the captions into the order of the file, so they can be compared directly with a saved
    // list: the text of button 1 goes to index 11.
    QStringList captionsInFileOrder() const
    {
        QStringList captions(16);
        for (const Cell &cell : kCells)
            captions[cell.position] = button(cell.button)->text();
        return captions;
    }

private slots:
    void initTestCase()
    {
        // As the console looks on the bench.
        applyDarkTheme(*qApp);
    }

    // Everything is rebuilt for each row, so saved presets and edits held in memory do not carry
    // over. The locale is set here too, because one test changes this process-wide default, and
    // most expected texts use the comma.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Russian));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Comes before the dialog is created, so the dialog works with the temporary folder from
        // its first access on.
        setConsoleDataFolderForTests(m_dir->path());
        m_dialog = std::make_unique<ValueInputDialog>();
        m_dialog->UstavkaRange = 5000;
        m_dialog->SetingsTitl = "itemp";
        m_dialog->UstPanelVisible = true;
    }

    // The dialog goes while its folder still exists, and the override is dropped before the folder
    // is deleted.
    void cleanup()
    {
        m_dialog.reset();
        setConsoleDataFolderForTests(QString());
        m_dir.reset();
    }

    // The text rules on their own.
    void fieldTextRule_data()
    {
        // The limit itself is allowed: 100 stays and 101 becomes 100. Text that is no number
        // becomes a selected 0, so the next digit replaces it. Leading zeros are removed without a
        // selection, so typing simply goes on.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("expected"); // empty: the text stays
        QTest::addColumn<bool>("selected");
        QTest::newRow("below the limit") << "99" << 100.0 << false << "" << false;
        QTest::newRow("at the limit") << "100" << 100.0 << false << "" << false;
        QTest::newRow("above the limit") << "101" << 100.0 << false << "100" << true;
        QTest::newRow("empty") << "" << 100.0 << false << "0" << true;
        QTest::newRow("zero") << "0" << 100.0 << false << "" << false;
        QTest::newRow("letters") << "12a" << 100.0 << false << "0" << true;
        QTest::newRow("negative") << "-5" << 100.0 << false << "0" << true;
        QTest::newRow("separator in whole numbers") << "1,5" << 100.0 << false << "0" << true;
        QTest::newRow("zeros in front") << "007" << 100.0 << false << "7" << false;
        // In whole numbers a fractional limit is cut down, so 5001 against 5000.5 becomes 5000 and
        // not a rounded 5001.
        QTest::newRow("fractional limit, whole numbers") << "5001" << 5000.5 << false << "5000" << true;
        QTest::newRow("no limit set") << "5" << 0.0 << false << "0" << true;
        QTest::newRow("negative limit") << "1" << -3.0 << false << "0" << true;
        // A number still being typed is completed and not thrown away: "," becomes "0,", and "12,"
        // stays as it is, so the decimals can follow.
        QTest::newRow("lone separator") << "," << 100.0 << true << "0," << false;
        QTest::newRow("separator first") << ",5" << 100.0 << true << "0,5" << false;
        QTest::newRow("digits and separator") << "12," << 100.0 << true << "" << false;
        QTest::newRow("decimal") << "12,5" << 100.0 << true << "" << false;
        QTest::newRow("two separators") << "1,2,3" << 100.0 << true << "0" << true;
        QTest::newRow("point instead of comma") << "1.5" << 100.0 << true << "0" << true;
        QTest::newRow("zeros before the separator") << "00,5" << 100.0 << true << "0,5" << false;
        QTest::newRow("decimal above") << "100,5" << 100.0 << true << "100" << true;
        QTest::newRow("decimal limit") << "12,5" << 12.25 << true << "12,25" << true;
    }

    void fieldTextRule()
    {
        QFETCH(QString, text);
        QFETCH(double, limit);
        QFETCH(bool, decimal);
        QFETCH(QString, expected);
        QFETCH(bool, selected);
        // An empty QChar in place of the separator selects the rule for whole numbers.
        const std::optional<TextCorrection> correction = correctedText(text, limit, decimal ? QChar(',') : QChar());
        QCOMPARE(correction.has_value(), !expected.isEmpty());
        if (correction) {
            QCOMPARE(correction->text, expected);
            QCOMPARE(correction->selectAll, selected);
            // A corrected text must satisfy the rule itself. Otherwise applying the rule to its
            // own result would change the text again, for example "0" at a limit of 0.
            QVERIFY(!correctedText(correction->text, limit, decimal ? QChar(',') : QChar()));
        }
    }

    void numberAtClosing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole") << "123" << false << 123.0;
        // The value is beyond the largest 32-bit int, 2147483647. It gives 0 and is not cut to the
        // largest number.
        QTest::newRow("too large for an int") << "99999999999" << false << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("decimal") << "12,5" << true << 12.5;
        QTest::newRow("trailing separator") << "12," << true << 12.0;
        QTest::newRow("lone separator") << "," << true << 0.0;
        QTest::newRow("empty decimal") << "" << true << 0.0;
        QTest::newRow("two separators") << "1,2,3" << true << 0.0;
    }

    void numberAtClosing()
    {
        QFETCH(QString, text);
        QFETCH(bool, decimal);
        QFETCH(double, expected);
        // The two modes have functions of their own: the decimal one takes the separator and gives
        // a double, the other gives an int.
        if (decimal)
            QCOMPARE(fieldNumber(text, QChar(',')), expected);
        else
            QCOMPARE(wholeFieldNumber(text), int(expected));
    }

    void propertiesByName()
    {
        // setProperty gives true for a property declared in the class; an unknown name would
        // merely create a dynamic property and give false. The comparisons below show that the
        // values also reach the members.
        QVERIFY(m_dialog->setProperty("UstavkaRange", 100.0));
        QVERIFY(m_dialog->setProperty("EditorValue", 7));
        QVERIFY(m_dialog->setProperty("EditorValueFloat", 2.5));
        QVERIFY(m_dialog->setProperty("UstPanelVisible", false));
        QVERIFY(m_dialog->setProperty("DecimalVisible", true));
        QVERIFY(m_dialog->setProperty("SetingsTitl", "itemo"));
        QCOMPARE(m_dialog->UstavkaRange, 100.0);
        QCOMPARE(m_dialog->EditorValue, 7);
        QCOMPARE(m_dialog->EditorValueFloat, 2.5);
        QVERIFY(!m_dialog->UstPanelVisible);
        QVERIFY(m_dialog->DecimalVisible);
        QCOMPARE(m_dialog->SetingsTitl, QString("itemo"));
        QCOMPARE(m_dialog->objectName(), QString("FInputWin"));
        QCOMPARE(m_dialog->windowTitle(), QString("Окно быстрого ввода"));
    }

    void keypadTypesUpToTheLimit()
    {
        // With a limit of 100 the field takes three characters. The third 9 makes 999, which is
        // replaced by 100 and selected, so a further digit would start a new number.
        m_dialog->UstavkaRange = 100;
        QVERIFY(open());
        QCOMPARE(value()->text(), QString("0"));
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            click("btKey9");
            seen << value()->text();
        }
        QCOMPARE(seen, QStringList({"9", "99", "100"}));
        QCOMPARE(value()->selectedText(), QString("100"));
        QCOMPARE(QApplication::focusWidget(), value());
    }

    // A click into the field, which has the focus already, selects its
    // whole text: the digits typed next replace the old number instead of
    // mixing with it (5000 with 700 typed at the cursor would be clamped
    // back to 5000 and sent).
    void clickThenTypeReplaces_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("closedWith");
        QTest::newRow("5000, click, 700") << 5000 << "700" << 700;
        QTest::newRow("30, click, 500") << 30 << "500" << 500;
        QTest::newRow("1500, click, 2") << 1500 << "2" << 2;
    }

    void clickThenTypeReplaces()
    {
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, closedWith);
        m_dialog->EditorValue = start;
        QVERIFY(open());
        QCOMPARE(QApplication::focusWidget(), value());
        // Anywhere in the text, at its end too.
        QTest::mouseClick(value(), Qt::LeftButton, {}, QPoint(value()->width() - 4, value()->height() / 2));
        // The click fell near the right edge, where it would normally just place the cursor. The
        // whole start value must be selected, or the typed digits would be added to it.
        QCOMPARE(value()->selectedText(), QString::number(start));
        QTest::keyClicks(value(), typed);
        QTest::keyClick(value(), Qt::Key_Return);
        QCOMPARE(m_dialog->EditorValue, closedWith);
    }

    // The range rule replaces a number above the limit by the limit; the
    // field says so before Enter, and stops saying it with the next change.
    void theLimitInPlaceOfATypedNumberIsShown()
    {
        m_dialog->UstavkaRange = 5000;
        QVERIFY(open());
        auto *limit = child<QLabel>("LabelLimit");
        QVERIFY(limit->text().isEmpty());
        // The first three digits give 700, which is within the limit. The fourth makes 7000, and
        // the field turns it into a selected 5000; that selection is why the "12" typed below
        // replaces it.
        QTest::keyClicks(value(), "7000");
        QCOMPARE(value()->text(), QString("5000"));
        QVERIFY(child<InputField>("edResult")->limitReached());
        QCOMPARE(limit->text(), QString("не больше 5000"));
        QCOMPARE(value()->toolTip(), QString("не больше 5000"));
        QTest::keyClicks(value(), "12");
        QCOMPARE(value()->text(), QString("12"));
        QVERIFY(!child<InputField>("edResult")->limitReached());
        QVERIFY(limit->text().isEmpty());
    }

    void fieldLengthFollowsTheLimit_data()
    {
        // The length is that of the limit written out: 5000 has four characters, and 12,25 has
        // five because the separator counts. The value field and the preset fields share it.
        QTest::addColumn<double>("limit");
        QTest::addColumn<int>("length");
        QTest::newRow("5000") << 5000.0 << 4;
        QTest::newRow("100") << 100.0 << 3;
        QTest::newRow("12,25") << 12.25 << 5;
    }

    void fieldLengthFollowsTheLimit()
    {
        QFETCH(double, limit);
        QFETCH(int, length);
        m_dialog->UstavkaRange = limit;
        QVERIFY(open());
        QCOMPARE(value()->maxLength(), length);
        for (const Cell &cell : kCells)
            QCOMPARE(field(cell.field)->maxLength(), length);
    }

    // The limit also holds for a value handed in by the caller. 6000 is shown as 5000, and closing
    // without any typing hands back the 5000.
    void startValueAboveTheLimit()
    {
        m_dialog->EditorValue = 6000;
        QVERIFY(open());
        QCOMPARE(value()->text(), QString("5000"));
        QCOMPARE(value()->selectedText(), QString("5000"));
        m_dialog->close();
        QCOMPARE(m_dialog->EditorValue, 5000);
    }

    // There is no way to cancel: Escape and reject keep the typed number and report Accepted, just
    // as Enter does. Callers cannot tell from the result how the dialog was closed.
    void everyWayOfClosingKeepsTheValue_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Enter") << 0;
        QTest::newRow("keypad Enter key") << 1;
        QTest::newRow("Escape") << 2;
        QTest::newRow("close box") << 3;
        QTest::newRow("reject") << 4;
    }

    void everyWayOfClosingKeepsTheValue()
    {
        QFETCH(int, way);
        m_dialog->EditorValue = 1234;
        int result = -1;
        // exec() blocks, so the typing and the closing are scheduled first and run inside its
        // event loop. The start value 1234 is selected on opening, so the digits replace it and 17
        // remains.
        QTimer::singleShot(0, this, [&] {
            QTest::keyClicks(value(), "17");
            switch (way) {
            case 0: QTest::keyClick(value(), Qt::Key_Return); break;
            case 1: QTest::keyClick(value(), Qt::Key_Enter, Qt::KeypadModifier); break;
            case 2: QTest::keyClick(value(), Qt::Key_Escape); break;
            case 3: m_dialog->close(); break;
            default: m_dialog->reject(); break;
            }
        });
        // A dialog left open would keep exec() waiting: close it after a while.
        QTimer::singleShot(10000, m_dialog.get(), [this] { m_dialog->hide(); });
        result = m_dialog->exec();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->EditorValue, 17);
        // The limit is gone after closing, so it has to be set before each opening.
        QCOMPARE(m_dialog->UstavkaRange, 0.0);
        QCOMPARE(result, int(QDialog::Accepted));
    }

    void decimalSeparator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("Russian") << QLocale(QLocale::Russian) << ",";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
    }

    void decimalSeparator()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        // The dialog was built in init under the Russian locale. Setting the locale here shows
        // that the separator follows the one in force when the dialog opens.
        QLocale::setDefault(locale);
        m_dialog->DecimalVisible = true;
        m_dialog->EditorValueFloat = 0.75;
        QVERIFY(open());
        QCOMPARE(value()->text(), "0" + separator + "75");
        QVERIFY(child("btDecimal")->isVisible());
        QCOMPARE(child<QPushButton>("btDecimal")->text(), separator);

        QTest::keyClicks(value(), "12");
        // Both the point and the comma count as the separator key and insert the locale's
        // character. Once the number has a separator, further ones from the keyboard or the keypad
        // are ignored.
        QTest::keyClick(value(), '.');
        QCOMPARE(value()->text(), "12" + separator);
        QTest::keyClick(value(), ',');
        QTest::keyClick(value(), '.');
        click("btDecimal");
        QCOMPARE(value()->text(), "12" + separator);
        QTest::keyClick(value(), '5');
        QCOMPARE(value()->text(), "12" + separator + "5");
        click("btEnter");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->EditorValueFloat, 12.5);
    }

    void decimalKeyStartsWithZero()
    {
        m_dialog->DecimalVisible = true;
        QVERIFY(open());
        // The selected start value "0" is replaced by the separator, and the rule for a lone
        // separator puts the zero back in front.
        click("btDecimal");
        QCOMPARE(value()->text(), QString("0,"));
        click("btKey5");
        QCOMPARE(value()->text(), QString("0,5"));
        m_dialog->close();
        QCOMPARE(m_dialog->EditorValueFloat, 0.5);
    }

    void separatorOutsideDecimalMode()
    {
        QVERIFY(open());
        QVERIFY(!child("btDecimal")->isVisible());
        // Without decimals the separators are dropped one by one while the digits get through, so
        // "1.5,2" leaves 152 instead of being refused as a whole.
        QTest::keyClicks(value(), "1.5,2");
        QTest::keyClick(value(), Qt::Key_Period, Qt::KeypadModifier);
        QCOMPARE(value()->text(), QString("152"));
    }

    // In each row a 5 is typed before the keys. The cursor cannot be moved left, so the 7 gives 57
    // and not 75; Backspace empties the field, which then shows 0; and the clipboard is taken if
    // it holds digits, giving 512.
    void keysThatAreNotTyped_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letter") << "" << QKeySequence(Qt::Key_A) << "5";
        QTest::newRow("minus") << "" << QKeySequence(Qt::Key_Minus) << "5";
        QTest::newRow("space") << "" << QKeySequence(Qt::Key_Space) << "5";
        QTest::newRow("Delete") << "" << QKeySequence(Qt::Key_Delete) << "5";
        QTest::newRow("Left, then a digit") << "" << QKeySequence(Qt::Key_Left, Qt::Key_7) << "57";
        QTest::newRow("Ctrl+digit") << "" << QKeySequence(Qt::CTRL | Qt::Key_1) << "5";
        QTest::newRow("Backspace") << "" << QKeySequence(Qt::Key_Backspace) << "0";
        QTest::newRow("Ctrl+V of text") << "1a" << QKeySequence(Qt::CTRL | Qt::Key_V) << "5";
        QTest::newRow("Shift+Insert of text") << "-3" << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << "5";
        QTest::newRow("Ctrl+V of digits") << "12" << QKeySequence(Qt::CTRL | Qt::Key_V) << "512";
    }

    void keysThatAreNotTyped()
    {
        QFETCH(QString, clipboard);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, expected);
        // Set in each row, also to an empty text, so nothing is left from the row before.
        QApplication::clipboard()->setText(clipboard);
        QVERIFY(open());
        QTest::keyClick(value(), Qt::Key_5);
        QTest::keySequence(value(), keys);
        QCOMPARE(value()->text(), expected);
        QVERIFY(m_dialog->isVisible());
    }

    void noContextMenus()
    {
        QVERIFY(open());
        QCOMPARE(value()->contextMenuPolicy(), Qt::NoContextMenu);
        for (const Cell &cell : kCells)
            QCOMPARE(field(cell.field)->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void keypadKeysNeverTakeTheFocus()
    {
        QVERIFY(open());
        const QList<QPushButton *> buttons = m_dialog->findChildren<QPushButton *>();
        // Ten digits, Delete, Enter and the decimal key make 13, then come 16 presets and the edit
        // button. Hidden buttons are found too. None may take the focus, because the keypad types
        // into whichever field has it.
        QCOMPARE(buttons.size(), 13 + 16 + 1);
        for (const QPushButton *b : buttons)
            QVERIFY2(b->focusPolicy() == Qt::NoFocus, qPrintable(b->objectName()));
        // 42 loses its last digit and gets a 1, which gives 41. The value field must still have
        // the focus after these clicks.
        click("btKey4");
        click("btKey2");
        click("btDelete");
        click("btKey1");
        QCOMPARE(value()->text(), QString("41"));
        QCOMPARE(QApplication::focusWidget(), value());
    }

    void keypadSendsRealKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("keypad");
        QTest::newRow("0") << "btKey0" << int(Qt::Key_0) << false;
        QTest::newRow("5") << "btKey5" << int(Qt::Key_5) << false;
        QTest::newRow("9") << "btKey9" << int(Qt::Key_9) << false;
        QTest::newRow("DELETE") << "btDelete" << int(Qt::Key_Backspace) << false;
        QTest::newRow("Enter") << "btEnter" << int(Qt::Key_Return) << false;
        // The decimal button sends the period of the numeric keypad whatever the locale; the field
        // turns it into the local separator.
        QTest::newRow("decimal") << "btDecimal" << int(Qt::Key_Period) << true;
    }

    void keypadSendsRealKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, code);
        QFETCH(bool, keypad);

        // Notes the key events on their way to the field and returns false, so they are still
        // delivered. The modifiers kept are those of the last event, the release.
        struct KeyLog : QObject
        {
            QList<QPair<QEvent::Type, int>> keys;
            Qt::KeyboardModifiers modifiers;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
                    keys << qMakePair(event->type(), static_cast<QKeyEvent *>(event)->key());
                    modifiers = static_cast<QKeyEvent *>(event)->modifiers();
                }
                return false;
            }
        } log;

        // The decimal button is hidden otherwise, and one of the rows presses it.
        m_dialog->DecimalVisible = true;
        QVERIFY(open());
        value()->installEventFilter(&log);
        click(key);
        const QList<QPair<QEvent::Type, int>> expected{{QEvent::KeyPress, code}, {QEvent::KeyRelease, code}};
        QCOMPARE(log.keys, expected);
        QCOMPARE(log.modifiers.testFlag(Qt::KeypadModifier), keypad);
    }

    void keypadTypesIntoAPresetField()
    {
        QVERIFY(open());
        click("btKey7");
        click("btUstEdit");
        QVERIFY(editButton()->isChecked());
        // The click gives the preset field the focus and selects its text, so the digits replace
        // the old preset. From here on the keypad types into this field and the 7 in the value
        // field stays.
        QTest::mouseClick(field(2), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), field(2));
        clickKeys("42");
        click("btDecimal"); // hidden, and a preset field takes digits only
        QCOMPARE(field(2)->text(), QString("42"));
        QCOMPARE(value()->text(), QString("7"));

        // In a preset field Enter ends the editing and saves, but does not close the dialog. Field
        // 2 belongs to button 1 and position 11, and the focus returns to the value field.
        click("btEnter");
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!editButton()->isChecked());
        QCOMPARE(button(1)->text(), QString("42"));
        QCOMPARE(loaded("itemp").at(11), QString("42"));
        QCOMPARE(QApplication::focusWidget(), value());
    }

    void presetFieldTakesDigitsOnly()
    {
        // The preset fields hold whole numbers even when the value field allows decimals, so
        // "1,2.a3" leaves 123. Field 7 belongs to button 6.
        m_dialog->DecimalVisible = true;
        QVERIFY(open());
        editButton()->click();
        QLineEdit *f = field(7);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, "1,2.a3");
        QCOMPARE(f->text(), QString("123"));
        QTest::keyClick(f, Qt::Key_Return);
        QVERIFY(!editButton()->isChecked());
        QCOMPARE(button(6)->text(), QString("123"));
        QVERIFY(m_dialog->isVisible());
    }

    void presetButtonClosesWithItsValue_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole") << false << 5000.0 << 500.0;
        QTest::newRow("decimal") << true << 5000.0 << 500.0;
        // The caption still reads 500 with a limit of 300; the limit is applied when the button is
        // pressed, and 300 is handed back.
        QTest::newRow("above the limit") << false << 300.0 << 300.0;
    }

    void presetButtonClosesWithItsValue()
    {
        QFETCH(bool, decimal);
        QFETCH(double, limit);
        QFETCH(double, expected);
        m_dialog->DecimalVisible = decimal;
        m_dialog->UstavkaRange = limit;
        QVERIFY(open());
        QCOMPARE(button(3)->text(), QString("500"));
        QTest::mouseClick(button(3), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        if (decimal)
            QCOMPARE(m_dialog->EditorValueFloat, expected);
        else
            QCOMPARE(m_dialog->EditorValue, int(expected));
        QCOMPARE(m_dialog->UstavkaRange, 0.0);
    }

    // Button k shows (k - 1) times the step, so button 16 shows 3750 for the delivery and 90 for
    // the advance. A set without defaults of its own, or without a name, shows zeros.
    void defaultPresets_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("step");
        QTest::newRow("delivery") << "itemp" << 250;
        QTest::newRow("advance") << "itemo" << 6;
        QTest::newRow("another set") << "itemq" << 0;
        QTest::newRow("no set name") << "" << 0;
    }

    void defaultPresets()
    {
        QFETCH(QString, set);
        QFETCH(int, step);
        m_dialog->SetingsTitl = set;
        QVERIFY(open());
        for (int k = 1; k <= 16; ++k)
            QCOMPARE(button(k)->text(), QString::number((k - 1) * step));
        // Merely opening the dialog with defaults must not create the file.
        QVERIFY(!QFileInfo::exists(presetFilePath()));
    }

    void presetsComeFromTheirFilePositions()
    {
        QVERIFY(SavePresets("itemp", numbered(100), 16));
        QVERIFY(open());
        for (const Cell &cell : kCells)
            QCOMPARE(button(cell.button)->text(), QString::number(100 + cell.position));
    }

    void editModeSwapsButtonsAndFields()
    {
        // The values run from 990 to 1005 against a limit of 1000, so positions 11 to 15 lie above
        // it and position 10 is exactly at it.
        QVERIFY(SavePresets("itemp", numbered(990), 16));
        m_dialog->UstavkaRange = 1000;
        QVERIFY(open());
        editButton()->click();
        for (const Cell &cell : kCells) {
            QVERIFY(!button(cell.button)->isVisible());
            QVERIFY(field(cell.field)->isVisible());
            // Each field shows its cell's value, held to the limit.
            QCOMPARE(field(cell.field)->text(), QString::number(std::min(990 + cell.position, 1000)));
        }
        editButton()->click();
        for (const Cell &cell : kCells) {
            QVERIFY(button(cell.button)->isVisible());
            QVERIFY(!field(cell.field)->isVisible());
        }
        // Leaving the edit mode saves what the fields show. The values cut to the limit thus
        // replace the higher ones in the file, although nobody typed anything.
        QCOMPARE(loaded("itemp"), QStringList({"990", "991", "992", "993", "994", "995", "996", "997", "998", "999",
                                               "1000", "1000", "1000", "1000", "1000", "1000"}));
    }

    void editedPresetIsSaved()
    {
        QVERIFY(open());
        editButton()->click();
        field(2)->setText("1234");
        field(1)->setText("77");
        editButton()->click();
        QCOMPARE(button(1)->text(), QString("1234"));
        QCOMPARE(button(13)->text(), QString("77"));
        // Field 2 stands for position 11 and field 1 for position 12; the other fourteen values
        // must stay at their defaults.
        QStringList expected = kDefaultDeliveryFile;
        expected[11] = "1234";
        expected[12] = "77";
        QCOMPARE(loaded("itemp"), expected);
        QCOMPARE(captionsInFileOrder(), expected);
    }

    void unchangedDefaultsWriteTheDefaultFile()
    {
        QVERIFY(open());
        // Turning the edit mode on and off is enough to save; no value has to change.
        editButton()->click();
        editButton()->click();
        QCOMPARE(fileContent(), QByteArray(kDefaultDeliveryXml));
    }

    void closingWhileEditingSaves()
    {
        QVERIFY(open());
        editButton()->click();
        QTest::mouseClick(field(5), Qt::LeftButton);
        QTest::keyClicks(field(5), "321");
        // Unlike Enter, Escape in a preset field closes the whole dialog, and the edit is saved on
        // the way. The digits went into the preset, so the value handed back is still the start
        // value 0.
        QTest::keyClick(field(5), Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(!editButton()->isChecked());
        QCOMPARE(button(4)->text(), QString("321"));
        QCOMPARE(loaded("itemp").at(8), QString("321"));
        QCOMPARE(m_dialog->EditorValue, 0);
    }

    // The folder cannot be written (for root too: a file stands where a
    // folder of the path should be). The operator is told, and the edit
    // holds for as long as the window lives.
    void presetsThatCannotBeSaved()
    {
        // The path where the data folder is expected is taken by a plain file, so nothing can be
        // created below it.
        const QString blocker = m_dir->filePath("data");
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        setConsoleDataFolderForTests(blocker);
        QVERIFY(open());
        editButton()->click();
        field(2)->setText("1234");
        SeenMessage seen;
        // Queued before the click, because the click that ends the editing opens the box and does
        // not return until it is answered.
        answerNextMessage(seen);
        editButton()->click();
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QString("Ошибка"));
        QCOMPARE(seen.modality, Qt::WindowModal);
        QCOMPARE(seen.parent, m_dialog.get());
        QVERIFY2(seen.text.contains(QDir::toNativeSeparators(blocker + "/.set")), qPrintable(seen.text));
        QVERIFY2(seen.text.contains("Часть пути — файл, а не папка."), qPrintable(seen.text));
        // The reason is told in the dialog's own words, so the system's text for the same error
        // must not appear beside them.
        QVERIFY2(!seen.text.contains(qt_error_string(ENOTDIR)), qPrintable(seen.text));
        QCOMPARE(button(1)->text(), QString("1234"));
        // Typing goes on in the value field once the message is gone.
        QTRY_COMPARE(QApplication::focusWidget(), value());

        // Closed and opened again, the window still shows the edit.
        m_dialog->close();
        QVERIFY(open());
        QStringList expected = kDefaultDeliveryFile;
        expected[11] = "1234";
        QCOMPARE(captionsInFileOrder(), expected);
        // Another set is not affected.
        m_dialog->close();
        m_dialog->SetingsTitl = "itemo";
        QVERIFY(open());
        QCOMPARE(button(2)->text(), QString("6"));
        m_dialog->close();

        // Once the folder can be written, the next edit saves everything.
        QVERIFY(QFile::remove(blocker));
        m_dialog->SetingsTitl = "itemp";
        // Closing has set the limit to 0. Left like that, the fields would turn the presets into 0
        // and the save would overwrite the whole set.
        m_dialog->UstavkaRange = 5000;
        QVERIFY(open());
        editButton()->click();
        field(1)->setText("77");
        answerNextMessage(seen);
        editButton()->click();
        // Lets the waiting timer fire now. It finds no box, so shown stays false, which proves
        // that the save went through without a message.
        QCoreApplication::processEvents();
        QVERIFY(!seen.shown);
        expected[12] = "77";
        // The file now also holds the 1234 from the attempt that failed, next to the new 77.
        QCOMPARE(loaded("itemp"), expected);

        // From then on the file is what the window shows.
        QVERIFY(SavePresets("itemp", numbered(500), 16));
        m_dialog->close();
        QVERIFY(open());
        QCOMPARE(captionsInFileOrder(), numbered(500));
    }

    void saveFailureText_data()
    {
        using Reason = PresetSaveError::Reason;
        // The reason travels as an int and is turned back into the enumeration in the test.
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("systemText");
        QTest::addColumn<QString>("expected");
        const QString path = "/home/bench/.set/ust_set.xml";
        const QString where = "Не удалось сохранить уставки в /home/bench/.set/ust_set.xml.\n";
        const QString held = "\nИзменённые уставки действуют до закрытия программы.";
        // The system's text is supplied in this and the next four rows but must not show up,
        // because these reasons have a wording of their own. It is quoted for a reason without
        // one, and an empty text there gives the statement that the cause is unknown.
        QTest::newRow("permission denied") << int(Reason::PermissionDenied) << path << qt_error_string(EACCES)
                                           << where + "Нет прав на запись." + held;
        QTest::newRow("no such folder") << int(Reason::NoSuchFolder) << path << qt_error_string(ENOENT)
                                        << where + "Папка не существует." + held;
        QTest::newRow("not a folder") << int(Reason::NotAFolder) << path << qt_error_string(ENOTDIR)
                                      << where + "Часть пути — файл, а не папка." + held;
        QTest::newRow("disk full") << int(Reason::DiskFull) << path << qt_error_string(ENOSPC)
                                   << where + "Диск заполнен." + held;
        QTest::newRow("read-only") << int(Reason::ReadOnlyFileSystem) << path << qt_error_string(EROFS)
                                   << where + "Файловая система доступна только для чтения." + held;
        QTest::newRow("another reason") << int(Reason::Other) << path << "File too large"
                                        << where + "Сообщение системы: File too large" + held;
        QTest::newRow("no reason given") << int(Reason::Other) << path << ""
                                         << where + "Причина неизвестна." + held;
        // No path is involved here, so the first line names no file.
        QTest::newRow("not a set name") << int(Reason::BadRequest) << "" << ""
                                        << "Не удалось сохранить уставки.\nНедопустимое имя набора уставок." + held;
    }

    void saveFailureText()
    {
        QFETCH(int, reason);
        QFETCH(QString, path);
        QFETCH(QString, systemText);
        QFETCH(QString, expected);
        QCOMPARE(ValueInputDialog::saveFailureText({PresetSaveError::Reason(reason), path, systemText}), expected);
    }

    void hiddenPanelStillReadsTheFile()
    {
        m_dialog->SetingsTitl = "itemo";
        QVERIFY(open());
        const int withPanel = m_dialog->width();
        QCOMPARE(child("panel_self_ust")->width(), 405);
        m_dialog->close();

        QVERIFY(SavePresets("itemo", numbered(40), 16));
        // Hiding the panel does not stop the presets from being read. The captions of the hidden
        // buttons are compared below, and the window has to become narrower by at least the
        // panel's 405 pixels.
        m_dialog->UstPanelVisible = false;
        m_dialog->UstavkaRange = 100;
        QVERIFY(open());
        QVERIFY(child("panel_self_ust")->isHidden());
        QVERIFY(m_dialog->width() <= withPanel - 405);
        QCOMPARE(m_dialog->SetingsTitl, QString("itemo"));
        QCOMPARE(captionsInFileOrder(), numbered(40));
    }

    void textThatIsNotANumberGivesZero_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << false << "abc";
        QTest::newRow("separator in whole numbers") << false << "1,5";
        QTest::newRow("lone separator") << true << ",";
        QTest::newRow("two separators") << true << "1,2,3";
    }

    void textThatIsNotANumberGivesZero()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, text);
        m_dialog->DecimalVisible = decimal;
        // Both start values are set to 5, so a 0 at the end comes from the text and not from a
        // value that was left alone.
        m_dialog->EditorValue = 5;
        m_dialog->EditorValueFloat = 5;
        QVERIFY(open());
        // Sets the text directly and so passes by the filtering of typed keys, through which most
        // of these texts could not get in.
        value()->setText(text);
        m_dialog->close();
        QCOMPARE(decimal ? m_dialog->EditorValueFloat : double(m_dialog->EditorValue), 0.0);
    }

    // The window as the operator sees it; the picture is kept where
    // VEPE_INPUT_DIALOG_PNG says, else in the test's temporary folder.
    void looksRightOnTheTouchScreen()
    {
        QVERIFY(SavePresets("itemp", kDefaultDeliveryFile, 16));
        // Makes the decimal button visible, which brings the count below to 31: 13 keypad keys, 16
        // presets, the edit button and the value field.
        m_dialog->DecimalVisible = true;
        m_dialog->EditorValueFloat = 37.5;
        m_dialog->UstavkaRange = 5000;
        QVERIFY(open());
        QCOMPARE(value()->text(), QString("37,5"));
        QCOMPARE(child<HeaderBar>("header")->text(), QString("УСТАВКИ"));

        const QRect window = m_dialog->rect();
        QList<QWidget *> controls;
        for (QPushButton *b : m_dialog->findChildren<QPushButton *>()) {
            if (b->isVisible())
                controls << b;
        }
        controls << value();
        QCOMPARE(controls.size(), 13 + 16 + 1 + 1);
        for (QWidget *w : controls) {
            // Expressed in the dialog's coordinates, because the controls sit in different parents
            // and their own positions could not be compared.
            const QRect area(w->mapTo(m_dialog.get(), QPoint(0, 0)), w->size());
            QVERIFY2(window.contains(area), qPrintable(w->objectName()));
            // Smallest size for a finger: 60 pixels wide and 44 high.
            QVERIFY2(area.height() >= 44 && area.width() >= 60, qPrintable(w->objectName()));
            if (auto *b = qobject_cast<QPushButton *>(w); b && !b->text().isEmpty()) {
                // Leaves at least 8 pixels beside the caption, so the text is not cut off.
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->objectName()));
                QVERIFY2(b->font().pixelSize() >= 16, qPrintable(b->objectName()));
            }
            // Compares every pair, so a failure names both controls that overlap.
            for (QWidget *other : controls) {
                if (other != w) {
                    const QRect otherArea(other->mapTo(m_dialog.get(), QPoint(0, 0)), other->size());
                    QVERIFY2(!area.intersects(otherArea), qPrintable(w->objectName() + " " + other->objectName()));
                }
            }
        }

        // The preset rows line up with the keypad rows.
        auto top = [this](QWidget *w) { return w->mapTo(m_dialog.get(), QPoint(0, 0)).y(); };
        // The presets stand four to a row: button 1 starts the row of key 7, button 5 that of key
        // 4, and button 13 that of key 0.
        QCOMPARE(top(button(1)), top(child("btKey7")));
        QCOMPARE(top(button(5)), top(child("btKey4")));
        QCOMPARE(top(button(13)), top(child("btKey0")));
        QCOMPARE(top(child("header")), top(value()));

        const QString path = qEnvironmentVariableIsSet("VEPE_INPUT_DIALOG_PNG")
            ? qEnvironmentVariable("VEPE_INPUT_DIALOG_PNG")
            : m_dir->filePath("input-dialog.png");
        // Renders the dialog into a picture. A path that cannot be written fails the test here,
        // also when it comes from the environment variable.
        QVERIFY(m_dialog->grab().save(path));
    }
};

QTEST_MAIN(InputDialogTest)
#include "tst_input_dialog.moc"

// With the pseudo-translation of the sensor base's texts loaded (each
// "translated" to itself between ⟦ and ⟧), every Cyrillic text the window,
// its dialog and its messages show must lie between the marks: a text
// outside them never went through tr(), or went under another context.

#include "base/console_settings.h"
#include "modal_answers.h"
#include "pseudo_translation.h"
#include "sensorbase/base_location.h"
#include "sensorbase/connection_dialog.h"
#include "sensorbase/grid_export.h"
#include "sensorbase/mdb_import.h"
#include "sensorbase/measurement_entry.h"
#include "sensorbase/sensor_base_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// The Cyrillic letters of text outside every ⟦ … ⟧.
QString unmarkedCyrillic(const QString &text)
{
    QString found;
    // Depth counts open marks, so a marked text placed inside another marked one stays covered
    // until the outer mark closes: "⟦а⟦б⟧в⟧г" yields only "г". The clamp at zero keeps a stray
    // closing mark from hiding a later fault.
    int depth = 0;
    for (const QChar c : text) {
        if (c == QChar(kPseudoOpen))
            ++depth;
        else if (c == QChar(kPseudoClose))
            depth = std::max(0, depth - 1);
        else if (depth == 0 && c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            found += c;
    }
    return found;
}

// "objectName (class): text" of every string property of widget and its
// children (actions included) with Cyrillic outside the marks.
QStringList unmarkedTexts(const QObject &root)
{
    // findChildren() returns only descendants, so the root is put in by hand; otherwise its own
    // window title would go unchecked.
    QList<const QObject *> objects{&root};
    for (const QObject *child : root.findChildren<QObject *>())
        objects << child;
    QStringList found;
    for (const QObject *object : objects) {
        const QMetaObject *meta = object->metaObject();
        // The count includes inherited properties, so titles, tool tips and placeholders declared
        // in base classes are read too.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.isReadable() || property.metaType() != QMetaType::fromType<QString>())
                continue;
            const QString text = property.read(object).toString();
            if (!unmarkedCyrillic(text).isEmpty())
                found << QStringLiteral("%1 (%2): %3")
                             .arg(object->objectName(), QString::fromLatin1(meta->className()), text);
        }
    }
    return found;
}

} // namespace

class SensorBaseTextsTest : public QObject
{
    Q_OBJECT

    QTranslator pseudo;
    QTemporaryDir folder;

    // The emptiness check comes first because an empty string holds no Cyrillic and would pass as
    // marked. QVERIFY2 returns only from this helper: a failure is recorded, but the calling test
    // runs on.
    static void expectMarked(const QString &text)
    {
        QVERIFY2(!text.isEmpty(), "no text");
        QVERIFY2(unmarkedCyrillic(text).isEmpty(), qPrintable(text));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder.isValid());
        // The folder and the cleared settings must be in place before a test builds a window, so
        // that the operator's own base and stored connection are not used.
        setSensorBaseFolderForTests(folder.filePath(QStringLiteral("BASE")));
        std::unique_ptr<QSettings> settings = openConsoleSettings();
        settings->remove(QStringLiteral("SensorBase"));
        QVERIFY2(pseudo.load(QStringLiteral(VEPE_SENSORBASE_PSEUDO_QM)), VEPE_SENSORBASE_PSEUDO_QM);
        // Installed before any window exists, because widgets keep the text tr() gave them when
        // they were built.
        QVERIFY(QCoreApplication::installTranslator(&pseudo));
    }

    void cleanupTestCase() { QCoreApplication::removeTranslator(&pseudo); }

    // Tests the scan itself: the raw text must be reported exactly once, the same text through
    // tr() not at all. Without this, a scan that finds nothing would let the other tests pass.
    void theCheckSeesAnUnmarkedText()
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("База данных:"), &window);
        QCOMPARE(unmarkedTexts(window).size(), 1);
        label->setText(SensorBase::tr("База данных:"));
        QCOMPARE(unmarkedTexts(window), QStringList());
    }

    void theWindowAndItsDialog()
    {
        SensorBaseWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.base().isOpen());
        QStringList found = unmarkedTexts(window);
        // The dialog has no parent here, so scanning the window does not reach it.
        BaseConnectionDialog dialog;
        found << unmarkedTexts(dialog);
        if (!found.isEmpty())
            QFAIL(qPrintable(QStringLiteral("texts that no translation reaches:\n  ") + found.join(QStringLiteral("\n  "))));
    }

    void theMessages()
    {
        SensorBaseWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The refusal of a bad number, as the operator sees it.
        window.findChild<QLineEdit *>(QStringLiteral("LETempInt1"))->setText(QStringLiteral("абв"));
        // The answer is queued before the click, as the message is already closed and recorded
        // when the next lines run.
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        window.findChild<QToolButton *>(QStringLiteral("BAdd"))->click();
        QCOMPARE(answers.seen.size(), 1);
        // The typed letters are the operator's, not the program's, so they are taken out before
        // the check.
        expectMarked(answers.seen[0].replace(QStringLiteral("абв"), QString()));
        window.hide();

        SensorBase base;
        expectMarked(base.statusText());
        BaseLocation nowhere;
        // Folders cannot be created under /proc, so opening fails whatever the user's rights.
        nowhere.folder = QStringLiteral("/proc/no/such/folder");
        QVERIFY(!base.open(nowhere));
        expectMarked(base.errorText());
        expectMarked(base.statusText());
        QVERIFY(!base.groups());
        base.close();
        // Asking for the groups of a closed base must fail with a text of its own, which is
        // checked next.
        QVERIFY(!base.groups());
        expectMarked(base.errorText());
        expectMarked(MdbImport::installHint());
        QString error;
        // A header with none of the base's columns makes the parser refuse and fill in the error.
        QVERIFY(!MdbImport::parse(QByteArray("a,b\n"), &error));
        expectMarked(error);
        QVERIFY(!GridExport::write(BaseTable{}, QStringLiteral("/proc/no/Export.csv"), ExportFormat::Csv, nullptr, &error));
        expectMarked(error);
    }
};

QTEST_MAIN(SensorBaseTextsTest)
#include "tst_sensor_base_texts.moc"

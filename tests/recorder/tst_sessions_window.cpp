// The sessions window on a folder of recorded sessions: the list, the
// export through the file dialog, and deletion, which asks first and
// refuses the session being recorded.

#include "recorder/session_csv.h"
#include "recorder/sessions_window/sessions_window.h"
#include "session_file_fixture.h"
#include "modal_answers.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vepe;
using namespace vepe::test;

// The tests share one folder. init() puts the same two sessions into it before each test and each
// data row, and cleanup() takes them out again, so a deletion in one doesn't show in the next.
class TestSessionsWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QString older, newer;

    // Looks a widget up by object name and type. The result is null when no child has both, so
    // renaming a widget in the window breaks these tests.
    template <typename T>
    T *find(SessionsWindow &window, const char *name)
    {
        return window.findChild<T *>(QString::fromLatin1(name));
    }

private slots:
    void init()
    {
        older = folder.filePath("session-7-20251206-100000.sqlite");
        newer = folder.filePath("session-8-20251206-110000.sqlite");
        QString error;
        // The older session has 30 samples and serial number 7. It is the one that is exported and
        // deleted.
        QVERIFY2(writeFixtureSession(older, 30, 7, &error), qPrintable(error));
        SessionWriter writer;
        // Starts 3'600'000 ms, one hour, after the other, so it takes row 0. It has facts but no
        // samples.
        QVERIFY(writer.open(newer, kFixtureStartMs + 3'600'000, &error));
        writer.setFacts({{QString::fromLatin1(session::kStartedMs), QString::number(kFixtureStartMs + 3'600'000)},
                         {QString::fromLatin1(session::kSerialNumber), QStringLiteral("8")}});
        writer.close();
    }

    void cleanup()
    {
        // Removing a file that a test has already deleted just returns false, so this also works
        // after a deletion.
        QFile::remove(older);
        QFile::remove(newer);
    }

    void listsTheSessions()
    {
        SessionsWindow window(folder.path());
        window.show();
        auto *table = find<QTableWidget>(window, "SessionTable");
        // The row count is waited for, so the list may also be filled after show() has returned.
        QTRY_COMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("№ 8"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("№ 7"));
        // 29 gaps of 200 ms are 5800 ms, and the table shows 5 s: the rest is cut off, not
        // rounded.
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("0:00:05")); // 29 cycles of 200 ms
        // The mark has to appear in the table as it stands, without a wait or a new listing.
        window.setRecordingFile(newer);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("№ 8 (идёт запись)"));
        QVERIFY(find<QPushButton>(window, "ExportSessionCsv")->isEnabled());
    }

    void exportsThroughTheFileDialog()
    {
        SessionsWindow window(folder.path());
        window.show();
        auto *table = find<QTableWidget>(window, "SessionTable");
        QTRY_COMPARE(table->rowCount(), 2);
        // Row 1 is the older session, the one with samples to export.
        table->selectRow(1);
        QTemporaryDir out;
        const QString target = out.filePath("older.csv");
        // The answers are set up before the click because the dialogs are modal and click() may
        // not return until they are closed. They are used in order: first the file name, then Ok
        // for the closing message.
        ModalAnswers answers;
        answers.choose(target).press(QMessageBox::Ok);
        find<QPushButton>(window, "ExportSessionCsv")->click();
        QTRY_VERIFY(answers.done());
        QCOMPARE(answers.names.first(), QStringLiteral("SessionExportDialog"));
        // The user chose one file name but gets two files, so the last message has to name the
        // events file, with the separators of the platform.
        QVERIFY2(answers.seen.last().contains(QDir::toNativeSeparators(eventsCsvPathFor(target))),
                 qPrintable(answers.seen.join('\n')));
        QFile csv(target);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().count('\n'), 31); // the titles and 30 samples
    }

    void deletionAsksAndSparesTheRecording_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("gone");
        QTest::newRow("yes") << 1 << false << QMessageBox::Yes << true;
        QTest::newRow("no") << 1 << false << QMessageBox::No << false;
        // Row 0 is the session being recorded. Ok is pressed instead of Yes or No because this
        // case shows a refusal and not a question.
        QTest::newRow("being recorded") << 0 << true << QMessageBox::Ok << false;
    }

    void deletionAsksAndSparesTheRecording()
    {
        QFETCH(int, row);
        QFETCH(bool, recording);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, gone);
        SessionsWindow window(folder.path());
        window.show();
        auto *table = find<QTableWidget>(window, "SessionTable");
        QTRY_COMPARE(table->rowCount(), 2);
        if (recording)
            window.setRecordingFile(newer);
        table->selectRow(row);
        // The path is taken before the key press, since a deletion changes the list. It also
        // relies on sessions() having the order of the table's rows.
        const QString path = window.sessions()[std::size_t(row)].path;
        ModalAnswers answers;
        answers.press(answer);
        // The Delete key works the button, as a click does.
        window.activateWindow();
        // A key press reaches a shortcut only in the active window, so activation is waited for
        // before the table gets the focus and the key.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        QTRY_VERIFY(answers.done());
        // Exactly one box: a deletion asks once, and a refusal is not followed by the question.
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen.first().contains(recording ? "записывается" : "безвозвратно"),
                 qPrintable(answers.seen.first()));
        QCOMPARE(QFile::exists(path), !gone);
        // After a deletion the row has to go too, and after a No or a refusal both have to stay.
        QTRY_COMPARE(table->rowCount(), gone ? 1 : 2);
    }
};

// These tests show widgets, so they need the full QApplication that this macro sets up.
QTEST_MAIN(TestSessionsWindow)
#include "tst_sessions_window.moc"

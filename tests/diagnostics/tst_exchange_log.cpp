/*
 * Checks that the exchange log window shows, filters, holds and saves the traffic between the
 * program and an emulated controller. The fixture is set up before each test, so device calls such
 * as ReadPodSetpoint are answered by the emulator. While the window is shown ReportTap is open and
 * collects reports; takeReports then brings them into the model, and the tests read the model's
 * rows or the saved file. The window must therefore be shown before the device call whose reports
 * are expected.
 */
#include "controller_fixture.h"
#include "device/command_catalogue.h"
#include "device/commands.h"
#include "device/exchange_naming.h"
#include "device/report_tap.h"
#include "diagnostics/exchange_log/exchange_log_model.h"
#include "diagnostics/exchange_log/exchange_log_window.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

class ExchangeLogTest : public QObject
{
    Q_OBJECT

    ControllerFixture fx;

    // Flattens the rows to "direction command" strings, so one comparison checks both order and
    // content. It reads through the model's index and data, so it sees the rows as the filter
    // leaves them.
    static QStringList rows(const ExchangeLogModel &model)
    {
        QStringList list;
        for (int r = 0; r < model.rowCount(); ++r)
            list << model.index(r, ExchangeLogModel::Direction).data().toString() + " "
                        + model.index(r, ExchangeLogModel::Command).data().toString();
        return list;
    }

private slots:
    void init() { QVERIFY(fx.setUp()); }

    void commandNames_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("read") << 2 << 17 << "2/17 ReadControlValues";
        QTest::newRow("write") << 3 << 31 << "3/31 WriteProtectionLevels";
        // This command is named by its group alone, while the unknown pair in the next row keeps
        // both numbers and gets no name.
        QTest::newRow("group without code") << 6 << 0 << "6 FirmwareVersion";
        QTest::newRow("unknown") << 2 << 99 << "2/99";
    }

    void commandNames()
    {
        QFETCH(int, group);
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(ExchangeNamer::commandName(std::uint8_t(group), std::uint8_t(code)), name);
    }

    void theTapIsShutWhileTheWindowIsClosed()
    {
        ExchangeLogWindow window;
        std::uint16_t value = 0;
        QVERIFY(ReadPodSetpoint(value));
        QVERIFY(!ReportTap::isOpen());
        // The read above succeeded, so an empty take shows that a shut tap keeps nothing for
        // later.
        QVERIFY(ReportTap::take().empty());

        window.show();
        QVERIFY(ReportTap::isOpen());
        window.hide();
        QVERIFY(!ReportTap::isOpen());
    }

    void showsRequestsAndAnswersLive()
    {
        ExchangeLogWindow window;
        window.show();
        std::uint16_t value = 0;
        QVERIFY(ReadPodSetpoint(value));
        QVERIFY(WriteRegulatorParam(RegulatorParam::P, 300));
        fx.controller->faults.noAnswer.insert(emu::commandKey(cmd::ReadTempDac));
        QVERIFY(!ReadTempDac(value));
        window.takeReports();
        const QStringList shown = rows(window.model());
        // A write is logged as a request alone, so the next command's request follows it directly
        // at index 3.
        QCOMPARE(shown.mid(0, 3), (QStringList{"запрос 2/1 ReadPodSetpoint", "ответ 2/1 ReadPodSetpoint",
                                               "запрос 3/5 WriteRegP"}));
        QCOMPARE(shown.value(3), QString("запрос 2/10 ReadTempDac"));
        // The failed answer is there, marked.
        QVERIFY(shown.size() >= 5);
        // Four rows come before the refused read's answer, so the last row is the failed one.
        const QModelIndex failed = window.model().index(shown.size() - 1, ExchangeLogModel::Bytes);
        QVERIFY(failed.data(Qt::ForegroundRole).isValid());
        QCOMPARE(window.model().index(0, ExchangeLogModel::Bytes).data().toString(), QString("00 55 02 01"));

        // The filter keeps one command; clearing empties the view.
        window.findChild<QLineEdit *>("EditFilter")->setText("readpod");
        // The lower-case text matches ReadPodSetpoint, so the filter ignores case.
        QCOMPARE(rows(window.model()), (QStringList{"запрос 2/1 ReadPodSetpoint", "ответ 2/1 ReadPodSetpoint"}));
        window.findChild<QPushButton *>("ButtonClear")->click();
        QCOMPARE(window.model().rowCount(), 0);
    }

    void pauseHoldsTheViewAndCountsWhatItMissed()
    {
        ExchangeLogWindow window;
        window.show();
        window.findChild<QPushButton *>("ButtonPause")->click();
        std::uint16_t value = 0;
        QVERIFY(ReadPodSetpoint(value));
        window.takeReports();
        QCOMPARE(window.model().rowCount(), 0);
        // The one read makes two reports, a request and an answer, and both count as missed.
        QVERIFY(window.findChild<QLabel *>("LabelDropped")->text().endsWith(": 2"));
    }

    void savesTheShownRows()
    {
        ExchangeLogWindow window;
        window.show();
        std::uint16_t value = 0;
        QVERIFY(ReadPodSetpoint(value));
        window.takeReports();
        QTemporaryDir dir;
        const QString path = dir.filePath("exchange.log");
        // Supplies the file name without asking a user. The lambda holds path by reference, so
        // path must outlive the saveLog call.
        window.askFileName = [&path] { return path; };
        window.saveLog();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains("запрос") && lines[0].contains("2/1 ReadPodSetpoint")
                     && lines[0].endsWith("00 55 02 01"),
                 qPrintable(lines[0]));
    }
};

QTEST_MAIN(ExchangeLogTest)
#include "tst_exchange_log.moc"

// With the pseudo-translation loaded (every text lupdate finds under src/,
// "translated" to itself between ⟦ and ⟧), every Cyrillic text that the
// console's windows show must lie between those marks. A text without them
// would stay Russian under any translation: it never went through tr(), or
// lupdate files it under another context than the code asks for.
//
// Built a second time with the English module instead (VEPE_ENGLISH), the
// same walk fails on any Cyrillic letter a window still shows, and every
// message of the English translation must be finished and English.

#include "charts/internal_values/internal_values_chart.h"
#include "console/console.h"
#include "console/main_window/console_state.h"
#include "diagnostics/button_test/button_test_window.h"
#include "diagnostics/control_values/control_values_window.h"
#include "diagnostics/exchange_log/exchange_log_model.h"
#include "diagnostics/exchange_log/exchange_log_window.h"
#include "console/input/input_dialog.h"
#include "console/main_window/interface_form.h"
#include "console/protection_alarm.h"
#include "console/splash_screen.h"
#include "auxiliary/about_box.h"
#include "console_fixture.h"
#include "update/app_update/update_offer_window.h"
#include "sensorbase/sensor_base_window.h"
#include "service/service_tools/service_tools_window.h"
#include "service/user_settings/ratio_sampler.h"
#include "service/user_settings/user_settings_window.h"
#include "pseudo_translation.h"
#include "window_tour.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

bool isCyrillic(QChar c)
{
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
}

// The Cyrillic letters of text that lie outside every ⟦ … ⟧.
QString unmarkedCyrillic(const QString &text)
{
    QString found;
    int depth = 0;
    for (const QChar c : text) {
        if (c == QChar(kPseudoOpen))
            ++depth;
        else if (c == QChar(kPseudoClose))
            depth = std::max(0, depth - 1);
        else if (depth == 0 && isCyrillic(c))
            found += c;
    }
    return found;
}

// Every text an object offers: its string properties (text, title,
// windowTitle, toolTip, ... of our own controls as of Qt's) and the items
// of lists, tabs and combo boxes.
QStringList textsOf(const QObject *object)
{
    QStringList texts;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isReadable() && property.metaType() == QMetaType::fromType<QString>())
            texts << property.read(object).toString();
    }
    if (const auto *list = qobject_cast<const QListWidget *>(object)) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    }
    if (const auto *tabs = qobject_cast<const QTabWidget *>(object)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(object)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    return texts;
}

// "objectName: text" for every text of window and its children that has
// Cyrillic letters outside the marks.
QStringList unmarkedTexts(const QWidget &window)
{
    QList<const QObject *> objects{&window};
    for (const QObject *child : window.findChildren<QObject *>())
        objects << child;
    QStringList found;
    for (const QObject *object : objects) {
        for (const QString &text : textsOf(object)) {
            if (!unmarkedCyrillic(text).isEmpty())
                found << QStringLiteral("%1 (%2): %3")
                             .arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()), text);
        }
    }
    return found;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

    QTranslator pseudo;
    ConsoleFixture fx;

    void expectAllMarked(const QWidget &window)
    {
        const QStringList found = unmarkedTexts(window);
#ifdef VEPE_ENGLISH
        const QString problem = QStringLiteral("texts still in Russian in English (%1):\n  ").arg(window.objectName());
#else
        const QString problem = QStringLiteral("texts that no translation reaches:\n  ");
#endif
        if (!found.isEmpty())
            QFAIL(qPrintable(problem + found.join(QStringLiteral("\n  "))));
    }

    // What the property walk does not see: the page tabs' own marks, the
    // exchange log's headers and directions; and, in English, that the
    // module is in use rather than silent.
    void checkOwnTexts(const QWidget &window)
    {
#ifdef VEPE_ENGLISH
        if (const auto *main = qobject_cast<const MainWindow *>(&window))
            QCOMPARE(main->findChild<QAction *>(QStringLiteral("FrUpdate"))->text(), QString("Firmware update"));
#else
        for (const QTabWidget *pages : window.findChildren<QTabWidget *>())
            for (int page = 0; page < pages->count(); ++page)
                QVERIFY2(pages->tabText(page).startsWith(QChar(kPseudoOpen)), qPrintable(pages->tabText(page)));
#endif
        const auto *log = qobject_cast<const ExchangeLogWindow *>(&window);
        if (!log)
            return;
        for (int column = 0; column < log->model().columnCount(); ++column) {
            const QString title = log->model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            QVERIFY2(unmarkedCyrillic(title).isEmpty(), qPrintable(title));
        }
        for (int row = 0; row < log->model().rowCount(); ++row) {
            const QString direction = log->model().index(row, ExchangeLogModel::Direction).data().toString();
            QVERIFY2(unmarkedCyrillic(direction).isEmpty(), qPrintable(direction));
        }
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(pseudo.load(QStringLiteral(VEPE_TRANSLATION_QM)), VEPE_TRANSLATION_QM);
        QVERIFY(QCoreApplication::installTranslator(&pseudo));
    }

#ifdef VEPE_ENGLISH
    // Every message of the English source: finished, without a Cyrillic
    // letter, with the placeholders of its Russian text. Message boxes that
    // no walk opens are covered here.
    void everyMessageHasItsEnglish()
    {
        QFile ts(QStringLiteral(VEPE_ENGLISH_TS));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        QString context, source, translation;
        bool finished = false;
        QStringList problems;
        int messages = 0;
        static const QRegularExpression placeholder(QStringLiteral("%L?\\d"));
        const auto placeholders = [](const QString &text) {
            QStringList found;
            for (const QRegularExpressionMatch &m : placeholder.globalMatch(text))
                found << m.captured();
            found.sort();
            return found;
        };
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
                finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                translation = xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                ++messages;
                const QString where = context + QStringLiteral(": ") + source;
                if (!finished || translation.isEmpty())
                    problems << QStringLiteral("unfinished: ") + where;
                else if (!unmarkedCyrillic(translation).isEmpty())
                    problems << QStringLiteral("Cyrillic: ") + where;
                else if (placeholders(translation) != placeholders(source))
                    problems << QStringLiteral("placeholders: ") + where;
            }
        }
        QVERIFY(!xml.hasError());
        QVERIFY(messages > 400);
        if (!problems.isEmpty())
            QFAIL(qPrintable(problems.join(QLatin1Char('\n'))));
    }
#endif

    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(&pseudo);
    }

    void cleanup()
    {
        fx.tearDown();
    }

#ifndef VEPE_ENGLISH
    void theCheckSeesAnUnmarkedText()
    {
        QCOMPARE(unmarkedCyrillic(QStringLiteral("⟦Подключено⟧ v.1.4")), QString());
        QCOMPARE(unmarkedCyrillic(QStringLiteral("⟦Серийный номер: ⟧4321")), QString());
        QCOMPARE(unmarkedCyrillic(QStringLiteral("VE ⟦Режим⟧ РЕЖИМ")), QString("РЕЖИМ"));
        QWidget window;
        auto *label = new QLabel(QStringLiteral("Отключено"), &window);
        label->setObjectName(QStringLiteral("StatusPanel0"));
        QCOMPARE(unmarkedTexts(window).size(), 1);
        label->setText(InterfaceForm::tr("Отключено"));
        QCOMPARE(unmarkedTexts(window), QStringList());
    }
#endif

    void theSplashAndItsSteps()
    {
        SplashScreen splash;
        expectAllMarked(splash);
        for (const Console::StartupStep &step : Console::startupSteps())
            QCOMPARE(unmarkedCyrillic(step.info), QString());
    }

    void everyWindow_data()
    {
        QTest::addColumn<bool>("attach");
        QTest::addColumn<bool>("engineering");
        QTest::newRow("no controller") << false << false;
        QTest::newRow("controller") << true << false;
        QTest::newRow("controller, engineering mode") << true << true;
    }

    void everyWindow()
    {
        QFETCH(bool, attach);
        QFETCH(bool, engineering);
        tourEveryWindow(fx, attach, engineering, [this](const QWidget &window) {
            expectAllMarked(window);
            checkOwnTexts(window);
        });
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"

// Shows every console control on the dark theme; with --screenshot FILE it
// renders the window to a PNG file and exits instead.

#include "widgets/dark_theme.h"
#include "widgets/gallery/gallery_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("widgets_gallery"));
    vepe::applyDarkTheme(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QApplication::translate("main", "Render the window to <file> and exit."),
        QApplication::translate("main", "file"));
    parser.addOption(screenshot);
    parser.process(app);

    vepe::GalleryWindow window;
    // Its own size, not one cut to the screen it opens on.
    window.resize(window.sizeHint());
    window.show();
    if (!parser.isSet(screenshot))
        return app.exec();

    QApplication::processEvents();
    const QString file = parser.value(screenshot);
    if (!window.grab().save(file)) {
        const QString message = QApplication::translate("main", "Cannot write %1.").arg(file);
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    return 0;
}

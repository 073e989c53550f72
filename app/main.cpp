#include "app/fontconfig_load.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

int main() {
    vantrel::FontconfigLoad fontconfig;
    // The program takes no command line: Qt is given the program's name alone, so that none of
    // its options (-stylesheet, -platform, -reverse and the like) can change the window. Qt's
    // environment variables still choose the platform and the scale. The fixed name also fixes
    // the window's class on X11 ("vantrel"), which the desktop entry's StartupWMClass names.
    char programName[] = "vantrel";
    char* arguments[] = {programName, nullptr};
    int argumentCount = 1;
    QApplication app(argumentCount, arguments);
    QApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
    // Read by Qt's own PNG reader, named: a reader left to find one loads every image format
    // plugin first.
    QImageReader icon(QStringLiteral(":/vantrel.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    fontconfig.wait();
    vantrel::QtWindow window;
    window.show();
    return QApplication::exec();
}

#include "window/qt/qt_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vantrel.png")));
    vantrel::QtWindow window;
    window.show();
    return QApplication::exec();
}

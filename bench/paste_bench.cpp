// How long the real window takes to paste a large clipboard text and to cut it down when the
// focus returns, on the offscreen platform. Prints one line per size.
#include "qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const qsizetype size : {qsizetype{1} << 10, qsizetype{1} << 20, qsizetype{50} << 20}) {
        vantrel::QtWindow window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            return 1;
        }
        QString text(size, QChar(u'7'));
        text[size / 2] = QChar(u'.');
        QGuiApplication::clipboard()->setText(text);
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(&window.button(vantrel::Button::Command21), Qt::LeftButton);
        const qint64 paste = timer.restart();
        QTest::mouseClick(window.display().viewport(), Qt::LeftButton);
        const qint64 focusReturn = timer.elapsed();
        std::printf("clipboard of %9lld characters: PASTE %5lld ms, focus return %5lld ms, "
                    "display holds %zu characters\n",
                    static_cast<long long>(size), static_cast<long long>(paste),
                    static_cast<long long>(focusReturn), window.text().size());
    }
    return 0;
}

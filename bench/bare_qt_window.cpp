// The floor that Qt Widgets sets for start-up: one fixed window with one text box and 22 buttons,
// placed as the calculator places its own, and nothing else: no fonts, colours, icon or handlers.
#include "window/layout.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QRect pixels(const vantrel::layout::Rect& twips) {
    constexpr int t = vantrel::layout::twipsPerPixel;
    return {twips.left / t, twips.top / t, twips.width / t, twips.height / t};
}

} // namespace

int main(int argc, char* argv[]) {
    namespace layout = vantrel::layout;
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(layout::clientWidth / layout::twipsPerPixel,
                        layout::clientHeight / layout::twipsPerPixel);
    auto* text = new QPlainTextEdit(&window);
    text->setGeometry(pixels(layout::displayRect));
    for (const layout::ButtonLayout& entry : layout::buttons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), &window);
        button->setGeometry(pixels(entry.rect));
    }
    window.show();
    return QApplication::exec();
}

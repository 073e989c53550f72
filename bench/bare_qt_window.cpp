// The floor that Qt Widgets sets for start-up: one fixed window with one text box and 22 buttons,
// placed as the calculator places its own, and nothing else: no fonts, icon or handlers, and no
// colour but the text box's.
#include "window/layout.h"

#include <QApplication>
#include <QPalette>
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
    // White whatever the platform theme, as the calculator sets its display's colour, so that
    // the benchmark knows the first frame by it.
    QPalette palette = text->palette();
    palette.setColor(QPalette::Base, Qt::white);
    text->setPalette(palette);
    for (const layout::ButtonLayout& entry : layout::buttons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), &window);
        button->setGeometry(pixels(entry.rect));
    }
    window.show();
    return QApplication::exec();
}

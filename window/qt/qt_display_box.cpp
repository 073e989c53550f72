#include "window/qt/qt_display_box.h"

#include "window/display_font.h"
#include "window/layout.h"
#include "window/qt/qt_keys.h"
#include "window/qt/qt_text.h"
#include "window/window_core.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace vantrel {
namespace {

// How many positions of the text document the first `count` characters of `text` take: the
// document keeps CR LF as one line break and a character beyond the BMP as two UTF-16 units.
int documentPosition(const Text& text, std::size_t count) {
    int position = 0;
    const std::size_t end = std::min(count, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        const char32_t c = text[i];
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
            continue;
        }
        position += (c > 0xFFFF && c <= 0x10FFFF) ? 2 : 1;
    }
    return position;
}

// The lines of a text as the text document will break it.
QStringList documentLines(const QString& text) {
    QStringList lines(QString{});
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1) {
            lines.append(QString());
        } else {
            lines.back().append(c);
        }
    }
    return lines;
}

} // namespace

bool isFocusArrival(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

QtDisplayBox::QtDisplayBox(WindowCore& core, const QFont& font, QWidget* parent)
    : QPlainTextEdit(parent), core_(core), displayFont_(font) {
    setFont(font);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    connect(document(), &QTextDocument::contentsChanged, this, &QtDisplayBox::contentsChanged);
}

Text QtDisplayBox::text() const {
    if (!text_) {
        // The document separates its lines by U+2029; the program sees a line feed.
        QString raw = document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, QChar(u'\n'));
        text_ = textFromQString(raw);
    }
    return *text_;
}

void QtDisplayBox::setText(const Text& text, bool emptyFirst) {
    const QString plain = textToQString(text);
    // A screen reader hears the change once, as one replacement of the old text by the new.
    writing_ = true;
    const QFont font = fittedFont(documentLines(plain));
    if (font != this->font()) {
        if (emptyFirst) {
            setPlainText(QString());
        }
        setFont(font);
    }
    setPlainText(plain);
    writing_ = false;
    text_ = text;
}

void QtDisplayBox::setCaret(std::size_t position) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(documentPosition(text(), position));
    setTextCursor(cursor);
}

void QtDisplayBox::typeKey(QKeyEvent& event) {
    event.accept();
    const std::int16_t pressed = virtualKeyCode(event);
    if (event.nativeScanCode() != 0) {
        pressedKeys_[event.nativeScanCode()] = pressed;
    }
    std::int16_t keyCode = pressed;
    core_.keyDown(keyCode);
    if (isTextBoxKey(event)) {
        // Shift+Delete would cut to the clipboard; the text box only deletes forward.
        const bool cut =
            event.key() == Qt::Key_Delete && event.modifiers().testFlag(Qt::ShiftModifier);
        if (keyCode != 0 && !cut) {
            // The text box moves the caret or deletes forward; a text that the event carries
            // (with Alt or Meta it would not be taken for a movement) is not typed.
            QKeyEvent movement(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                               event.nativeVirtualKey(), event.nativeModifiers(), QString(),
                               event.isAutoRepeat(), event.count());
            QPlainTextEdit::keyPressEvent(&movement);
        }
        return;
    }
    for (const QChar unit : typedCharacters(event)) {
        typeCharacter(pressed, unit);
    }
}

void QtDisplayBox::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // X11 reports the releases of a held key's repeats; only the real release is a KeyUp.
    if (event->isAutoRepeat()) {
        return;
    }
    // The release carries the code of its press, even if the modifiers that chose the key's
    // meaning (Num Lock, a Shift that the keyboard let go first) have changed in between.
    std::int16_t keyCode = virtualKeyCode(*event);
    if (const auto pressed = pressedKeys_.find(event->nativeScanCode());
        event->nativeScanCode() != 0 && pressed != pressedKeys_.end()) {
        keyCode = pressed->second;
        pressedKeys_.erase(pressed);
    }
    core_.keyUp(keyCode);
}

void QtDisplayBox::inputMethodEvent(QInputMethodEvent* event) {
    // The text box shows what is being composed; what the input method commits is typed.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
    for (const QChar unit : event->commitString()) {
        typeCharacter(0, unit);
    }
    event->accept();
}

void QtDisplayBox::typeCharacter(std::int16_t key, QChar unit) {
    auto keyAscii = static_cast<std::int16_t>(unit.unicode());
    core_.keyPress(key, keyAscii);
    if (keyAscii == 0) {
        return;
    }
    textCursor().insertText(QString(QChar(static_cast<char16_t>(keyAscii))));
}

void QtDisplayBox::focusInEvent(QFocusEvent* event) {
    if (isFocusArrival(*event)) {
        core_.focusArrived(WindowCore::DisplayFocus{});
    }
    QPlainTextEdit::focusInEvent(event);
}

void QtDisplayBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        // The middle button would paste the X11 selection.
        event->accept();
        return;
    }
    // The focus arrives before the click places the caret; in a window that is not active, Qt
    // would move it only when the window is activated.
    core_.focusPressed(WindowCore::DisplayFocus{});
    if (event->button() == Qt::LeftButton && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        // A press on selected text would start dragging it out of the display.
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QPlainTextEdit::mousePressEvent(event);
}

void QtDisplayBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void QtDisplayBox::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

bool QtDisplayBox::canInsertFromMimeData(const QMimeData*) const {
    return false;
}

void QtDisplayBox::insertFromMimeData(const QMimeData*) {}

void QtDisplayBox::contentsChanged() {
    if (writing_) {
        return;
    }
    text_.reset();
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    if (const QFont font = fittedFont(lines); font != this->font()) {
        setFont(font);
    }
}

void QtDisplayBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    contentsChanged();
}

QFont QtDisplayBox::fittedFont(const QStringList& lines) const {
    const qreal available =
        viewport()->width() - 2 * document()->documentMargin() - cursorWidth() - 1;
    const auto widest = [&](const QFont& font) {
        const QFontMetricsF metrics(font);
        qreal width = 0;
        for (const QString& line : lines) {
            width = std::max(width, metrics.horizontalAdvance(line));
        }
        return width;
    };
    QFont font = displayFont_;
    font.setPointSizeF(fittedDisplayPoints(
        [&](double points) {
            QFont sized = displayFont_;
            sized.setPointSizeF(points);
            return widest(sized);
        },
        available));
    return font;
}

} // namespace vantrel

#pragma once

#include "engine/text.h"

#include <QFont>
#include <QPlainTextEdit>
#include <cstddef>
#include <cstdint>
#include <map>

namespace vantrel {

class WindowCore;

// A focus that Qt gives a control, except on coming back to an activated window (or from a popup),
// which is no arrival from another control.
bool isFocusArrival(const QFocusEvent& event);

// The display Text1: a multi-line, right-aligned text box without scroll bars. Its text changes
// only through the program (setText), through a typed character that KeyPress lets through, and
// by the text box's own forward deletion; paste, drag and drop, undo and the context menu are
// switched off. It holds what the window core writes, at most the display's length
// (window/display_length.h), and a text wider than the box is shown in a smaller font
// (window/display_font.h) so that it can be read whole.
class QtDisplayBox final : public QPlainTextEdit {
public:
    // Its mouse, its focus, and the key events of the keys that the core hands it are reported
    // to `core`.
    QtDisplayBox(WindowCore& core, const QFont& font, QWidget* parent);

    Text text() const;
    // Replaces the whole text (the window core keeps it to the display's length), emptying the
    // box first if it is to take another font and `emptyFirst` says so.
    void setText(const Text& text, bool emptyFirst = false);
    // Puts the caret after the first `position` characters, with nothing selected.
    void setCaret(std::size_t position);
    // A key that the window core hands the display (KeyRoute::ToDisplay), as typed there: its
    // KeyDown, then the text box's own movement or the KeyPress of each character it types.
    void typeKey(QKeyEvent& event);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A character typed by the key `key` (0: by an input method).
    void typeCharacter(std::int16_t key, QChar unit);
    void contentsChanged();
    // The display's font in the size in which these lines fit its width (window/display_font.h).
    QFont fittedFont(const QStringList& lines) const;

    WindowCore& core_;
    QFont displayFont_;
    // The text as the program last wrote or read it; dropped when the user edits the box.
    mutable std::optional<Text> text_;
    // The virtual-key code of each key held down, by its scan code.
    std::map<quint32, std::int16_t> pressedKeys_;
    bool writing_ = false;
};

} // namespace vantrel

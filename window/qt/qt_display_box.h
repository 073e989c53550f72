#pragma once

#include "engine/button.h"
#include "engine/text.h"

#include <QFont>
#include <QPlainTextEdit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace vantrel {

// What the display's keyboard, mouse and focus deliver to the window that owns it.
class QtDisplayBoxOwner {
public:
    // keyCode may be set to 0: the text box then leaves the key alone.
    virtual void displayKeyDown(std::int16_t& keyCode) = 0;
    // keyAscii may be changed; the display inserts the final code at the caret unless it is 0.
    virtual void displayKeyPress(std::int16_t& keyAscii) = 0;
    virtual void displayKeyUp(std::int16_t keyCode) = 0;
    // A key chord that stands for a button (qt_keys.h); it raises no KeyDown and types nothing.
    virtual void displayCommandKey(Button button) = 0;
    // The display has been clicked, or the toolkit has moved the focus to it.
    virtual void displayFocusArrives() = 0;

protected:
    ~QtDisplayBoxOwner() = default;
};

// The display Text1: a multi-line, right-aligned text box without scroll bars. Its text changes
// only through the program (setText), through a typed character that KeyPress lets through, and
// by the text box's own forward deletion; paste, drag and drop, undo and the context menu are
// switched off. It holds what every window's display holds (window/display_length.h), and a text
// wider than the box is shown in a smaller font (window/display_font.h) so that it can be read
// whole.
class QtDisplayBox final : public QPlainTextEdit {
public:
    QtDisplayBox(QtDisplayBoxOwner& events, const QFont& font, QWidget* parent);

    Text text() const;
    // Replaces the whole text, cut to the display's length; the caret goes to the start.
    void setText(const Text& text);
    // Puts the caret after the first `position` characters, with nothing selected.
    void setCaret(std::size_t position);

    // The display's own font, which a long text may reduce.
    const QFont& displayFont() const { return displayFont_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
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
    void typeCharacter(QChar unit);
    void contentsChanged();
    void fitFontToWidth(const QStringList& lines);

    QtDisplayBoxOwner& events_;
    QFont displayFont_;
    // The text as the program last wrote or read it; dropped when the user edits the box.
    mutable std::optional<Text> text_;
    // The virtual-key code of each key held down, by its scan code.
    std::map<quint32, std::int16_t> pressedKeys_;
    bool writing_ = false;
};

} // namespace vantrel

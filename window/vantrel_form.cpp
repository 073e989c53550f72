#include "window/vantrel_form.h"

#include "display/virtual_key_codes.h"
#include "engine/pasted_text.h"

namespace vantrel {

void VantrelForm::load() {
    // Position 1 in the initial text "0\r\n" puts the caret between the zero and the line break.
    toolkit_.setSelStart(1);
}

template <typename Run>
void VantrelForm::act(Run run) {
    // A nested call only runs its handler and leaves the record to the outermost call, so a click
    // that also moves the focus leads to one announcement at most.
    if (action_) {
        run();
        return;
    }
    action_.emplace();
    action_->before = toolkit_.text();
    run();
    // action_ is emptied before anything is announced, so an event raised during the announcement
    // starts an action of its own.
    DisplayChange change = std::move(*action_);
    action_.reset();
    // The handler itself may have closed the window, as EXIT does; the display is then not read
    // again.
    if (unloaded_) {
        return;
    }
    change.after = toolkit_.text();
    if (needsAnnouncement(change, reader_)) {
        toolkit_.announce(change.after);
    }
}

void VantrelForm::gotFocus() {
    if (!unloaded_) {
        act([this] {
            action_->focusArrived = true;
            display_.gotFocus();
        });
    }
}

void VantrelForm::keyDown(std::int16_t& keyCode) {
    if (!unloaded_) {
        act([&] {
            action_->enterKey = keyCode == vk::enter;
            display_.keyDown(keyCode);
        });
    }
}

void VantrelForm::keyPress(std::int16_t& keyAscii) {
    if (unloaded_) {
        keyAscii = 0;
        return;
    }
    act([&] {
        action_->enterKey = keyAscii == u'\r';
        display_.keyPress(keyAscii);
        // Taken after the display's handler has run, so a character it turned into 0 does not
        // count as typed. Enter is noted before, from the code as it arrived.
        action_->characterTyped = keyAscii != 0;
    });
}

void VantrelForm::keyUp(std::int16_t keyCode) {
    if (!unloaded_) {
        act([&] {
            action_->enterKey = keyCode == vk::enter;
            display_.keyUp(keyCode);
        });
    }
}

void VantrelForm::click(Button button, bool displayHeldFocus) {
    if (!unloaded_) {
        act([&] {
            action_->displayHeldFocus = displayHeldFocus;
            runClick(button);
        });
    }
}

void VantrelForm::runClick(Button button) {
    switch (button) {
    case Button::Command1:
    case Button::Command2:
    case Button::Command3:
    case Button::Command4:
    case Button::Command5:
    case Button::Command6:
    case Button::Command7:
    case Button::Command8:
    case Button::Command9:
        // Relies on buttonNumber giving 1 to 9 here: 7 gives U'0' + 7, which is U'7'. Zero needs
        // its own case, since 10 would give U':'.
        engine_.digitClick(static_cast<char32_t>(U'0' + buttonNumber(button)));
        break;
    case Button::Command10:
        engine_.digitClick(U'0');
        break;
    case Button::Command11:
        engine_.signChangeClick();
        break;
    case Button::Command12:
        engine_.pointClick();
        break;
    case Button::Command13:
        engine_.clearClick();
        break;
    case Button::Command14:
        engine_.operatorClick(OperatorKind::Subtract);
        break;
    case Button::Command15:
        engine_.operatorClick(OperatorKind::Add);
        break;
    case Button::Command16:
        engine_.backClick();
        break;
    case Button::Command17:
        engine_.operatorClick(OperatorKind::Divide);
        break;
    case Button::Command18:
        engine_.operatorClick(OperatorKind::Multiply);
        break;
    case Button::Command19:
        engine_.equalsClick();
        break;
    case Button::Command20:
        copyClick();
        break;
    case Button::Command21:
        pasteClick();
        break;
    case Button::Command22:
        exitClick();
        break;
    }
}

void VantrelForm::copyClick() {
    toolkit_.setDisplayFocus();
    // An unavailable clipboard leaves everything as it was; nothing is reported.
    if (toolkit_.clearClipboard()) {
        toolkit_.putClipboardText(toolkit_.text());
    }
}

void VantrelForm::pasteClick() {
    auto pasted = toolkit_.clipboardText();
    if (!pasted) {
        return;
    }
    engine_.pasteEntry(cleanPastedText(std::move(*pasted)));
}

void VantrelForm::exitClick() {
    // Set before unload, so that events raised while the window closes are already turned away.
    unloaded_ = true;
    toolkit_.unload();
}

} // namespace vantrel

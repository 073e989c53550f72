#include "window/vantrel_form.h"

namespace vantrel {

void VantrelForm::load() {
    toolkit_.setSelStart(1);
}

void VantrelForm::gotFocus() {
    if (!closed_) {
        display_.gotFocus();
    }
}

void VantrelForm::keyDown(std::int16_t& keyCode) {
    if (!closed_) {
        display_.keyDown(keyCode);
    }
}

void VantrelForm::keyPress(std::int16_t& keyAscii) {
    if (closed_) {
        keyAscii = 0;
        return;
    }
    display_.keyPress(keyAscii);
}

void VantrelForm::keyUp(std::int16_t keyCode) {
    if (!closed_) {
        display_.keyUp(keyCode);
    }
}

void VantrelForm::click(Button button) {
    if (closed_) {
        return;
    }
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
    const auto pasted = toolkit_.clipboardText();
    if (!pasted) {
        return;
    }
    engine_.pasteEntry(*pasted);
}

void VantrelForm::exitClick() {
    closed_ = true;
    toolkit_.unload();
}

} // namespace vantrel

#pragma once

#include "engine/button.h"

#include <optional>
#include <variant>

namespace vantrel {

// The window's own record of the control that holds the focus and of the button that bears the
// default mark. Every window keeps one, rather than asking its toolkit, because two rules of the
// program depend on it exactly:
//  - the display's GotFocus is raised when the focus arrives at the display from another control,
//    or from nothing as the window first shows; never when the display held it already, nor when
//    the window merely becomes active again (a window does not move its record then);
//  - only one button bears the default mark: giving it to one takes it from the other.
class FocusRecord {
public:
    struct DisplayFocus {
        bool operator==(const DisplayFocus&) const = default;
    };
    // Nothing before the window first shows, then the display or a button.
    using Control = std::variant<std::monostate, DisplayFocus, Button>;

    const Control& focus() const { return focus_; }
    bool displayHasFocus() const { return std::holds_alternative<DisplayFocus>(focus_); }
    std::optional<Button> focusedButton() const {
        const Button* button = std::get_if<Button>(&focus_);
        return button ? std::optional(*button) : std::nullopt;
    }

    // Records that `to` holds the focus now; true when this is the display's arrival, whose
    // GotFocus the window then raises.
    bool moveFocus(const Control& to) {
        const bool arrives = std::holds_alternative<DisplayFocus>(to) && !displayHasFocus();
        focus_ = to;
        return arrives;
    }

    bool isDefault(Button button) const { return defaultButton_ == button; }
    // Records the mark; gives the button that lost it to another, if any, whose own mark the
    // window then removes.
    std::optional<Button> setDefault(Button button, bool isDefault) {
        std::optional<Button> displaced;
        if (isDefault) {
            if (defaultButton_ && *defaultButton_ != button) {
                displaced = defaultButton_;
            }
            defaultButton_ = button;
        } else if (defaultButton_ == button) {
            defaultButton_.reset();
        }
        return displaced;
    }

private:
    Control focus_;
    std::optional<Button> defaultButton_;
};

} // namespace vantrel

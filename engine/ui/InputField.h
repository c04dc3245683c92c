#pragma once
// A one-line text entry: a tap focuses it, typed text goes to the focused field, Enter or a tap
// elsewhere ends the edit and raises `onEndEdit` with the text. The text shows in `textComponent`
// (a Text), and `placeholder` is shown while the text is empty. Control characters and line breaks
// are dropped, and so are direction overrides and zero-width characters; `characterLimit` (0: none) is
// kept, whoever sets the text.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace gw {

class InputField : public Selectable, public PointerClickHandler {
public:
    static void reflect(TypeBuilder<InputField>& t);

    Ref<GameObject> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;
    EventList onValueChanged; // raised with the text after every change
    EventList onEndEdit;      // raised with the text when an edit ends

    const std::string& text() const { return text_; }
    /// Sets the text (cleaned as above) and shows it; raises onValueChanged when it changed.
    void setText(const std::string& text);
    bool focused() const { return focused_; }

    /// Appends typed text (UTF-8) at the end; only while focused.
    void type(const std::string& utf8);
    /// Deletes the last character; only while focused.
    void backspace();
    /// Ends the edit: onEndEdit with the text. Does nothing when not focused.
    void endEdit();

    void start() override { refreshDisplay(); }
    void onPointerClick(const PointerEventData& e) override;
    void onDisable() override;

private:
    friend class UiSystem;
    void setFocused(bool on) { focused_ = on; }
    void refreshDisplay();
    std::string clean(const std::string& text) const;
    std::string text_;
    bool focused_ = false;
};

} // namespace gw

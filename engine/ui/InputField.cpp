/*
 * Holds one line of text and keeps the label, the placeholder and the listeners in step with it.
 * type(), backspace() and the SetText op all end in setText(), which cleans the text, stores it,
 * shows it and raises onValueChanged. Focus is shared with UiSystem: a click asks it for the
 * focus, and endEdit() gives the focus back and raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace gw {

void InputField::reflect(TypeBuilder<InputField>& t) {
    t.name("InputField");
    reflectSelectable(t);
    t.field("text", &InputField::text_);
    t.field("textComponent", &InputField::textComponent);
    t.field("placeholder", &InputField::placeholder);
    t.field("characterLimit", &InputField::characterLimit);
    t.field("onValueChanged", &InputField::onValueChanged);
    t.field("onEndEdit", &InputField::onEndEdit);
    t.op("SetText", &InputField::setText);
}

namespace {
// Writes one code point as one to four bytes, the lead byte telling the length and each following
// byte carrying six bits. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}
/// Direction overrides and zero-width characters: they draw nothing, and in a name shown to others
/// they can hide it or turn the text around it backwards.
bool invisibleFormat(char32_t cp) {
    return cp == 0x061C || cp == 0x00AD || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB);
}
} // namespace

std::string InputField::clean(const std::string& text) const {
    std::string out;
    int count = 0;
    for (char32_t cp : TextLayout::decodeUtf8(text)) {
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) continue;
        if (invisibleFormat(cp)) continue;
        // Tested after the filters, so dropped characters use up none of the limit. It counts code
        // points, not bytes: with a limit of 3, the input a, tab, b, c, d gives abc.
        if (characterLimit > 0 && count >= characterLimit) break;
        appendUtf8(out, cp);
        ++count;
    }
    return out;
}

void InputField::setText(const std::string& text) {
    std::string cleaned = clean(text);
    // Typing past the limit or typing only dropped characters ends here: no event is raised, but
    // the label and placeholder are still brought up to date.
    if (cleaned == text_) {
        refreshDisplay();
        return;
    }
    // Stored and shown before the event, so a listener that reads text() gets the new value, and
    // one that sets the same text again stops at the comparison above.
    text_ = std::move(cleaned);
    refreshDisplay();
    onValueChanged.invoke(Value(text_), &world().log());
}

void InputField::refreshDisplay() {
    if (GameObject* t = textComponent.get())
        if (auto* label = t->getComponent<Text>()) label->setText(text_);
    if (GameObject* p = placeholder.get()) p->setActive(text_.empty());
}

void InputField::type(const std::string& utf8) {
    if (focused_) setText(text_ + utf8);
}

void InputField::backspace() {
    if (!focused_ || text_.empty()) return;
    std::u32string chars = TextLayout::decodeUtf8(text_);
    // Works on code points because removing one byte could cut a UTF-8 sequence in half. A letter
    // followed by a separate combining accent loses the accent first.
    chars.pop_back();
    std::string out;
    for (char32_t cp : chars)
        appendUtf8(out, cp);
    setText(out);
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the calls below, so if either of them leads back into endEdit() it returns at
    // once and onEndEdit is raised once per edit.
    focused_ = false;
    if (auto* ui = UiSystem::of(world())) ui->clearFocus(*this);
    onEndEdit.invoke(Value(text_), &world().log());
}

void InputField::onPointerClick(const PointerEventData&) {
    if (!interactable_ || focused_) return;
    if (auto* ui = UiSystem::of(world())) ui->focus(*this);
}

void InputField::onDisable() {
    Selectable::onDisable();
    // A field disabled in the middle of an edit gives up the focus and still raises onEndEdit with
    // what was typed.
    endEdit();
}

} // namespace gw

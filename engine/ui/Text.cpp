#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace gw {

void Text::reflect(TypeBuilder<Text>& t) {
    t.name("Text");
    // Data gives the text the label starts with; it is not a change, so it is not traced.
    t.field("text", &Text::text_);
    t.checkedField("font", &Text::font, &Font::acceptName);
    t.field("fontSize", &Text::fontSize);
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
    t.field("lineSpacing", &Text::lineSpacing);
    t.field("raycastTarget", &Text::raycastTarget);
    t.op("SetText", &Text::setText);
    t.op("SetAlpha", &Text::setAlpha);
}

void Text::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    UiSystem::reportText(gameObject(), text_);
}

} // namespace gw

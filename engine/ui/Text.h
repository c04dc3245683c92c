#pragma once
// A text label: TrueType font (a file in the system font folder, DejaVu Sans by default), size in
// canvas units, colour, one of nine alignments, optional word wrap. Every change made by code is
// reported to the trace as a "text" event with the object's path. Labels let pointers through by
// default, so a caption never steals a tap from the button it sits on.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace gw {

template <class T> class TypeBuilder;

class Text : public Graphic {
public:
    static void reflect(TypeBuilder<Text>& t);
    Text() { raycastTarget = false; }

    std::string font = "DejaVuSans.ttf";
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;

    const std::string& text() const { return text_; }
    /// Shows `text`; a change is reported to the trace.
    void setText(const std::string& text);

private:
    std::string text_;
};

} // namespace gw

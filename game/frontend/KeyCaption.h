#pragma once
// A caption that names keys ("TURN   Q ← → E"): its text is a pattern whose fields the key map in
// play fills in, and it writes itself again whenever the map changes (a binding changed on the
// controls screen shows on every panel at once). Fields: {key:Action} and {pad:Action}, an action's
// first key and first pad button; {neg:Axis} and {pos:Axis}, an axis's first key each way, and
// {padneg:Axis} / {padpos:Axis} its first pad button each way; {stick:Axis}, its stick or trigger.
// A field with nothing bound reads "—".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class KeyMap;
class Text;
template <class T> class TypeBuilder;

class KeyCaption : public Component {
public:
    static void reflect(TypeBuilder<KeyCaption>& t);

    /// The pattern.
    std::string text;
    /// The label written; this object's own Text when not set.
    Ref<Text> label;

    /// `pattern` with its fields filled from `map`.
    static std::string fill(const std::string& pattern, const KeyMap& map);

    void start() override;
    void update() override;

private:
    void show();
    int shownVersion_ = -1;
};

} // namespace gw

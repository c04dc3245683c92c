#pragma once
// One page of the controls screen: the bindings of one machine (or of driving, the cameras, the
// menus), its rows being the object's children (KeyBindingRow). Two bindings of a group may not
// share a key or pad button, nor may two of groups that are in play at the same time (`playedWith`
// names those groups by their objects' names; it is enough for one of two groups to name the other).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace gw {

template <class T> class TypeBuilder;

class ControlsGroup : public Component {
public:
    static void reflect(TypeBuilder<ControlsGroup>& t);

    /// What the screen calls the group ("EXCAVATOR").
    std::string title;
    /// The groups whose keys are live together with this one's.
    std::vector<std::string> playedWith;
};

} // namespace gw

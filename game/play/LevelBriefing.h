#pragma once
// What a player is told about a level before and while playing it: its number, its machine (the
// menu's icon and name), its objective, and the machine's keys and pad controls as the player's key
// map has them. It fills whichever of its texts the panel gives it each time the panel is shown, for
// the level the preferences select ("SelectedMode" and that mode's selected index), so the loading
// panel briefs the level about to load and the pause panel repeats the level being played.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class CityLevelsData;
class KeyMap;
class OffRoadLevelsData;
class Text;
struct Levels;
struct VehicleKind;
template <class T> class TypeBuilder;

class LevelBriefing : public Component {
public:
    static void reflect(TypeBuilder<LevelBriefing>& t);

    Ref<CityLevelsData> cityLevelsData;
    Ref<OffRoadLevelsData> offroadLevelsData;
    /// Shown with a level to brief, hidden without one (the way home to the menu).
    Ref<GameObject> levelPart;
    /// "CITY · LEVEL 5"
    Ref<Text> levelText;
    /// "EXCAVATOR"
    Ref<Text> kindText;
    /// The machine's menu icon is built here (a 60 x 40 box; scale it to draw it larger).
    Ref<GameObject> iconSlot;
    Ref<Text> objectiveText;
    /// Two columns of keys, one control a line: the driving keys and the machine's own (a machine
    /// worked in place shares its own between the two).
    Ref<Text> drivingKeysText;
    Ref<Text> kindKeysText;

    /// Run-time: whether the panel is about to lead into a level (false on the way to the menu).
    bool briefLevel = true;

    void onEnable() override;

    /// "CITY · LEVEL 5", "OFF-ROAD · LEVEL 30".
    static std::string levelTitle(int mode, int index);
    /// A kind's controls with their keys, a "WHAT — keys  pad" line each: the driving ones
    /// (`driving`; none for a kind worked in place) or the kind's own.
    static std::vector<std::string> controlLines(const VehicleKind& kind, const KeyMap& map, bool driving);

private:
    void brief();
    void showIcon(const VehicleKind* kind);
    const VehicleKind* iconKind_ = nullptr;
};

} // namespace gw

/*
 * Turns the stored mode and level index into a level record, the record into a vehicle kind, and
 * these into a title, an objective, an icon and two columns of keys. Enabling the component runs
 * the whole chain again, so the texts follow the preferences and the key map as they stand at that
 * moment. A mode or index that names no record hides the level part; a missing kind only blanks
 * its name, keys and icon. The kind whose icon was last asked for is kept between runs, so the
 * icon is rebuilt only when the machine changes.
 */
#include "game/play/LevelBriefing.h"

#include <array>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/KeyMap.h"
#include "engine/input/KeyMapStore.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/play/CityLevelsData.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/Levels.h"
#include "game/play/OffRoadLevelsData.h"
#include "game/play/VehicleKinds.h"

namespace gw {

namespace {
// The controls every driven machine shares, as the driving panel works them.
constexpr std::array<KindControl, 4> kDriving = {{
    {"STEER", "Horizontal", ""},
    {"BACK / AHEAD", "Vertical", ""},
    {"GAS", "Throttle", ""},
    {"HANDBRAKE", "", "Brake"},
}};

// Every label is optional: a panel that leaves one unset simply goes without that text.
void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// An empty axis marks a control bound to an action, as HANDBRAKE is with "Brake"; otherwise the
// axis is described. A control with no keys in the map shows "-" instead of a blank end of line.
std::string line(const KindControl& c, const KeyMap& map) {
    const std::string keys =
        c.axis.empty() ? map.describeAction(std::string(c.action)) : map.describeAxis(std::string(c.axis));
    return std::string(c.what) + "  \u2014  " + (keys.empty() ? std::string("-") : keys);
}
} // namespace

void LevelBriefing::reflect(TypeBuilder<LevelBriefing>& t) {
    t.name("LevelBriefing");
    t.field("cityLevelsData", &LevelBriefing::cityLevelsData);
    t.field("offroadLevelsData", &LevelBriefing::offroadLevelsData);
    t.field("levelPart", &LevelBriefing::levelPart);
    t.field("levelText", &LevelBriefing::levelText);
    t.field("kindText", &LevelBriefing::kindText);
    t.field("iconSlot", &LevelBriefing::iconSlot);
    t.field("objectiveText", &LevelBriefing::objectiveText);
    t.field("drivingKeysText", &LevelBriefing::drivingKeysText);
    t.field("kindKeysText", &LevelBriefing::kindKeysText);
    t.field("briefLevel", &LevelBriefing::briefLevel);
}

// The index counts from 0 and the title from 1, so mode 1 with index 29 reads "LEVEL 30". Any mode
// but off-road is titled as city.
std::string LevelBriefing::levelTitle(int mode, int index) {
    return std::string(mode == LevelCatalogue::kOffRoadMode ? "OFF-ROAD" : "CITY") + " \u00b7 LEVEL " +
           std::to_string(index + 1);
}

std::vector<std::string> LevelBriefing::controlLines(const VehicleKind& kind, const KeyMap& map,
                                                     bool driving) {
    // With driving set, a kind that is not driven gives an empty list, which brief() takes as the
    // sign to split the kind's own controls over both columns.
    std::vector<std::string> out;
    if (driving) {
        if (kind.driven)
            for (const KindControl& c : kDriving)
                out.push_back(line(c, map));
    } else {
        for (const KindControl& c : kind.controls)
            out.push_back(line(c, map));
    }
    return out;
}

void LevelBriefing::onEnable() {
    brief();
}

void LevelBriefing::brief() {
    if (levelPart) levelPart->setActive(briefLevel);
    if (!briefLevel) return;
    auto* prefs = world().service<PrefsStore>();
    const int mode = prefs ? prefs->getInt("SelectedMode") : 0;
    const LevelCatalogue::Mode* info = LevelCatalogue::modeInfo(mode);
    // Each mode keeps its choice under its own key, so the mode must be resolved first. Without
    // preferences both numbers fall back to 0, the first city level.
    const int index = prefs && info ? prefs->getInt(info->selectedKey) : 0;
    const Levels* record =
        LevelCatalogue::of(mode, cityLevelsData.get(), offroadLevelsData.get()).record(index);
    if (!record) {
        // A stored choice the catalogue does not hold: nothing true to brief.
        if (levelPart) levelPart->setActive(false);
        return;
    }
    const VehicleKind* kind = VehicleKinds::find(record->playerType);
    setText(levelText, levelTitle(mode, index));
    setText(objectiveText, record->levelObjective);
    setText(kindText, kind ? std::string(kind->title) : std::string());
    // Two columns: the driving keys and the machine's own; a machine worked in place splits its own.
    std::vector<std::string> left, right;
    if (kind) {
        const KeyMap map = KeyMapStore::mapOf(world());
        left = controlLines(*kind, map, true);
        right = controlLines(*kind, map, false);
        if (left.empty()) {
            // The odd line goes left: five controls give (5 + 1) / 2 = 3 on the left and 2 on the
            // right. They are copied before the erase, which would otherwise lose them.
            const auto half = right.begin() + static_cast<std::ptrdiff_t>((right.size() + 1) / 2);
            left.assign(right.begin(), half);
            right.erase(right.begin(), half);
        }
    }
    auto joined = [](const std::vector<std::string>& lines) {
        std::string out;
        // The break goes before each line but the first, so no column ends in an empty line.
        for (const std::string& l : lines)
            out += (out.empty() ? "" : "\n") + l;
        return out;
    };
    setText(drivingKeysText, joined(left));
    setText(kindKeysText, joined(right));
    showIcon(kind);
}

void LevelBriefing::showIcon(const VehicleKind* kind) {
    // Kinds are compared by address. With the same kind as last time the icon already in the slot
    // stays.
    if (!iconSlot || kind == iconKind_) return;
    Transform& slot = iconSlot->transform();
    while (slot.childCount() > 0) {
        GameObject& old = slot.getChild(0)->gameObject();
        // Detaching is what lowers the child count and so ends this loop, whenever the destruction
        // itself takes effect.
        old.transform().setParent(nullptr);
        world().scene().destroy(old);
    }
    // Stored before the build, so an icon that fails to load is logged once and not tried again
    // until another kind has been shown.
    iconKind_ = kind;
    auto* assets = world().service<AssetDatabase>();
    if (!kind || !assets) return;
    try {
        assets->instantiate(world(), kind->iconPrefab(), &slot);
    } catch (const AssetError& e) {
        world().log().error(std::string("the level briefing: ") + e.what());
    }
}

} // namespace gw

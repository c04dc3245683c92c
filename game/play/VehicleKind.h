#pragma once
// Everything level play needs to know about one vehicle kind, in one row: its data name, where its
// vehicle and control panel come from, what it does at the moments of a level that differ by kind,
// and how the player bot works it. Level play and the bot ask for the row of the level's kind and
// never branch on the kind themselves. The rows are written by the kinds (game/vehicles/...), with
// designated initialisers, and handed to the registry (VehicleKinds).
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/play/PlayerType.h"

namespace gw {

class LevelContext;
class Level_Handler;
class TypeRegistry;
class VehicleSkill;

/// One control of a kind as the loading briefing lists it: what it does and the key-map axis or
/// action that works it (one of the two).
struct KindControl {
    std::string_view what;
    std::string_view axis;
    std::string_view action;
};

/// The task strip's line: what to do now and, for a task of several steps, the step.
struct TaskLine {
    std::string now;
    std::string step;
};

struct VehicleKind {
    /// The kind's value: the design's kinds name theirs; a row that leaves it is given the next free
    /// one when registered.
    PlayerType type = kPlayerTypeFromRegistry;
    /// The name level records use for the kind ("truck", "excavator", ...).
    std::string_view dataName = {};
    /// The kind as the player reads it ("EXCAVATOR", "ROAD PAINTER").
    std::string_view title = {};

    /// The GameManager field a gameplay scene may wire the kind's waiting vehicle to ("crane"); empty
    /// for a kind the scene data never names, whose vehicle GameManager keeps itself. When the slot is
    /// empty at the level's start, the vehicle is built from `vehiclePrefab()` under `vehicleParent`.
    std::string_view vehicleField = {};
    /// Whether the kind has a control panel of its own beyond the driving panel, and the GameManager
    /// field a scene may wire it to (as for the vehicle). It is built from `panelPrefab()` under
    /// `vehiclePanels`, before the vehicle, so the vehicle's data may refer to the panel's controls
    /// ("/GameManager/Canvas/vehiclePanels/<panel>/..."), and the panel's data never to the vehicle.
    bool ownPanel = false;
    std::string_view panelField = {};

    /// Registers the kind's component types for data.
    void (*registerTypes)(TypeRegistry&) = nullptr;
    /// The level's first frame, once it is spawned and its vehicle placed (a kind worked in place
    /// puts up its own view here).
    void (*levelStarted)(LevelContext&) = nullptr;
    /// After the engine has started and the driving panel is up (2 s after the start press).
    void (*engineStarted)(LevelContext&) = nullptr;
    /// After the pause panel opened, and after it closed again.
    void (*paused)(LevelContext&) = nullptr;
    void (*resumed)(LevelContext&) = nullptr;
    /// The kind's part of the completion sequence, before the level's finish delay.
    Routine (*completing)(LevelContext&) = nullptr;
    /// Whether the kind is driven to its work (its briefing lists the driving keys first).
    bool driven = true;
    /// The kind's own controls, in the order its panel shows them.
    std::span<const KindControl> controls = {};
    /// The task strip while the level is played: what to do now ("Push the mud piles off the road")
    /// and, for a task of several steps, the step ("Piles left: 4"). Empty parts, or no hook, leave
    /// the strip to the objective's first sentence and no step.
    TaskLine (*taskLine)(const LevelContext&) = nullptr;
    /// The steps of the level's task as the kind counts them (hook moves, hand-over zones, gates),
    /// for the level's measure of difficulty (LevelDemand). No hook, or 0, leaves it to the level's
    /// own counters: its clearing goal or its forklift task count.
    int (*taskSteps)(const LevelContext&) = nullptr;
    /// The bot's way of working this kind.
    std::unique_ptr<VehicleSkill> (*makeSkill)() = nullptr;

    /// Whether the level's set-up puts the player in the kind's vehicle in a mode (0 city, 1
    /// off-road); no hook: in both.
    bool (*choosesVehicle)(int mode) = nullptr;
    /// Whether the level counts its clearing goal (`RequredMudToClear`, one piece of work a child of
    /// `mudParent`) in a mode; no hook: it counts none.
    bool (*countsClearingGoal)(int mode, const Level_Handler& level) = nullptr;
    /// The player's vehicle has left a level zone (TriggerEvents) of a level that is not worked with
    /// the bucket.
    void (*playerLeftZone)(LevelContext&) = nullptr;

    // A kind's data is found by its data name (assets-relative paths).
    std::string vehiclePrefab() const { return "prefabs/vehicles/" + std::string(dataName) + ".json"; }
    /// Empty for a kind without a panel of its own.
    std::string panelPrefab() const {
        return ownPanel ? "prefabs/play/panels/" + std::string(dataName) + ".json" : std::string();
    }
    /// The small picture of the kind on the menu's level buttons.
    std::string iconPrefab() const {
        return "prefabs/frontend/kind_icons/" + std::string(dataName) + ".json";
    }
};

/// "Piles left: 4": the pieces of work the level still counts (Level_Handler's clearing goal), or
/// empty when the level counts none.
std::string workLeftStep(const LevelContext& level, std::string_view things);
/// The `countsClearingGoal` of a kind whose levels count their clearing goal in both modes.
bool countsInEveryMode(int mode, const Level_Handler& level);

} // namespace gw

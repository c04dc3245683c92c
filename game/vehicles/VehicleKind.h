#pragma once
// Everything level play needs to know about one vehicle kind, in one row: its data name, where its
// vehicle and control panel come from, what it does at the moments of a level that differ by kind,
// and how the player bot works it. Level play and the bot ask for the row of the level's kind and
// never branch on the kind themselves.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/play/PlayerType.h"

namespace gw {

class GameManager;
class GameObject;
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
    PlayerType type = PlayerType::truck;
    /// The name level records use for the kind ("truck", "excavator", ...).
    std::string_view dataName;
    /// The kind as the player reads it ("EXCAVATOR", "ROAD PAINTER").
    std::string_view title;

    /// GameManager's field for the waiting vehicle. When the scene leaves it empty, the vehicle is
    /// built from `vehiclePrefab()` under GameManager's `vehicleParent`.
    Ref<GameObject> GameManager::*vehicleSlot = nullptr;
    /// GameManager's field for the kind's own control panel, if it has one beyond the driving panel;
    /// filled from `panelPrefab()` under GameManager's `vehiclePanels` when the scene leaves it empty.
    /// The panel is built before the vehicle, so the vehicle's data may refer to the panel's controls
    /// ("/GameManager/Canvas/vehiclePanels/<panel>/..."), and the panel's data never to the vehicle.
    Ref<GameObject> GameManager::*panelSlot = nullptr;

    // A kind's data is found by its data name (assets-relative paths).
    std::string vehiclePrefab() const { return "prefabs/vehicles/" + std::string(dataName) + ".json"; }
    /// Empty for a kind without a panel of its own.
    std::string panelPrefab() const {
        return panelSlot ? "prefabs/play/panels/" + std::string(dataName) + ".json" : std::string();
    }
    /// The small picture of the kind on the menu's level buttons.
    std::string iconPrefab() const {
        return "prefabs/frontend/kind_icons/" + std::string(dataName) + ".json";
    }

    /// Registers the kind's component types for data.
    void (*registerTypes)(TypeRegistry&) = nullptr;
    /// The level's first frame, once it is spawned and its vehicle placed (a kind worked in place
    /// puts up its own view here).
    void (*levelStarted)(GameManager&) = nullptr;
    /// After the engine has started and the driving panel is up (2 s after the start press).
    void (*engineStarted)(GameManager&) = nullptr;
    /// After the pause panel opened, and after it closed again.
    void (*paused)(GameManager&) = nullptr;
    void (*resumed)(GameManager&) = nullptr;
    /// The kind's part of the completion sequence, before the level's finish delay.
    Routine (*completing)(GameManager&) = nullptr;
    /// Whether the kind is driven to its work (its briefing lists the driving keys first).
    bool driven = true;
    /// The kind's own controls, in the order its panel shows them.
    std::span<const KindControl> controls;
    /// The task strip while the level is played: what to do now ("Push the mud piles off the road")
    /// and, for a task of several steps, the step ("Piles left: 4"). Empty parts, or no hook, leave
    /// the strip to the objective's first sentence and no step.
    TaskLine (*taskLine)(const GameManager&) = nullptr;
    /// The steps of the level's task as the kind counts them (hook moves, hand-over zones, gates),
    /// for the level's measure of difficulty (LevelDemand). No hook, or 0, leaves it to the level's
    /// own counters: its clearing goal or its forklift task count.
    int (*taskSteps)(const GameManager&) = nullptr;
    /// The bot's way of working this kind.
    std::unique_ptr<VehicleSkill> (*makeSkill)() = nullptr;
};

/// "Piles left: 4": the pieces of work the level still counts (Level_Handler's clearing goal), or
/// empty when the level counts none.
std::string workLeftStep(const GameManager& gm, std::string_view things);

} // namespace gw

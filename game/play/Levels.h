#pragma once
// One level record of a catalogue. Both catalogues (city and off-road) use this same layout.
#include <string>

#include "engine/core/PrefabRef.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/PlayerTypeCodec.h"

namespace gw {

struct Levels {
    /// Editor label; the game never reads it.
    std::string levelName;
    std::string levelObjective;
    /// The level's root; it must carry a Level_Handler.
    PrefabRef levelTemplate;
    /// Seconds on the countdown at the start.
    int levelTime = 0;
    /// Seconds between the completion trigger and the win panel.
    float levelFinishDelay = 0.0f;
    PlayerType playerType = PlayerType::truck;

    static void reflect(TypeBuilder<Levels>& t);
};

} // namespace gw

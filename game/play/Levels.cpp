#include "game/play/Levels.h"

namespace gw {

void Levels::reflect(TypeBuilder<Levels>& t) {
    t.name("Levels");
    t.field("levelName", &Levels::levelName);
    t.field("levelObjective", &Levels::levelObjective);
    t.field("levelTemplate", &Levels::levelTemplate);
    t.field("levelTime", &Levels::levelTime);
    t.field("levelFinishDelay", &Levels::levelFinishDelay);
    // A level says its vehicle kind even when it is the default one.
    t.field("playerType", &Levels::playerType).required();
}

} // namespace gw

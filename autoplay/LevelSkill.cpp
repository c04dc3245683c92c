#include "autoplay/AutoplaySkill.h"

namespace gw {

namespace {
// Filled in with level play: until then the bot leaves levels alone.
class LevelSkill : public AutoplaySkill {
public:
    void tick(World&) override {}
    void sceneLoaded(World&, int) override {}
};
} // namespace

std::unique_ptr<AutoplaySkill> makeLevelSkill() {
    return std::make_unique<LevelSkill>();
}

} // namespace gw

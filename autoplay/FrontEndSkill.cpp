#include "autoplay/AutoplaySkill.h"

namespace gw {

namespace {
// Filled in with the front end: until then the bot leaves menus alone.
class FrontEndSkill : public AutoplaySkill {
public:
    void tick(World&) override {}
    void sceneLoaded(World&, int) override {}
};
} // namespace

std::unique_ptr<AutoplaySkill> makeFrontEndSkill() {
    return std::make_unique<FrontEndSkill>();
}

} // namespace gw

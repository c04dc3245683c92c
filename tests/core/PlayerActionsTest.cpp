// The count of the player's own actions, which hands a level the bot is showing back to the
// player: keys and pad buttons going down, presses of the mouse and of fingers, a stick pushed over;
// never the bot's presses and pushes, nor a key held down.
#include <gtest/gtest.h>

#include "engine/core/Input.h"

namespace gw {
namespace {

TEST(PlayerActions, CountTheDevicesButNeverTheBot) {
    struct Case {
        const char* what;
        void (*act)(Input&);
        std::uint64_t counted;
    };
    const Case cases[] = {
        {"a key pressed", [](Input& in) { in.setKey("h", true); }, 1},
        {"a key held through frames counts once",
         [](Input& in) {
             in.setKey("h", true);
             in.beginFrame();
             in.setKey("h", true);
         },
         1},
        {"a key let go", [](Input& in) { in.setKey("h", false); }, 0},
        {"a pad button", [](Input& in) { in.setKey("gamepad a", true); }, 1},
        {"the mouse",
         [](Input& in) {
             in.pushPointer({0, PointerPhase::Down, {10, 10}});
         },
         1},
        {"a finger",
         [](Input& in) {
             in.pushPointer({3, PointerPhase::Down, {10, 10}});
         },
         1},
        {"a script's press",
         [](Input& in) {
             in.pushPointer({1234, PointerPhase::Down, {10, 10}});
         },
         1},
        {"a pointer moving or lifting",
         [](Input& in) {
             in.pushPointer({0, PointerPhase::Move, {10, 10}});
             in.pushPointer({0, PointerPhase::Up, {10, 10}});
         },
         0},
        {"the bot's fingers",
         [](Input& in) {
             for (int id = Input::kFirstBotPointer; id <= Input::kLastBotPointer; ++id)
                 in.pushPointer({id, PointerPhase::Down, {10, 10}});
         },
         0},
        {"the engine's own pointers for keys",
         [](Input& in) {
             in.pushPointer({-3, PointerPhase::Down, {}});
         },
         0},
        {"a stick pushed over, then further",
         [](Input& in) {
             in.setAxisSource("Vertical", "gamepad", 0.8f);
             in.setAxisSource("Vertical", "gamepad", 1.0f);
         },
         1},
        {"a stick resting near the middle", [](Input& in) { in.setAxisSource("Vertical", "gamepad", 0.3f); },
         0},
        {"a script's axis", [](Input& in) { in.setAxisSource("Vertical", "script", -1.0f); }, 1},
        {"the bot's axes",
         [](Input& in) {
             in.setAxisSource("Vertical", "bot", 1.0f);
             in.setAxisSource("Horizontal", "bot", -1.0f);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input in;
        c.act(in);
        EXPECT_EQ(in.playerActions(), c.counted);
    }
}

} // namespace
} // namespace gw

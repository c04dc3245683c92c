/*
 * Checks the wording of the task strip and of the level briefing as plain string functions, with
 * no scene built. Tables of texts go through the sentence cutter and through both forms of the
 * fitting function, one limited by a character count and one by a measured width. The last test
 * walks the registry of vehicle kinds with the default key map, so a newly shipped kind is covered
 * without a change here.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyMap.h"
#include "game/play/LevelBriefing.h"
#include "game/play/TaskStrip.h"
#include "game/play/VehicleKinds.h"
#include "game/vehicles/KindRows.h"

namespace gw::test {
namespace {

TEST(TaskStripText, TheObjectivesFirstSentenceStopsAtItsFirstFullStop) {
    struct Case {
        const char* objective;
        const char* first;
    };
    // The full stop itself is dropped, and a text without one comes back whole. A dot inside a
    // number does not end the sentence: "Keep 2.5 m clear. Then lower." is cut after "clear", not
    // after "2".
    for (const Case& c :
         {Case{"Drive to the yellow pad up the road. Dig: push the slider.",
               "Drive to the yellow pad up the road"},
          Case{"Turn round; take the drum to the gate.", "Turn round; take the drum to the gate"},
          Case{"Lift it onto the site office's roof", "Lift it onto the site office's roof"},
          Case{"Keep 2.5 m clear. Then lower.", "Keep 2.5 m clear"}, Case{"", ""}}) {
        SCOPED_TRACE(c.objective);
        EXPECT_EQ(TaskStrip::firstSentence(c.objective), c.first);
    }
}

TEST(TaskStripText, ALongLineIsCutAtAWordWithAnEllipsis) {
    struct Case {
        const char* text;
        int max;
        const char* shown;
    };
    // The limit counts the ellipsis. "Drive to the gate" has 17 characters, so at 16 it falls back
    // to the last whole word that fits. A comma left before the ellipsis is dropped, and a single
    // long word is cut inside: 7 letters and the ellipsis make 8. Characters are counted, not
    // bytes: the accented line is 7 characters but 13 bytes in UTF-8.
    for (const Case& c :
         {Case{"Drive to the gate", 20, "Drive to the gate"},
          Case{"Drive to the gate", 17, "Drive to the gate"},
          Case{"Drive to the gate", 16, "Drive to the\u2026"}, Case{"Drive, then dig", 9, "Drive\u2026"},
          Case{"Unbrokenwordhere", 8, "Unbroke\u2026"},
          Case{"\u00e9\u00e9\u00e9 \u00e9\u00e9\u00e9", 7, "\u00e9\u00e9\u00e9 \u00e9\u00e9\u00e9"},
          Case{"", 5, ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TaskStrip::fitted(c.text, c.max), c.shown);
    }
}

// Measured by width, a line of wide letters is cut sooner than one of narrow letters of the same count.
TEST(TaskStripText, AMeasuredLineIsCutWhereItsWidthRunsOut) {
    const auto measure = [](const std::string& s) {
        float w = 0;
        // UTF-8 continuation bytes (10xxxxxx) add nothing, so the three-byte ellipsis measures 1,
        // like a narrow letter.
        for (char c : s)
            w += c == 'W' ? 2.0f : (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0.0f : 1.0f;
        return w;
    };
    struct Case {
        const char* text;
        float room;
        const char* shown;
    };
    // "WWW WWW" with its ellipsis is 6 + 1 + 6 + 1 = 14 wide: too much for a room of 11, but it
    // fits in 15. The unbroken row of W in a room of 7 keeps three letters, 6 + 1.
    for (const Case& c : {Case{"iii iii iii", 11, "iii iii iii"}, Case{"WWW WWW WWW", 11, "WWW\u2026"},
                          Case{"WWW WWW WWW", 15, "WWW WWW\u2026"}, Case{"WWWWWWWW", 7, "WWW\u2026"},
                          Case{"iii, iii", 6, "iii\u2026"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TaskStrip::fitted(c.text, c.room, measure), c.shown);
    }
}

// Every kind's briefing says how each of its controls is worked; the driven ones start with driving.
TEST(TaskStripText, EveryKindBriefsItsControlsWithKeys) {
    const KeyMap map = KeyMap::defaults();
    addShippedKinds();
    // An empty registry would let the loop below pass without checking a single kind.
    ASSERT_FALSE(VehicleKinds::all().empty());
    for (const VehicleKind& kind : VehicleKinds::all()) {
        SCOPED_TRACE(kind.dataName);
        EXPECT_FALSE(kind.title.empty());
        // The last argument picks the lines: true gives those for driving, which must be empty for
        // a kind that is not driven, and false gives the kind's own controls.
        const auto driving = LevelBriefing::controlLines(kind, map, true);
        EXPECT_EQ(driving.empty(), !kind.driven);
        if (kind.driven) {
            EXPECT_EQ(driving.front(), "STEER  \u2014  Left / Right  left stick \u2190\u2192");
        }
        for (const std::string& line : LevelBriefing::controlLines(kind, map, false))
            EXPECT_EQ(line.find(" - "), std::string::npos) << line << ": a control without keys";
    }
    // Level indices count from 0 and titles from 1, so index 4 reads LEVEL 5. The first argument
    // is the mode.
    EXPECT_EQ(LevelBriefing::levelTitle(0, 4), "CITY \u00b7 LEVEL 5");
    EXPECT_EQ(LevelBriefing::levelTitle(1, 29), "OFF-ROAD \u00b7 LEVEL 30");
}

} // namespace
} // namespace gw::test

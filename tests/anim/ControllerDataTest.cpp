/*
 * Checks how animator controllers are read from JSON and how bad data is reported. The first tests
 * parse text held in memory: kGood stands alone, and kOnGood is laid over it with the parsed base
 * passed in as a pointer. The library test then writes both texts to a scratch folder, where
 * AnimationLibrary finds bases by path and the AssetDatabase check has to agree with it. Failures
 * arrive as AnimationDataError, and the tests match the file, the place and a fragment of the
 * expectation.
 */
#include "engine/anim/AnimatorController.h"
#include <unistd.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace gw {
namespace {

using nlohmann::json;

// Several tests count on the details of this text. Walk is state 0 and gives no length, Stop is
// state 1 and gives 2 although its last key is at 1.5, and Stop's tracks are alpha 0, active 1,
// color 2. The base tests use it as anim/good.json, so a change here moves their numbers too.
const char* kGood = R"({
  "parameters": {"Stop": false, "Idle": false},
  "defaultState": "Walk",
  "states": [
    {"name": "Walk", "loop": true, "tracks": [
      {"path": "Body", "property": "position", "interpolation": "smooth",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]},
    {"name": "Stop", "length": 2, "tracks": [
      {"property": "alpha", "component": "Image", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]},
      {"property": "active", "keys": [{"time": 0, "value": true}, {"time": 1.5, "value": false}]},
      {"property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}]}],
     "events": [{"time": 0.25, "component": "PlayAnimationSound", "op": "PlaySound", "arg": "horn"}]}
  ],
  "transitions": [
    {"from": "*", "to": "Stop", "conditions": {"Stop": true}},
    {"from": "Stop", "to": "Walk", "conditions": {"Stop": false}, "afterEnd": true}
  ]
})";

TEST(AnimatorController, ReadsStatesTracksEventsAndTransitions) {
    auto c = AnimatorController::parse(json::parse(kGood), "good.json");
    // A wrong count has to end the test here, since the lines below index into the states.
    ASSERT_EQ(c->states().size(), 2u);
    // defaultState() is an index into states(), although the document gives the state by name.
    EXPECT_EQ(c->states()[c->defaultState()].name, "Walk");
    // Indices follow the order in the document, and a name that belongs to no state gives -1.
    EXPECT_EQ(c->findState("Stop"), 1);
    EXPECT_EQ(c->findState("Run"), -1);
    EXPECT_EQ(c->parameters().size(), 2u);
    // Only the sign is checked. A json object sorts its keys by default, so Idle may come before
    // Stop although Stop is written first.
    EXPECT_GE(c->findParameter("Idle"), 0);
    EXPECT_EQ(c->findParameter("Run"), -1);
    const auto& walk = c->states()[0];
    EXPECT_TRUE(walk.loop);
    // Walk writes no length, so it gets the time of its last key, 1.
    EXPECT_FLOAT_EQ(walk.length, 1.0f);
    EXPECT_EQ(walk.tracks[0].path, "Body");
    EXPECT_EQ(walk.tracks[0].interpolation, Interpolation::Smooth);
    const auto& stop = c->states()[1];
    EXPECT_FLOAT_EQ(stop.length, 2.0f) << "an explicit length longer than the keys wins";
    EXPECT_EQ(stop.tracks[0].field, "color") << "alpha tracks animate the colour field";
    EXPECT_EQ(stop.tracks[0].component, "Image");
    // The active track writes no interpolation, so Step is what the reader filled in.
    EXPECT_EQ(stop.tracks[1].interpolation, Interpolation::Step);
    // The key holds three numbers, [1, 0, 0]; w is the fourth, which the reader has to supply.
    EXPECT_FLOAT_EQ(stop.tracks[2].keys[0].value.w, 1.0f) << "an rgb colour is opaque";
    ASSERT_EQ(stop.events.size(), 1u);
    // std::get throws if the variant holds another type, so this also checks that a JSON string
    // stays a string.
    EXPECT_EQ(std::get<std::string>(stop.events[0].arg), "horn");
    ASSERT_EQ(c->transitions().size(), 2u);
    EXPECT_TRUE(c->transitions()[1].afterEnd);
    // A condition on false has to be kept as a condition with the value false, not dropped as if
    // it asked for nothing.
    EXPECT_FALSE(c->transitions()[1].conditions[0].value);
}

// Each bad document, the JSON pointer the error must name, and a word of what was expected.
TEST(AnimatorController, BadDataNamesFilePlaceAndExpectation) {
    // Array places count from 0: with key times 1 and 0.5 it is the second key that breaks the
    // order, so the pointer ends in keys/1/time. A missing member is named by the place it would
    // have had, as in /states/0/name, while a transition that is wrong as a whole stops at
    // /transitions/0.
    struct Case {
        const char* doc;
        // A fault of the whole document is written as a lone slash, as in the first row.
        const char* pointer;
        const char* expected;
    } cases[] = {
        {R"([])", "/", "animation controller object"},
        {R"({"states": []})", "/states", "non-empty array"},
        {R"({"states": [{"name": "A"}], "speed": 2})", "/speed", "unknown key"},
        {R"({"states": [{"tracks": []}]})", "/states/0/name", "state's name"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name", "unique"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]}]})",
         "/states/0/tracks/0/property", "\"position\""},
        {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]}]})",
         "/states/0/tracks/0/keys/0/value", "3 numbers"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [{"time": 1, "value": [1,1,1]}, {"time": 0.5, "value": [1,1,1]}]}]}]})",
         "/states/0/tracks/0/keys/1/time", "increasing"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": []}]}]})",
         "/states/0/tracks/0/keys", "non-empty"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "field", "field": "fillAmount", "keys": [{"time": 0, "value": 1}]}]}]})",
         "/states/0/tracks/0/component", "component type"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "field", "component": "Image", "field": "x", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [1, 2]}]}]}]})",
         "/states/0/tracks/0/keys/1/value", "same count"},
        {R"({"states": [{"name": "A", "length": 0.5, "tracks": [{"property": "alpha", "keys": [{"time": 1, "value": 1}]}]}]})",
         "/states/0/length", "at least"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState", "one of the states"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "afterEnd": true}]})",
         "/transitions/0/to", "name of a state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": {"Run": true}}]})",
         "/transitions/0/conditions/Run", "parameter"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})", "/transitions/0",
         "fire at once"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "op": "PlaySound"}]}]})",
         "/states/0/events/0/component", "component type"},
    };
    for (const auto& c : cases) {
        // Adds the document to the failure messages of this round, which otherwise would not tell
        // the rows apart.
        SCOPED_TRACE(c.doc);
        try {
            AnimatorController::parse(json::parse(c.doc), "assets/anim/bad.json");
            // Reached only if parse did not throw. ADD_FAILURE lets the loop go on to the next
            // row, where FAIL would leave the test.
            ADD_FAILURE() << "accepted";
        } catch (const AnimationDataError& e) {
            const std::string msg = e.what();
            // The colon after the pointer makes the match exact at its end: a row expecting
            // /states does not pass on a message about /states/0/name.
            EXPECT_NE(msg.find(std::string("assets/anim/bad.json: ") + c.pointer + ":"), std::string::npos)
                << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
}

// A controller built on kGood: one state of its own in place of the base's, one new, its own
// default state and transitions, one parameter's default changed and one added.
const char* kOnGood = R"({
  "base": "anim/good.json",
  "parameters": {"Idle": true, "Wave": false},
  "defaultState": "Wave",
  "states": [
    {"name": "Stop", "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]},
    {"name": "Wave", "loop": true, "length": 3}
  ],
  "transitions": [{"from": "Wave", "to": "Walk", "conditions": {"Wave": false}}]
})";

TEST(AnimatorController, ABaseGivesWhatTheControllerDoesNotSayItself) {
    // The base is parsed first and must outlive the parses below, which get only a plain pointer
    // to it. The "base" path in the documents is not looked up here.
    auto base = AnimatorController::parse(json::parse(kGood), "anim/good.json");
    auto c = AnimatorController::parse(json::parse(kOnGood), "anim/on_good.json", base.get());
    // Walk and Stop from the base plus the new Wave; Stop is in both documents and counts once.
    ASSERT_EQ(c->states().size(), 3u);
    EXPECT_EQ(c->states()[0].name, "Walk") << "the base's states keep their places";
    EXPECT_EQ(c->states()[0].tracks[0].path, "Body");
    EXPECT_EQ(c->states()[1].name, "Stop");
    ASSERT_EQ(c->states()[1].tracks.size(), 1u) << "a state of the same name replaces the base's whole";
    EXPECT_EQ(c->states()[1].tracks[0].property, TrackProperty::Scale);
    // The base's Stop has an event and the new one writes none, so an empty list shows that the
    // two were not merged.
    EXPECT_TRUE(c->states()[1].events.empty());
    EXPECT_EQ(c->states()[2].name, "Wave");
    EXPECT_FLOAT_EQ(c->states()[2].length, 3.0f);
    EXPECT_EQ(c->states()[c->defaultState()].name, "Wave");
    // Stop comes from the base, Idle is in both and Wave is new, which makes three.
    ASSERT_EQ(c->parameters().size(), 3u);
    // Idle is false in the base and true here, so the later default wins. Stop is not repeated and
    // keeps the base's false.
    EXPECT_TRUE(c->parameters()[c->findParameter("Idle")].defaultValue);
    EXPECT_FALSE(c->parameters()[c->findParameter("Stop")].defaultValue);
    ASSERT_EQ(c->transitions().size(), 1u) << "its own transitions replace the base's";
    EXPECT_EQ(c->transitions()[0].from, "Wave");

    // Saying nothing but its base, a controller is its base.
    auto same =
        AnimatorController::parse(json::parse(R"({"base": "anim/good.json"})"), "anim/same.json", base.get());
    EXPECT_EQ(same->states().size(), 2u);
    EXPECT_EQ(same->states()[same->defaultState()].name, "Walk");
    ASSERT_EQ(same->transitions().size(), 2u);
    EXPECT_TRUE(same->transitions()[1].afterEnd);
    // The source stays the controller's own file even when its whole content comes from the base.
    EXPECT_EQ(same->source(), "anim/same.json");

    // Its transitions may lead to the base's states and test the base's parameters.
    EXPECT_NO_THROW(AnimatorController::parse(
        json::parse(
            R"({"base": "x", "transitions": [{"from": "Stop", "to": "Walk", "conditions": {"Idle": true}}]})"),
        "anim/t.json", base.get()));
}

// A base is found by the animation library: the files of a scratch assets folder, each problem at
// the controller's "base" (or in the base's own file when the base itself is bad).
TEST(AnimatorController, TheLibraryReadsBasesAndReportsBadOnes) {
    // The process id keeps test runs that overlap in time out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("gw_anim_base_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "anim");
    // The stream is a temporary, so the file is closed and complete when the statement ends. It
    // does not create folders, which is why anim has to exist already.
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; };
    write("anim/good.json", kGood);
    write("anim/on_good.json", kOnGood);
    // The top of a chain of three: this file is built on on_good.json, which is built on
    // good.json. It says only its default state itself.
    write("anim/on_on_good.json", R"({"base": "anim/on_good.json", "defaultState": "Stop"})");
    write("anim/loop_a.json", R"({"base": "anim/loop_b.json"})");
    write("anim/loop_b.json", R"({"base": "anim/loop_a.json"})");
    write("anim/broken_base.json", R"({"states": []})");
    write("anim/on_broken.json", R"({"base": "anim/broken_base.json"})");
    write("anim/on_missing.json", R"({"base": "anim/missing.json"})");
    write("anim/on_itself.json", R"({"base": "anim/on_itself.json"})");
    write("anim/on_number.json", R"({"base": 3})");
    // The path begins with anim/ as text but leaves the folder through "..", so comparing the
    // prefix alone would let it pass.
    write("anim/outside.json", R"({"base": "anim/../prefabs/x.json"})");
    write("anim/on_prefab.json", R"({"base": "prefabs/x.json"})");

    World world;
    auto assets = std::make_shared<AssetDatabase>(root);
    AnimationLibrary::registerValidator(*assets);
    // get() receives only the world and a relative path, so the folder it reads from comes from
    // this service, which has to be set first.
    world.setService<AssetDatabase>(assets);
    auto& library = AnimationLibrary::of(world);

    auto chained = library.get(world, "anim/on_on_good.json");
    EXPECT_EQ(chained->states().size(), 3u) << "a base may have a base of its own";
    EXPECT_EQ(chained->states()[chained->defaultState()].name, "Stop");
    // The file at the top writes no transitions, so it inherits the single one of on_good.json,
    // which had itself replaced the two of good.json.
    ASSERT_EQ(chained->transitions().size(), 1u);
    EXPECT_EQ(chained->transitions()[0].from, "Wave");
    EXPECT_TRUE(assets->check(world, "anim/on_on_good.json").empty());

    // The file asked for and the file at fault can differ. Reading loop_a.json leads to
    // loop_b.json, whose base goes back to loop_a.json, so the problem is put at loop_b.json's
    // "base" line.
    struct Case {
        const char* file;
        const char* problemFile;
        const char* place;
        const char* expected;
    } cases[] = {
        {"anim/loop_a.json", "anim/loop_b.json", "/base",
         "anim/loop_a.json -> anim/loop_b.json -> anim/loop_a.json"},
        {"anim/on_broken.json", "anim/broken_base.json", "/states", "non-empty array"},
        {"anim/on_missing.json", "anim/on_missing.json", "/base", "anim/missing.json does not exist"},
        {"anim/on_itself.json", "anim/on_itself.json", "/base", "another controller"},
        {"anim/on_number.json", "anim/on_number.json", "/base", "another controller"},
        {"anim/outside.json", "anim/outside.json", "/base", "under anim/"},
        {"anim/on_prefab.json", "anim/on_prefab.json", "/base", "under anim/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            library.get(world, c.file);
            ADD_FAILURE() << "read";
        } catch (const AnimationDataError& e) {
            // An empty list must stop the test here, because the next lines read its first entry.
            ASSERT_FALSE(e.problems().empty());
            EXPECT_EQ(e.problems()[0].file, c.problemFile) << e.what();
            EXPECT_EQ(e.problems()[0].place, c.place) << e.what();
            EXPECT_NE(e.problems()[0].expected.find(c.expected), std::string::npos) << e.what();
        }
        // The asset check reports the same problem.
        auto problems = assets->check(world, c.file);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0].file, c.problemFile);
        EXPECT_NE(problems[0].expected.find(c.expected), std::string::npos) << problems[0].expected;
    }
    std::filesystem::remove_all(root);
}

// The same document as anim/same.json above, but without a base pointer. parse does not open files
// to find the base, and it must refuse the document rather than drop the key.
TEST(AnimatorController, ABaseIsReadOnlyThroughTheLibrary) {
    try {
        AnimatorController::parse(json::parse(R"({"base": "anim/good.json"})"), "anim/alone.json");
        ADD_FAILURE() << "accepted";
    } catch (const AnimationDataError& e) {
        EXPECT_NE(std::string(e.what()).find("anim/alone.json: /base: a base read by the animation library"),
                  std::string::npos)
            << e.what();
    }
}

// load opens the file itself, so failures to read it and failures to parse its text both have to
// come out as AnimationDataError.
TEST(AnimatorController, LoadReportsMissingFilesAndBrokenJson) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("gw_anim_load_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto broken = dir / "broken.json";
    // The array and the object are never closed, so the parser runs out of text. The temporary
    // stream is closed before load opens the file.
    std::ofstream(broken) << "{\"states\": [";
    EXPECT_THROW(
        {
            try {
                AnimatorController::load(broken.string());
            } catch (const AnimationDataError& e) {
                // Text that does not parse has no JSON pointer, so the place is a byte position.
                EXPECT_NE(std::string(e.what()).find(broken.string() + ": byte "), std::string::npos)
                    << e.what();
                EXPECT_NE(std::string(e.what()).find("valid JSON"), std::string::npos) << e.what();
                // Thrown again so that the EXPECT_THROW around it still sees the exception after
                // its message was checked.
                throw;
            }
        },
        AnimationDataError);
    EXPECT_THROW(AnimatorController::load((dir / "missing.json").string()), AnimationDataError);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace gw

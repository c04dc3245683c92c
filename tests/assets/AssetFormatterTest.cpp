/*
 * Runs the asset formatter on text and compares the result with the exact expected text. Small
 * reflected components are registered first, because their default values decide which fields the
 * formatter leaves out. The path passed with the text chooses the rules, and a table of cases
 * pairs each input with its output, which must survive a second pass unchanged. Further tests
 * cover input that is refused and the helper that finds the first differing line. The last one
 * builds a prefab from its original and its formatted text and expects equal objects.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFormatter.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

using namespace gw;

namespace {

// Serves both as a single field and as a list item. A list item is compared with these
// initialisers, so {"radius": 0.4, "powered": true} is written with powered alone.
struct Wheel {
    float radius = 0.4f;
    bool powered = false;
    static void reflect(TypeBuilder<Wheel>& t) {
        t.name("Wheel").field("radius", &Wheel::radius).field("powered", &Wheel::powered);
    }
};

// Holds one field for each kind of value the cases need: numbers, text, vectors, a colour, a
// record, lists and a reference. The expected texts depend on these initialisers, so changing one
// changes which keys are left out.
struct Spinner : Component {
    float speed = 2.0f;
    int count = 3;
    std::string label = "spin";
    Vec3 axis{0, 1, 0};
    // Must equal both "#ffffff" and [1, 1, 1], which the cases expect to be dropped; [1, 1, 1,
    // 0.5] differs in its fourth number and stays.
    Color tint{1};
    Wheel spare{0.9f, true}; // the owner's own default differs from a new Wheel's
    std::vector<Wheel> wheels;
    std::vector<float> gears;
    std::vector<std::string> names;
    Ref<GameObject> target;
    static void reflect(TypeBuilder<Spinner>& t) {
        t.name("Spinner")
            .field("speed", &Spinner::speed)
            .field("count", &Spinner::count)
            .field("label", &Spinner::label)
            .field("axis", &Spinner::axis)
            .field("tint", &Spinner::tint)
            .field("spare", &Spinner::spare)
            .field("wheels", &Spinner::wheels)
            .field("gears", &Spinner::gears)
            .field("names", &Spinner::names)
            .field("target", &Spinner::target);
    }
};

struct Entry : Component {
    int kind = 1;
    int time = 0;
    static void reflect(TypeBuilder<Entry>& t) {
        // The required mark belongs to the field just before it: kind is written even at its
        // default 1, while time at 0 is dropped.
        t.name("Entry").field("kind", &Entry::kind).required().field("time", &Entry::time);
    }
};

class AssetFormatterTest : public ::testing::Test {
protected:
    TypeRegistry types;
    void SetUp() override {
        types.add<Wheel>();
        types.add<Spinner>();
        types.add<Entry>();
    }
    // The default path puts the text under the prefab rules, where defaults are pruned. A path
    // under anim/ gets the layout alone, so a test of pruning must not use one.
    AssetFormatter::Result format(const std::string& text, const std::string& file = "prefabs/x.json") {
        return AssetFormatter(types).format(file, text);
    }
};

struct StyleCase {
    const char* rule;
    const char* file;
    const char* input;
    const char* expected;
};

// Some inputs sit on an edge. Speed 2.0000001 is dropped because the nearest float is exactly 2,
// but count 3.0 stays although count defaults to the integer 3. An empty label stays because the
// default is "spin". A transform whose keys are all at their defaults disappears whole. Spare at
// radius 0.9 loses that key since the owner starts with 0.9, while a wheel in the list keeps it
// against 0.4. Under a prefab instance even default values stay, since leaving one out would let
// the template's value through.
const StyleCase kCases[] = {
    {"short numeric arrays on one line, others one item a line", "prefabs/x.json",
     R"({"name": "A", "components": [{"type": "Spinner", "axis": [1,
      0, 0], "gears": [3.5, 2.1, 1.4, 1.0, 0.8, 0.6, 0.5, 0.45, 0.4, 0.35, 0.3, 0.25], "names": ["a", "b"]}]})",
     R"({
  "name": "A",
  "components": [
    {
      "type": "Spinner",
      "axis": [1, 0, 0],
      "gears": [
        3.5,
        2.1,
        1.4,
        1.0,
        0.8,
        0.6,
        0.5,
        0.45,
        0.4,
        0.35,
        0.3,
        0.25
      ],
      "names": [
        "a",
        "b"
      ]
    }
  ]
}
)"},
    {"object keys at their default are left out", "prefabs/x.json",
     R"({"name": "A", "tag": "Untagged", "active": true, "transform": {"position": [0, 0, 0],
        "rotation": [0.0, 0, 0], "scale": [1, 1, 1]}, "children": [{"name": "B", "tag": "Player",
        "active": false, "transform": {"position": [0, 1.5, -2], "scale": [1, 1, 1]}}]})",
     R"({
  "name": "A",
  "children": [
    {
      "name": "B",
      "tag": "Player",
      "active": false,
      "transform": {
        "position": [0, 1.5, -2]
      }
    }
  ]
}
)"},
    {"component fields at the type's default are left out, others kept", "prefabs/x.json",
     R"({"name": "A", "components": [
        {"type": "Spinner", "enabled": true, "speed": 2, "count": 3, "label": "spin", "axis": [0, 1, 0],
         "tint": "#ffffff", "target": null},
        {"type": "Spinner", "enabled": false, "speed": 2.5, "count": 3.0, "label": "", "tint": [1, 1, 1, 0.5],
         "target": "#B"},
        {"type": "Spinner", "tint": [1, 1, 1], "comment": "kept", "speed": 2.0000001}]})",
     R"({
  "name": "A",
  "components": [
    {
      "type": "Spinner"
    },
    {
      "type": "Spinner",
      "enabled": false,
      "speed": 2.5,
      "count": 3.0,
      "label": "",
      "tint": [1, 1, 1, 0.5],
      "target": "#B"
    },
    {
      "type": "Spinner",
      "comment": "kept"
    }
  ]
}
)"},
    {"records compare with the owner's value, list items with a new record", "prefabs/x.json",
     R"({"name": "A", "components": [{"type": "Spinner", "spare": {"radius": 0.9, "powered": false},
        "wheels": [{"radius": 0.4, "powered": true}, {"radius": 0.9, "powered": false}]}]})",
     R"({
  "name": "A",
  "components": [
    {
      "type": "Spinner",
      "spare": {
        "powered": false
      },
      "wheels": [
        {
          "powered": true
        },
        {
          "radius": 0.9
        }
      ]
    }
  ]
}
)"},
    {"a prefab instance keeps every value it sets over its template", "scenes/x.json",
     R"({"comment": "a scene", "roots": [{"prefab": "asset:prefabs/x.json", "tag": "Untagged", "active": true,
        "transform": {"position": [0, 0, 0]}, "overrides": {"": {"Spinner": {"speed": 2, "label": "spin"},
        "active": true}}}, {"name": "Plain", "active": true, "components": [{"type": "Spinner", "speed": 2}]}]})",
     R"({
  "comment": "a scene",
  "roots": [
    {
      "prefab": "asset:prefabs/x.json",
      "tag": "Untagged",
      "active": true,
      "transform": {
        "position": [0, 0, 0]
      },
      "overrides": {
        "": {
          "Spinner": {
            "speed": 2,
            "label": "spin"
          },
          "active": true
        }
      }
    },
    {
      "name": "Plain",
      "components": [
        {
          "type": "Spinner"
        }
      ]
    }
  ]
}
)"},
    {"the objects an instance adds are pruned as any object", "levels/templates/x.json",
     R"({"prefab": "asset:prefabs/x.json", "overrides": {"": {"active": true, "children": [{"name": "Added",
        "active": true, "components": [{"type": "Spinner", "speed": 2, "label": "own"}]}]}}})",
     R"({
  "prefab": "asset:prefabs/x.json",
  "overrides": {
    "": {
      "active": true,
      "children": [
        {
          "name": "Added",
          "components": [
            {
              "type": "Spinner",
              "label": "own"
            }
          ]
        }
      ]
    }
  }
}
)"},
    {"numbers keep their value and kind, in the shortest text", "prefabs/x.json",
     R"({"name": "A", "values": [0.1, 1.0, 1.50, 1e-7, 123456789012, -0.0, 0.30000000000000004, 2.5e3]})",
     R"({
  "name": "A",
  "values": [
    0.1,
    1.0,
    1.5,
    1e-07,
    123456789012,
    -0.0,
    0.30000000000000004,
    2500.0
  ]
}
)"},
    {"required fields, unknown types and unknown fields stay", "prefabs/x.json",
     R"({"name": "A", "components": [{"type": "Entry", "kind": 1, "time": 0}, {"type": "Nothing", "speed": 2},
        {"type": "Spinner", "sped": 2}]})",
     R"({
  "name": "A",
  "components": [
    {
      "type": "Entry",
      "kind": 1
    },
    {
      "type": "Nothing",
      "speed": 2
    },
    {
      "type": "Spinner",
      "sped": 2
    }
  ]
}
)"},
    {"other files get the layout only", "anim/x.json",
     R"({"defaultState": "Idle", "states": [{"name": "Idle", "tag": "Untagged", "active": true, "keys": []}],
        "empty": {}})",
     R"({
  "defaultState": "Idle",
  "states": [
    {
      "name": "Idle",
      "tag": "Untagged",
      "active": true,
      "keys": []
    }
  ],
  "empty": {}
}
)"},
    {"text keeps its characters", "prefabs/x.json", R"({"name": "Größe \"1\"\n", "comment": "日本"})",
     R"({
  "name": "Größe \"1\"\n",
  "comment": "日本"
}
)"},
};

// Takes WithParamInterface rather than TestWithParam because the fixture already derives from
// Test, and a second Test base would be ambiguous.
class StyleRules : public AssetFormatterTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleRules, WritesTheStyleAndChangesNothingTheSecondTime) {
    const StyleCase& c = GetParam();
    auto once = format(c.input, c.file);
    // The message is evaluated only when the check fails, so front() is reached only with a
    // problem in the list.
    ASSERT_TRUE(once.problems.empty()) << once.problems.front().text();
    EXPECT_EQ(once.text, c.expected) << c.rule;
    // Formatting has to be stable, or a file that was just formatted would be seen as changed on
    // the next run.
    auto twice = format(once.text, c.file);
    EXPECT_EQ(twice.text, once.text) << c.rule;
}

// Each row becomes its own test, named by its index, so a row inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Cases, StyleRules, ::testing::ValuesIn(kCases));

TEST_F(AssetFormatterTest, AFileThatDoesNotParseIsReportedWithLineAndColumn) {
    auto r = format("{\n  \"name\": \"A\",\n  \"children\": [1,\n}\n");
    EXPECT_TRUE(r.text.empty());
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].file, "prefabs/x.json");
    EXPECT_EQ(r.problems[0].place, "line 4, column 1");
    EXPECT_NE(r.problems[0].expected.find("valid JSON"), std::string::npos);
}

TEST_F(AssetFormatterTest, ADuplicateKeyIsReportedRatherThanDropped) {
    // An ordinary nlohmann::json parse keeps a single value for a repeated key, so writing the
    // parsed tree back would lose the other tag without notice.
    auto r = format(R"({"name": "A", "children": [{"name": "B", "tag": "x", "tag": "y"}]})");
    EXPECT_TRUE(r.text.empty());
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].place, "key \"tag\"");
}

TEST_F(AssetFormatterTest, FirstDifferenceNamesTheLineOfEachText) {
    // The first argument is the expected text and the second the found one. Lines count from 1,
    // which leaves 0 free to mean that the texts are equal.
    auto d = AssetFormatter::firstDifference("a\nb\nc\n", "a\nB\nc\n");
    EXPECT_EQ(d.line, 2u);
    EXPECT_EQ(d.expected, "b");
    EXPECT_EQ(d.found, "B");
    EXPECT_EQ(AssetFormatter::firstDifference("a\n", "a\n").line, 0u);
    auto longer = AssetFormatter::firstDifference("a\n", "a\nb\n");
    EXPECT_EQ(longer.line, 2u);
    EXPECT_EQ(longer.expected, "(end of file)");
    EXPECT_EQ(longer.found, "b");
}

class FormattedDataTest : public gw::test::WorldFixture {};

TEST_F(FormattedDataTest, AFormattedPrefabBuildsTheSameObjects) {
    world.types().add<Wheel>();
    world.types().add<Spinner>();
    const std::string original = R"({"name": "A", "tag": "Untagged", "active": true,
        "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
        "components": [{"type": "Spinner", "enabled": true, "speed": 2, "count": 7, "label": "spin",
          "tint": "#ffffff", "spare": {"radius": 0.9, "powered": false},
          "wheels": [{"radius": 0.4, "powered": true}], "target": "#B"}],
        "children": [{"name": "B", "active": false, "components": [{"type": "Spinner", "enabled": false}]}]})";
    // Uses the world's own registry, so the defaults that values are pruned against come from the
    // same types the world holds.
    auto formatted = AssetFormatter(world.types()).format("prefabs/a.json", original);
    ASSERT_TRUE(formatted.problems.empty());
    // If nothing were pruned, the comparison at the end would pass without proving anything.
    ASSERT_LT(formatted.text.size(), original.size()); // something was left out

    // Turns a prefab text into live objects, records their state as JSON and removes them again,
    // so that two texts can be compared by what they build.
    auto snapshot = [&](const std::string& text) {
        // A new database for each call lets both texts be adopted under the same path without one
        // replacing the other.
        auto db = std::make_shared<AssetDatabase>("/nonexistent");
        db->adopt("prefabs/a.json", nlohmann::json::parse(text));
        GameObject& a = db->instantiate(world, "prefabs/a.json");
        nlohmann::json out = nlohmann::json::array();
        for (GameObject* o : {&a, &a.transform().find("B")->gameObject()}) {
            const TypeInfo* t = world.types().find("Spinner");
            auto* s = o->getComponent<Spinner>();
            nlohmann::json fields;
            // Walks the reflected fields instead of naming them, so a field added to Spinner's
            // reflect is compared too.
            for (const auto& f : t->fields)
                fields[f.name] = f.write(s, world.types());
            Vec3 e = o->transform().localEulerAngles();
            out.push_back({{"tag", o->tag()},
                           {"active", o->activeSelf()},
                           {"enabled", s->enabled()},
                           {"euler", {e.x, e.y, e.z}},
                           {"fields", fields}});
        }
        // The objects go before the next snapshot is taken, so the two builds never share the
        // scene. The returned JSON holds no pointers to them.
        world.scene().destroy(a);
        world.scene().flushDestroyed();
        return out;
    };
    EXPECT_EQ(snapshot(formatted.text), snapshot(original));
}

} // namespace

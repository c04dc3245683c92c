/*
 * Checks how registered types turn JSON into fields, write fields back, and call operations by
 * name. A test reads JSON through the fixture's read, which finds each field in the type registry
 * and hands it a context that resolves references and collects errors along with their place. Bad
 * data must yield an error and leave the field as it was. Event lists and argument parsing are
 * held to the same strictness.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

using namespace gw;

namespace {

// The enumerators span 0 to 1, which is the range the refusal messages for this field quote.
enum class Kind { Fork = 0, Truck = 1 };

struct Record {
    std::string levelName;
    float time = 0;
    static void reflect(TypeBuilder<Record>& t) {
        t.name("Record").field("levelName", &Record::levelName).field("time", &Record::time);
    }
};

// Has a field for each kind of data the tests read: numbers, text, vector, color, enumeration,
// object reference, list of records and event list. The defaults matter, since tests check that a
// refused value leaves them in place.
struct Panel : Component {
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string label;
    Vec3 offset{0};
    Color tint{1};
    Kind kind = Kind::Fork;
    Ref<GameObject> target;
    std::vector<Record> records;
    EventList onDone;
    int lastArg = -1;
    void Add(int n) { count += n; }
    void Reset() { count = 0; }
    // Shared by all panels and not reset between tests; the expected total of 5 relies on a single
    // test calling Bump.
    static int statics;
    static void Bump(int n) { statics += n; }
    static void reflect(TypeBuilder<Panel>& t) {
        t.name("Panel")
            .field("count", &Panel::count)
            .field("speed", &Panel::speed)
            .field("flag", &Panel::flag)
            .field("label", &Panel::label)
            .field("offset", &Panel::offset)
            .field("tint", &Panel::tint)
            .field("kind", &Panel::kind)
            .field("target", &Panel::target)
            .field("records", &Panel::records)
            .field("onDone", &Panel::onDone)
            .op("Add", &Panel::Add)
            .op("Reset", &Panel::Reset)
            .op("Bump", &Panel::Bump);
    }
};
int Panel::statics = 0;

/// Reads fields straight from JSON with references resolved by name in the world.
struct TestContext : DataContext {
    World& world;
    // The pointer holds the keys from the outermost field down to the value being read, and errors
    // gathers finished messages in the order they are reported.
    std::vector<std::string> pointer, errors;
    explicit TestContext(World& w) : world(w) {}
    // Prefixes the message with the current path, so the keys records, 0, levelNam give
    // "/records/0/levelNam: ...". It must be called while those keys are still pushed.
    void error(const std::string& expected) override {
        std::string p;
        for (auto& k : pointer)
            p += "/" + k;
        errors.push_back(p + ": " + expected);
    }
    void push(const std::string& k) override { pointer.push_back(k); }
    void pop() override { pointer.pop_back(); }
    // A missing object is both recorded as an error and returned as null, so one bad reference
    // does not stop the rest of the read.
    GameObject* resolveObject(const std::string& r) override {
        auto* o = world.scene().find(r);
        if (!o) error("object " + r);
        return o;
    }
    // Every prefab reference resolves to an empty one; no field used here needs a real prefab.
    PrefabRef resolvePrefab(const std::string&) override { return {}; }
    const TypeRegistry& types() const override { return world.types(); }
};

class Reflection : public gw::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world.types().add<Panel>();
        world.types().add<Record>();
    }
    // Reads each member of a JSON object into the field of the same name. nlohmann::json keeps
    // object keys sorted, so fields are read, and errors reported, in alphabetical order rather
    // than in the order a test writes them.
    void read(Panel& p, const nlohmann::json& fields, TestContext& ctx) {
        const TypeInfo* t = world.types().find("Panel");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // Keeps the key on the context's path while this field is read, so that errors name
            // it.
            DataScope s(ctx, it.key());
            const FieldInfo* f = t->field(it.key());
            // A failed assertion leaves only this helper, not the calling test, so the remaining
            // fields are then not read.
            ASSERT_NE(f, nullptr) << it.key();
            f->read(t->fromComponent(p), it.value(), ctx);
        }
    }
};

TEST_F(Reflection, FieldsReadFromDataAndWriteBack) {
    GameObject& target = world.scene().createObject("Target");
    Panel& p = world.scene().createObject("P").addComponent<Panel>();
    TestContext ctx(world);
    read(p,
         {{"count", 3},
          {"speed", 2.5},
          {"flag", true},
          {"label", "hi"},
          {"offset", {1, 2, 3}},
          {"tint", "#ff000080"},
          {"kind", 1},
          {"target", "/Target"},
          {"records", {{{"levelName", "L1"}, {"time", 180}}}}},
         ctx);
    // The streamed text is evaluated only when the check fails, so errors[0] is not touched while
    // the vector is empty.
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors[0];
    EXPECT_EQ(p.count, 3);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hi");
    EXPECT_FLOAT_EQ(p.tint.x, 1.0f);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p.tint.w, 0.502f, 1e-3);
    EXPECT_EQ(p.kind, Kind::Truck);
    EXPECT_EQ(p.target.get(), &target);
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_EQ(p.records[0].levelName, "L1");
    const TypeInfo* t = world.types().find("Panel");
    // An object reference is written back as the path it was read from, so written data can be
    // read again.
    EXPECT_EQ(t->field("target")->write(&p, world.types()), "/Target");
    EXPECT_EQ(t->field("records")->write(&p, world.types())[0]["time"], 180.0);
}

TEST_F(Reflection, WrongTypesAreReportedWithTheirPlaceAndLeaveTheFieldAlone) {
    Panel& p = world.scene().createObject("P").addComponent<Panel>();
    TestContext ctx(world);
    read(p,
         {{"count", "three"},
          {"speed", true},
          {"offset", {1, 2}},
          {"records", {{{"levelNam", "x"}}}},
          {"target", "/Gone"}},
         ctx);
    // Sorted by key the errors are count, offset, records, speed, target, which is why offset
    // comes second although speed is written before it.
    ASSERT_EQ(ctx.errors.size(), 5u);
    EXPECT_EQ(ctx.errors[0], "/count: an integer from -2147483648 to 2147483647");
    EXPECT_EQ(ctx.errors[1], "/offset: an array of 3 numbers");
    // The list index and the unknown member name are part of the path, so the place is exact even
    // inside nested records.
    EXPECT_NE(ctx.errors[2].find("/records/0/levelNam: a field of Record"), std::string::npos);
    EXPECT_EQ(p.count, 0);
    EXPECT_FLOAT_EQ(p.speed, 1.0f);
}

TEST_F(Reflection, OperationsConvertTheirArgument) {
    Panel& p = world.scene().createObject("P").addComponent<Panel>();
    const TypeInfo* t = world.types().find("Panel");
    t->op("Add")->call(&p, Value(2));
    t->op("Add")->call(&p, Value(1.5f)); // rounds half to even: 2
    EXPECT_EQ(p.count, 4);
    // Numbers are converted between int and float, but a string is refused with an exception
    // rather than counted as 0.
    EXPECT_THROW(t->op("Add")->call(&p, Value(std::string("x"))), std::invalid_argument);
    // Bump is static, so the call needs no component and null is passed for it.
    t->op("Bump")->call(nullptr, Value(5));
    EXPECT_EQ(Panel::statics, 5);
    EXPECT_EQ(t->op("Add")->arg, ArgKind::Int);
    EXPECT_EQ(t->op("Reset")->arg, ArgKind::None);
}

TEST_F(Reflection, EventListsCallEntriesInOrderThenListeners) {
    GameObject& a = world.scene().createObject("A");
    Panel& pa = a.addComponent<Panel>();
    GameObject& hide = world.scene().createObject("Hide");
    Panel& p = world.scene().createObject("P").addComponent<Panel>();
    TestContext ctx(world);
    read(p,
         {{"onDone",
           {{{"target", "/A"}, {"component", "Panel"}, {"op", "Add"}, {"arg", 2}},
            {{"target", "/Hide"}, {"op", "SetActive"}, {"arg", false}},
            {{"target", "/A"}, {"component", "Panel"}, {"op", "Add"}, {"dynamic", true}}}}},
         ctx);
    ASSERT_TRUE(ctx.errors.empty()) << ctx.errors[0];
    std::vector<int> seen;
    p.onDone.addListener([&](const Value& v) { seen.push_back(valueToInt(v)); });
    p.onDone.invoke(Value(10));
    // The first entry adds its fixed argument 2, and the dynamic one passes on the invoked value
    // 10, making 12.
    EXPECT_EQ(pa.count, 12);
    EXPECT_FALSE(hide.activeSelf());
    EXPECT_EQ(seen, std::vector<int>{10});
}

TEST_F(Reflection, EventListEntriesNamingUnknownThingsAreErrors) {
    world.scene().createObject("A");
    Panel& p = world.scene().createObject("P").addComponent<Panel>();
    TestContext ctx(world);
    // Each entry is wrong in its own way: an unknown component type, an unknown operation on the
    // object itself, an object lacking the named component, and a missing bool argument.
    read(p,
         {{"onDone",
           {{{"target", "/A"}, {"component", "Nope"}, {"op", "Add"}},
            {{"target", "/A"}, {"op", "Fly"}},
            {{"target", "/A"}, {"component", "Panel"}, {"op", "Add"}, {"arg", 1}},
            {{"target", "/A"}, {"op", "SetActive"}}}}},
         ctx);
    ASSERT_EQ(ctx.errors.size(), 4u);
    EXPECT_NE(ctx.errors[0].find("/onDone/0/component: a known component type"), std::string::npos);
    EXPECT_NE(ctx.errors[1].find("/onDone/1/op: an operation of GameObject"), std::string::npos);
    EXPECT_NE(ctx.errors[2].find("/onDone/2/target: an object with a Panel component"), std::string::npos);
    EXPECT_NE(ctx.errors[3].find("/onDone/3/arg: an argument that is a bool"), std::string::npos);
    // None of the faulty entries is kept, so invoking the list would not run a half-resolved call.
    EXPECT_TRUE(p.onDone.entries().empty());
}

TEST_F(Reflection, ComponentsFoundByDataName) {
    GameObject& o = world.scene().createObject("o");
    Panel& p = o.addComponent<Panel>();
    EXPECT_EQ(o.getComponent("Panel"), &p);
    EXPECT_EQ(p.typeInfo()->name, "Panel");
    // Record is a registered name, but it is no component of this object, so the lookup gives
    // null.
    EXPECT_EQ(o.getComponent("Record"), nullptr);
    EXPECT_THROW(
        {
            struct Clash : Component {
                // Claims the name that SetUp already registered for the outer Panel. Data finds
                // types by name, so a second owner is refused with a logic_error.
                static void reflect(TypeBuilder<Clash>& t) { t.name("Panel"); }
            };
            world.types().add<Clash>();
        },
        std::logic_error);
}

} // namespace

namespace {

// Numbers wider than their field, and integers that name no enumeration value, are refused with the
// place; the field keeps its value instead of turning into some other number.
TEST_F(Reflection, OutOfRangeNumbersAndUnnamedEnumValuesAreRefused) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* expected;
    };
    // Several values would look plausible after plain narrowing: 4294967297 is 2^32 + 1 and would
    // become 1, 18446744073709551615 is 2^64 - 1 and would become -1, and 4294967296 would become
    // 0, a valid Kind. The floating values 1e300 and 1e39 lie above the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {"count", 9223372036854775807LL, "/count: an integer from -2147483648 to 2147483647"},
        {"count", 4294967297LL, "/count: an integer from -2147483648 to 2147483647"},
        {"count", -2147483649LL, "/count: an integer from -2147483648 to 2147483647"},
        {"count", 18446744073709551615ULL, "/count: an integer from -2147483648 to 2147483647"},
        {"speed", 1e300, "/speed: a number (within float range)"},
        {"offset", {1, 1e39, 0}, "/offset: an array of 3 numbers"},
        {"kind", 2, "/kind: an integer that names a value (0 to 1)"},
        {"kind", -1, "/kind: an integer that names a value (0 to 1)"},
        {"kind", 4294967296LL, "/kind: an integer that names a value (0 to 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        Panel& p = world.scene().createObject("P").addComponent<Panel>();
        // Start values are chosen so that a wrong write shows: a kind cut down to 0 would read as
        // Fork, and no refused count narrows to 5.
        p.count = 5;
        p.speed = 1;
        p.kind = Kind::Truck;
        TestContext ctx(world);
        read(p, {{c.field, c.value}}, ctx);
        ASSERT_EQ(ctx.errors.size(), 1u);
        EXPECT_EQ(ctx.errors[0], c.expected);
        EXPECT_EQ(p.count, 5);
        EXPECT_FLOAT_EQ(p.speed, 1.0f);
        EXPECT_EQ(p.kind, Kind::Truck);
        // The value 1e39 was meant for y, so y must still hold its default.
        EXPECT_FLOAT_EQ(p.offset.y, 0.0f);
    }
    // The edges themselves are fine.
    Panel& p = world.scene().createObject("Edge").addComponent<Panel>();
    TestContext ctx(world);
    // The smallest int, the highest Kind and a number just under the largest float must all pass.
    read(p, {{"count", -2147483648LL}, {"kind", 1}, {"speed", 3.4e38}}, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(p.count, -2147483648);
}

TEST(Arguments, ScriptAndEventArgumentsOutOfRangeAreRefused) {
    // One number is too large and one is just below the smallest int; "1x" and the empty word show
    // that the whole word must be a number.
    for (const char* word : {"99999999999", "-2147483649", "1x", ""})
        EXPECT_THROW(parseValue(word, ArgKind::Int), std::invalid_argument) << word;
    // Words for non-finite values are refused as well as finite numbers that overflow a float.
    for (const char* word : {"nan", "inf", "1e40", "-1e400"})
        EXPECT_THROW(parseValue(word, ArgKind::Float), std::invalid_argument) << word;
    EXPECT_EQ(std::get<int>(parseValue("2147483647", ArgKind::Int)), 2147483647);
    EXPECT_EQ(std::get<int>(parseValue("-2147483648", ArgKind::Int)), -2147483648);
}

} // namespace

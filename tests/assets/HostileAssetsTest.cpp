// Asset files written to hurt: numbers out of range, nesting that would exhaust the stack, things
// that are not files, files too large. Each is refused with the file, the place and what was
// expected, and nothing half-built stays in the world.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "tests/support/WorldFixture.h"

using namespace gw;
namespace fs = std::filesystem;

namespace {

// An int and a float field, whose ranges are narrower than what a JSON number can express.
struct Gauge : Component {
    int count = 0;
    float speed = 1;
    static void reflect(TypeBuilder<Gauge>& t) {
        t.name("Gauge").field("count", &Gauge::count).field("speed", &Gauge::speed);
    }
};

// Each level adds an object and the array of its children, so the JSON is about twice as deep as
// the objects: nested(100) puts 101 objects inside one another and reaches 201 JSON levels.
std::string nested(int objects) {
    std::string s;
    for (int i = 0; i < objects; ++i)
        s += "{\"name\": \"n\", \"children\": [";
    s += "{\"name\": \"leaf\"}";
    for (int i = 0; i < objects; ++i)
        s += "]}";
    return s;
}

class HostileAssets : public gw::test::WorldFixture {
protected:
    fs::path root;
    std::shared_ptr<AssetDatabase> db;
    void SetUp() override {
        WorldFixture::SetUp();
        world.types().add<Gauge>();
        // The process id and the test name keep runs side by side out of each other's directory.
        root = fs::temp_directory_path() / ("gw-hostile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "prefabs");
        db = std::make_shared<AssetDatabase>(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Creates no folders, so rel has to lie in one that exists, such as prefabs. Binary mode keeps
    // the bytes as given.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel, std::ios::binary) << text;
    }
};

// place is a line and column when the text itself is refused, a JSON path when a field is, and
// empty when the file is refused before its text matters.
struct Hostile {
    const char* name;
    std::string text; // written as prefabs/x.json; empty: the case makes the file itself
    const char* place;
    const char* expected;
};

TEST_F(HostileAssets, EachIsRefusedWithFilePlaceAndWhatWasExpected) {
    const std::string gauge = R"({"name": "G", "components": [{"type": "Gauge", )";
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits. 1e999 does not fit a double
    // and is refused with a column; 1e300 fits a double but not a float, so the field is named
    // instead. One unit of nested is 27 characters and two levels, so 128 units fill 3456 columns,
    // and level 257 opens at column 3457. The empty case holds a blank, since an empty text
    // selects the branches that make the file. The NUL case passes its length, because a C string
    // would end at the NUL.
    const Hostile cases[] = {
        {"huge number", "{\"name\": \"G\", \"x\": 1e999}", "line 1, column 20", "numbers in range"},
        {"huge number in a field", gauge + "\"speed\": -1e999}]}", "line 1, column 57", "numbers in range"},
        {"int wider than the field", gauge + "\"count\": 9223372036854775807}]}", "/components/0/count",
         "an integer from -2147483648"},
        {"4294967297", gauge + "\"count\": 4294967297}]}", "/components/0/count", "an integer from"},
        {"float past its range", gauge + "\"speed\": 1e300}]}", "/components/0/speed", "within float range"},
        {"deep nesting", nested(40000), "line 1, column 3457", "nested at most 256 deep"},
        {"deep arrays", std::string(100000, '['), "line 1, column 257", "nested at most 256 deep"},
        {"invalid UTF-8", "{\"name\": \"\xff\xfe\"}", "line 1, column 11", "valid JSON"},
        {"NUL in the text", std::string("{\"name\": \"a\0b\"}", 15), "line 1, column 12", "valid JSON"},
        {"empty", " ", "line 1, column 2", "valid JSON"},
        {"folder", "", "", "a file, but this is a folder"},
        {"pipe", "", "", "a regular file, not a device or pipe"},
        {"too large", "", "", "a file of at most 16777216 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rel = "prefabs/x.json";
        fs::remove_all(root / rel);
        // All cases share one path, so a new database keeps anything from carrying over from the
        // previous one.
        db = std::make_shared<AssetDatabase>(root);
        // Cases without text are told apart by name; one that is neither folder nor pipe falls
        // through to the last branch. There the temporary ofstream creates the file, the comma
        // passes on the path, and resize_file grows it to one byte over the limit.
        if (!c.text.empty())
            write(rel, c.text);
        else if (std::string(c.name) == "folder")
            fs::create_directories(root / rel);
        else if (std::string(c.name) == "pipe")
            ASSERT_EQ(::mkfifo((root / rel).c_str(), 0600), 0); // opening it must not wait for a writer
        else
            fs::resize_file((std::ofstream(root / rel), root / rel), DataFile::kMaxBytes + 1);

        auto problems = db->check(world, rel);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0].file, rel);
        EXPECT_EQ(problems[0].place, c.place);
        EXPECT_NE(problems[0].expected.find(c.expected), std::string::npos) << problems[0].expected;
        EXPECT_THROW(db->instantiate(world, rel), AssetError);
        step();
        EXPECT_EQ(world.scene().objectCount(), 0u);
    }
}

TEST_F(HostileAssets, NestingWithinTheLimitsBuilds) {
    write("prefabs/ok.json", nested(100));
    GameObject& top = db->instantiate(world, "prefabs/ok.json");
    // Starts as 200 slashes and has every second character replaced, giving /n a hundred times.
    // substr(3) drops the leading /n/, since the search starts at top itself, which leaves 99
    // names before the leaf.
    std::string path(100 * 2, '/');
    for (std::size_t i = 0; i < path.size(); i += 2)
        path[i + 1] = 'n';
    EXPECT_NE(top.transform().find(path.substr(3) + "/leaf"), nullptr);
}

// Each file is shallow, but instances of instances go deeper than any stack should: the count of
// object levels goes on through the templates.
TEST_F(HostileAssets, AChainOfTemplatesIsCutAtTheObjectDepthLimit) {
    // Ten files more than the limit, so the chain has to be cut before it reaches the last file,
    // which has no child.
    const int files = Instantiator::kMaxObjectDepth + 10;
    for (int i = 0; i < files; ++i) {
        std::string next = i + 1 < files ? ", \"children\": [{\"prefab\": \"asset:prefabs/c" +
                                               std::to_string(i + 1) + ".json\"}]"
                                         : "";
        write("prefabs/c" + std::to_string(i) + ".json",
              "{\"name\": \"c" + std::to_string(i) + "\"" + next + "}");
    }
    try {
        db->instantiate(world, "prefabs/c0.json");
        FAIL() << "built a chain deeper than the limit";
    } catch (const AssetError& e) {
        const AssetProblem& p = e.problems()[0];
        // c0 to c127 are the 128 levels allowed; the instance inside the last of them is refused.
        EXPECT_EQ(p.file, "prefabs/c" + std::to_string(Instantiator::kMaxObjectDepth - 1) + ".json");
        EXPECT_EQ(p.place, "/children/0");
        EXPECT_NE(p.expected.find("nested at most 128 deep"), std::string::npos) << p.expected;
    }
    step();
    EXPECT_EQ(world.scene().objectCount(), 0u);
}

// A failed build of many siblings is taken apart in one pass (it used to rescan the scene per
// object), and a good one wakes every object exactly once.
TEST_F(HostileAssets, ManySiblingsBuildAndFailWhole) {
    std::string kids;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        kids += std::string(i ? "," : "") + "{\"name\": \"c" + std::to_string(i) + "\"}";
    write("prefabs/wide.json", "{\"name\": \"Wide\", \"children\": [" + kids + "]}");
    // The bad key sits in the last child, so all the good siblings come before it.
    write("prefabs/wide_bad.json",
          "{\"name\": \"Wide\", \"children\": [" + kids + ", {\"name\": \"last\", \"colour\": 1}]}");
    GameObject& wide = db->instantiate(world, "prefabs/wide.json");
    EXPECT_EQ(wide.transform().childCount(), n);
    EXPECT_EQ(world.scene().objectCount(), std::size_t(n) + 1);
    EXPECT_TRUE(wide.transform().getChild(n - 1)->gameObject().activeInHierarchy());
    world.scene().destroy(wide);
    // destroy is deferred, so the count is checked after a step.
    step();
    EXPECT_EQ(world.scene().objectCount(), 0u);

    auto problems = db->check(world, "prefabs/wide_bad.json");
    ASSERT_EQ(problems.size(), 1u);
    // The good children have indices 0 to 99999, so the bad one is at 100000, which is n.
    EXPECT_EQ(problems[0].place, "/children/" + std::to_string(n) + "/colour");
    EXPECT_THROW(db->instantiate(world, "prefabs/wide_bad.json"), AssetError);
    // No step comes in between: a failed build has to be gone by the time the exception arrives.
    EXPECT_EQ(world.scene().objectCount(), 0u);
    EXPECT_TRUE(world.scene().roots().empty());
}

} // namespace

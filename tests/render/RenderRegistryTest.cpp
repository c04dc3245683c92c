// The renderer's lists follow the components as they come and go: enabling, disabling, hiding an
// object (or one above it), destroying, in creation order whatever order they were enabled in.
#include "engine/render/RenderRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace gw;

namespace {

// Reduces a list to its object names, so one comparison covers both which renderers are listed and
// their order.
std::vector<std::string> names(const std::vector<MeshRenderer*>& list) {
    std::vector<std::string> out;
    for (const MeshRenderer* m : list)
        out.push_back(m->gameObject().name());
    return out;
}

TEST(RenderRegistry, ListsWhatIsActiveAndEnabledInCreationOrder) {
    World world;
    GameObject& site = world.scene().createObject("Site");
    GameObject& a = world.scene().createObject("A", &site.transform());
    GameObject& b = world.scene().createObject("B");
    GameObject& c = world.scene().createObject("C");
    auto& ma = a.addComponent<MeshRenderer>();
    auto& mb = b.addComponent<MeshRenderer>();
    c.addComponent<MeshRenderer>();
    // The reference is taken once and read again after each change, so the registry has to keep
    // this same list up to date rather than build a new one on request.
    const auto& list = RenderRegistry::of(world).active<MeshRenderer>();
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B", "C"}));

    mb.setEnabled(false);
    site.setActive(false); // hides A with it
    EXPECT_EQ(names(list), (std::vector<std::string>{"C"}));
    // B comes back before A, while C never left. A list that appended on enabling would read C, B,
    // A here, so the expected order can come only from the order of creation.
    mb.setEnabled(true);
    site.setActive(true);
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B", "C"})) << "back in creation order";

    world.scene().destroy(b);
    // Destruction takes two steps, and the list is read after the flush. Neither b nor mb is used
    // from here on.
    world.scene().flushDestroyed();
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "C"}));
    ma.setEnabled(false);
    EXPECT_EQ(names(list), (std::vector<std::string>{"C"}));
}

TEST(RenderRegistry, TheSameGeometryHasOneIdAndAnEditGetsAnother) {
    World world;
    RenderRegistry& registry = RenderRegistry::of(world);
    auto& a = world.scene().createObject("A").addComponent<MeshRenderer>();
    auto& b = world.scene().createObject("B").addComponent<MeshRenderer>();
    // Two untouched renderers have the same default geometry, so they have to share an id.
    EXPECT_EQ(a.meshId(registry), b.meshId(registry));
    b.size = {2, 1, 1};
    EXPECT_NE(a.meshId(registry), b.meshId(registry));
    a.size = {2, 1, 1};
    EXPECT_EQ(a.meshId(registry), b.meshId(registry));
    // The default shape and {2, 1, 1} make two ids. The count stays at two although neither
    // renderer has the default size by now, and a's change to b's size adds no third.
    EXPECT_EQ(registry.meshIds(), 2u);
}

TEST(RenderRegistry, TheSunAndTheMainCameraAreTheActiveOnes) {
    World world;
    GameObject& first = world.scene().createObject("FirstSun");
    first.addComponent<Light>();
    world.scene().createObject("SecondSun").addComponent<Light>();
    GameObject& eye = world.scene().createObject("Eye");
    eye.addComponent<Camera>();
    GameObject& main = world.scene().createObject("Main");
    // Eye was created first, so Main can win below only through its tag, not its place in the
    // list.
    main.setTag("MainCamera");
    main.addComponent<Camera>();
    RenderRegistry& registry = RenderRegistry::of(world);
    // This stops the test on a wrong count, since front() on an empty list is undefined behaviour.
    ASSERT_EQ(registry.active<Light>().size(), 2u);
    EXPECT_EQ(registry.active<Light>().front()->gameObject().name(), "FirstSun");
    first.setActive(false);
    EXPECT_EQ(registry.active<Light>().front()->gameObject().name(), "SecondSun");
    EXPECT_EQ(Camera::main(world), main.getComponent<Camera>());
    main.setActive(false);
    // With the tagged camera inactive, an active camera without the tag takes over.
    EXPECT_EQ(Camera::main(world), eye.getComponent<Camera>());
}

} // namespace

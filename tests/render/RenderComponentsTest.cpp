// Render components without a GPU: registration for data, field readers, geometry the renderer
// would upload, particle simulation and camera projections.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

using namespace gw;

namespace {

// Stands in for the context a data loader passes to field readers. Messages are kept in order, so
// a test can count them and read their text. push and pop do nothing, so no place in the data is
// tracked, and object and prefab references resolve to nothing.
class RecordingContext : public DataContext {
public:
    // Keeps a reference to the registry, not a copy, so the World that owns it must outlive the
    // context.
    explicit RecordingContext(const TypeRegistry& t) : types_(t) {}
    void error(const std::string& expected) override { errors.push_back(expected); }
    void push(const std::string&) override {}
    void pop() override {}
    GameObject* resolveObject(const std::string&) override { return nullptr; }
    PrefabRef resolvePrefab(const std::string&) override { return {}; }
    const TypeRegistry& types() const override { return types_; }
    std::vector<std::string> errors;

private:
    const TypeRegistry& types_;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own empty World.
// The render types are registered in SetUp, because the tests look types up by name in that
// World's registry.
class RenderComponents : public ::testing::Test {
protected:
    void SetUp() override { registerRenderTypes(world.types()); }
    GameObject& object(const std::string& name = "Part") { return world.scene().createObject(name); }
    World world;
};

} // namespace

TEST_F(RenderComponents, EveryComponentIsRegisteredWithItsDataFields) {
    struct Expect {
        const char* type;
        std::vector<const char*> fields;
    };
    // The names are the strings that data uses, so renaming a registered field fails here. The
    // check runs one way: a registered field that is absent from this table goes unnoticed.
    std::vector<Expect> table = {
        {"MeshRenderer",
         {"mesh", "size", "segments", "castShadows", "columns", "rows", "heights", "material"}},
        {"Material",
         {"color", "texture", "mainTextureOffset", "mainTextureScale", "transparent", "unlit",
          "doubleSided"}},
        {"Camera",
         {"fieldOfView", "nearClipPlane", "farClipPlane", "depth", "orthographic", "clearFlags",
          "viewportRect", "targetTextureWidth", "targetTextureHeight"}},
        {"Light", {"color", "intensity", "shadows"}},
        {"RenderSettings", {"ambientSkyColor", "skyTopColor", "fog", "fogColor", "fogStart", "fogEnd"}},
        {"LineRenderer",
         {"positions", "width", "color", "loop", "textureTiling", "lengthAlongU", "alignment"}},
        {"ParticleSystem",
         {"preset", "emitting", "rate", "lifetime", "startSpeed", "startSize", "maxParticles"}},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.type);
        const TypeInfo* t = world.types().find(e.type);
        // An assertion that ends the test, since the lines below dereference t.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isComponent);
        for (const char* f : e.fields)
            EXPECT_NE(t->field(f), nullptr) << f;
    }
    EXPECT_NE(world.types().find("ParticleSystem")->op("Play"), nullptr);
    EXPECT_NE(world.types().find("Material")->op("SetAlpha"), nullptr);
}

TEST_F(RenderComponents, WordFieldsAcceptTheirWordsAndNameTheChoicesOtherwise) {
    auto& mr = object().addComponent<MeshRenderer>();
    const FieldInfo* f = world.types().find("MeshRenderer")->field("mesh");
    RecordingContext ctx(world.types());
    // The reader gets the component's address and writes the parsed value straight into its field.
    // Failure is reported through ctx, not by a return value.
    f->read(&mr, "capsule", ctx);
    EXPECT_EQ(mr.mesh, MeshShape::Capsule);
    EXPECT_TRUE(ctx.errors.empty());
    // Writing gives back the same word that reading accepts, so a value survives a round trip
    // through data.
    EXPECT_EQ(f->write(&mr, world.types()), "capsule");
    f->read(&mr, "torus", ctx);
    // The count is asserted first because the next lines index errors[0].
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("\"box\""), std::string::npos) << ctx.errors[0];
    EXPECT_NE(ctx.errors[0].find("\"terrain\""), std::string::npos) << ctx.errors[0];
    EXPECT_EQ(mr.mesh, MeshShape::Capsule) << "a rejected value must leave the field as it was";

    auto& mat = object().addComponent<Material>();
    const FieldInfo* tex = world.types().find("Material")->field("texture");
    tex->read(&mat, "roadMarking", ctx);
    EXPECT_EQ(mat.texture, TextureKind::RoadMarking);
    // A boolean is no word at all. The context is shared with the "torus" case above, so this
    // refusal brings the total to two.
    tex->read(&mat, true, ctx);
    EXPECT_EQ(ctx.errors.size(), 2u);
}

TEST_F(RenderComponents, MaterialFadesBlendAndTexturesScroll) {
    auto& mat = object().addComponent<Material>();
    EXPECT_FALSE(mat.blends());
    // The operation is called by name on a plain component pointer, as data-driven callers would.
    // An alpha of 0.5 is enough to make the material blend, though the test does not set its
    // transparent flag.
    world.types().find("Material")->op("SetAlpha")->call(&mat, Value(0.5f));
    EXPECT_FLOAT_EQ(mat.color.a, 0.5f);
    EXPECT_TRUE(mat.blends());
    mat.mainTextureOffset.y += 0.25f;
    EXPECT_FLOAT_EQ(mat.mainTextureOffset.y, 0.25f);
}

TEST_F(RenderComponents, MeshRenderersShareAKeyOnlyForTheSameGeometry) {
    auto& a = object("A").addComponent<MeshRenderer>();
    auto& b = object("B").addComponent<MeshRenderer>();
    // Equal shape and size give equal keys even on different objects, and changing one axis of the
    // size is enough to separate them.
    a.size = b.size = {2, 1, 3};
    EXPECT_EQ(a.meshKey(), b.meshKey());
    b.size.z = 4;
    EXPECT_NE(a.meshKey(), b.meshKey());
    a.mesh = b.mesh = MeshShape::Terrain;
    a.setHeights(2, 2, {0, 0, 0, 0});
    b.setHeights(2, 2, {0, 0, 0, 0});
    // Undoes the size change made earlier, so from here on the keys can differ through the heights
    // alone.
    b.size = a.size;
    EXPECT_EQ(a.meshKey(), b.meshKey());
    // One raised corner out of four must change the key; otherwise two different terrains would
    // count as the same geometry.
    b.setHeights(2, 2, {0, 1, 0, 0});
    EXPECT_NE(a.meshKey(), b.meshKey());
    // A grid of 2 by 2 heights has one cell, which is two triangles, or 6 indices.
    EXPECT_EQ(a.buildMesh().indices.size(), 6u);
}

TEST_F(RenderComponents, AMaterialOnTheSameObjectOrAReferencedOneIsUsed) {
    auto& shared = object("Paint").addComponent<Material>();
    auto& part = object("Part");
    auto& mr = part.addComponent<MeshRenderer>();
    // With neither a reference nor a Material on the object the result is null, so callers must be
    // ready for that.
    EXPECT_EQ(mr.resolveMaterial(), nullptr);
    auto& own = part.addComponent<Material>();
    EXPECT_EQ(mr.resolveMaterial(), &own);
    // An explicit reference wins over the object's own Material, which is still there.
    mr.material = shared.ref<Material>();
    EXPECT_EQ(mr.resolveMaterial(), &shared);
}

TEST_F(RenderComponents, FlatLinesLieOnTheGroundWithTheirWidthAndTiling) {
    auto& line = object().addComponent<LineRenderer>();
    line.alignment = LineAlignment::Flat;
    line.width = 0.5f;
    line.textureTiling = 2.0f;
    line.positions = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}};
    // The eye is straight above. Each of the three points gives a left and a right vertex, so 6
    // vertices, and each of the two segments gives two triangles, so 2 * 6 = 12 indices.
    MeshData m = line.buildMesh({0, 10, 0});
    ASSERT_EQ(m.vertices.size(), 6u);
    EXPECT_EQ(m.indices.size(), 12u);
    // Vertices 0 and 1 are the two edges of the first point, so the distance between them is the
    // line's width.
    EXPECT_NEAR(glm::length(m.vertices[0].position - m.vertices[1].position), 0.5f, 1e-5f);
    for (const auto& v : m.vertices)
        EXPECT_NEAR(v.position.y, 0.0f, 1e-6f);
    EXPECT_NEAR(m.vertices[2].uv.y, 2.0f, 1e-5f); // 4 m along at one repeat every 2 m
    // The length runs on around the corner: 4 m + 4 m = 8 m, and at 2 m a repeat that is 4.
    EXPECT_NEAR(m.vertices[4].uv.y, 4.0f, 1e-5f);

    // Swaps the texture axes: the distance along the line moves to u, still 8 / 2 = 4 at the last
    // point, and v then runs across the strip.
    line.lengthAlongU = true;
    m = line.buildMesh({0, 10, 0});
    EXPECT_NEAR(m.vertices[4].uv.x, 4.0f, 1e-5f);
    EXPECT_NEAR(m.vertices[4].uv.y, 1.0f, 1e-5f); // left edge
    EXPECT_NEAR(m.vertices[5].uv.y, 0.0f, 1e-5f);

    line.positions = {{1, 1, 1}, {1, 1, 1}};
    EXPECT_TRUE(line.buildMesh({0, 10, 0}).indices.empty()) << "a line of one distinct point draws nothing";
}

TEST_F(RenderComponents, ViewAlignedLinesTurnTowardsTheEyeAndLocalPointsFollowTheObject) {
    auto& o = object();
    // With useWorldSpace off, the points are offsets from this position, so the strip should be
    // centred on x = 10.
    o.transform().setPosition({10, 0, 0});
    auto& line = o.addComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.positions = {{0, 0, 0}, {0, 0, 10}};
    // The direction from the eye to the line's start is parallel to the line itself. Their cross
    // product is zero, so it cannot supply the sideways direction here, yet the strip must still
    // have its full width.
    MeshData m = line.buildMesh({10, 0, -20}); // eye behind the line's start, looking along it
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_NEAR(m.vertices[0].position.z, 0.0f, 1e-5f);
    // The midpoint of the two edge vertices is the line's own point, whichever way the strip
    // spreads.
    EXPECT_NEAR((m.vertices[0].position.x + m.vertices[1].position.x) / 2, 10.0f, 1e-5f);
    // The strip spreads sideways (across the view), not towards the eye.
    EXPECT_NEAR(std::abs(m.vertices[0].position.x - m.vertices[1].position.x), line.width, 1e-4f);
}

TEST_F(RenderComponents, ParticlesEmitAtTheirRateAgeAndStop) {
    auto& ps = object().addComponent<ParticleSystem>();
    ps.rate = 10;
    ps.lifetime = 10;
    // At 10 a second a step of 0.02 s is worth 0.2 of a particle, so fractions must carry over
    // between steps to reach 10. The tolerance of 1 allows for rounding in that sum.
    for (int i = 0; i < 50; ++i)
        ps.simulate(0.02f); // one second
    EXPECT_NEAR(int(ps.particles().size()), 10, 1);
    // Stopping ends the emission but leaves living particles alone: half a second later they are
    // far from their lifetime of 10 s.
    ps.Stop();
    ps.simulate(0.5f);
    EXPECT_NEAR(int(ps.particles().size()), 10, 1);
    // Twenty more seconds take the youngest particle past its 10 s.
    for (int i = 0; i < 20; ++i)
        ps.simulate(1.0f);
    EXPECT_TRUE(ps.particles().empty()) << "every particle dies after its lifetime";
    ps.Play();
    ps.maxParticles = 5;
    // Two seconds at 10 a second would give 20 particles, so the cap of 5 decides the count.
    ps.simulate(2.0f);
    EXPECT_EQ(ps.particles().size(), 5u);
    // Each particle is drawn as a quad of two triangles, hence 6 indices.
    EXPECT_EQ(ps.buildMesh({1, 0, 0}, {0, 1, 0}).indices.size(), 5u * 6u);
}

TEST_F(RenderComponents, DustRisesAndConcreteFalls) {
    for (auto preset : {ParticlePreset::Dust, ParticlePreset::Concrete}) {
        auto& ps = object().addComponent<ParticleSystem>();
        ps.preset = preset;
        // Without spread the start directions do not scatter, so the height of a single particle
        // can stand for the preset's behaviour.
        ps.spreadDegrees = 0;
        ps.startSpeed = 0.5f;
        ps.rate = 50;
        ps.lifetime = 5;
        ps.simulate(0.1f);
        // Emission stops after about 5 particles (50 a second for 0.1 s). They then age for one
        // second, well inside their 5 s lifetime, so there is one left to measure.
        ps.Stop();
        for (int i = 0; i < 50; ++i)
            ps.simulate(0.02f);
        ASSERT_FALSE(ps.particles().empty());
        float y = ps.particles().front().position.y;
        if (preset == ParticlePreset::Dust)
            EXPECT_GT(y, 0.0f);
        else
            EXPECT_LT(y, -1.0f);
    }
}

TEST_F(RenderComponents, ScreenPointsAndRaysRoundTrip) {
    auto& o = object("Cam");
    o.transform().setPosition({0, 5, -10});
    // Pitch and yaw are both set, so a mistake in the order or sign of the rotations would show in
    // the round trip.
    o.transform().setLocalEulerAngles({20, 10, 0});
    auto& cam = o.addComponent<Camera>();
    Vec3 target(2, 1, 8);
    Vec3 s = cam.worldToScreenPoint(target, 1280, 720);
    // A positive z means that the point lies in front of the camera.
    EXPECT_GT(s.z, 0.0f);
    Ray ray = cam.screenPointToRay({s.x, s.y}, 1280, 720);
    // The point on the ray nearest to the target, found by projecting onto the direction. This
    // holds only if the ray's direction has unit length, so the check covers that too.
    Vec3 closest = ray.origin + ray.direction * glm::dot(target - ray.origin, ray.direction);
    EXPECT_LT(glm::length(closest - target), 1e-3f);
    // Screen y runs down from the top: a point above the view's centre has a smaller y.
    Vec3 centre =
        cam.worldToScreenPoint(o.transform().position() + o.transform().forward() * 10.0f, 1280, 720);
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    Vec3 above = cam.worldToScreenPoint(
        o.transform().position() + o.transform().forward() * 10.0f + o.transform().up(), 1280, 720);
    EXPECT_LT(above.y, 360.0f);
}

TEST_F(RenderComponents, TheMainCameraIsTheTaggedOneElseTheLowestDepth) {
    auto& a = object("A").addComponent<Camera>();
    auto& b = object("B").addComponent<Camera>();
    auto& map = object("Map").addComponent<Camera>();
    a.depth = 1;
    b.depth = 0;
    map.depth = -5;
    // This camera has the lowest depth of the three but draws into a texture, so it must not be
    // chosen as the main one.
    map.targetTextureWidth = map.targetTextureHeight = 64;
    EXPECT_EQ(Camera::main(world), &b);
    // The tag beats depth: a wins although its depth of 1 is higher than b's 0.
    a.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(world), &a);
    // An inactive object's camera is passed over even with the tag, and the choice falls back to
    // depth.
    a.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(world), &b);
}

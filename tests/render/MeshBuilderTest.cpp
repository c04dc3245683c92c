/*
 * Checks the generated meshes on the CPU, with no window or GL context. A table of shapes is run
 * through shared checks on index count, size, unit normals and triangle winding, with the bounds
 * measured by one helper. Separate tests then cover what the table cannot express: exact curved
 * surfaces, texture direction, slope normals, rejected input and lookup by name.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace gw;

namespace {

struct ShapeCase {
    const char* name;
    MeshData mesh;
    std::size_t expectedIndices;
    glm::vec3 expectedExtent; // full size of the axis-aligned bounds
};

// The bounds start inside out, so the first vertex sets both. A mesh without vertices gives a
// large negative size and fails the size checks.
glm::vec3 extent(const MeshData& m) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return hi - lo;
}

// Index counts follow from the geometry: a 3 by 4 height grid has 2 * 3 cells of two triangles, so
// 36 indices. The round shapes use 8 or 12 segments, which puts vertices on both the X and Z axes.
// With 6 segments one of the two widths would measure about 0.87 of the diameter.
std::vector<ShapeCase> shapes() {
    return {
        {"box", MeshBuilder::box({2, 3, 4}), 36, {2, 3, 4}},
        {"plane", MeshBuilder::plane({6, 40}, 4), 4 * 4 * 6, {6, 0, 40}},
        // side 12 * 6, two caps 12 * 3 each
        {"cylinder", MeshBuilder::cylinder(0.5f, 2, 12), 12 * 6 + 2 * 12 * 3, {1, 2, 1}},
        {"cone", MeshBuilder::cone(0.7f, 1.5f, 12), 12 * 3 + 12 * 3, {1.4f, 1.5f, 1.4f}},
        // 8 segments, 6 rings: the two pole rings have one triangle per segment
        {"sphere", MeshBuilder::sphere(1, 8, 6), 8 * (6 - 2) * 6 + 2 * 8 * 3, {2, 2, 2}},
        // 3 rings per hemisphere: 7 bands of which the two polar ones are single triangles
        {"capsule", MeshBuilder::capsule(0.5f, 3, 8, 3), 8 * (7 - 2) * 6 + 2 * 8 * 3, {1, 3, 1}},
        {"heightField",
         MeshBuilder::heightField(3, 4, {0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0}, {10, 20}),
         2 * 3 * 6,
         {10, 2, 20}},
    };
}

} // namespace

TEST(MeshBuilder, ShapesHaveExpectedIndexCountsBoundsAndOutwardWinding) {
    for (const auto& c : shapes()) {
        SCOPED_TRACE(c.name);
        const MeshData& m = c.mesh;
        EXPECT_EQ(m.indices.size(), c.expectedIndices);
        glm::vec3 e = extent(m);
        EXPECT_NEAR(e.x, c.expectedExtent.x, 1e-3f);
        EXPECT_NEAR(e.y, c.expectedExtent.y, 1e-3f);
        EXPECT_NEAR(e.z, c.expectedExtent.z, 1e-3f);
        for (const auto& v : m.vertices)
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            // The index checks end the test on failure, since the vertex lookups below are
            // unchecked.
            ASSERT_LT(m.indices[i], m.vertices.size());
            ASSERT_LT(m.indices[i + 1], m.vertices.size());
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& d = m.vertices[m.indices[i + 2]];
            // The cross product follows the winding and its length is twice the area. A triangle
            // wound the wrong way points against its vertex normals and gives a negative dot
            // product, and a collapsed one has a length near zero.
            glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            EXPECT_GT(glm::length(n), 1e-7f) << "degenerate triangle " << i / 3;
            EXPECT_GT(glm::dot(n, a.normal + b.normal + d.normal), 0.0f)
                << "triangle " << i / 3 << " faces inwards";
        }
    }
}

TEST(MeshBuilder, SphereAndCapsuleNormalsPointAwayFromTheirCore) {
    MeshData s = MeshBuilder::sphere(2.5f, 16, 8);
    for (const auto& v : s.vertices) {
        EXPECT_NEAR(glm::length(v.position), 2.5f, 1e-4f);
        // Dividing by the radius gives the unit direction from the centre. A dot product above
        // 0.999 allows about 2.5 degrees of error.
        EXPECT_GT(glm::dot(v.normal, v.position / 2.5f), 0.999f);
    }
    // The height of 3 includes the caps, so the inner segment runs from -1 to 1, which is 3 / 2 -
    // 0.5. The top vertex at y = 1.5 clamps to 1 and lies 0.5 away.
    MeshData c = MeshBuilder::capsule(0.5f, 3.0f, 12, 4);
    for (const auto& v : c.vertices) {
        // The nearest point of the capsule's inner segment lies exactly one radius inside the surface.
        glm::vec3 core(0, glm::clamp(v.position.y, -1.0f, 1.0f), 0);
        EXPECT_NEAR(glm::length(v.position - core), 0.5f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position - core)), 0.999f);
    }
}

TEST(MeshBuilder, PlaneFacesUpAndItsTextureRunsForward) {
    // The plane is centred, so z runs from -5 to 5 and v from 0 to 1.
    MeshData p = MeshBuilder::plane({2, 10}, 1);
    for (const auto& v : p.vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
        // v grows with +Z so that scrolling the texture offset moves markings along the road.
        EXPECT_NEAR(v.uv.y, (v.position.z + 5.0f) / 10.0f, 1e-6f);
    }
}

TEST(MeshBuilder, HeightFieldNormalsFollowTheSlope) {
    // A ramp rising 1 m per metre along +X: normals lean towards -X by 45 degrees.
    std::vector<float> heights;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 5; ++x)
            heights.push_back(float(x));
    // Five samples across 4 units are 1 unit apart, so the slope is exactly 1. The border vertices
    // are checked too and must follow the same slope, although they lack a neighbour on one side.
    MeshData m = MeshBuilder::heightField(5, 3, heights, {4, 2});
    glm::vec3 expected = glm::normalize(glm::vec3(-1, 1, 0));
    for (const auto& v : m.vertices)
        EXPECT_GT(glm::dot(v.normal, expected), 0.9999f);
    // Vertex 4 ends the first row. Its height is 4, and the centred grid puts it at x = 4 - 2 = 2.
    EXPECT_FLOAT_EQ(m.vertices[4].position.y, 4.0f);
    EXPECT_FLOAT_EQ(m.vertices[4].position.x, 2.0f);
}

TEST(MeshBuilder, HeightFieldRejectsABadGrid) {
    // Five heights do match a 1 by 5 grid, so the rejection comes from the single column, which
    // forms no cells.
    EXPECT_THROW(MeshBuilder::heightField(1, 5, std::vector<float>(5, 0.0f), {1, 1}), std::invalid_argument);
    try {
        MeshBuilder::heightField(3, 3, std::vector<float>(8, 0.0f), {1, 1});
        FAIL() << "a grid with a missing sample was accepted";
    } catch (const std::invalid_argument& e) {
        // The message must give both counts, so that a data error can be found from the text.
        EXPECT_NE(std::string(e.what()).find("needs 9 heights, got 8"), std::string::npos) << e.what();
    }
}

TEST(MeshBuilder, KindsByDataName) {
    MeshData m;
    // The size is the full extent, so a width of 2 means a radius of 1.
    EXPECT_TRUE(MeshBuilder::byKind("cylinder", {2, 4, 2}, 16, m));
    EXPECT_NEAR(extent(m).x, 2.0f, 1e-4f);
    EXPECT_NEAR(extent(m).y, 4.0f, 1e-4f);
    for (const char* kind : {"box", "plane", "cone", "sphere", "capsule"}) {
        SCOPED_TRACE(kind);
        MeshData k;
        // A segment count of 0 must still give a usable mesh. The new MeshData per kind keeps an
        // earlier result from passing for this one.
        EXPECT_TRUE(MeshBuilder::byKind(kind, {1, 2, 1}, 0, k));
        EXPECT_FALSE(k.indices.empty());
    }
    // An unknown name is reported through the return value, not by an exception.
    EXPECT_FALSE(MeshBuilder::byKind("torus", {1, 1, 1}, 8, m));
}

TEST(MeshBuilder, BoundingRadiusHoldsEveryVertex) {
    MeshData b = MeshBuilder::box({2, 2, 2});
    // A corner lies at (1, 1, 1), so the radius is the square root of 3, about 1.73, and not the
    // half width of 1.
    EXPECT_NEAR(b.boundingRadius(), std::sqrt(3.0f), 1e-5f);
}

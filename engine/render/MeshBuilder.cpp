/*
 * Generates vertex and index lists for simple solids and terrain. Each shape adds vertices with
 * outward normals before joining them through addTriangle, which settles the winding from those
 * normals, so corner order is free but the normals must be right. Cylinder, sphere and capsule
 * repeat their first column at the end, because the texture's u is 0 on one side of the seam and 1
 * on the other. Segment counts that are too small are raised to a workable minimum, while a bad
 * height grid throws.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gw {

namespace {

constexpr float kPi = 3.14159265358979f;

// Makes a triangle face the way its vertex normals say, whatever order the generator produced.
void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    glm::vec3 n = glm::cross(vb.position - va.position, vc.position - va.position);
    glm::vec3 expected = va.normal + vb.normal + vc.normal;
    // A negative dot product means the face points against its normals, and swapping two corners
    // flips it. The bottom cap relies on this, as it lists its corners in the same order as the
    // top one.
    if (glm::dot(n, expected) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back(MeshVertex{p, n, uv, glm::vec4(1.0f)});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// u and v are half edges, so the quad spans 2u by 2v around its centre. Its four vertices are not
// shared, which lets neighbouring faces of a box keep their own normals and a hard edge.
void addQuad(MeshData& m, glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
    auto a = addVertex(m, center - u - v, n, {0, 0});
    auto b = addVertex(m, center + u - v, n, {1, 0});
    auto c = addVertex(m, center + u + v, n, {1, 1});
    auto d = addVertex(m, center - u + v, n, {0, 1});
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

// A flat disc facing ny (+1 up, -1 down) at height y.
void addCap(MeshData& m, float radius, float y, float ny, int segments) {
    glm::vec3 n(0, ny, 0);
    auto center = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    // The rim has segments + 1 vertices, the last in the same place as the first, so the fan below
    // can use first + i + 1 without wrapping.
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * kPi * float(i) / float(segments);
        float x = std::sin(a), z = std::cos(a);
        addVertex(m, {x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
    }
    for (int i = 0; i < segments; ++i)
        addTriangle(m, center, first + i, first + i + 1);
}

// Latitude/longitude grid of rowCount rows; pole rows collapse to a point, so their degenerate
// triangles are left out.
void addGrid(MeshData& m, std::uint32_t first, int rowCount, int segments, bool topPole, bool bottomPole) {
    // Each row holds one vertex more than there are segments, for the seam. With 24 segments a row
    // is 25 vertices, so the vertex below a is a + 25.
    int columns = segments + 1;
    for (int r = 0; r + 1 < rowCount; ++r) {
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = first + r * columns + s;
            std::uint32_t b = a + 1;
            std::uint32_t c = a + columns + 1;
            std::uint32_t d = a + columns;
            // In the top pole row a and b coincide, and in the bottom one c and d do, so each of
            // these bands drops the triangle that uses both.
            bool atTop = topPole && r == 0;
            bool atBottom = bottomPole && r + 2 == rowCount;
            if (!atTop) addTriangle(m, a, b, c);
            if (!atBottom) addTriangle(m, a, c, d);
        }
    }
}

int atLeast(int v, int minimum) {
    return std::max(v, minimum);
}

} // namespace

// Compares squared lengths and takes a single root at the end. An empty mesh gives 0.
float MeshData::boundingRadius() const {
    float r2 = 0.0f;
    for (const auto& v : vertices)
        r2 = std::max(r2, glm::dot(v.position, v.position));
    return std::sqrt(r2);
}

MeshData MeshBuilder::box(glm::vec3 size) {
    MeshData m;
    glm::vec3 h = size * 0.5f;
    addQuad(m, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    addQuad(m, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    addQuad(m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    addQuad(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
    addQuad(m, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    addQuad(m, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    return m;
}

MeshData MeshBuilder::plane(glm::vec2 size, int subdivisions) {
    MeshData m;
    // At least one cell, since the loops below divide by n. Two subdivisions give 9 vertices and 8
    // triangles.
    int n = atLeast(subdivisions, 1);
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            float u = float(x) / float(n), v = float(z) / float(n);
            addVertex(m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // A row is n + 1 vertices long, so a + n + 1 is the neighbour of a in the next row and
            // a + n + 2 the opposite corner of the cell.
            std::uint32_t a = z * (n + 1) + x;
            addTriangle(m, a, a + 1, a + n + 2);
            addTriangle(m, a, a + n + 2, a + n + 1);
        }
    }
    return m;
}

MeshData MeshBuilder::cylinder(float radius, float height, int segments) {
    MeshData m;
    segments = atLeast(segments, 3);
    float h = height * 0.5f;
    std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    // Two rows are enough for a straight side. The caps add rims of their own, since the same edge
    // needs a sideways normal here and a vertical one there.
    for (int row = 0; row < 2; ++row) {
        float y = row == 0 ? h : -h;
        for (int i = 0; i <= segments; ++i) {
            float a = 2.0f * kPi * float(i) / float(segments);
            glm::vec3 n(std::sin(a), 0, std::cos(a));
            addVertex(m, {n.x * radius, y, n.z * radius}, n, {float(i) / float(segments), 1.0f - float(row)});
        }
    }
    addGrid(m, first, 2, segments, false, false);
    addCap(m, radius, h, 1.0f, segments);
    addCap(m, radius, -h, -1.0f, segments);
    return m;
}

MeshData MeshBuilder::cone(float radius, float height, int segments) {
    MeshData m;
    segments = atLeast(segments, 3);
    float h = height * 0.5f;
    // The side normal leans up by radius / height, which makes it perpendicular to the slant:
    // radius 1 and height 2 give (1, 0.5) against a slant of (-1, 2). The lower bound avoids
    // dividing by a zero height.
    float slope = radius / std::max(height, 1e-6f);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * kPi * float(i) / float(segments);
        float a1 = 2.0f * kPi * float(i + 1) / float(segments);
        float am = 0.5f * (a0 + a1);
        auto sideNormal = [&](float a) { return glm::normalize(glm::vec3(std::sin(a), slope, std::cos(a))); };
        auto b0 = addVertex(m, {std::sin(a0) * radius, -h, std::cos(a0) * radius}, sideNormal(a0),
                            {float(i) / float(segments), 0});
        auto b1 = addVertex(m, {std::sin(a1) * radius, -h, std::cos(a1) * radius}, sideNormal(a1),
                            {float(i + 1) / float(segments), 0});
        // Each segment has its own tip vertex with the normal of its middle angle, as one shared
        // tip could not have a normal that suits all sides.
        auto tip = addVertex(m, {0, h, 0}, sideNormal(am), {(float(i) + 0.5f) / float(segments), 1});
        addTriangle(m, b0, b1, tip);
    }
    addCap(m, radius, -h, -1.0f, segments);
    return m;
}

MeshData MeshBuilder::sphere(float radius, int segments, int rings) {
    MeshData m;
    segments = atLeast(segments, 3);
    rings = atLeast(rings, 2);
    // Rows run from the top pole at theta 0 to the bottom one at pi, so addGrid is told of both
    // poles. The default 24 by 12 gives 13 rows of 25 vertices and 528 triangles.
    for (int r = 0; r <= rings; ++r) {
        float theta = kPi * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * kPi * float(s) / float(segments);
            glm::vec3 n(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            addVertex(m, n * radius, n, {float(s) / float(segments), 1.0f - float(r) / float(rings)});
        }
    }
    addGrid(m, 0, rings + 1, segments, true, true);
    return m;
}

MeshData MeshBuilder::capsule(float radius, float height, int segments, int hemisphereRings) {
    MeshData m;
    segments = atLeast(segments, 3);
    hemisphereRings = atLeast(hemisphereRings, 1);
    // Length of the straight part on each side of the centre. Radius 0.5 and height 2 give 0.5;
    // height 0.6 gives 0, which leaves a sphere of height 1.
    float half = std::max(height * 0.5f - radius, 0.0f);
    float total = 2.0f * (half + radius);
    int rows = 2 * (hemisphereRings + 1);
    for (int r = 0; r < rows; ++r) {
        bool top = r <= hemisphereRings;
        // The equator appears twice, once per hemisphere, and the band between those rows is the
        // straight side. With 6 rings, rows 6 and 7 both have k = 6, and the last row, 13, reaches
        // the bottom pole with k = 12.
        int k = top ? r : r - 1;
        float theta = 0.5f * kPi * float(k) / float(hemisphereRings);
        float offset = top ? half : -half;
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * kPi * float(s) / float(segments);
            glm::vec3 n(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            glm::vec3 p = n * radius + glm::vec3(0, offset, 0);
            // Follows height instead of row number, so v grows evenly from 0 at the bottom to 1 at
            // the top. A capsule of no size gets 0.5 rather than a division by zero.
            float v = total > 0.0f ? (p.y + half + radius) / total : 0.5f;
            addVertex(m, p, n, {float(s) / float(segments), v});
        }
    }
    addGrid(m, 0, rows, segments, true, true);
    return m;
}

MeshData MeshBuilder::heightField(int columns, int rows, const std::vector<float>& heights, glm::vec2 size) {
    // Two samples per axis are the least that form a cell, and the spacing below divides by
    // columns - 1 and rows - 1.
    if (columns < 2 || rows < 2)
        throw std::invalid_argument("height field needs at least 2 x 2 samples, got " +
                                    std::to_string(columns) + " x " + std::to_string(rows));
    if (heights.size() != std::size_t(columns) * std::size_t(rows))
        throw std::invalid_argument("height field of " + std::to_string(columns) + " x " +
                                    std::to_string(rows) + " needs " + std::to_string(columns * rows) +
                                    " heights, got " + std::to_string(heights.size()));
    MeshData m;
    float dx = size.x / float(columns - 1);
    float dz = size.y / float(rows - 1);
    // Clamping lets border samples ask for a neighbour outside the grid and get the edge height
    // back.
    auto at = [&](int x, int z) {
        x = std::clamp(x, 0, columns - 1);
        z = std::clamp(z, 0, rows - 1);
        return heights[std::size_t(z) * columns + x];
    };
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            // Central differences; at the border the one-sided step spans a single cell.
            float sx = float(std::min(x + 1, columns - 1) - std::max(x - 1, 0)) * dx;
            float sz = float(std::min(z + 1, rows - 1) - std::max(z - 1, 0)) * dz;
            // The divisor matches the samples read, 2 * dx inside and dx at the border, so an even
            // slope gets the same normal everywhere.
            float gx = (at(x + 1, z) - at(x - 1, z)) / sx;
            float gz = (at(x, z + 1) - at(x, z - 1)) / sz;
            // A surface y = f(x, z) has the normal (-df/dx, 1, -df/dz); a slope of 1 along x gives
            // (-1, 1, 0) before scaling.
            glm::vec3 n = glm::normalize(glm::vec3(-gx, 1.0f, -gz));
            glm::vec3 p(-0.5f * size.x + float(x) * dx, at(x, z), -0.5f * size.y + float(z) * dz);
            addVertex(m, p, n, {float(x) / float(columns - 1), float(z) / float(rows - 1)});
        }
    }
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < columns; ++x) {
            std::uint32_t a = z * columns + x;
            addTriangle(m, a, a + 1, a + columns + 1);
            addTriangle(m, a, a + columns + 1, a + columns);
        }
    }
    return m;
}

// The sphere gets half as many rings as segments and the capsule a quarter per hemisphere, so 24
// gives 12 and 6. An unknown kind leaves out untouched.
bool MeshBuilder::byKind(const std::string& kind, glm::vec3 size, int segments, MeshData& out) {
    // Zero or less picks 24 for the round shapes. The plane uses the raw value instead, so 0 gives
    // it a single cell.
    int seg = segments > 0 ? segments : 24;
    float radius = size.x * 0.5f;
    if (kind == "box")
        out = box(size);
    else if (kind == "plane")
        out = plane({size.x, size.z}, std::max(segments, 1));
    else if (kind == "cylinder")
        out = cylinder(radius, size.y, seg);
    else if (kind == "cone")
        out = cone(radius, size.y, seg);
    else if (kind == "sphere")
        out = sphere(radius, seg, std::max(seg / 2, 2));
    else if (kind == "capsule")
        out = capsule(radius, size.y, seg, std::max(seg / 4, 1));
    else
        return false;
    return true;
}

} // namespace gw

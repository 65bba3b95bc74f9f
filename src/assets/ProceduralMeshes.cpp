/*
 * Builds indexed triangle meshes for simple solids, a floor and a net from their dimensions. A
 * generator first pushes vertices with their normals and texture coordinates, then links them with
 * indices, mostly through AddGrid, and finally has OrientToNormals settle the winding. The normals
 * therefore decide which side is visible, and index order in the generators is free. The net is
 * put together from ribbons that go through the same steps one face at a time. Nothing is shared
 * between calls; each returns a fresh mesh.
 */
#include "assets/ProceduralMeshes.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace dunk {

namespace {


// Adds the triangles of a (columns+1) × (rows+1) vertex grid that starts at vertex `base`, row by row.
void AddGrid(MeshData& mesh, uint32_t base, int columns, int rows) {
    // Vertices must already lie row by row, columns + 1 to a row. With base 0 and 2 columns the
    // stride is 3, so the cell at row 1, column 0 has a = 3 and b = 6 and gives the triangles 3,
    // 6, 7 and 3, 7, 4.
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const uint32_t a = base + r * stride + c;
            const uint32_t b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

// Turns every triangle of [firstIndex, end) to face the way its vertex normals point. The generators
// only have to get the normals right; winding then follows, and a back-face culling renderer shows
// the outside.
void OrientToNormals(MeshData& mesh, size_t firstIndex = 0) {
    // `firstIndex` must be the start of a triangle, or the corners are grouped wrongly.
    for (size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses the winding without moving anything. The three normals are
        // summed so that a curved surface is judged by its average direction.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// Drops triangles with two equal corners (the poles of a sphere produce them).
void DropDegenerate(MeshData& mesh) {
    // Compacts the index list in place: `out` never passes `i`, so no unread index is overwritten.
    // Vertices stay where they are, even if no triangle uses them any more.
    size_t out = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // Tests the area, not the indices, because vertices that meet at a pole have the same
        // position but different indices.
        if (glm::length(glm::cross(b - a, c - a)) <= 1e-10f) continue;
        for (int k = 0; k < 3; ++k) mesh.indices[out++] = mesh.indices[i + k];
    }
    mesh.indices.resize(out);
}

}  // namespace

MeshData MakeSphere(float radius, int segments, int rings) {
    // Fewer segments or rings would enclose no volume, and zero would divide by zero below.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    mesh.vertices.reserve(static_cast<size_t>(segments + 1) * (rings + 1));
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float phi = v * kPi;
        // The last column repeats the position of the first with u = 1 instead of 0; sharing one
        // vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float theta = u * kTwoPi;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            mesh.vertices.push_back({n * radius, n, {u, v}});
        }
    }
    AddGrid(mesh, 0, segments, rings);
    DropDegenerate(mesh);
    OrientToNormals(mesh);
    return mesh;
}

// Uses 24 vertices, four to a face, since a corner shared between faces could hold only one normal
// and one texture coordinate.
MeshData MakeBox(glm::vec3 size) {
    const glm::vec3 half = size * 0.5f;
    MeshData mesh;
    // Normal, then the two in-face axes (u to the right and v up as seen from outside).
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const glm::vec3 n = face[0], u = face[1], v = face[2];
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // The sum has 1 or -1 in each component, which `half` then scales per axis. For the +X
            // face, corner (-1, -1) gives (1, -1, 1), and its texture coordinate is (0, 1), so v
            // grows downwards.
            const glm::vec3 p = (n + u * c.x + v * c.y) * half;
            mesh.vertices.push_back({p, n, {(c.x + 1.0f) * 0.5f, (1.0f - c.y) * 0.5f}});
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    OrientToNormals(mesh);
    return mesh;
}

// The ring lies in the XZ plane around the Y axis; `majorRadius` reaches to the middle of the
// tube, `minorRadius` is the tube's own.
MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    MeshData mesh;
    for (int i = 0; i <= majorSegments; ++i) {
        const float u = static_cast<float>(i) / majorSegments;
        const float theta = u * kTwoPi;
        const glm::vec3 out(std::cos(theta), 0.0f, std::sin(theta));
        for (int j = 0; j <= minorSegments; ++j) {
            const float v = static_cast<float>(j) / minorSegments;
            const float phi = v * kTwoPi;
            const glm::vec3 n = out * std::cos(phi) + glm::vec3(0.0f, std::sin(phi), 0.0f);
            mesh.vertices.push_back({out * majorRadius + n * minorRadius, n, {u, v}});
        }
    }
    // The inner loop above runs round the tube, so the minor segments are the columns and the
    // major ones the rows.
    AddGrid(mesh, 0, minorSegments, majorSegments);
    OrientToNormals(mesh);
    return mesh;
}

MeshData MakeCylinder(float radius, float height, int segments, bool capped) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    MeshData mesh;
    for (int row = 0; row <= 1; ++row) {
        // Row 0 is the top edge, matching v = 0 there.
        const float y = row == 0 ? half : -half;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const glm::vec3 n(std::cos(u * kTwoPi), 0.0f, std::sin(u * kTwoPi));
            mesh.vertices.push_back({n * radius + glm::vec3(0.0f, y, 0.0f), n, {u, static_cast<float>(row)}});
        }
    }
    AddGrid(mesh, 0, segments, 1);
    if (capped) {
        // The caps get rim vertices of their own: their normals point along the axis, those of the
        // side outwards.
        for (float side : {1.0f, -1.0f}) {
            const glm::vec3 n(0.0f, side, 0.0f);
            const uint32_t center = static_cast<uint32_t>(mesh.vertices.size());
            mesh.vertices.push_back({n * half, n, {0.5f, 0.5f}});
            for (int s = 0; s <= segments; ++s) {
                const float a = static_cast<float>(s) / segments * kTwoPi;
                const glm::vec2 c(std::cos(a), std::sin(a));
                mesh.vertices.push_back({glm::vec3(c.x * radius, side * half, c.y * radius), n,
                                         {0.5f + 0.5f * c.x, 0.5f - 0.5f * c.y}});
            }
            for (int s = 0; s < segments; ++s) {
                // A fan round the centre. The rim has segments + 1 vertices, so the last
                // triangle's center + 2 + s still exists. Both caps use the same order, and
                // OrientToNormals flips the one that faces the wrong way.
                mesh.indices.insert(mesh.indices.end(), {center, center + 1 + s, center + 2 + s});
            }
        }
    }
    OrientToNormals(mesh);
    return mesh;
}

namespace {

// One ribbon along a path on the net's cone, both faces. `at(t)` gives the centre line for t in 0..1.
template <class PathFn>
void AddRibbon(MeshData& mesh, PathFn at, int steps, float width, float topRadius, float bottomRadius, float height) {
    const float slope = (topRadius - bottomRadius) / std::max(height, 1e-6f);
    // Each face has its own vertices with opposite normals, so the ribbon shows from both sides
    // under back-face culling.
    for (float facing : {1.0f, -1.0f}) {
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        const size_t firstIndex = mesh.indices.size();
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(k) / steps;
            const glm::vec3 p = at(t);
            // The direction comes from the neighbours on both sides, and from one side at the
            // ends: with 8 steps, t = 0 uses at(0.125) - at(0).
            const glm::vec3 ahead = at(std::min(t + 1.0f / steps, 1.0f)) - at(std::max(t - 1.0f / steps, 0.0f));
            // Outward normal of the cone surface: radial, tilted by the taper.
            const glm::vec3 radial = glm::normalize(glm::vec3(p.x, 0.0f, p.z));
            const glm::vec3 surface = glm::normalize(radial + glm::vec3(0.0f, slope, 0.0f));
            // Half the width to either side of the centre line, at right angles to the path and
            // the normal.
            const glm::vec3 across = glm::normalize(glm::cross(ahead, surface)) * (0.5f * width);
            const glm::vec3 n = surface * facing;
            mesh.vertices.push_back({p - across, n, {0.0f, t}});
            mesh.vertices.push_back({p + across, n, {1.0f, t}});
        }
        // One column wide, as each step pushed a pair of vertices. Only this face's triangles are
        // then oriented.
        AddGrid(mesh, base, 1, steps);
        OrientToNormals(mesh, firstIndex);
    }
}

}  // namespace

// The origin is the centre of the top rim and the net hangs down to -height. Both radii must be
// above zero, because a ribbon point on the axis has no radial direction to normalize.
MeshData MakeNet(float topRadius, float bottomRadius, float height, int strips, float stripWidth) {
    strips = std::max(strips, 3);
    MeshData mesh;
    auto cone = [&](float angle, float t) {
        const float r = topRadius + (bottomRadius - topRadius) * t;
        return glm::vec3(r * std::cos(angle), -height * t, r * std::sin(angle));
    };
    const float step = kTwoPi / strips;
    constexpr int kSteps = 8;
    // Strips that wind half a cell each way cross into the diamond mesh of a real net.
    for (int s = 0; s < strips; ++s) {
        // With 12 strips a step is 30 degrees: the pair starting at 30 ends at 60 and 0. A strip
        // meets the opposite one of its neighbour halfway down, at t = 0.5.
        const float start = s * step;
        for (float twist : {1.0f, -1.0f}) {
            AddRibbon(mesh, [&](float t) { return cone(start + twist * step * t, t); }, kSteps, stripWidth,
                      topRadius, bottomRadius, height);
        }
    }
    // Closes the net with a band at each rim, moved inwards by half its width so that it stays
    // within the height: a width of 0.02 puts the top band's centre line at y = -0.01.
    for (float t : {0.0f, 1.0f}) {
        AddRibbon(
            mesh, [&](float a) { return cone(a * kTwoPi, t) + glm::vec3(0.0f, t == 0.0f ? -0.5f : 0.5f, 0.0f) * stripWidth; },
            strips * 3, stripWidth, topRadius, bottomRadius, height);
    }
    return mesh;
}

// Lies at y = 0 and has only an upper face. Both axes take the same repeat count, so tiles stretch
// with the floor: 10 by 5 with 5 repeats makes each tile 2 by 1.
MeshData MakeFloorQuad(float width, float depth, float uvRepeat) {
    const float hx = width * 0.5f, hz = depth * 0.5f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    MeshData mesh;
    mesh.vertices = {
        {{-hx, 0.0f, hz}, up, {0.0f, 0.0f}},
        {{hx, 0.0f, hz}, up, {uvRepeat, 0.0f}},
        {{hx, 0.0f, -hz}, up, {uvRepeat, uvRepeat}},
        {{-hx, 0.0f, -hz}, up, {0.0f, uvRepeat}},
    };
    mesh.indices = {0, 1, 2, 0, 2, 3};
    OrientToNormals(mesh);
    return mesh;
}

}  // namespace dunk

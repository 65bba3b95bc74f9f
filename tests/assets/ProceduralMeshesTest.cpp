/*
 * Checks the generated meshes by recomputing geometry from their vertices and indices, with no
 * stored reference data. One table of shape makers runs through a shared test of winding, normals
 * and uv range, and a second test measures the shapes against the dimensions asked for. The net is
 * open and two-sided, so the outward rule cannot hold for it and it has a test of its own.
 * MeshProblem is asserted before triangles are walked, because those loops index the vertices
 * without bounds checks.
 */
#include "assets/ProceduralMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace dunk {
namespace {

struct MeshCase {
    std::string name;
    std::function<MeshData()> make;
    // Where "outward" points from, for a vertex: each vertex's normal must agree with position - centre.
    std::function<glm::vec3(glm::vec3)> innerPoint;
};

// The origin lies inside the sphere, box and cylinder, but in the hole of the torus, so there the
// inner point is the nearest one on the tube's centre circle: vertex (0.202, 0, 0) gives (0.19, 0,
// 0). The floor has no inside; a point one unit below each vertex makes the offset (0, 1, 0)
// everywhere.
const MeshCase kCases[] = {
    {"sphere", [] { return MakeSphere(0.1f); }, [](glm::vec3) { return glm::vec3(0.0f); }},
    {"box", [] { return MakeBox({1.8f, 1.05f, 0.04f}); }, [](glm::vec3) { return glm::vec3(0.0f); }},
    {"torus", [] { return MakeTorus(0.19f, 0.012f); },
     [](glm::vec3 p) { return glm::normalize(glm::vec3(p.x, 0.0f, p.z)) * 0.19f; }},
    {"cylinder", [] { return MakeCylinder(0.03f, 1.5f); }, [](glm::vec3) { return glm::vec3(0.0f); }},
    {"floor", [] { return MakeFloorQuad(6.0f, 8.0f); }, [](glm::vec3 p) { return p - glm::vec3(0.0f, 1.0f, 0.0f); }},
};

// Every triangle faces the way its normals point (so back-face culling keeps the outside), no triangle
// is degenerate, and the normals are unit vectors pointing away from the solid.
TEST(ProceduralMeshesTest, ClosedShapesWindOutwardWithUnitNormals) {
    for (const MeshCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = c.make();
        // Fatal, unlike the checks below: a bad mesh ends the whole test, later shapes included.
        ASSERT_EQ(MeshProblem(mesh), nullptr);
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Only the sign counts, since a flat face's normal is rarely parallel to the offset:
            // at the box corner (0.9, 0.525, 0.02) a +z normal gives just 0.02.
            EXPECT_GT(glm::dot(v.normal, v.position - c.innerPoint(v.position)), 0.0f);
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // The cross product points to the side from which the corners run counter-clockwise,
            // and its length is twice the triangle's area, so repeated or collinear corners give
            // zero.
            const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length(face), 0.0f) << "triangle " << i / 3;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(ProceduralMeshesTest, ShapesHaveTheirSize) {
    const MeshData sphere = MakeSphere(0.1f, 24, 12);
    for (const MeshVertex& v : sphere.vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.1f, 1e-5f);
        EXPECT_NEAR(glm::dot(v.normal, v.position / 0.1f), 1.0f, 1e-4f);
    }
    // The texture's seams follow the uv: v = 0 is the top pole.
    EXPECT_NEAR(sphere.vertices.front().position.y, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(sphere.vertices.front().uv.y, 0.0f);

    glm::vec3 low(1e9f), high(-1e9f);
    // Looping over a data member of the temporary keeps the whole mesh alive until the loop ends;
    // a reference returned by an accessor would not.
    for (const MeshVertex& v : MakeBox({1.8f, 1.05f, 0.04f}).vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    EXPECT_NEAR(high.x - low.x, 1.8f, 1e-6f);
    EXPECT_NEAR(high.y - low.y, 1.05f, 1e-6f);
    EXPECT_NEAR(high.z - low.z, 0.04f, 1e-6f);
    // The extents alone would also fit a shifted box; this sum is zero only when it is centred in
    // x.
    EXPECT_NEAR(low.x + high.x, 0.0f, 1e-6f);

    for (const MeshVertex& v : MakeTorus(0.19f, 0.012f).vertices) {
        const glm::vec3 ring = glm::normalize(glm::vec3(v.position.x, 0.0f, v.position.z)) * 0.19f;
        EXPECT_NEAR(glm::length(v.position - ring), 0.012f, 1e-5f);
    }

    for (const MeshVertex& v : MakeCylinder(0.03f, 1.5f, 16, false).vertices) {
        EXPECT_NEAR(glm::length(glm::vec2(v.position.x, v.position.z)), 0.03f, 1e-6f);
        EXPECT_NEAR(std::abs(v.position.y), 0.75f, 1e-6f);
    }

    const MeshData floor = MakeFloorQuad(6.0f, 8.0f, 2.0f);
    for (const MeshVertex& v : floor.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, 0.0f);
        EXPECT_FLOAT_EQ(std::abs(v.position.x), 3.0f);
        EXPECT_FLOAT_EQ(std::abs(v.position.z), 4.0f);
        // The image's top row lies towards +z.
        EXPECT_FLOAT_EQ(v.uv.y, v.position.z > 0.0f ? 0.0f : 2.0f);
    }
}

TEST(ProceduralMeshesTest, NetIsAnOpenDoubleSidedTaperedTube) {
    const float top = 0.18f, bottom = 0.11f, height = 0.35f, width = 0.008f;
    const MeshData net = MakeNet(top, bottom, height, 12, width);
    ASSERT_EQ(MeshProblem(net), nullptr);
    float highest = -1.0f, lowest = 1.0f;
    for (const MeshVertex& v : net.vertices) {
        highest = std::max(highest, v.position.y);
        lowest = std::min(lowest, v.position.y);
        // Every vertex lies on the cone wall (within a strip's half-width), never across the opening.
        const float t = std::clamp(-v.position.y / height, 0.0f, 1.0f);
        // Halfway down, y = -0.175 gives t = 0.5 and a wall radius of 0.18 - 0.07 * 0.5 = 0.145.
        const float wall = top + (bottom - top) * t;
        EXPECT_NEAR(glm::length(glm::vec2(v.position.x, v.position.z)), wall, width);
    }
    EXPECT_NEAR(highest, 0.0f, width);
    EXPECT_NEAR(lowest, -height, width);

    // Seen from either side, each strip shows a face: every triangle has a twin facing the other way.
    int outward = 0, inward = 0;
    for (size_t i = 0; i < net.indices.size(); i += 3) {
        const MeshVertex& a = net.vertices[net.indices[i]];
        const MeshVertex& b = net.vertices[net.indices[i + 1]];
        const MeshVertex& c = net.vertices[net.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(face, a.normal), 0.0f);
        const glm::vec3 radial(a.position.x, 0.0f, a.position.z);
        (glm::dot(face, radial) > 0.0f ? outward : inward) += 1;
    }
    EXPECT_EQ(outward, inward);
    // Equal counts alone would also pass for a mesh without triangles, as 0 = 0.
    EXPECT_GT(outward, 0);
}

}  // namespace
}  // namespace dunk

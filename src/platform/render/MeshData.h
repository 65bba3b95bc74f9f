#pragma once
// A triangle mesh as plain data, ready to hand to a Renderer: one vertex array and a uint32 index list,
// three indices per triangle. Front faces wind counter-clockwise when seen from outside (right-handed,
// y up). Units are world units; uv (0, 0) samples the first (top) row of an image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace dunk {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
};

// Null when the mesh can be drawn, otherwise what is wrong with it.
inline const char* MeshProblem(const MeshData& mesh) {
    if (mesh.vertices.empty() || mesh.indices.size() < 3) return "it has no triangles";
    if (mesh.indices.size() % 3 != 0) return "its index count is not a multiple of 3";
    for (uint32_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) return "an index lies past the vertex array";
    }
    return nullptr;
}

}  // namespace dunk

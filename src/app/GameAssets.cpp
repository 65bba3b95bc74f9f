#include "app/GameAssets.h"

#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "assets/ProceduralMeshes.h"
#include "assets/ProceduralTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "scenes/Court.h"
#include "scenes/CourtPhysics.h"

namespace dunk {

namespace {

constexpr float kRimTube = 0.013f;  // drawn a little thicker than the collider pieces, so the ring reads at a distance
// The painted half court covers this square of the floor (metres), its basket point under the rim.
constexpr float kCourtImageSize = 3.5f;

// The floor of the court in its own (tilted) frame: its surface is local y = 0, from the back wall to the
// gutter and wall to wall. The court image is laid so its basket point falls under the rim; outside the
// image its edge boards continue (the texture clamps).
MeshData MakeCourtFloor() {
    const float tiltCos = std::cos(glm::radians(court::kFloorTilt));
    const float zNear = court::kBackWallZ / tiltCos;
    const float zFar = court::kFloorEndZ / tiltCos;
    const float halfWidth = court::kSideWallX;
    const float basketZ = court::kRimCentre.z / tiltCos;
    // Image v runs from the baseline (top row, far side) towards the camera.
    const float baselineZ = basketZ + kCourtBasketV * kCourtImageSize;
    auto uv = [&](float x, float z) {
        return glm::vec2(x / kCourtImageSize + 0.5f, (baselineZ - z) / kCourtImageSize);
    };
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    MeshData mesh;
    mesh.vertices = {
        {{-halfWidth, 0.0f, zFar}, up, uv(-halfWidth, zFar)},
        {{halfWidth, 0.0f, zFar}, up, uv(halfWidth, zFar)},
        {{halfWidth, 0.0f, zNear}, up, uv(halfWidth, zNear)},
        {{-halfWidth, 0.0f, zNear}, up, uv(-halfWidth, zNear)},
    };
    // Counter-clockwise seen from above.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    const glm::vec3 a = mesh.vertices[0].position, b = mesh.vertices[1].position, c = mesh.vertices[2].position;
    if (glm::dot(glm::cross(b - a, c - a), up) < 0.0f) mesh.indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

struct MeshAsset {
    std::string name;
    MeshData data;
};
struct TextureAsset {
    std::string name;
    ImageData image;
    TextureOptions options;
};
struct Library {
    std::vector<MeshAsset> meshes;
    std::vector<TextureAsset> textures;
};

const Library& TheLibrary() {
    static const Library library = [] {
        Library l;
        l.meshes.push_back({"ball", MakeSphere(court::kBallRadius, 32, 16)});
        l.meshes.push_back({"rim", MakeTorus(court::kRimRadius, kRimTube, 40, 10)});
        l.meshes.push_back({"net", MakeNet(court::kNetTopRadius, court::kNetBottomRadius, court::kNetLength, 12, 0.009f)});
        l.meshes.push_back({"backboard", MakeBox(glm::vec3(1.0f))});
        l.meshes.push_back({"box", MakeBox(glm::vec3(1.0f))});
        l.meshes.push_back({"court_floor", MakeCourtFloor()});
        l.meshes.push_back({"glow_quad", MakeFloorQuad(1.0f, 1.0f)});

        TextureOptions wrapAround;
        wrapAround.repeat = true;  // the ball's skin wraps around the sphere
        l.textures.push_back({"ball", MakeBallTexture(256), wrapAround});
        l.textures.push_back({"court", MakeCourtTexture(1024), {}});
        l.textures.push_back({"backboard", MakeBackboardTexture(512), {}});
        l.textures.push_back({"round_button", MakeRoundButtonTexture(128), {}});
        l.textures.push_back({"wide_button", MakeRoundedRectTexture(256, 64, 22.0f), {}});
        l.textures.push_back({"panel", MakeRoundedRectTexture(256, 320, 28.0f), {}});
        l.textures.push_back({"glow_ring", MakeGlowRingTexture(128), {}});
        l.textures.push_back({"play_icon", MakeIconTexture(Icon::Play, 128), {}});
        l.textures.push_back({"pause_icon", MakeIconTexture(Icon::Pause, 128), {}});
        l.textures.push_back({"home_icon", MakeIconTexture(Icon::Home, 128), {}});
        l.textures.push_back({"restart_icon", MakeIconTexture(Icon::Restart, 128), {}});
        l.textures.push_back({"sound_on", MakeIconTexture(Icon::SoundOn, 128), {}});
        l.textures.push_back({"sound_off", MakeIconTexture(Icon::SoundOff, 128), {}});
        l.textures.push_back({"star_icon", MakeIconTexture(Icon::Star, 128), {}});
        l.textures.push_back({"close_icon", MakeIconTexture(Icon::Close, 128), {}});
        l.textures.push_back({"heart_icon", MakeIconTexture(Icon::Heart, 128), {}});
        l.textures.push_back({"trophy_icon", MakeIconTexture(Icon::Trophy, 128), {}});
        l.textures.push_back({"power_icon", MakeIconTexture(Icon::Power, 128), {}});
        l.textures.push_back({"info_icon", MakeIconTexture(Icon::Info, 128), {}});
        l.textures.push_back({"podium_icon", MakeIconTexture(Icon::Podium, 128), {}});
        l.textures.push_back({"hand", MakeHandTexture(128), {}});
        return l;
    }();
    return library;
}

}  // namespace

bool GameAssets::Upload(Renderer& renderer, SceneRenderer& scene) {
    const Library& library = TheLibrary();
    bool ok = true;
    for (const MeshAsset& mesh : library.meshes) {
        const MeshId id = renderer.CreateMesh(mesh.data);
        ok = ok && id != 0;
        scene.RegisterMesh(mesh.name, id);
    }
    for (const TextureAsset& texture : library.textures) {
        const TextureId id = renderer.CreateTexture(texture.image, texture.options);
        ok = ok && id != 0;
        scene.RegisterTexture(texture.name, id);
    }
    return ok;
}

std::vector<std::string> GameAssets::MeshNames() {
    std::vector<std::string> names;
    for (const MeshAsset& mesh : TheLibrary().meshes) names.push_back(mesh.name);
    return names;
}

std::vector<std::string> GameAssets::TextureNames() {
    std::vector<std::string> names;
    for (const TextureAsset& texture : TheLibrary().textures) names.push_back(texture.name);
    return names;
}

}  // namespace dunk

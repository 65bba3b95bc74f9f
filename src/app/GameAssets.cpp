#include "app/GameAssets.h"

#include <cmath>
#include <iterator>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "assets/ProceduralMeshes.h"
#include "assets/ProceduralTextures.h"
#include "platform/render/Renderer.h"
#include "platform/view/SceneRenderer.h"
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

// A quad a-b-c-d (in order around it) that faces `towards`, with its uvs.
void AddQuad(MeshData& mesh, const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec3& towards) {
    glm::vec3 normal = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
    const bool flip = glm::dot(normal, towards - p[0]) < 0.0f;
    if (flip) normal = -normal;
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({p[i], normal, uv[i]});
    const uint32_t order[6] = {0, 1, 2, 0, 2, 3}, flipped[6] = {0, 2, 1, 0, 3, 2};
    for (uint32_t i : flip ? flipped : order) mesh.indices.push_back(base + i);
}

// The four banks of stands, each a ramp from its foot beside the court to its top, seen from inside.
// The stands texture repeats along each bank every kStandsRepeat metres; v runs from the top (0) down.
MeshData MakeArenaStands() {
    using namespace court::arena;
    constexpr float kStandsRepeat = 7.0f;
    const glm::vec3 foot[4] = {{-kStandsFootX, kFloorY, kStandsFootBackZ}, {kStandsFootX, kFloorY, kStandsFootBackZ},
                               {kStandsFootX, kFloorY, kStandsFootFrontZ}, {-kStandsFootX, kFloorY, kStandsFootFrontZ}};
    const glm::vec3 top[4] = {{-kStandsTopX, kStandsTopY, kStandsTopBackZ}, {kStandsTopX, kStandsTopY, kStandsTopBackZ},
                              {kStandsTopX, kStandsTopY, kStandsTopFrontZ}, {-kStandsTopX, kStandsTopY, kStandsTopFrontZ}};
    const glm::vec3 inside(0.0f, 3.0f, -2.0f);
    MeshData mesh;
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        const float u = glm::length(top[next] - top[side]) / kStandsRepeat;
        const float footU0 = 0.5f * u - 0.5f * glm::length(foot[next] - foot[side]) / kStandsRepeat;
        AddQuad(mesh, {foot[side], foot[next], top[next], top[side]},
                {glm::vec2(footU0, 1.0f), glm::vec2(u - footU0, 1.0f), glm::vec2(u, 0.0f), glm::vec2(0.0f, 0.0f)}, inside);
    }
    return mesh;
}

// The hall around the stands: its floor inside their foot, the upper walls over their top and the roof.
MeshData MakeArenaHall() {
    using namespace court::arena;
    const glm::vec3 inside(0.0f, 3.0f, -2.0f);
    const glm::vec2 none[4] = {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
    MeshData mesh;
    AddQuad(mesh, {glm::vec3(-kStandsFootX, kFloorY, kStandsFootBackZ), glm::vec3(kStandsFootX, kFloorY, kStandsFootBackZ),
                   glm::vec3(kStandsFootX, kFloorY, kStandsFootFrontZ), glm::vec3(-kStandsFootX, kFloorY, kStandsFootFrontZ)},
            none, inside);
    const glm::vec2 corners[4] = {{-kStandsTopX, kStandsTopBackZ}, {kStandsTopX, kStandsTopBackZ},
                                  {kStandsTopX, kStandsTopFrontZ}, {-kStandsTopX, kStandsTopFrontZ}};
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 a = corners[side], b = corners[(side + 1) % 4];
        AddQuad(mesh, {glm::vec3(a.x, kStandsTopY, a.y), glm::vec3(b.x, kStandsTopY, b.y), glm::vec3(b.x, kRoofY, b.y),
                       glm::vec3(a.x, kRoofY, a.y)},
                none, inside);
    }
    AddQuad(mesh, {glm::vec3(corners[0].x, kRoofY, corners[0].y), glm::vec3(corners[1].x, kRoofY, corners[1].y),
                   glm::vec3(corners[2].x, kRoofY, corners[2].y), glm::vec3(corners[3].x, kRoofY, corners[3].y)},
            none, inside);
    return mesh;
}

// Each asset is made when it is uploaded and its data dropped right after: the GPU keeps the only copy,
// so a running game does not also hold every texture's pixels.
struct MeshAsset {
    const char* name;
    MeshData (*make)();
};
struct TextureAsset {
    const char* name;
    ImageData (*make)();
    bool repeat;
    int pixels;  // about how many texels it makes (the share of the preparation it stands for)
    // For a texture that fills much of the screen: made at the size the screen's longer side needs.
    ImageData (*makeForScreen)(int longSide) = nullptr;
};

// The court image spans about half the screen's longer side at most, so a texture of that many texels
// (a power of two, at least 256, at most the full 1024) shows the same picture: on a 540x960 screen the
// renderer would sample the full-size image's half-size mipmap level anyway, and the smaller one is a
// quarter of the memory and of the work to paint it.
ImageData CourtForScreen(int longSide) {
    int size = 256;
    while (size < 1024 && size * 2 < longSide) size *= 2;
    if (longSide <= 0) size = 1024;
    return MakeCourtTexture(size);
}

const MeshAsset kMeshes[] = {
    {"ball", [] { return MakeSphere(court::kBallRadius, 32, 16); }},
    {"rim", [] { return MakeTorus(court::kRimRadius, kRimTube, 48, 12); }},
    {"net", [] { return MakeNet(court::kNetTopRadius, court::kNetBottomRadius, court::kNetLength, 12, 0.009f); }},
    {"backboard", [] { return MakeBox(glm::vec3(1.0f)); }},
    {"box", [] { return MakeBox(glm::vec3(1.0f)); }},
    {"court_floor", MakeCourtFloor},
    {"glow_quad", [] { return MakeFloorQuad(1.0f, 1.0f); }},
    {"arena_stands", MakeArenaStands},
    {"arena_hall", MakeArenaHall},
};

const TextureAsset kTextures[] = {
    {"ball", [] { return MakeBallTexture(256); }, true, 256 * 256},  // the skin wraps around the sphere
    {"court", [] { return MakeCourtTexture(1024); }, false, 1024 * 1024, CourtForScreen},
    {"backboard", [] { return MakeBackboardTexture(512); }, false, 512 * 512},
    {"stands", [] { return MakeStandsTexture(384); }, true, 768 * 384},
    {"round_button", [] { return MakeRoundButtonTexture(128); }, false, 128 * 128},
    {"wide_button", [] { return MakeRoundedRectTexture(256, 64, 22.0f); }, false, 256 * 64},
    {"panel", [] { return MakeRoundedRectTexture(256, 320, 28.0f); }, false, 256 * 320},
    {"glow_ring", [] { return MakeGlowRingTexture(128); }, false, 128 * 128},
    {"play_icon", [] { return MakeIconTexture(Icon::Play, 128); }, false, 128 * 128},
    {"pause_icon", [] { return MakeIconTexture(Icon::Pause, 128); }, false, 128 * 128},
    {"home_icon", [] { return MakeIconTexture(Icon::Home, 128); }, false, 128 * 128},
    {"restart_icon", [] { return MakeIconTexture(Icon::Restart, 128); }, false, 128 * 128},
    {"sound_on", [] { return MakeIconTexture(Icon::SoundOn, 128); }, false, 128 * 128},
    {"sound_off", [] { return MakeIconTexture(Icon::SoundOff, 128); }, false, 128 * 128},
    {"star_icon", [] { return MakeIconTexture(Icon::Star, 128); }, false, 128 * 128},
    {"close_icon", [] { return MakeIconTexture(Icon::Close, 128); }, false, 128 * 128},
    {"heart_icon", [] { return MakeIconTexture(Icon::Heart, 128); }, false, 128 * 128},
    {"trophy_icon", [] { return MakeIconTexture(Icon::Trophy, 128); }, false, 128 * 128},
    {"power_icon", [] { return MakeIconTexture(Icon::Power, 128); }, false, 128 * 128},
    {"info_icon", [] { return MakeIconTexture(Icon::Info, 128); }, false, 128 * 128},
    {"podium_icon", [] { return MakeIconTexture(Icon::Podium, 128); }, false, 128 * 128},
    {"hand", [] { return MakeHandTexture(128); }, false, 128 * 128},
};

constexpr size_t kMeshCount = std::size(kMeshes);
constexpr size_t kAssetCount = kMeshCount + std::size(kTextures);
constexpr float kMeshWeight = 20000.0f;  // a mesh costs about as much as a texture of this many texels

}  // namespace

size_t GameAssets::Count() { return kAssetCount; }

float GameAssets::Weight(size_t index) {
    if (index < kMeshCount) return kMeshWeight;
    if (index < kAssetCount) return static_cast<float>(kTextures[index - kMeshCount].pixels);
    return 0.0f;
}

bool GameAssets::UploadOne(size_t index, Renderer& renderer, SceneRenderer& scene, int screenLongSide) {
    if (index < kMeshCount) {
        const MeshId id = renderer.CreateMesh(kMeshes[index].make());
        scene.RegisterMesh(kMeshes[index].name, id);
        return static_cast<bool>(id);
    }
    if (index >= kAssetCount) return false;
    const TextureAsset& texture = kTextures[index - kMeshCount];
    TextureOptions options;
    options.repeat = texture.repeat;
    const bool forScreen = texture.makeForScreen != nullptr && screenLongSide > 0;
    const TextureId id = renderer.CreateTexture(forScreen ? texture.makeForScreen(screenLongSide) : texture.make(), options);
    scene.RegisterTexture(texture.name, id);
    return static_cast<bool>(id);
}

bool GameAssets::Upload(Renderer& renderer, SceneRenderer& scene, int screenLongSide) {
    bool ok = true;
    for (size_t i = 0; i < kAssetCount; ++i) ok = UploadOne(i, renderer, scene, screenLongSide) && ok;
    return ok;
}

std::vector<std::string> GameAssets::MeshNames() {
    std::vector<std::string> names;
    for (const MeshAsset& mesh : kMeshes) names.push_back(mesh.name);
    return names;
}

std::vector<std::string> GameAssets::TextureNames() {
    std::vector<std::string> names;
    for (const TextureAsset& texture : kTextures) names.push_back(texture.name);
    return names;
}

}  // namespace dunk

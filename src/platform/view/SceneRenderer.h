#pragma once
// Turns what the engine shows into one RenderFrame per frame: the render camera, every enabled mesh
// renderer and 3D text on an active object, and the overlay widgets (sprites, labels, plain widgets,
// buttons with a pressed look) in their canvas rectangles and depth order.
//
// Mesh and texture names of the scene are resolved through a registry that the program fills once at
// start-up with the ids its Renderer made; a name that is not registered is logged once and drawn
// without it (no mesh: skipped; no texture or image: plain colour). The frame is kept and refilled, so
// after the first frames building it allocates nothing.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/RenderFrame.h"

namespace dunk {

class Engine;
class Log;

class SceneRenderer {
public:
    // How a held button looks: its colour times kPressedShade, its size times kPressedScale.
    static constexpr float kPressedShade = 0.75f;
    static constexpr float kPressedScale = 0.94f;

    explicit SceneRenderer(Log& log) : log_(log) {}

    void RegisterMesh(std::string name, MeshId id);
    void RegisterTexture(std::string name, TextureId id);
    MeshId FindMesh(std::string_view name) const;        // none when unknown (not logged)
    TextureId FindTexture(std::string_view name) const;  // none when unknown (not logged)

    // Refills the frame from the engine's current state and returns it.
    const RenderFrame& Build(Engine& engine);
    const RenderFrame& Frame() const { return frame_; }
    RenderFrame& Frame() { return frame_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class Id>
    using NameMap = std::unordered_map<std::string, Id, NameHash, std::equal_to<>>;
    using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

    void AddWorld(Engine& engine);
    void AddOverlay(Engine& engine);
    template <class Id>
    Id Resolve(const NameMap<Id>& names, NameSet& reported, const std::string& name, const char* kind);

    Log& log_;
    NameMap<MeshId> meshes_;
    NameMap<TextureId> textures_;
    NameSet unknownMeshes_;    // unknown names already logged
    NameSet unknownTextures_;
    RenderFrame frame_;
};

}  // namespace dunk

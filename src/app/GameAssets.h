#pragma once
// The game's asset library for a real renderer: every mesh and texture that the scenes name (mesh,
// texture and image fields), generated from src/assets, uploaded to the renderer and registered by name
// with the scene renderer. Each asset's pixels or vertices are made when it is uploaded and dropped after
// (the textures take about 0.1 s in all), so the GPU holds the only copy. A loading screen can upload them
// one at a time (UploadOne) and show how far it is by their weights.
#include <cstddef>
#include <string>
#include <vector>

namespace dunk {

class Renderer;
class SceneRenderer;

class GameAssets {
public:
    // Uploads everything and registers the ids; false when the renderer refused an asset (it logs why).
    // `screenLongSide` (drawable pixels; 0: unknown) lets textures that fill the screen be made no larger
    // than it needs; unknown gives every texture its full size.
    static bool Upload(Renderer& renderer, SceneRenderer& scene, int screenLongSide = 0);
    // The assets one by one, index 0 to Count() - 1; Weight is the share of the work an asset stands for.
    static size_t Count();
    static float Weight(size_t index);
    static bool UploadOne(size_t index, Renderer& renderer, SceneRenderer& scene, int screenLongSide = 0);

    static std::vector<std::string> MeshNames();
    static std::vector<std::string> TextureNames();
};

}  // namespace dunk

#pragma once
// The game's asset library for a real renderer: every mesh and texture that the scenes name (mesh,
// texture and image fields), generated from src/assets, uploaded to the renderer and registered by name
// with the scene renderer. The pixel and vertex data are made once per process (the textures take about
// 0.1 s) and kept, so a second renderer (a test, a benchmark) uploads without generating again.
#include <string>
#include <vector>

namespace dunk {

class Renderer;
class SceneRenderer;

class GameAssets {
public:
    // Uploads everything and registers the ids; false when the renderer refused an asset (it logs why).
    static bool Upload(Renderer& renderer, SceneRenderer& scene);

    static std::vector<std::string> MeshNames();
    static std::vector<std::string> TextureNames();
};

}  // namespace dunk

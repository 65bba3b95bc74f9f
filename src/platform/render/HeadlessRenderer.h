#pragma once
// The renderer of headless runs: no GPU. It checks and numbers meshes and textures like the real one and
// remembers what the last frame held, so tests can look at what would have been drawn.
#include <vector>

#include "platform/render/Renderer.h"

namespace dunk {

class Log;

class HeadlessRenderer final : public Renderer {
public:
    explicit HeadlessRenderer(Log& log, glm::ivec2 drawableSize = {540, 960});

    MeshId CreateMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshId id) override;
    TextureId CreateTexture(const ImageData& image, const TextureOptions& options = {}) override;
    void DestroyTexture(TextureId id) override;

    void Draw(const RenderFrame& frame) override;
    // There are no pixels headless: both return false without logging an error each time.
    bool ReadPixels(ImageData& out) override;
    bool Screenshot(const std::string& path) override;
    glm::ivec2 DrawableSize() const override { return drawableSize_; }
    const RenderStats& Stats() const override { return stats_; }

    void SetDrawableSize(glm::ivec2 size) { drawableSize_ = size; }
    bool MeshAlive(MeshId id) const { return id && id.value <= meshes_.size() && meshes_[id.value - 1]; }
    bool TextureAlive(TextureId id) const { return id && id.value <= textures_.size() && textures_[id.value - 1]; }
    int FramesDrawn() const { return framesDrawn_; }

private:
    Log& log_;
    glm::ivec2 drawableSize_;
    std::vector<bool> meshes_;
    std::vector<bool> textures_;
    RenderStats stats_;
    int framesDrawn_ = 0;
    bool warnedScreenshot_ = false;
};

}  // namespace dunk

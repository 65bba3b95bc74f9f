/*
 * Keeps one alive flag per mesh and per texture: creating appends a flag, destroying clears it,
 * and Draw counts the instances whose mesh flag is still set.
 */
#include "platform/render/HeadlessRenderer.h"

#include "platform/Log.h"

namespace dunk {

HeadlessRenderer::HeadlessRenderer(Log& log, glm::ivec2 drawableSize) : log_(log), drawableSize_(drawableSize) {}

MeshId HeadlessRenderer::CreateMesh(const MeshData& mesh) {
    if (const char* problem = MeshProblem(mesh)) {
        log_.Error(std::string("Mesh not created: ") + problem);
        return MeshId();
    }
    meshes_.push_back(true);
    // The id is the list's size after the push, so index + 1: the first mesh is id 1 at index 0.
    // Destroyed slots are not reused, so an old id cannot come to name a newer mesh.
    return MeshId(static_cast<uint32_t>(meshes_.size()));
}

void HeadlessRenderer::DestroyMesh(MeshId id) {
    if (MeshAlive(id)) meshes_[id.value - 1] = false;
}

TextureId HeadlessRenderer::CreateTexture(const ImageData& image, const TextureOptions&) {
    if (!image.IsValid()) {
        log_.Error("Texture not created: the image is empty or its pixel data does not match its size");
        return TextureId();
    }
    textures_.push_back(true);
    return TextureId(static_cast<uint32_t>(textures_.size()));
}

void HeadlessRenderer::DestroyTexture(TextureId id) {
    if (TextureAlive(id)) textures_[id.value - 1] = false;
}

void HeadlessRenderer::Draw(const RenderFrame& frame) {
    ++framesDrawn_;
    stats_.drawCalls = 0;
    stats_.meshInstances = 0;
    // Instances with an empty or destroyed mesh are left out: three items, one of them dead, count
    // as 2.
    for (const MeshInstance& item : frame.meshes) {
        if (MeshAlive(item.mesh)) ++stats_.meshInstances;
    }
}

bool HeadlessRenderer::ReadPixels(ImageData& out) {
    out = ImageData{};
    return false;
}

bool HeadlessRenderer::Screenshot(const std::string& path) {
    if (!warnedScreenshot_) {
        warnedScreenshot_ = true;
        log_.Info("Screenshots need a window; headless runs skip them (" + path + ")");
    }
    return false;
}

}  // namespace dunk

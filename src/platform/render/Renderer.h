#pragma once
// The drawing backend the game talks to: it owns GPU copies of meshes and textures (made once, referred
// to by id) and draws one RenderFrame per frame. GlRenderer draws with OpenGL ES 3; HeadlessRenderer
// keeps only the bookkeeping. Ids stay valid until destroyed or until the renderer goes away; they are
// never reused.
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "platform/image/ImageData.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFrame.h"

namespace dunk {

struct TextureOptions {
    bool repeat = false;  // wrap uv outside 0..1 instead of clamping
    bool mipmaps = true;  // smooth minification (floors, anything seen at a slant)
};

struct RenderStats {
    int drawCalls = 0;           // in the last Draw
    int meshInstances = 0;       // drawn in the last Draw
    int textTexturesMade = 0;    // since the renderer was made: texts rasterised and uploaded
    int textTexturesCached = 0;  // alive after the last Draw
    size_t textTextureBytes = 0;  // their textures' memory after the last Draw, every level
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // 0 when the data is unusable (logged): no triangles, or an index past the vertex array.
    virtual MeshId CreateMesh(const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshId id) = 0;
    // 0 when the image is unusable (logged).
    virtual TextureId CreateTexture(const ImageData& image, const TextureOptions& options = {}) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    // Draws the frame into the back buffer; the window presents it. Unknown ids are skipped (a mesh) or
    // drawn plain (a texture), and logged once.
    virtual void Draw(const RenderFrame& frame) = 0;

    // The last drawn frame, read back before it is presented; rows top to bottom, alpha 255.
    virtual bool ReadPixels(ImageData& out) = 0;
    // ReadPixels written as a PNG file; false (logged) when nothing could be read or written.
    virtual bool Screenshot(const std::string& path) = 0;

    virtual glm::ivec2 DrawableSize() const = 0;
    virtual const RenderStats& Stats() const = 0;
};

}  // namespace dunk

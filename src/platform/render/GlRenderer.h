#pragma once
// The OpenGL ES 3.0 renderer (GLSL ES 300, highp). Needs a current GLES 3 context (SystemWindow makes one)
// for its whole life: make it after the window and destroy it before.
//
// A frame draws in five passes with few state changes:
//   1. meshes, instanced: instances sharing mesh, texture, facing and lighting go in one draw call; lit
//      ones with one directional light (ambient + diffuse + a little specular), unlit ones by a program
//      without lighting; opaque ones small before large (the hall and the stands that surround everything
//      last, so the depth test spares their hidden pixels), blended ones after them, far to near;
//   2. blob shadows: one soft dark disc per shadow caster on the frame's shadow plane, all in one draw;
//   3. 3D text, one quad per text, depth-tested against the scene;
//   4. the scene so far, drawn at the render scale into a target of its own (multisampled when asked),
//      copied stretched onto the drawable; at full scale without samples, in a window with a depth
//      buffer, passes 1-3 go straight into the window instead and there is nothing to copy;
//   5. the overlay at the drawable's full resolution, letterboxed into it, consecutive items with the
//      same texture in one draw.
// The window's own surface needs no samples: the scene's target has them, at the render scale.
// Into a target or a window without samples, the still backdrop (opaque meshes marked still: the court,
// the hall) is drawn once into a target of its own, colour and depth, and each frame starts as a copy of
// it, the rest drawn over it: a frame then shades only what moves. The kept picture is made again from
// the second frame that finds the camera, the light, the target's size and every still mesh as they were
// in the one before (so a camera in flight draws everything every frame, as without it).
// Given a StretchedSurface where it draws in software (a page on SwiftShader), it leaves pass 4's copy to
// the system: the scene is drawn by a second renderer of its own straight onto that surface, sized at the
// render scale and stretched beneath the window, and this one draws only the overlay, onto a transparent
// window. Meshes then live in the second renderer, textures in both (the same ids).
// Text is rasterised once per (text, pixel size, bold, alignment) into a cached texture and tinted when
// drawn, so a colour change costs nothing; textures unused for a few seconds of frames are freed. An
// overlay text with a draw scale is that one texture drawn larger or smaller, filtered (a pop).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/AssetFiles.h"
#include "platform/backend/StretchedSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"

namespace dunk {

class Log;

struct GlRendererOptions {
    std::string regularFontPath = AssetFiles::RegularFont();
    std::string boldFontPath = AssetFiles::BoldFont();
    int text3DPixelSize = 96;  // em size in pixels at which 3D text is rasterised
};

class GlRenderer final : public Renderer {
public:
    // Whether the GPU behind `surface` draws in software: only then is the scene worth drawing there.
    static bool DrawsInSoftware(StretchedSurface& surface);
    // Null (logged) when there is no current GLES 3 context or the shaders do not build. `under`, where
    // there is one (the window over it made transparent), gets the scene when the GPU draws in software;
    // the window's context must be current.
    static std::unique_ptr<GlRenderer> Create(Log& log, const GlRendererOptions& options = {},
                                              std::unique_ptr<StretchedSurface> under = nullptr);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    MeshId CreateMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshId id) override;
    TextureId CreateTexture(const ImageData& image, const TextureOptions& options = {}) override;
    void DestroyTexture(TextureId id) override;

    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(ImageData& out) override;
    bool Screenshot(const std::string& path) override;
    glm::ivec2 DrawableSize() const override;
    const RenderStats& Stats() const override { return stats_; }

    // Blocks until the GPU has finished the frame (benchmarks; the window's swap does this otherwise).
    void Finish();

    // The 3D scene's resolution as a share of the drawable's width and height, clamped to
    // kMinRenderScale..1; the overlay and its text are always drawn at the full drawable. Takes effect
    // from the next Draw (the scene's target is made again at the new size).
    static constexpr float kMinRenderScale = 0.5f;
    // Texture memory the cached texts may hold (bytes, every level) beyond those drawn in the current
    // frame: a text that pops in is drawn at a new pixel size each frame, and at a phone's resolution
    // those sizes alone would hold tens of megabytes until they age out.
    static constexpr size_t kTextCacheBudgetBytes = size_t{6} << 20;
    void SetRenderScale(float scale);
    float RenderScale() const { return renderScale_; }
    // Samples per pixel of the scene's target (0: none), at most what the driver offers.
    void SetSceneSamples(int samples);
    int SceneSamples() const { return sceneSamples_; }
    int MaxSamples() const { return maxSamples_; }
    // The driver draws on the CPU (llvmpipe, softpipe, SwiftShader): every pixel and sample costs there.
    bool SoftwareRenderer() const { return softwareRenderer_; }
    // The scene's resolution in pixels as of the last Draw: its target's, or its drawable's when it was
    // drawn straight onto that.
    glm::ivec2 SceneSize() const { return sceneSize_; }
    // The last Draw drew the scene straight into the window: at full scale without samples, in a window
    // with a depth buffer of at least 24 bits and no samples of its own (never when beneath the window).
    bool SceneDrawnIntoWindow() const { return drawnIntoWindow_; }
    // The scene is drawn onto a StretchedSurface beneath the window (see the top of this header).
    bool SceneUnderWindow() const { return under_ != nullptr; }
    // Draw waits until the GPU has finished the frame before the last one, so at most one frame is queued:
    // without a swap that throttles (the offscreen driver), a software GPU would fall seconds behind
    // the game.

private:
    using GLuint = unsigned int;

    struct MeshSlot {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        glm::vec3 boundsCenter{0.0f};
        float boundsRadius = 0.0f;
    };
    struct TextureSlot {
        GLuint texture = 0;
    };
    struct InstanceKey {
        uint64_t order;   // sort key: blended last, then grouping or distance
        uint32_t mesh;    // slot index
        GLuint texture;
        uint32_t item;    // index into frame.meshes
        bool clockwise;
        bool blended;
        bool additive;  // blended by adding light: glows
        bool lit;
    };
    // A run of instances drawn with one call; opaque runs are drawn small to large.
    struct InstanceRun {
        float size;      // the largest world radius of the run's instances
        uint32_t first;  // into instanceKeys_
        uint32_t count;
    };
    struct InstanceData {
        glm::vec4 model[4];
        glm::vec4 normal[3];  // normal matrix columns; normal[0].w = lit
        glm::vec4 color;
        glm::vec3 wave;
    };
    struct SpriteVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // OverlayText: the overlay's texts, drawn texel for texel (see textSampler_); OverlayScaledText: those
    // drawn larger or smaller than their image (see scaledTextSampler_).
    enum class SpritePass : uint8_t { Shadow, Text3D, Scene, Overlay, OverlayText, OverlayScaledText };
    struct SpriteBatch {
        SpritePass pass;
        GLuint texture;
        uint32_t firstQuad;
        uint32_t quadCount;
    };
    struct TextKey {
        std::string text;
        int pixelSize;
        uint8_t style;  // bold bit, alignment, and whether an outline has its smaller levels
        int wrap;       // pixels, 0: no wrapping
        int outline;    // pixels: the image is the text's outline that wide (0: the text itself)
    };
    struct TextKeyView {
        std::string_view text;
        int pixelSize;
        uint8_t style;
        int wrap;
        int outline;
    };
    struct TextKeyHash {
        using is_transparent = void;
        size_t operator()(const TextKey& key) const {
            return Hash(key.text, key.pixelSize, key.style, key.wrap, key.outline);
        }
        size_t operator()(const TextKeyView& key) const {
            return Hash(key.text, key.pixelSize, key.style, key.wrap, key.outline);
        }
        static size_t Hash(std::string_view text, int pixelSize, uint8_t style, int wrap, int outline);
    };
    struct TextKeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.pixelSize == b.pixelSize && a.style == b.style && a.wrap == b.wrap && a.outline == b.outline &&
                   std::string_view(a.text) == std::string_view(b.text);
        }
    };
    struct TextEntry {
        GLuint texture = 0;  // 0 when the text could not be rendered (kept so it is not retried every frame)
        int width = 0, height = 0, lineSkip = 1;
        uint64_t lastUsedFrame = 0;
        // The size this text shrinks to in a box it overflows, found once per box.
        int fitWidth = 0, fitHeight = 0, fitSize = 0;
        bool sizeOnly = false;  // its texture was let go: the text is drawn shrunk, this keeps its measures
        size_t bytes = 0;       // its texture's, every level
    };

    // Whole: the frame onto the drawable; Scene: its 3D scene alone, straight onto a StretchedSurface (its
    // drawable, with depth); Overlay: its overlay alone, onto a transparent drawable (premultiplied alpha).
    enum class Layer : uint8_t { Whole, Scene, Overlay };

    GlRenderer(Log& log, const GlRendererOptions& options);
    bool Init();
    // The scene onto `under_`'s surface, at the render scale of `size`.
    void DrawUnder(const RenderFrame& frame, glm::ivec2 size);
    // The drawable as drawn, rows top to bottom, alpha as it is.
    bool ReadOwnPixels(ImageData& out);
    TextureId CreateOwnTexture(const ImageData& image, const TextureOptions& options);
    const MeshSlot* FindMesh(MeshId id);
    GLuint ResolveTexture(TextureId id);
    // The cached text; `needTexture` false: its measures are enough (a size-only entry stays so).
    // `outline` above 0: the text's outline that many pixels wide instead, its image that much larger on
    // every side (only the overlay draws it: no mipmaps unless it is drawn `scaled`, not texel for texel).
    TextEntry& FindText(std::string_view text, int pixelSize, bool bold, TextAlign align, int wrapPixels = 0,
                        bool needTexture = true, int outline = 0, bool scaled = false);
    void MakeTextTexture(std::string_view text, int pixelSize, bool bold, TextAlign align, int wrapPixels,
                         TextEntry& entry, int outline, bool mipmaps);
    // The text at pixelSize, or shrunk to the largest size that fits box (pixels) when it overflows; with
    // `outline`, that text's outline.
    const TextEntry& FindFittedText(std::string_view text, int pixelSize, bool bold, TextAlign align, int wrapPixels,
                                    glm::ivec2 box, int outline = 0, bool scaled = false);
    // Every few seconds of frames: the texts unused for a while go.
    void SweepTextCache();
    // Past kTextCacheBudgetBytes of text textures, the longest unused go; those drawn this frame stay.
    void KeepTextsWithinBudget();
    void ReleaseTextTexture(TextEntry& entry);

    // Which of a frame's meshes DrawMeshes draws: all, the still backdrop alone, or all but it.
    enum class MeshSet : uint8_t { All, Backdrop, Rest };
    // Drawn blended, after the opaque meshes: translucent or a glow.
    static bool Blended(const MeshInstance& item);
    // A still, opaque mesh: the backdrop's (blended ones keep their place among the others).
    static bool InBackdrop(const MeshInstance& item);
    void DrawMeshes(const RenderFrame& frame, const glm::mat4& viewProjection, bool viewMirrored,
                    MeshSet set = MeshSet::All);
    // When the frame's backdrop is as it was in the frame before, fills framebuffer `into` (the scene's
    // target, or 0: the window) with the kept picture of it, made first where needed, and returns true,
    // `into` bound; then only MeshSet::Rest is left to draw. False: `into` is bound and untouched,
    // everything is to be drawn.
    bool StartFromBackdrop(const RenderFrame& frame, const glm::mat4& viewProjection, bool viewMirrored,
                           glm::ivec2 size, GLuint into);
    bool EnsureBackdropTarget(glm::ivec2 size);
    void ReleaseBackdrop();
    void AddShadows(const RenderFrame& frame);
    void AddTexts3D(const RenderFrame& frame);
    void AddOverlay(const RenderFrame& frame, glm::ivec2 drawableSize);
    void AddQuad(SpritePass pass, GLuint texture, const glm::vec3 corners[4], const glm::vec4& color,
                 const glm::vec2* uv = nullptr);
    // Draws batches_[first, last): the scene's (shadows, 3D text) with its view, the rest on the drawable.
    void DrawSprites(size_t first, size_t last, const glm::mat4& viewProjection);
    // The scene's target at `size` with the asked samples; false (logged once) when the driver refuses.
    bool EnsureSceneTarget(glm::ivec2 size);
    void ReleaseSceneTarget();
    void EnsureQuadIndices(size_t quadCount);
    void WarnOnce(bool& flag, const std::string& text);
    // Logs (once) a GL error raised since the last check.
    void WarnOnGlError();

    Log& log_;
    GlRendererOptions options_;
    TextRasterizer text_;
    TextImage textImage_;
    std::vector<uint8_t> mipScratch_;  // the smaller levels of a small texture while it is made; reused
    std::vector<uint8_t> outlineScratch_;  // an outline's image while it is made; reused
    RenderStats stats_;
    uint64_t frameNumber_ = 0;
    glm::ivec2 lastDrawSize_{0};

    std::vector<MeshSlot> meshes_;  // id = index + 1; a destroyed slot has vao 0
    std::vector<TextureSlot> textures_;
    std::unordered_map<TextKey, TextEntry, TextKeyHash, TextKeyEqual> textCache_;
    size_t textBytes_ = 0;  // of the cached texts' textures

    // The programs meshes are drawn with, by [lit][textured]. A mesh with no texture of its own (the
    // hall, the glass walls, the rim) goes by one that reads none: the plain white texel it would read
    // leaves the colour as it is, and a software GPU spends much of a pixel's work on the read.
    struct MeshProgram {
        GLuint program = 0;
        int viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    };
    MeshProgram meshPrograms_[2][2];
    GLuint spriteProgram_ = 0;
    // The half-size scene's picture onto the drawable, doubled (software GPUs); its vertex array has no
    // attributes.
    GLuint copyProgram_ = 0, copyVao_ = 0;
    int spriteViewProjection_ = -1, spriteTexture_ = -1;
    GLuint whiteTexture_ = 0, blobTexture_ = 0;
    // The overlay draws a text's texture one texel to a pixel at whole-pixel places, so the nearest texel
    // of the full-size level is the exact colour: no level to choose, no texels to blend (the 3D texts
    // sharing the texture keep its mipmaps).
    GLuint textSampler_ = 0;
    // A text drawn scaled (a pop) reads the one level nearest its size, filtered: the full-size image
    // down to 0.71 of it, so a text at about its own size stays as sharp as bilinear filtering allows,
    // and a smaller level below that, so small sizes do not shimmer.
    GLuint scaledTextSampler_ = 0;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    GLuint spriteVao_ = 0, spriteBuffer_ = 0, quadIndexBuffer_ = 0;
    size_t spriteCapacity_ = 0;  // bytes
    size_t quadIndexCapacity_ = 0;  // quads

    // The scene's target: a framebuffer with depth (and samples) at the render scale, resolved into a
    // texture of the same size when multisampled (or drawn straight into that texture when not).
    float renderScale_ = 1.0f;
    int sceneSamples_ = 0, maxSamples_ = 0;
    bool softwareRenderer_ = false;
    bool windowSampled_ = false;  // the window's own surface is multisampled: no blit into it
    bool windowDepth_ = false;    // the window's own surface has depth as fine as the target's
    bool drawnIntoWindow_ = false;  // by the last Draw (see SceneDrawnIntoWindow)
    glm::ivec2 sceneSize_{0};
    int targetSamples_ = 0;  // of the target as made
    GLuint sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // sceneColor_: a renderbuffer when multisampled
    GLuint resolveFramebuffer_ = 0, sceneTexture_ = 0;
    bool warnedTarget_ = false;
    // The kept backdrop (see the top of this header): its target, and what it was drawn from.
    struct BackdropView {
        glm::mat4 view{0.0f}, projection{0.0f};
        glm::vec3 cameraPosition{0.0f}, lightDirection{0.0f}, lightColor{0.0f}, ambientColor{0.0f};
        glm::vec4 clearColor{0.0f};
        glm::ivec2 size{0};
        uint64_t resources = 0;  // resourceGeneration_
        bool operator==(const BackdropView&) const = default;
    };
    GLuint backdropFramebuffer_ = 0, backdropTexture_ = 0, backdropDepth_ = 0;
    glm::ivec2 backdropSize_{0};
    BackdropView backdropView_;
    std::vector<MeshInstance> backdropItems_;  // the backdrop's meshes as last seen, in frame order
    bool backdropDrawn_ = false;    // the target holds backdropView_ and backdropItems_
    bool backdropRefused_ = false;  // the driver would not copy it into the scene's target: never kept again
    bool windowBackdropRefused_ = false;  // nor into the window
    uint64_t resourceGeneration_ = 0;  // counts meshes and textures destroyed (an id then draws otherwise)

    std::vector<InstanceKey> instanceKeys_;
    std::vector<InstanceRun> runs_;
    std::vector<InstanceData> instances_;
    std::vector<SpriteVertex> sprites_;
    std::vector<SpriteBatch> batches_;
    std::vector<std::pair<int64_t, uint32_t>> overlayOrder_;
    std::vector<uint32_t> quadIndices_;

    Layer layer_ = Layer::Whole;
    std::unique_ptr<StretchedSurface> surface_;  // Scene: the surface drawn on
    std::unique_ptr<GlRenderer> under_;          // Overlay: the scene's renderer, on its own surface
    int underTextsSeen_ = 0;  // the scene renderer's texts made, as last added to stats_
    bool warnedUnderTexture_ = false;

    void* frameFence_ = nullptr;  // GLsync of the last drawn frame
    bool warnedMesh_ = false, warnedTexture_ = false, warnedGlError_ = false;
};

}  // namespace dunk

#pragma once
// What one frame shows, filled by the game side and handed to Renderer::Draw. Plain data: ids refer to
// meshes and textures made by the same Renderer. Keep one RenderFrame alive and refill it every frame
// (Clear() the lists, then Add()), so the steady state allocates nothing.
//
// Units: world units for the 3D part (y up). The overlay lives in a virtual portrait canvas of
// 720 × 1280 units, origin at the canvas centre, y up; it is scaled uniformly to fit the window and
// centred (see OverlayCanvas).
#include <cstdint>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/core/TypedId.h"
#include "platform/render/FrameList.h"

namespace dunk {

struct MeshKind;
struct TextureKind;
using MeshId = TypedId<MeshKind>;        // empty = no mesh
using TextureId = TypedId<TextureKind>;  // empty = no texture (plain colour)

struct RenderCamera {
    glm::mat4 view{1.0f};        // world to eye
    glm::mat4 projection{1.0f};  // eye to clip (OpenGL clip space, z in -w..w)
    glm::vec3 position{0.0f};    // world position, for specular highlights
};

struct MeshInstance {
    MeshId mesh;
    TextureId texture;  // multiplied with color; none = plain color
    glm::mat4 model{1.0f};  // object to world
    glm::vec4 color{1.0f};  // alpha below 1 draws the mesh blended, after the opaque ones
    bool castsShadow = false;  // a soft dark disc on the frame's shadow plane below the object
    bool lit = true;           // false: color × texture as is (signs, glowing markers)
    bool additive = false;     // adds its colour × alpha to what is behind it (glows), after all other meshes
    // A shear of the vertices below the object's origin (a hanging net that swings): a vertex d object
    // units below the origin moves by d × (wave.x, 0, wave.y) and draws in towards the vertical axis by
    // the factor 1 − d × wave.z. Zero: the mesh as made.
    glm::vec3 wave{0.0f};
    // Stays as it is from frame to frame (the court, the hall around it): a renderer may keep these drawn
    // and reuse their picture for as long as none of them, the camera and the light change. Only a hint:
    // a still item that does change is drawn as it is now, the kept picture made again.
    bool still = false;

    void Reset() { *this = MeshInstance{}; }
};

enum class TextAlign : uint8_t { Left, Center, Right };

// UTF-8 text drawn on a quad in the item's local x/y plane, reading along local +x with +y up (so it
// reads correctly from the side where +x shows to the right of +y); both sides are drawn. Lines are
// separated by '\n'. Centred text is centred on the local origin; otherwise its left edge
// starts at the origin (vertically centred on it either way).
struct Text3DItem {
    std::string text;
    glm::mat4 model{1.0f};
    float lineHeight = 0.1f;  // world units from one line to the next
    glm::vec4 color{1.0f};
    bool centered = true;
    bool bold = false;

    void Reset() {
        std::string keep = std::move(text);
        *this = Text3DItem{};
        keep.clear();
        text = std::move(keep);
    }
};

enum class OverlayKind : uint8_t { Rect, Image, Text };

// One overlay element in canvas units. Rect: a filled rectangle. Image: the texture stretched over the
// rectangle, tinted by color. Text: the text at fontSize, vertically centred on center and aligned
// inside the rectangle's width (or on center when size.x is 0); a text larger than a rectangle of
// non-zero size is drawn at the largest size that fits it. Lower depth is drawn first; equal depths
// keep their order in the list.
struct OverlayItem {
    OverlayKind kind = OverlayKind::Rect;
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
    TextureId texture;
    std::string text;
    float fontSize = 40.0f;  // canvas units (the font's em size)
    int depth = 0;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    float wrapWidth = 0.0f;  // text: canvas units to break lines at (at spaces); 0 breaks at '\n' only
    // Text: above 0, this item is the text's outline instead of the text: every pixel within this many
    // canvas units of a glyph (eight ways round), in its colour. Drawn under the text (listed before it).
    float outlineWidth = 0.0f;
    // Text: the image made for fontSize, size, wrapWidth and outlineWidth (as above) is drawn this many
    // times as large around center, filtered. A text that grows and shrinks (a pop) keeps those at its
    // largest size and changes this alone, so it is rasterised once, not once for every size it passes.
    float drawScale = 1.0f;

    void Reset() {
        std::string keep = std::move(text);
        *this = OverlayItem{};
        keep.clear();
        text = std::move(keep);
    }
};

// FrameFingerprint hashes every field of these structs (an unchanged frame is not drawn again): a new
// field goes there too.
struct RenderFrame {
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    RenderCamera camera;
    glm::vec3 lightDirection{-0.3f, -1.0f, 0.4f};  // the direction the light travels; need not be unit
    glm::vec3 lightColor{0.85f, 0.85f, 0.8f};
    glm::vec3 ambientColor{0.35f, 0.35f, 0.4f};
    // The surface that blob shadows lie on (a floor that need not be level): a point on it and its normal.
    glm::vec3 shadowPlanePoint{0.0f};
    glm::vec3 shadowPlaneNormal{0.0f, 1.0f, 0.0f};
    FrameList<MeshInstance> meshes;
    FrameList<Text3DItem> texts;
    FrameList<OverlayItem> overlay;

    void ClearLists() {
        meshes.Clear();
        texts.Clear();
        overlay.Clear();
    }
};

}  // namespace dunk

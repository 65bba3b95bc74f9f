#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Log.h"
#include "platform/backend/GlContext.h"
#include "platform/render/OverlayCanvas.h"
#include "platform/render/PngFile.h"

namespace dunk {

namespace {

constexpr float kShadowAlpha = 0.45f;
constexpr float kShadowFadeHeight = 2.5f;  // world units above the floor at which a shadow is gone
constexpr float kShadowLift = 0.002f;      // above the shadow plane, against z-fighting with the floor
constexpr float kBlendedAlpha = 0.999f;    // below this, an instance is drawn blended
constexpr float kBlendSortRange = 1000.0f; // world units over which blended instances are depth-sorted
constexpr uint64_t kTextKeepFrames = 300;  // unused text textures live this many frames
constexpr uint64_t kTextSweepEvery = 60;
constexpr size_t kTextCacheSoftLimit = 256;
constexpr int kMaxOutlinePixels = 64;      // a text's outline is at most this wide
constexpr int kMaxSceneSamples = 4;  // more costs memory and fill for little a player can see on a phone

// Drivers that draw on the CPU, by the names they give: multisampling multiplies the work of each pixel.
bool IsSoftwareRenderer(const std::string& name) {
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "swiftshader", "Software Rasterizer"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

// Attribute locations shared by the programs and the vertex arrays.
enum MeshAttribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel0 = 3,    // 3..6: model matrix columns
    kNormalM0 = 7,  // 7..9: normal matrix columns, 7.w = lit
    kColor = 10,
    kWave = 11,
};
enum SpriteAttribute : GLuint { kSpritePosition = 0, kSpriteUv = 1, kSpriteColor = 2 };

// Lighting is worked out per vertex and interpolated: one directional light on the game's surfaces (flat
// faces and finely divided balls) looks the same as per pixel, and a software GPU shades each pixel for
// the price of a texture read and a multiply. The instance's colour goes into the light before it leaves the
// vertex shader: each value handed to the pixels is interpolated at every pixel, and three fewer of them cut
// the game's frame on llvmpipe by about a tenth.
const char* const kMeshVertexShader = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aNormal0;
layout(location = 8) in vec4 aNormal1;
layout(location = 9) in vec4 aNormal2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aWave;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;  // unit, towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vTint;      // the instance's colour times the light; its alpha as it is
out vec3 vSpecular;  // added to the lit colour
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    float below = max(-aPosition.y, 0.0);
    vec3 local = aPosition;
    local.xz = local.xz * (1.0 - below * aWave.z) + below * aWave.xy;
    vec4 world = model * vec4(local, 1.0);
    vec3 n = normalize(mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal);
    float diffuse = max(dot(n, uLightDirection), 0.0);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    vec3 halfway = normalize(uLightDirection + toEye);
    float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), 32.0) * 0.25 : 0.0;
    vTint = vec4(aColor.rgb * (uAmbient + uLightColor * diffuse), aColor.a);
    vSpecular = uLightColor * specular;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vTint;
in vec3 vSpecular;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vTint;
    fragColor = vec4(base.rgb + vSpecular, base.a);
}
)";

// A mesh with no texture: the tinted light as it is.
const char* const kMeshPlainFragmentShader = R"(#version 300 es
precision highp float;
in vec4 vTint;
in vec3 vSpecular;
out vec4 fragColor;
void main() {
    fragColor = vec4(vTint.rgb + vSpecular, vTint.a);
}
)";

// Meshes drawn as they are coloured (signs, lamps, glowing markers): no lighting to compute and mix away.
const char* const kUnlitVertexShader = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aWave;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    float below = max(-aPosition.y, 0.0);
    vec3 local = aPosition;
    local.xz = local.xz * (1.0 - below * aWave.z) + below * aWave.xy;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * (model * vec4(local, 1.0));
}
)";

const char* const kSpriteVertexShader = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

const char* const kUnlitPlainFragmentShader = R"(#version 300 es
precision highp float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The half-size scene's picture copied onto the drawable, each texel onto 2x2 pixels: one triangle over
// the whole drawable that reads its texel by its own pixel's place. A software GPU fills
// the drawable this way faster than by its blit, and there are no varyings to interpolate.
const char* const kCopyVertexShader = R"(#version 300 es
precision highp float;
void main() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragmentShader = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uTexture, ivec2(gl_FragCoord.xy) >> 1, 0);
}
)";

GLuint CompileShader(GLenum type, const char* source, Log& log) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        log.Error(std::string("Shader did not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, Log& log) {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, log);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Detached as well as deleted: an attached shader object (its source and compiled form) lives as long
    // as the program does, and the program no longer needs it once linked.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof(info), nullptr, info);
        log.Error(std::string("Shader program did not link: ") + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Textures up to this many texels (texts, the shadow blob) get their smaller levels made here. A driver
// that renders in software compiles a shader of its own for its first glGenerateMipmap, about a tenth of a
// second each time, and the loading screen's first texts would wait for it; halving a small image costs
// far less. Larger images (the court's textures, made after the first frame) keep the driver's way.
constexpr long kCpuMipmapTexels = 512 * 512;

// Each level below `width` x `height` (at least 1x1), every texel the mean of the 2x2 block above it
// (the block clamped at an odd edge), one after another in `levels`.
void BuildMipmaps(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& levels) {
    size_t total = 0;
    for (int w = width, h = height; w > 1 || h > 1;) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        total += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
    levels.resize(total);
    const uint8_t* source = rgba;
    uint8_t* target = levels.data();
    for (int w = width, h = height; w > 1 || h > 1;) {
        const int tw = std::max(1, w / 2);
        const int th = std::max(1, h / 2);
        for (int y = 0; y < th; ++y) {
            const int y0 = std::min(2 * y, h - 1);
            const int y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < tw; ++x) {
                const int x0 = std::min(2 * x, w - 1);
                const int x1 = std::min(2 * x + 1, w - 1);
                const uint8_t* a = source + (static_cast<size_t>(y0) * w + x0) * 4;
                const uint8_t* b = source + (static_cast<size_t>(y0) * w + x1) * 4;
                const uint8_t* c = source + (static_cast<size_t>(y1) * w + x0) * 4;
                const uint8_t* d = source + (static_cast<size_t>(y1) * w + x1) * 4;
                uint8_t* out = target + (static_cast<size_t>(y) * tw + x) * 4;
                for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
        source = target;
        target += static_cast<size_t>(tw) * static_cast<size_t>(th) * 4;
        w = tw;
        h = th;
    }
}

// Scratch buffers keep up to this many bytes between uses (a line of text, its smaller levels), so the
// texts a running game changes (the clock each second) reuse them; a buffer a large image grew (the
// court's textures, a board-wide text: a few made in a run) goes back to the heap right after.
constexpr size_t kKeptScratchBytes = 64 * 1024;

void TrimScratch(std::vector<uint8_t>& scratch) {
    if (scratch.capacity() > kKeptScratchBytes) std::vector<uint8_t>().swap(scratch);
}

// `nearestLevel`: each pixel samples the one mipmap level nearest its size instead of blending two, half
// the texel reads (a software GPU's dearest work on the floor and the stands).
GLuint MakeTexture(int width, int height, const uint8_t* rgba, bool repeat, bool mipmaps,
                   std::vector<uint8_t>& mipScratch, bool nearestLevel = false) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage for exactly the levels it will have, allocated once: a texture specified level by level
    // has the driver guess its chain from the first level and build it again when the others arrive
    // (a software driver then holds both until the texture is first drawn).
    GLsizei levels = 1;
    if (mipmaps) {
        for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    }
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? (nearestLevel ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : GL_LINEAR);
    if (mipmaps && static_cast<long>(width) * height <= kCpuMipmapTexels) {
        BuildMipmaps(width, height, rgba, mipScratch);
        const uint8_t* level = mipScratch.data();
        for (int i = 1, w = width, h = height; w > 1 || h > 1; ++i) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, level);
            level += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        }
    } else if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return texture;
}

// Grows a stream buffer to at least `bytes` (doubling) and uploads `data`; orphaning keeps the GPU from
// waiting on last frame's copy.
void StreamUpload(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

uint8_t TextStyle(bool bold, TextAlign align, bool mipmappedOutline) {
    return static_cast<uint8_t>((bold ? 1u : 0u) | (static_cast<unsigned>(align) << 1) | (mipmappedOutline ? 8u : 0u));
}

// The outline of a white text image with coverage in alpha (`width` x `height`, rows top to bottom):
// an image `outline` pixels larger on every side whose alpha is what the text drawn eight more times,
// `outline` pixels out in the eight directions, would cover (1 - the product of what each copy leaves
// uncovered), white. One image drawn once costs a software GPU an eighth of the copies' pixels.
void MakeOutline(int width, int height, const uint8_t* rgba, int outline, std::vector<uint8_t>& out) {
    const int w = width + 2 * outline, h = height + 2 * outline;
    const int diagonal = static_cast<int>(std::lround(outline * 0.70710678));
    const int offsets[8][2] = {{outline, 0},         {diagonal, diagonal},   {0, outline},  {-diagonal, diagonal},
                               {-outline, 0},        {-diagonal, -diagonal}, {0, -outline}, {diagonal, -diagonal}};
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float uncovered = 1.0f;
            for (const auto& offset : offsets) {
                // The text's pixel that the copy moved by `offset` puts here.
                const int sx = x - outline - offset[0], sy = y - outline - offset[1];
                if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                uncovered *= 1.0f - rgba[(static_cast<size_t>(sy) * width + sx) * 4 + 3] * (1.0f / 255.0f);
            }
            out[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<uint8_t>(std::lround((1.0f - uncovered) * 255.0f));
        }
    }
}

}  // namespace

size_t GlRenderer::TextKeyHash::Hash(std::string_view text, int pixelSize, uint8_t style, int wrap, int outline) {
    size_t h = std::hash<std::string_view>{}(text);
    h ^= static_cast<size_t>(pixelSize) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(style) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(wrap) * 0x85EBCA6Bull + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(outline) * 0xC2B2AE35ull + (h << 6) + (h >> 2);
    return h;
}

GlRenderer::GlRenderer(Log& log, const GlRendererOptions& options)
    : log_(log), options_(options), text_(log, options.regularFontPath, options.boldFontPath) {}

bool GlRenderer::DrawsInSoftware(StretchedSurface& surface) {
    surface.Use();
    const bool software = IsSoftwareRenderer(GlContext::RendererName());
    surface.Leave();
    return software;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(Log& log, const GlRendererOptions& options,
                                               std::unique_ptr<StretchedSurface> under) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        log.Error("Renderer not started: there is no current OpenGL ES context");
        return nullptr;
    }
    if (std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        log.Error(std::string("Renderer not started: OpenGL ES 3 is needed, the context is ") + version);
        return nullptr;
    }
    const std::string renderer = GlContext::RendererName();
    std::unique_ptr<GlRenderer> result(new GlRenderer(log, options));
    result->softwareRenderer_ = IsSoftwareRenderer(renderer);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    result->maxSamples_ = std::clamp(maxSamples, 0, kMaxSceneSamples);
    GLint windowSamples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    result->windowSampled_ = windowSamples > 0;
    // Depth as fine as the target's own, or the scene keeps to its target (coarser depth would let far
    // surfaces show through near ones).
    GLint windowDepthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &windowDepthBits);
    while (glGetError() != GL_NO_ERROR) {
        windowDepthBits = 0;  // no depth buffer at all (or a driver that cannot tell)
    }
    result->windowDepth_ = windowDepthBits >= 24;
    log.Info(std::string("Renderer: ") + version + " on " + (renderer.empty() ? "an unknown GPU" : renderer) +
             (result->softwareRenderer_ ? " (drawing in software)" : ""));
    if (!result->Init()) return nullptr;
    if (under && result->softwareRenderer_) {
        // Every pixel of a full-window copy costs a software GPU; the system's stretching of a surface
        // beneath the window costs it far less (at 1080x2400 on SwiftShader, most of a frame).
        under->Use();
        std::unique_ptr<GlRenderer> scene = Create(log, options);
        if (scene) {
            scene->layer_ = Layer::Scene;
            scene->surface_ = std::move(under);
            result->layer_ = Layer::Overlay;
            result->under_ = std::move(scene);
            log.Info("The 3D scene is drawn beneath the window and stretched by the system");
        }
        if (result->under_) {
            result->under_->surface_->Leave();
        } else {
            under.reset();  // brings the window's context back
        }
    }
    return result;
}

bool GlRenderer::Init() {
    const char* const meshSources[2][2][2] = {{{kUnlitVertexShader, kUnlitPlainFragmentShader},
                                               {kUnlitVertexShader, kSpriteFragmentShader}},
                                              {{kMeshVertexShader, kMeshPlainFragmentShader},
                                               {kMeshVertexShader, kMeshFragmentShader}}};
    bool meshProgramsLinked = true;
    for (int lit = 0; lit < 2; ++lit) {
        for (int textured = 0; textured < 2; ++textured) {
            MeshProgram& p = meshPrograms_[lit][textured];
            p.program = LinkProgram(meshSources[lit][textured][0], meshSources[lit][textured][1], log_);
            if (p.program == 0) {
                meshProgramsLinked = false;
                continue;
            }
            p.viewProjection = glGetUniformLocation(p.program, "uViewProjection");
            p.lightDirection = glGetUniformLocation(p.program, "uLightDirection");
            p.lightColor = glGetUniformLocation(p.program, "uLightColor");
            p.ambient = glGetUniformLocation(p.program, "uAmbient");
            p.cameraPosition = glGetUniformLocation(p.program, "uCameraPosition");
            glUseProgram(p.program);
            if (textured != 0) glUniform1i(glGetUniformLocation(p.program, "uTexture"), 0);
        }
    }
    spriteProgram_ = LinkProgram(kSpriteVertexShader, kSpriteFragmentShader, log_);
    copyProgram_ = LinkProgram(kCopyVertexShader, kCopyFragmentShader, log_);
    // These programs are all the renderer compiles. The compiler's own tables (Mesa keeps its library of
    // built-in functions, several megabytes, for as long as a context may compile) are not needed again.
    glReleaseShaderCompiler();
    if (!meshProgramsLinked || spriteProgram_ == 0 || copyProgram_ == 0) return false;

    spriteViewProjection_ = glGetUniformLocation(spriteProgram_, "uViewProjection");
    spriteTexture_ = glGetUniformLocation(spriteProgram_, "uTexture");
    glUseProgram(spriteProgram_);
    glUniform1i(spriteTexture_, 0);
    glUseProgram(copyProgram_);
    glUniform1i(glGetUniformLocation(copyProgram_, "uTexture"), 0);
    glGenVertexArrays(1, &copyVao_);

    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = MakeTexture(1, 1, white, false, false, mipScratch_);

    // The shadow blob: white with a smooth radial alpha falloff, tinted black when drawn.
    constexpr int kBlob = 64;
    std::vector<uint8_t> blob(kBlob * kBlob * 4);
    for (int y = 0; y < kBlob; ++y) {
        for (int x = 0; x < kBlob; ++x) {
            const float dx = (x + 0.5f) / kBlob * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / kBlob * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
            uint8_t* p = &blob[(y * kBlob + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(255.0f * t * t * (3.0f - 2.0f * t)));
        }
    }
    blobTexture_ = MakeTexture(kBlob, kBlob, blob.data(), false, true, mipScratch_);

    glGenSamplers(1, &textSampler_);
    glSamplerParameteri(textSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(textSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(textSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(textSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenSamplers(1, &scaledTextSampler_);
    glSamplerParameteri(scaledTextSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(scaledTextSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(scaledTextSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(scaledTextSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &spriteBuffer_);
    glGenBuffers(1, &quadIndexBuffer_);
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glEnableVertexAttribArray(kSpritePosition);
    glEnableVertexAttribArray(kSpriteUv);
    glEnableVertexAttribArray(kSpriteColor);
    glVertexAttribPointer(kSpritePosition, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glVertexAttribPointer(kSpriteUv, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(kSpriteColor, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    EnsureQuadIndices(256);

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log_.Error("Renderer set-up failed with GL error " + std::to_string(error));
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    if (under_) {
        under_->surface_->Use();
        under_.reset();  // its surface, when it goes, makes this context current again
    }
    if (frameFence_ != nullptr) glDeleteSync(static_cast<GLsync>(frameFence_));
    ReleaseSceneTarget();
    for (MeshSlot& mesh : meshes_) {
        if (mesh.vao == 0) continue;
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    for (TextureSlot& texture : textures_) {
        if (texture.texture != 0) glDeleteTextures(1, &texture.texture);
    }
    for (auto& [key, entry] : textCache_) {
        if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
    }
    if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
    if (blobTexture_ != 0) glDeleteTextures(1, &blobTexture_);
    if (textSampler_ != 0) glDeleteSamplers(1, &textSampler_);
    if (scaledTextSampler_ != 0) glDeleteSamplers(1, &scaledTextSampler_);
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
    if (spriteBuffer_ != 0) glDeleteBuffers(1, &spriteBuffer_);
    if (quadIndexBuffer_ != 0) glDeleteBuffers(1, &quadIndexBuffer_);
    if (spriteVao_ != 0) glDeleteVertexArrays(1, &spriteVao_);
    for (auto& byLit : meshPrograms_) {
        for (MeshProgram& p : byLit) {
            if (p.program != 0) glDeleteProgram(p.program);
        }
    }
    if (spriteProgram_ != 0) glDeleteProgram(spriteProgram_);
    if (copyProgram_ != 0) glDeleteProgram(copyProgram_);
    if (copyVao_ != 0) glDeleteVertexArrays(1, &copyVao_);
    ReleaseBackdrop();
}

MeshId GlRenderer::CreateMesh(const MeshData& mesh) {
    if (under_) {
        under_->surface_->Use();
        const MeshId id = under_->CreateMesh(mesh);
        under_->surface_->Leave();
        return id;
    }
    if (const char* problem = MeshProblem(mesh)) {
        log_.Error(std::string("Mesh not created: ") + problem);
        return MeshId();
    }
    MeshSlot slot;
    glm::vec3 low = mesh.vertices[0].position, high = low;
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    slot.boundsCenter = (low + high) * 0.5f;
    for (const MeshVertex& v : mesh.vertices) {
        slot.boundsRadius = std::max(slot.boundsRadius, glm::length(v.position - slot.boundsCenter));
    }
    slot.indexCount = static_cast<int>(mesh.indices.size());

    glGenVertexArrays(1, &slot.vao);
    glGenBuffers(1, &slot.vertexBuffer);
    glGenBuffers(1, &slot.indexBuffer);
    glBindVertexArray(slot.vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kNormal);
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Per-instance attributes; their offsets into the instance buffer are set per draw.
    for (GLuint a = kModel0; a <= kWave; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    meshes_.push_back(slot);
    return MeshId(static_cast<uint32_t>(meshes_.size()));
}

void GlRenderer::DestroyMesh(MeshId id) {
    if (under_) {
        under_->surface_->Use();
        under_->DestroyMesh(id);
        under_->surface_->Leave();
        return;
    }
    if (!id || id.value > meshes_.size() || meshes_[id.value - 1].vao == 0) return;
    ++resourceGeneration_;
    MeshSlot& slot = meshes_[id.value - 1];
    glDeleteVertexArrays(1, &slot.vao);
    glDeleteBuffers(1, &slot.vertexBuffer);
    glDeleteBuffers(1, &slot.indexBuffer);
    slot = MeshSlot{};
}

TextureId GlRenderer::CreateTexture(const ImageData& image, const TextureOptions& options) {
    const TextureId id = CreateOwnTexture(image, options);
    if (under_) {
        // Both renderers number their textures alike: made in the same order, refused alike.
        under_->surface_->Use();
        const TextureId sceneId = under_->CreateTexture(image, options);
        under_->surface_->Leave();
        if (sceneId != id) {
            WarnOnce(warnedUnderTexture_, "A texture has different ids in the scene (" + std::to_string(sceneId.value) +
                                              ") and in the overlay (" + std::to_string(id.value) + ")");
        }
    }
    return id;
}

TextureId GlRenderer::CreateOwnTexture(const ImageData& image, const TextureOptions& options) {
    if (!image.IsValid()) {
        log_.Error("Texture not created: the image is empty or its pixel data does not match its size");
        return TextureId();
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (image.width > maxSize || image.height > maxSize) {
        log_.Error("Texture not created: " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " exceeds the GPU limit of " + std::to_string(maxSize));
        return TextureId();
    }
    TextureSlot slot;
    slot.texture = MakeTexture(image.width, image.height, image.pixels.data(), options.repeat, options.mipmaps, mipScratch_,
                               softwareRenderer_);
    TrimScratch(mipScratch_);
    textures_.push_back(slot);
    return TextureId(static_cast<uint32_t>(textures_.size()));
}

void GlRenderer::DestroyTexture(TextureId id) {
    if (under_) {
        under_->surface_->Use();
        under_->DestroyTexture(id);
        under_->surface_->Leave();
    }
    if (!id || id.value > textures_.size() || textures_[id.value - 1].texture == 0) return;
    ++resourceGeneration_;
    glDeleteTextures(1, &textures_[id.value - 1].texture);
    textures_[id.value - 1].texture = 0;
}

const GlRenderer::MeshSlot* GlRenderer::FindMesh(MeshId id) {
    if (!id || id.value > meshes_.size() || meshes_[id.value - 1].vao == 0) {
        WarnOnce(warnedMesh_, "A frame refers to a mesh that does not exist (id " + std::to_string(id.value) + "); skipped");
        return nullptr;
    }
    return &meshes_[id.value - 1];
}

GlRenderer::GLuint GlRenderer::ResolveTexture(TextureId id) {
    if (!id) return whiteTexture_;
    if (id.value > textures_.size() || textures_[id.value - 1].texture == 0) {
        WarnOnce(warnedTexture_,
                 "A frame refers to a texture that does not exist (id " + std::to_string(id.value) + "); drawn plain");
        return whiteTexture_;
    }
    return textures_[id.value - 1].texture;
}

void GlRenderer::WarnOnce(bool& flag, const std::string& text) {
    if (flag) return;
    flag = true;
    log_.Error(text);
}

GlRenderer::TextEntry& GlRenderer::FindText(std::string_view text, int pixelSize, bool bold, TextAlign align,
                                            int wrapPixels, bool needTexture, int outline, bool scaled) {
    pixelSize = std::clamp(pixelSize, TextRasterizer::kMinPixelSize, TextRasterizer::kMaxPixelSize);
    wrapPixels = std::max(wrapPixels, 0);
    outline = std::clamp(outline, 0, kMaxOutlinePixels);
    // A text's own image always has its smaller levels; an outline's only when it is drawn scaled.
    const bool mipmaps = outline == 0 || scaled;
    const uint8_t style = TextStyle(bold, align, outline > 0 && mipmaps);
    auto found = textCache_.find(TextKeyView{text, pixelSize, style, wrapPixels, outline});
    if (found != textCache_.end()) {
        found->second.lastUsedFrame = frameNumber_;
        // Kept for its size only so far (it is drawn shrunk); drawn at this size now, it is made again.
        if (needTexture && found->second.sizeOnly) {
            MakeTextTexture(text, pixelSize, bold, align, wrapPixels, found->second, outline, mipmaps);
            KeepTextsWithinBudget();
        }
        return found->second;
    }
    TextEntry entry;
    entry.lastUsedFrame = frameNumber_;
    MakeTextTexture(text, pixelSize, bold, align, wrapPixels, entry, outline, mipmaps);
    auto [inserted, ok] = textCache_.emplace(TextKey{std::string(text), pixelSize, style, wrapPixels, outline}, entry);
    (void)ok;
    // At once, not at the next sweep: a text popping in makes a new size each frame, and between
    // sweeps those sizes alone held twice the budget at a phone's resolution. Entries are nodes, so
    // the one returned stays valid (it was drawn this frame, so it stays).
    KeepTextsWithinBudget();
    return inserted->second;
}

void GlRenderer::MakeTextTexture(std::string_view text, int pixelSize, bool bold, TextAlign align, int wrapPixels,
                                 TextEntry& entry, int outline, bool mipmaps) {
    entry.sizeOnly = false;
    if (text_.Rasterize(text, pixelSize, bold, align, textImage_, wrapPixels)) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        const int width = textImage_.image.width + 2 * outline, height = textImage_.image.height + 2 * outline;
        if (width > maxSize || height > maxSize) {
            log_.Error("Text is too large to draw (" + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels): " + std::string(text.substr(0, 40)));
        } else {
            if (outline > 0) {
                MakeOutline(textImage_.image.width, textImage_.image.height, textImage_.image.pixels.data(), outline,
                            outlineScratch_);
                entry.texture = MakeTexture(width, height, outlineScratch_.data(), false, mipmaps, mipScratch_);
            } else {
                entry.texture = MakeTexture(width, height, textImage_.image.pixels.data(), false, true, mipScratch_);
            }
            entry.width = width;
            entry.height = height;
            entry.lineSkip = textImage_.lineSkip;
            // Every level: a mipmapped image's smaller levels add a third of its own size.
            const size_t levelBytes = size_t(width) * size_t(height) * 4;
            entry.bytes = mipmaps ? levelBytes + levelBytes / 3 : levelBytes;
            textBytes_ += entry.bytes;
            ++stats_.textTexturesMade;
        }
    }
    TrimScratch(mipScratch_);
    TrimScratch(outlineScratch_);
    TrimScratch(textImage_.image.pixels);
}

const GlRenderer::TextEntry& GlRenderer::FindFittedText(std::string_view text, int pixelSize, bool bold,
                                                        TextAlign align, int wrapPixels, glm::ivec2 box,
                                                        int outline, bool scaled) {
    TextEntry& whole = FindText(text, pixelSize, bold, align, wrapPixels, false);
    // A wrapped text can fit its box with a word broken inside; the fitting finds the size that keeps words whole.
    if ((whole.texture == 0 && !whole.sizeOnly) || box.x <= 0 || box.y <= 0 ||
        (wrapPixels <= 0 && whole.width <= box.x && whole.height <= box.y)) {
        if (outline > 0 && (whole.texture != 0 || whole.sizeOnly)) {
            return FindText(text, pixelSize, bold, align, wrapPixels, true, outline, scaled);
        }
        return whole.sizeOnly ? FindText(text, pixelSize, bold, align, wrapPixels) : whole;
    }
    if (whole.fitWidth != box.x || whole.fitHeight != box.y) {
        whole.fitWidth = box.x;
        whole.fitHeight = box.y;
        whole.fitSize = text_.FitPixelSize(text, pixelSize, bold, box.x, box.y, wrapPixels);
    }
    // Entries are nodes, so `whole` stays valid while the fitted size is added.
    if (outline > 0) return FindText(text, whole.fitSize, bold, align, wrapPixels, true, outline, scaled);
    const TextEntry& fitted = FindText(text, whole.fitSize, bold, align, wrapPixels);
    // Drawn shrunk, the text at its asked size is needed only for its size: its texture goes (the
    // title's whole-size copy on the menu, say), its measures stay.
    if (&fitted != &whole && whole.texture != 0) {
        ReleaseTextTexture(whole);
        whole.sizeOnly = true;
    }
    return fitted;
}

void GlRenderer::SweepTextCache() {
    const bool overFull = textCache_.size() > kTextCacheSoftLimit;
    if (!overFull && frameNumber_ % kTextSweepEvery != 0) return;
    const uint64_t keep = overFull ? 1 : kTextKeepFrames;
    for (auto it = textCache_.begin(); it != textCache_.end();) {
        if (frameNumber_ - it->second.lastUsedFrame >= keep) {
            ReleaseTextTexture(it->second);
            it = textCache_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::KeepTextsWithinBudget() {
    // The texts unused the longest go first; what this frame drew stays.
    while (textBytes_ > kTextCacheBudgetBytes) {
        auto oldest = textCache_.end();
        for (auto it = textCache_.begin(); it != textCache_.end(); ++it) {
            if (it->second.texture != 0 && it->second.lastUsedFrame < frameNumber_ &&
                (oldest == textCache_.end() || it->second.lastUsedFrame < oldest->second.lastUsedFrame)) {
                oldest = it;
            }
        }
        if (oldest == textCache_.end()) break;
        ReleaseTextTexture(oldest->second);
        textCache_.erase(oldest);
    }
}

void GlRenderer::ReleaseTextTexture(TextEntry& entry) {
    if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
    entry.texture = 0;
    textBytes_ -= entry.bytes;
    entry.bytes = 0;
}

glm::ivec2 GlRenderer::DrawableSize() const {
    if (surface_) return surface_->Size();
    int width = 0, height = 0;
    if (!GlContext::CurrentDrawableSize(width, height)) {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        width = viewport[2];
        height = viewport[3];
    }
    return {width, height};
}

void GlRenderer::SetRenderScale(float scale) {
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

void GlRenderer::SetSceneSamples(int samples) {
    // Drawn beneath the window the scene has no samples (its surface has none).
    sceneSamples_ = under_ ? 0 : std::clamp(samples, 0, maxSamples_);
}

void GlRenderer::ReleaseSceneTarget() {
    if (sceneFramebuffer_ != 0) glDeleteFramebuffers(1, &sceneFramebuffer_);
    if (resolveFramebuffer_ != 0) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (sceneTexture_ != 0) glDeleteTextures(1, &sceneTexture_);
    if (sceneColor_ != 0) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_ != 0) glDeleteRenderbuffers(1, &sceneDepth_);
    sceneFramebuffer_ = resolveFramebuffer_ = sceneTexture_ = sceneColor_ = sceneDepth_ = 0;
    sceneSize_ = glm::ivec2(0);
    targetSamples_ = 0;
}

bool GlRenderer::EnsureSceneTarget(glm::ivec2 size) {
    if (sceneFramebuffer_ != 0 && size == sceneSize_ && targetSamples_ == sceneSamples_) return true;
    ReleaseSceneTarget();
    // The picture the overlay is drawn over: stretched with linear filtering, never repeated.
    glGenTextures(1, &sceneTexture_);
    glBindTexture(GL_TEXTURE_2D, sceneTexture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sceneSamples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &sceneFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    if (sceneSamples_ > 0) {
        glGenRenderbuffers(1, &sceneColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, sceneSamples_, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && sceneSamples_ > 0) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture_, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        ReleaseSceneTarget();
        if (sceneSamples_ > 0) {
            // The driver refused samples at this size: the scene is drawn without them from now on.
            WarnOnce(warnedTarget_, "The scene's target with " + std::to_string(sceneSamples_) +
                                        " samples per pixel was refused; drawing without multisampling");
            sceneSamples_ = 0;
            return EnsureSceneTarget(size);
        }
        WarnOnce(warnedTarget_, "The scene's target of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                    " pixels was refused; nothing 3D is drawn");
        return false;
    }
    sceneSize_ = size;
    targetSamples_ = sceneSamples_;
    return true;
}

namespace {
bool SameMesh(const MeshInstance& a, const MeshInstance& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.model == b.model && a.color == b.color &&
           a.lit == b.lit && a.wave == b.wave;
}
}  // namespace

bool GlRenderer::StartFromBackdrop(const RenderFrame& frame, const glm::mat4& viewProjection, bool viewMirrored,
                                   glm::ivec2 size, GLuint into) {
    // Copies go into a target without samples only (a multisampled one takes no blit); the window's depth
    // may be of a format the kept one cannot be copied into.
    bool& refused = into == 0 ? windowBackdropRefused_ : backdropRefused_;
    if (refused || (into != 0 && targetSamples_ > 0)) {
        ReleaseBackdrop();
        return false;
    }
    const BackdropView view{frame.camera.view,     frame.camera.projection, frame.camera.position,
                            frame.lightDirection,  frame.lightColor,        frame.ambientColor,
                            frame.clearColor,      size,                    resourceGeneration_};
    bool same = view == backdropView_;
    size_t count = 0;
    for (const MeshInstance& item : frame.meshes) {
        if (!InBackdrop(item)) continue;
        same = same && count < backdropItems_.size() && SameMesh(item, backdropItems_[count]);
        ++count;
    }
    if (count == 0) {
        ReleaseBackdrop();
        return false;
    }
    if (!same || count != backdropItems_.size()) {
        // Remembered, not drawn: only a backdrop found unchanged in the next frame is worth keeping.
        backdropView_ = view;
        backdropItems_.clear();
        for (const MeshInstance& item : frame.meshes) {
            if (InBackdrop(item)) backdropItems_.push_back(item);
        }
        backdropDrawn_ = false;
        return false;
    }
    const bool made = !backdropDrawn_;
    if (made) {
        // Whether the copy below is refused is read back once, when the picture is made: errors before
        // it are the frame's own.
        WarnOnGlError();
        if (!EnsureBackdropTarget(size)) {
            glBindFramebuffer(GL_FRAMEBUFFER, into);
            return false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, backdropFramebuffer_);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawMeshes(frame, viewProjection, viewMirrored, MeshSet::Backdrop);
        backdropDrawn_ = true;
    }
    // Size for size, unfiltered: where the formats match (the scene's target) llvmpipe copies the memory as
    // it is, without a pass of its own.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backdropFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    if (made && glGetError() != GL_NO_ERROR) {
        refused = true;
        log_.Info(std::string("The scene's kept backdrop cannot be copied into ") +
                  (into == 0 ? "the window" : "the scene's target") + "; the whole scene is drawn there every frame");
        ReleaseBackdrop();
        glBindFramebuffer(GL_FRAMEBUFFER, into);
        return false;
    }
    return true;
}

bool GlRenderer::EnsureBackdropTarget(glm::ivec2 size) {
    if (backdropFramebuffer_ != 0 && size == backdropSize_) return true;
    ReleaseBackdrop();
    glGenTextures(1, &backdropTexture_);
    glBindTexture(GL_TEXTURE_2D, backdropTexture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &backdropDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, backdropDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &backdropFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, backdropFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backdropTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, backdropDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        backdropRefused_ = windowBackdropRefused_ = true;
        ReleaseBackdrop();
        return false;
    }
    backdropSize_ = size;
    return true;
}

void GlRenderer::ReleaseBackdrop() {
    if (backdropFramebuffer_ != 0) glDeleteFramebuffers(1, &backdropFramebuffer_);
    if (backdropTexture_ != 0) glDeleteTextures(1, &backdropTexture_);
    if (backdropDepth_ != 0) glDeleteRenderbuffers(1, &backdropDepth_);
    backdropFramebuffer_ = backdropTexture_ = backdropDepth_ = 0;
    backdropSize_ = glm::ivec2(0);
    backdropDrawn_ = false;
}

void GlRenderer::Draw(const RenderFrame& frame) {
    if (frameFence_ != nullptr) {
        // The frame before this one must be done; it normally is, unless the GPU is slower than the game.
        GLsync fence = static_cast<GLsync>(frameFence_);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GlContext::FenceWaitLimitNs());
        glDeleteSync(fence);
        frameFence_ = nullptr;
    }
    ++frameNumber_;
    stats_.drawCalls = 0;
    stats_.meshInstances = 0;
    const glm::ivec2 size = DrawableSize();
    lastDrawSize_ = size;
    if (size.x <= 0 || size.y <= 0) return;  // minimised

    if (under_) DrawUnder(frame, size);
    const glm::ivec2 sceneSize = layer_ == Layer::Scene
                                     ? size
                                     : glm::max(glm::ivec2(glm::round(glm::vec2(size) * renderScale_)), glm::ivec2(1));
    // At full scale without samples the target would only be copied into the window pixel for pixel: the
    // scene goes straight into the window instead, a whole drawable's copy less each frame (llvmpipe
    // makes that copy on the drawing thread: about a quarter of the game's frame at 540x960). The target
    // goes meanwhile; a lower scale or samples bring it back.
    drawnIntoWindow_ = layer_ == Layer::Whole && windowDepth_ && !windowSampled_ && sceneSize == size &&
                       sceneSamples_ == 0;
    if (drawnIntoWindow_) ReleaseSceneTarget();
    // Drawn straight onto its drawable, the scene needs no target of its own.
    const bool straight = layer_ == Layer::Scene || drawnIntoWindow_;
    if (straight) sceneSize_ = size;
    const bool scene = layer_ == Layer::Whole && !straight && EnsureSceneTarget(sceneSize);

    if (layer_ == Layer::Overlay) {
        // Over a transparent window the overlay's own coverage is the window's alpha, premultiplied as the
        // system shows it over the scene beneath: the same colours as drawn over the scene itself.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        // Blending never changes the destination alpha, so read-backs and screenshots stay opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    }
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    // A standard right-handed camera has a negative determinant here; a mirrored one (say, a left-handed
    // world) flips which winding faces the viewer.
    const bool viewMirrored = glm::determinant(viewProjection) > 0.0f;

    // Every quad of the frame goes up in one buffer: the scene's first, then the scene's picture and the
    // overlay on the drawable.
    sprites_.clear();
    batches_.clear();
    if (layer_ != Layer::Overlay) {
        AddShadows(frame);
        AddTexts3D(frame);
    }
    const size_t sceneBatches = batches_.size();
    // A multisampled window cannot take a blit, and llvmpipe makes a blit a pass of its own over the whole
    // drawable (all its threads woken once more each frame): there, short of the exact doubling below, the
    // picture goes over the whole drawable as a quad drawn with the overlay (the target's rows start at
    // the bottom, as the drawable's do).
    const bool blit = scene && !windowSampled_ && (!softwareRenderer_ || sceneSize * 2 == size);
    if (scene && !blit) {
        static constexpr glm::vec3 kCorners[4] = {{-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f},
                                                  {-1.0f, 1.0f, 0.0f}};
        static constexpr glm::vec2 kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        AddQuad(SpritePass::Scene, sceneTexture_, kCorners, glm::vec4(1.0f), kUv);
    }
    if (layer_ != Layer::Scene) AddOverlay(frame, size);
    if (!batches_.empty()) {
        EnsureQuadIndices(sprites_.size() / 4);
        StreamUpload(GL_ARRAY_BUFFER, spriteBuffer_, spriteCapacity_, sprites_.data(),
                     sprites_.size() * sizeof(SpriteVertex));
    }

    if (scene) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
        glViewport(0, 0, sceneSize.x, sceneSize.y);
        const bool fromBackdrop = StartFromBackdrop(frame, viewProjection, viewMirrored, sceneSize, sceneFramebuffer_);
        if (!fromBackdrop) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawMeshes(frame, viewProjection, viewMirrored, fromBackdrop ? MeshSet::Rest : MeshSet::All);
        DrawSprites(0, sceneBatches, viewProjection);
        if (targetSamples_ > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
            glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        // Filtering every pixel of the drawable costs a software renderer more than the half-size scene
        // itself, so there an exact doubling copies pixels as they are (each becomes a 2x2 block, too
        // small to see on a phone's screen), by the copy program.
        const bool same = sceneSize == size;
        const bool doubled = softwareRenderer_ && sceneSize * 2 == size;
        if (blit && doubled) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.x, size.y);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDisable(GL_BLEND);
            glUseProgram(copyProgram_);
            glBindVertexArray(copyVao_);
            glBindTexture(GL_TEXTURE_2D, sceneTexture_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindVertexArray(0);
            ++stats_.drawCalls;
        } else if (blit) {
            // Stretched by the driver's own copy.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, targetSamples_ > 0 ? resolveFramebuffer_ : sceneFramebuffer_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                              same ? GL_NEAREST : GL_LINEAR);
        }
        // Depth (and samples) are not needed past this point: a tiled GPU need not write them back.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
        const GLenum discard[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_FRAMEBUFFER, targetSamples_ > 0 ? 2 : 1, targetSamples_ > 0 ? discard : discard + 1);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
    } else if (straight) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        const bool fromBackdrop = drawnIntoWindow_ && StartFromBackdrop(frame, viewProjection, viewMirrored, size, 0);
        if (!fromBackdrop) {
            if (!drawnIntoWindow_) ReleaseBackdrop();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        DrawMeshes(frame, viewProjection, viewMirrored, fromBackdrop ? MeshSet::Rest : MeshSet::All);
        DrawSprites(0, sceneBatches, viewProjection);
        if (drawnIntoWindow_) {
            // The overlay over it tests no depth: a tiled GPU need not write the window's back.
            const GLenum depth = GL_DEPTH;
            glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    DrawSprites(sceneBatches, batches_.size(), viewProjection);

    SweepTextCache();
    stats_.textTexturesCached = static_cast<int>(textCache_.size());
    stats_.textTextureBytes = textBytes_;
    if (under_) {
        const RenderStats& scene = under_->stats_;
        stats_.drawCalls += scene.drawCalls;
        stats_.meshInstances += scene.meshInstances;
        stats_.textTexturesCached += scene.textTexturesCached;
        stats_.textTextureBytes += scene.textTextureBytes;
        stats_.textTexturesMade += scene.textTexturesMade - underTextsSeen_;
        underTextsSeen_ = scene.textTexturesMade;
    }

    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (frameNumber_ % static_cast<uint64_t>(std::max(GlContext::FramesPerErrorCheck(), 1)) != 0) return;
    WarnOnGlError();
}

void GlRenderer::WarnOnGlError() {
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        WarnOnce(warnedGlError_, "GL error " + std::to_string(error) + " while drawing a frame");
    }
}

void GlRenderer::DrawUnder(const RenderFrame& frame, glm::ivec2 size) {
    StretchedSurface& surface = *under_->surface_;
    surface.Use();
    surface.Resize(glm::max(glm::ivec2(glm::round(glm::vec2(size) * renderScale_)), glm::ivec2(1)));
    under_->Draw(frame);
    surface.Leave();
    sceneSize_ = under_->sceneSize_;
}

bool GlRenderer::Blended(const MeshInstance& item) { return item.color.a < kBlendedAlpha || item.additive; }

bool GlRenderer::InBackdrop(const MeshInstance& item) { return item.still && !Blended(item); }

void GlRenderer::DrawMeshes(const RenderFrame& frame, const glm::mat4& viewProjection, bool viewMirrored,
                            MeshSet set) {
    instanceKeys_.clear();
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& item = frame.meshes[i];
        if (set != MeshSet::All && InBackdrop(item) != (set == MeshSet::Backdrop)) continue;
        const MeshSlot* slot = FindMesh(item.mesh);
        if (slot == nullptr) continue;
        InstanceKey key;
        key.mesh = item.mesh.value - 1;
        key.texture = ResolveTexture(item.texture);
        key.item = static_cast<uint32_t>(i);
        key.additive = item.additive;
        key.blended = Blended(item);
        key.clockwise = viewMirrored != (glm::determinant(glm::mat3(item.model)) < 0.0f);
        key.lit = item.lit;
        if (key.blended) {
            // Far to near: larger clip w (distance along the view) first.
            const glm::vec4 clip = viewProjection * item.model * glm::vec4(slot->boundsCenter, 1.0f);
            const float nearness = 1.0f - std::clamp(clip.w / kBlendSortRange, 0.0f, 1.0f);
            // Glows last of all: they only add light, so they go over everything blended behind them.
            key.order = (1ull << 63) | (static_cast<uint64_t>(key.additive) << 62) |
                        (static_cast<uint64_t>(nearness * 1073741823.0f) << 32) | i;
        } else {
            key.order = (static_cast<uint64_t>(key.lit) << 62) | (static_cast<uint64_t>(key.mesh & 0x7FFF) << 47) |
                        (static_cast<uint64_t>(key.texture & 0xFFFF) << 31) |
                        (static_cast<uint64_t>(key.clockwise) << 30) | i;
        }
        instanceKeys_.push_back(key);
    }
    if (instanceKeys_.empty()) return;
    std::sort(instanceKeys_.begin(), instanceKeys_.end(),
              [](const InstanceKey& a, const InstanceKey& b) { return a.order < b.order; });

    instances_.resize(instanceKeys_.size());
    for (size_t k = 0; k < instanceKeys_.size(); ++k) {
        const MeshInstance& item = frame.meshes[instanceKeys_[k].item];
        InstanceData& data = instances_[k];
        for (int c = 0; c < 4; ++c) data.model[c] = item.model[c];
        const glm::mat3 linear(item.model);
        const float det = glm::determinant(linear);
        const glm::mat3 normalMatrix = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
        for (int c = 0; c < 3; ++c) data.normal[c] = glm::vec4(normalMatrix[c], 0.0f);
        data.normal[0].w = item.lit ? 1.0f : 0.0f;
        data.color = item.color;
        data.wave = item.wave;
    }
    StreamUpload(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, instances_.data(),
                 instances_.size() * sizeof(InstanceData));

    // Runs of instances that one call draws. Opaque runs go small to large: what surrounds the court (the
    // hall, the stands) comes last, so the depth test rejects its pixels hidden behind nearer things
    // before they are shaded. Blended runs keep their far-to-near order after them.
    runs_.clear();
    for (size_t first = 0; first < instanceKeys_.size();) {
        const InstanceKey& head = instanceKeys_[first];
        size_t last = first + 1;
        while (last < instanceKeys_.size() && instanceKeys_[last].mesh == head.mesh &&
               instanceKeys_[last].texture == head.texture && instanceKeys_[last].clockwise == head.clockwise &&
               instanceKeys_[last].blended == head.blended && instanceKeys_[last].additive == head.additive &&
               instanceKeys_[last].lit == head.lit) {
            ++last;
        }
        float size = 0.0f;
        if (!head.blended) {
            const float radius = meshes_[head.mesh].boundsRadius;
            for (size_t k = first; k < last; ++k) {
                const glm::mat4& model = frame.meshes[instanceKeys_[k].item].model;
                const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                              glm::length(glm::vec3(model[2]))});
                size = std::max(size, radius * scale);
            }
        }
        runs_.push_back(InstanceRun{head.blended ? std::numeric_limits<float>::infinity() : size,
                                    static_cast<uint32_t>(first), static_cast<uint32_t>(last - first)});
        first = last;
    }
    std::stable_sort(runs_.begin(), runs_.end(), [](const InstanceRun& a, const InstanceRun& b) { return a.size < b.size; });

    const glm::vec3 towardLight = glm::length(frame.lightDirection) > 0.0f ? -glm::normalize(frame.lightDirection)
                                                                           : glm::vec3(0.0f, 1.0f, 0.0f);
    for (auto& byLit : meshPrograms_) {
        for (const MeshProgram& p : byLit) {
            glUseProgram(p.program);
            glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            if (p.lightDirection < 0) continue;  // unlit
            glUniform3fv(p.lightDirection, 1, glm::value_ptr(towardLight));
            glUniform3fv(p.lightColor, 1, glm::value_ptr(frame.lightColor));
            glUniform3fv(p.ambient, 1, glm::value_ptr(frame.ambientColor));
            glUniform3fv(p.cameraPosition, 1, glm::value_ptr(frame.camera.position));
        }
    }
    const MeshProgram* program = nullptr;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);

    bool clockwise = false;
    glFrontFace(GL_CCW);
    bool blending = false;
    bool additive = false;
    GLuint boundTexture = 0;
    for (const InstanceRun& run : runs_) {
        const InstanceKey& head = instanceKeys_[run.first];
        const MeshProgram& wanted = meshPrograms_[head.lit ? 1 : 0][head.texture != whiteTexture_ ? 1 : 0];
        if (&wanted != program) {
            program = &wanted;
            glUseProgram(program->program);
        }
        if (head.blended != blending) {
            blending = head.blended;
            if (blending) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            }
        }
        if (head.additive != additive) {
            additive = head.additive;
            if (additive) {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            }
        }
        if (head.clockwise != clockwise) {
            clockwise = head.clockwise;
            glFrontFace(clockwise ? GL_CW : GL_CCW);
        }
        if (head.texture != boundTexture) {
            boundTexture = head.texture;
            glBindTexture(GL_TEXTURE_2D, boundTexture);
        }
        const MeshSlot& slot = meshes_[head.mesh];
        glBindVertexArray(slot.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t base = run.first * sizeof(InstanceData);
        for (int c = 0; c < 4; ++c) {
            glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
        }
        for (int c = 0; c < 3; ++c) {
            glVertexAttribPointer(kNormalM0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, normal) + c * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
        glVertexAttribPointer(kWave, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, wave)));
        glDrawElementsInstanced(GL_TRIANGLES, slot.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
        stats_.meshInstances += static_cast<int>(run.count);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

void GlRenderer::AddQuad(SpritePass pass, GLuint texture, const glm::vec3 corners[4], const glm::vec4& color,
                         const glm::vec2* uv) {
    // Corners go bottom-left, bottom-right, top-right, top-left; uv (0, 0) is the image's top-left.
    static constexpr glm::vec2 kUv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    if (uv == nullptr) uv = kUv;
    const uint32_t quad = static_cast<uint32_t>(sprites_.size() / 4);
    for (int c = 0; c < 4; ++c) sprites_.push_back(SpriteVertex{corners[c], uv[c], color});
    if (!batches_.empty() && batches_.back().pass == pass && batches_.back().texture == texture) {
        ++batches_.back().quadCount;
    } else {
        batches_.push_back(SpriteBatch{pass, texture, quad, 1});
    }
}

void GlRenderer::AddShadows(const RenderFrame& frame) {
    const float normalLength = glm::length(frame.shadowPlaneNormal);
    const glm::vec3 up = normalLength > 0.0f ? frame.shadowPlaneNormal / normalLength : glm::vec3(0.0f, 1.0f, 0.0f);
    // Two axes in the plane; for a level floor they are x and z.
    const glm::vec3 side = glm::abs(up.x) < 0.9f ? glm::normalize(glm::cross(up, glm::vec3(1.0f, 0.0f, 0.0f)))
                                                 : glm::normalize(glm::cross(up, glm::vec3(0.0f, 0.0f, 1.0f)));
    const glm::vec3 across = glm::cross(side, up);
    for (const MeshInstance& item : frame.meshes) {
        if (!item.castsShadow) continue;
        if (!item.mesh || item.mesh.value > meshes_.size() || meshes_[item.mesh.value - 1].vao == 0) continue;
        const MeshSlot& slot = meshes_[item.mesh.value - 1];
        const glm::vec3 center = glm::vec3(item.model * glm::vec4(slot.boundsCenter, 1.0f));
        const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                      glm::length(glm::vec3(item.model[2]))});
        const float radius = slot.boundsRadius * scale;
        const float above = glm::dot(center - frame.shadowPlanePoint, up);
        if (above < 0.0f || radius <= 0.0f) continue;
        const float height = std::max(above - radius, 0.0f);
        const float alpha = kShadowAlpha * item.color.a * std::clamp(1.0f - height / kShadowFadeHeight, 0.0f, 1.0f);
        if (alpha <= 0.0f) continue;
        // The disc spreads a little as the object rises, like a soft shadow from a broad sky.
        const float r = radius * (1.1f + 0.25f * height);
        const glm::vec3 foot = center - up * (above - kShadowLift);
        const glm::vec3 corners[4] = {foot - across * r - side * r, foot + across * r - side * r,
                                      foot + across * r + side * r, foot - across * r + side * r};
        AddQuad(SpritePass::Shadow, blobTexture_, corners, glm::vec4(0.0f, 0.0f, 0.0f, alpha));
    }
}

void GlRenderer::AddTexts3D(const RenderFrame& frame) {
    for (const Text3DItem& item : frame.texts) {
        if (item.text.empty() || item.lineHeight <= 0.0f || item.color.a <= 0.0f) continue;
        const TextEntry& entry = FindText(item.text, options_.text3DPixelSize, item.bold,
                                          item.centered ? TextAlign::Center : TextAlign::Left);
        if (entry.texture == 0) continue;
        const float unit = item.lineHeight / static_cast<float>(entry.lineSkip);
        const float w = entry.width * unit;
        const float h = entry.height * unit;
        const float x0 = item.centered ? -0.5f * w : 0.0f;
        const float y0 = -0.5f * h;
        const glm::vec3 corners[4] = {glm::vec3(item.model * glm::vec4(x0, y0, 0.0f, 1.0f)),
                                      glm::vec3(item.model * glm::vec4(x0 + w, y0, 0.0f, 1.0f)),
                                      glm::vec3(item.model * glm::vec4(x0 + w, y0 + h, 0.0f, 1.0f)),
                                      glm::vec3(item.model * glm::vec4(x0, y0 + h, 0.0f, 1.0f))};
        AddQuad(SpritePass::Text3D, entry.texture, corners, item.color);
    }
}

void GlRenderer::AddOverlay(const RenderFrame& frame, glm::ivec2 drawableSize) {
    overlayOrder_.clear();
    for (size_t i = 0; i < frame.overlay.size(); ++i) overlayOrder_.emplace_back(frame.overlay[i].depth, static_cast<uint32_t>(i));
    std::sort(overlayOrder_.begin(), overlayOrder_.end());

    const OverlayCanvas canvas = OverlayCanvas::Fit(drawableSize);
    const glm::vec2 toNdc = 2.0f / glm::vec2(drawableSize);
    auto corners = [&](glm::vec2 low, glm::vec2 high, glm::vec3 out[4]) {
        low = low * toNdc - 1.0f;
        high = high * toNdc - 1.0f;
        out[0] = {low.x, low.y, 0.0f};
        out[1] = {high.x, low.y, 0.0f};
        out[2] = {high.x, high.y, 0.0f};
        out[3] = {low.x, high.y, 0.0f};
    };
    glm::vec3 quad[4];
    for (const auto& [depth, index] : overlayOrder_) {
        const OverlayItem& item = frame.overlay[index];
        if (item.color.a <= 0.0f) continue;
        const glm::vec2 center = canvas.ToDrawable(item.center);
        const glm::vec2 half = glm::abs(item.size) * canvas.scale * 0.5f;
        if (item.kind == OverlayKind::Text) {
            if (item.text.empty() || item.fontSize <= 0.0f) continue;
            const int pixelSize = static_cast<int>(std::lround(item.fontSize * canvas.scale));
            // A text wider or taller than its rectangle is drawn smaller rather than spill out of it. A
            // wrapped one is wrapped no wider than its box (a wrapped image can be as wide as its wrap).
            const glm::ivec2 box(static_cast<int>(half.x * 2.0f), static_cast<int>(half.y * 2.0f));
            int wrap = static_cast<int>(std::lround(item.wrapWidth * canvas.scale));
            if (wrap > 0 && box.x > 0) wrap = std::min(wrap, box.x);
            const int outline =
                item.outlineWidth > 0.0f ? std::max(static_cast<int>(std::lround(item.outlineWidth * canvas.scale)), 1) : 0;
            const float drawScale = std::isfinite(item.drawScale) ? item.drawScale : 1.0f;
            if (drawScale <= 0.0f) continue;
            const bool scaled = drawScale != 1.0f;
            const TextEntry& entry = FindFittedText(item.text, pixelSize, item.bold, item.align, wrap, box, outline, scaled);
            if (entry.texture == 0) continue;
            // An outline's image is the text's, `outline` pixels larger on every side.
            const glm::vec2 extent(static_cast<float>(entry.width - 2 * outline),
                                   static_cast<float>(entry.height - 2 * outline));
            float left = center.x - extent.x * 0.5f * drawScale;
            if (item.align == TextAlign::Left && half.x > 0.0f) left = center.x - half.x * drawScale;
            if (item.align == TextAlign::Right && half.x > 0.0f) left = center.x + (half.x - extent.x) * drawScale;
            glm::vec2 low = glm::vec2(left, center.y - extent.y * 0.5f * drawScale);
            // Whole pixels keep the glyphs sharp when the texture is drawn 1:1; a scaled one is filtered
            // anyway, and rounding would make it jitter as it grows.
            if (!scaled) low = glm::round(low);
            low -= glm::vec2(static_cast<float>(outline) * drawScale);
            corners(low, low + (extent + glm::vec2(static_cast<float>(2 * outline))) * drawScale, quad);
            AddQuad(scaled ? SpritePass::OverlayScaledText : SpritePass::OverlayText, entry.texture, quad, item.color);
        } else {
            if (half.x <= 0.0f || half.y <= 0.0f) continue;
            const GLuint texture = item.kind == OverlayKind::Image ? ResolveTexture(item.texture) : whiteTexture_;
            corners(center - half, center + half, quad);
            AddQuad(SpritePass::Overlay, texture, quad, item.color);
        }
    }
}

void GlRenderer::EnsureQuadIndices(size_t quadCount) {
    if (quadCount <= quadIndexCapacity_) return;
    const size_t capacity = std::max(quadCount, quadIndexCapacity_ * 2);
    quadIndices_.resize(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const uint32_t v = static_cast<uint32_t>(q * 4);
        uint32_t* out = &quadIndices_[q * 6];
        out[0] = v;
        out[1] = v + 1;
        out[2] = v + 2;
        out[3] = v;
        out[4] = v + 2;
        out[5] = v + 3;
    }
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices_.size() * sizeof(uint32_t)),
                 quadIndices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    quadIndexCapacity_ = capacity;
}

void GlRenderer::DrawSprites(size_t first, size_t last, const glm::mat4& viewProjection) {
    if (first >= last) return;
    glUseProgram(spriteProgram_);
    glBindVertexArray(spriteVao_);
    glDisable(GL_CULL_FACE);  // text may be seen from behind; quads of the overlay wind either way
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);  // shadows and signs lie on surfaces; pull them in front
    glUniformMatrix4fv(spriteViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));

    bool flat = false;  // drawing on the drawable, in its own coordinates
    GLuint boundSampler = 0;  // 0: each texture's own filtering
    GLuint boundTexture = 0;
    for (size_t b = first; b < last; ++b) {
        const SpriteBatch& batch = batches_[b];
        const bool onDrawable = batch.pass == SpritePass::Scene || batch.pass == SpritePass::Overlay ||
                                batch.pass == SpritePass::OverlayText || batch.pass == SpritePass::OverlayScaledText;
        if (onDrawable && !flat) {
            flat = true;
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_POLYGON_OFFSET_FILL);
            const glm::mat4 identity(1.0f);
            glUniformMatrix4fv(spriteViewProjection_, 1, GL_FALSE, glm::value_ptr(identity));
        }
        // The scene's picture covers everything: nothing under it to blend with.
        if (batch.pass == SpritePass::Scene) glDisable(GL_BLEND);
        const GLuint sampler = batch.pass == SpritePass::OverlayText         ? textSampler_
                               : batch.pass == SpritePass::OverlayScaledText ? scaledTextSampler_
                                                                             : 0;
        if (sampler != boundSampler) {
            boundSampler = sampler;
            glBindSampler(0, sampler);
        }
        if (batch.texture != boundTexture) {
            boundTexture = batch.texture;
            glBindTexture(GL_TEXTURE_2D, boundTexture);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        if (batch.pass == SpritePass::Scene) glEnable(GL_BLEND);
        ++stats_.drawCalls;
    }
    if (boundSampler != 0) glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

bool GlRenderer::ReadPixels(ImageData& out) {
    if (!ReadOwnPixels(out)) return false;
    if (!under_) {
        for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
        return true;
    }
    // The overlay (premultiplied) over the scene beneath, stretched as the system shows it (nearest pixel).
    ImageData scene;
    under_->surface_->Use();
    const bool read = under_->ReadOwnPixels(scene);
    under_->surface_->Leave();
    if (!read) return false;
    for (int y = 0; y < out.height; ++y) {
        const int sy = std::min(static_cast<int>((y + 0.5) * scene.height / out.height), scene.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::min(static_cast<int>((x + 0.5) * scene.width / out.width), scene.width - 1);
            uint8_t* p = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
            const uint8_t* q = &scene.pixels[(static_cast<size_t>(sy) * scene.width + sx) * 4];
            const int rest = 255 - p[3];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, p[c] + (q[c] * rest + 127) / 255));
            p[3] = 255;
        }
    }
    return true;
}

bool GlRenderer::ReadOwnPixels(ImageData& out) {
    const glm::ivec2 size = lastDrawSize_.x > 0 ? lastDrawSize_ : DrawableSize();
    if (size.x <= 0 || size.y <= 0) {
        log_.Error("Nothing to read back: the drawable is empty");
        return false;
    }
    out.width = size.x;
    out.height = size.y;
    out.pixels.resize(static_cast<size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log_.Error("Reading back the frame failed with GL error " + std::to_string(error));
        return false;
    }
    // GL rows start at the bottom.
    const size_t rowBytes = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* a = out.pixels.data() + y * rowBytes;
        uint8_t* b = out.pixels.data() + (size.y - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return true;
}

bool GlRenderer::Screenshot(const std::string& path) {
    ImageData image;
    if (!ReadPixels(image)) return false;
    if (!WritePng(image, path, log_)) return false;
    log_.Info("Screenshot written: " + path);
    return true;
}

void GlRenderer::Finish() {
    if (under_) {
        under_->surface_->Use();
        glFinish();
        under_->surface_->Leave();
    }
    glFinish();
}

}  // namespace dunk

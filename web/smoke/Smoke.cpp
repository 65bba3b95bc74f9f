// The browser toolchain check: one small page that links every library the game needs in the browser,
// exactly as the game's page will link them, and reports what each one did.
//
// It opens a WebGL2 context through SDL2, renders a line of text with SDL2_ttf from the packed DejaVu
// font, opens the audio device with SDL2_mixer and drops a ball onto a floor with Bullet, then draws frames
// from the browser's frame callback. The result is a JSON text on window.dunkstormSmoke() and, after 30
// frames, the page's title, so a headless browser shows whether the page runs: "ok" is true only when
// every step did what it should.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <btBulletDynamicsCommon.h>
#include <emscripten.h>
#include <emscripten/bind.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Report {
    std::string glVersion;
    int textWidth = 0;      // pixels of the rendered line, 0 when SDL2_ttf failed
    bool audioOpen = false;  // false is expected before a touch where the browser blocks sound
    double ballRestY = -1;   // metres: where the dropped ball (radius 0.12 m) came to rest on the floor
    int frames = 0;
    std::string error;
};

Report report;
SDL_Window* window = nullptr;

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out;
}

std::string Summary() {
    const bool ok = report.error.empty() && report.glVersion.find("WebGL 2") != std::string::npos &&
                    report.textWidth > 0 && report.ballRestY > 0.10 && report.ballRestY < 0.14 &&
                    report.frames > 0;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "{\"ok\":%s,\"gl\":\"%s\",\"textWidth\":%d,\"audioOpen\":%s,\"ballRestY\":%.4f,"
                  "\"frames\":%d,\"error\":\"%s\"}",
                  ok ? "true" : "false", Escape(report.glVersion).c_str(), report.textWidth,
                  report.audioOpen ? "true" : "false", report.ballRestY, report.frames,
                  Escape(report.error).c_str());
    return buffer;
}

void Fail(const std::string& what) {
    if (report.error.empty()) report.error = what;
    std::fprintf(stderr, "smoke: %s\n", what.c_str());
}

void RenderText() {
    if (TTF_Init() != 0) return Fail(std::string("TTF_Init: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont("/fonts/DejaVuSans.ttf", 32);
    if (!font) return Fail(std::string("TTF_OpenFont: ") + TTF_GetError());
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Dunk Storm \xd0\x9a\xd0\xb8\xd0\xb4\xd0\xbe\xd0\xba",
                                               SDL_Color{255, 255, 255, 255});
    if (!line) {
        Fail(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
    } else {
        report.textWidth = line->w;
        SDL_FreeSurface(line);
    }
    TTF_CloseFont(font);
}

void OpenAudio() {
    report.audioOpen = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (!report.audioOpen) std::fprintf(stderr, "smoke: Mix_OpenAudio: %s\n", Mix_GetError());
}

void DropBall() {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    btStaticPlaneShape floorShape(btVector3(0, 1, 0), 0);
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
    world.addRigidBody(&floor);

    btSphereShape ballShape(0.12f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(0.6f, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 0)));
    btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(0.6f, &motion, &ballShape, inertia));
    world.addRigidBody(&ball);
    for (int i = 0; i < 300; ++i) world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    report.ballRestY = ball.getWorldTransform().getOrigin().y();
    world.removeRigidBody(&ball);
    world.removeRigidBody(&floor);
}

constexpr int kReportFrame = 30;  // frames drawn before the report also goes into the page's title

void Frame() {
    const float pulse = static_cast<float>(report.frames % 120) / 120.0f;
    glClearColor(0.9f * pulse, 0.45f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ++report.frames;
    // The title carries the report too, for a browser that can only dump the page (chromium --dump-dom).
    if (report.frames == kReportFrame) {
        const std::string summary = Summary();
        std::printf("%s\n", summary.c_str());
        EM_ASM(document.title = UTF8ToString($0), summary.c_str());
    }
}

}  // namespace

EMSCRIPTEN_BINDINGS(dunkstorm_smoke) {
    emscripten::function("dunkstormSmoke", &Summary);
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        Fail(std::string("SDL_Init: ") + SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("Dunk Storm", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Fail(std::string("SDL_CreateWindow: ") + SDL_GetError());
    } else if (!SDL_GL_CreateContext(window)) {
        Fail(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
    } else if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION))) {
        report.glVersion = version;
    }
    // Where a test reads the report: the page's window, not only the module.
    EM_ASM(window.dunkstormSmoke = function() { return Module.dunkstormSmoke(); };);
    RenderText();
    OpenAudio();
    DropBall();
    emscripten_set_main_loop([] {
        Frame();
        if (window) SDL_GL_SwapWindow(window);
    }, 0, false);
    return 0;
}

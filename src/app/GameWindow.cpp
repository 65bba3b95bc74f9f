#include "app/GameWindow.h"

#include <algorithm>

#include "app/GameAssets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixerAudio.h"
#include "platform/render/GlRenderer.h"
#include "platform/window/SdlWindow.h"

namespace dunk {

GameWindow::GameWindow(Engine& engine, Log& log) : engine_(engine), log_(log), scene_(log) {}

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, Log& log, const GameWindowOptions& options) {
    std::unique_ptr<GameWindow> game(new GameWindow(engine, log));
    WindowOptions windowOptions;
    windowOptions.size = options.size;
    windowOptions.vsync = options.vsync;
    game->window_ = SdlWindow::Create(log, windowOptions);
    if (!game->window_) return nullptr;
    game->renderer_ = GlRenderer::Create(log);
    if (!game->renderer_) return nullptr;
    if (!GameAssets::Upload(*game->renderer_, game->scene_)) {
        log.Error("Some of the game's meshes or textures could not be uploaded; they are drawn plain or not at all");
    }
    // One light from above and behind the player, so the backboard faces it and the ball is lit where it is seen.
    RenderFrame& frame = game->scene_.Frame();
    frame.lightDirection = {0.25f, -0.8f, 0.55f};
    frame.lightColor = {0.85f, 0.83f, 0.78f};
    frame.ambientColor = {0.4f, 0.4f, 0.46f};
    if (options.sound) {
        game->audio_ = MixerAudio::Open(log);
        if (game->audio_) {
            engine.GetAudio().SetBackend(game->audio_.get());
            engine.GetAudio().SetRecording(false);  // heard, not listed: a long session keeps no growing list
        }
    }
    // The engine works in drawable pixels, which differ from window points on high-DPI screens.
    const glm::ivec2 drawable = game->window_->DrawableSize();
    engine.SetScreenSize(drawable.x, drawable.y);
    return game;
}

GameWindow::~GameWindow() {
    if (audio_) engine_.GetAudio().SetBackend(nullptr);
    audio_.reset();
    renderer_.reset();
    window_.reset();
}

double GameWindow::BeginFrame(bool takePointer) {
    const auto now = std::chrono::steady_clock::now();
    double seconds = 1.0 / 60.0;
    if (!firstFrame_) seconds = std::chrono::duration<double>(now - lastFrame_).count();
    firstFrame_ = false;
    lastFrame_ = now;
    seconds = std::clamp(seconds, 1e-4, kMaxFrameSeconds);

    events_ = window_->PumpEvents();
    Input& input = engine_.GetInput();
    if (takePointer) {
        if (events_.pointerPressed) {
            input.PointerDown(events_.pointerPosition);
        } else if (events_.pointerReleased) {
            input.PointerUp(events_.pointerPosition);
        } else {
            input.PointerMove(events_.pointerPosition);
        }
    }
    if (events_.backPressed) input.BackKey();
    if (events_.quitRequested) engine_.Quit();
    if (events_.resized && events_.drawableSize.x > 0 && events_.drawableSize.y > 0) {
        engine_.SetScreenSize(events_.drawableSize.x, events_.drawableSize.y);
    }
    if (events_.focusLost || events_.minimized) PauseForBackground(engine_);
    return seconds;
}

void GameWindow::EndFrame() {
    renderer_->Draw(scene_.Build(engine_));
    window_->SwapBuffers();
}

bool GameWindow::ReadLastFrame(ImageData& out) {
    // The back buffer is undefined once presented, so the kept frame is drawn once more.
    renderer_->Draw(scene_.Frame());
    return renderer_->ReadPixels(out);
}

bool GameWindow::Screenshot(const std::string& path) {
    renderer_->Draw(scene_.Frame());
    return renderer_->Screenshot(path);
}

void GameWindow::PauseForBackground(Engine& engine) {
    // The game decides whether there is play to pause; a scene without the operation has none.
    if (GameObject* root = engine.Find(kOverlayRoot)) root->Request(kBackgroundOperation);
}

}  // namespace dunk

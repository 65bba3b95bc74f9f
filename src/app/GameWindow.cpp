#include "app/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/GameAssets.h"
#include "assets/SoundBank.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/backend/SoundDevice.h"
#include "platform/backend/FreedMemory.h"
#include "platform/backend/HelperThreads.h"
#include "platform/backend/MonotonicClock.h"
#include "platform/backend/SafeArea.h"
#include "platform/render/FrameFingerprint.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageStore.h"
#include "platform/backend/AssetFiles.h"
#include "platform/backend/StretchedSurface.h"
#include "platform/backend/SystemWindow.h"

namespace dunk {

namespace {
// A sound clip costs about as much to make as a texture of this many texels.
constexpr float kClipWeight = 150000.0f;
constexpr float kSoundDeviceWeight = 100000.0f;
}  // namespace

GameWindow::GameWindow(Engine& engine, Log& log, const GameWindowOptions& options)
    : engine_(engine), log_(log), scene_(log), options_(options) {}

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, Log& log, const GameWindowOptions& options) {
    // Before the driver's first buffers: its large blocks (the window's, the textures', the scene target's)
    // and a text's passing images then go back to the system when freed instead of leaving holes.
    FreedMemory::KeepLargeBlocksApart();
    std::unique_ptr<GameWindow> game(new GameWindow(engine, log, options));
    game->opened_ = MonotonicClock::Now();
    WindowOptions windowOptions;
    windowOptions.size = options.size;
    windowOptions.vsync = options.vsync;
    // Below full scale or with samples the renderer draws the 3D scene into a target of its own and only
    // flat quads into the window, so the window needs no samples; at full scale without samples the scene
    // goes straight into the window, which needs depth for it.
    windowOptions.samples = 0;
    // Where the system can show a surface beneath the window (a page) and the GPU draws in software, the
    // renderer draws the scene there and only the overlay into the window, which must let it through and
    // needs no depth.
    std::unique_ptr<StretchedSurface> under = StretchedSurface::Create(log);
    if (under && !GlRenderer::DrawsInSoftware(*under)) under.reset();
    windowOptions.transparent = under != nullptr;
    // Depth in the window only where the scene may well be drawn straight into it (full scale, no
    // samples): on a software GPU a window larger than its pixel budget starts below full scale, and a GPU
    // starts multisampled, both in a target of their own. The driver holds a window's depth from the start,
    // drawn into or not (10 MB at 1080x2400), and the window is made before the GPU is known: its size decides.
    const bool startsInTarget = RenderScaleController::InitialScale(options.size, true) < 1.0f;
    windowOptions.depthBits = under || startsInTarget ? 0 : 24;
    // A software GPU's frame at full scale fits its budget on two threads (about 125 fps uncapped at
    // 540x960), and each thread more costs CPU at the cap for frames no faster there (at the 60 fps cap on
    // 10 cores, 121-125 % of a core against 88-93 % with two); a window that starts below full scale adds
    // the copy onto the drawable, and takes four to hold 60 fps (1080x2400: 44 fps on two, 61-73 on four).
    windowOptions.softwareRasterThreads = startsInTarget ? 4 : 2;
    game->window_ = SystemWindow::Create(log, windowOptions);
    if (!game->window_) return nullptr;
    // The same art as the installed menu entry's and the page's icons.
    if (const std::filesystem::path icons = AssetFiles::Folder("icons"); !icons.empty()) {
        game->window_->SetIcon(icons / "dunkstorm.png");
    }
    game->renderer_ = GlRenderer::Create(log, {}, std::move(under));
    if (!game->renderer_) return nullptr;
    game->pacer_ = FramePacer(game->window_->RefreshHz() > 0 ? game->window_->RefreshHz() : FramePacer::kDefaultRefreshHz);
    GlRenderer& renderer = *game->renderer_;
    const int samples = renderer.SoftwareRenderer() ? 0 : std::min(options.samples, renderer.MaxSamples());
    game->quality_ = RenderScaleController(
        RenderScaleController::InitialScale(game->window_->DrawableSize(), renderer.SoftwareRenderer()), samples,
        game->pacer_.PeriodSeconds());
    game->ApplyQuality();
    // One light from above and behind the player, so the backboard faces it and the ball is lit where it is seen.
    RenderFrame& frame = game->scene_.Frame();
    frame.lightDirection = {0.25f, -0.8f, 0.55f};
    frame.lightColor = {0.85f, 0.83f, 0.78f};
    frame.ambientColor = {0.4f, 0.4f, 0.46f};
    for (size_t step = 0; step < game->StepCount(); ++step) game->totalWeight_ += game->StepWeight(step);
    if (options.sound) {
        game->totalWeight_ += kSoundDeviceWeight;
        // Where there are no threads (a page) the sound device opens at once; the page's opens quickly anyway.
        const bool helperThread = HelperThreads::Available();
        if (options.warmStart && helperThread) {
            // The device probe can take a tenth of a second or more where there is no sound hardware.
            game->pendingSound_ = std::async(std::launch::async, [&log] { return SoundDevice::Open(log); });
        } else {
            game->AttachSound(SoundDevice::Open(log));
        }
    }
    if (!options.warmStart) game->Prepare(-1.0);
    engine.SetPreparedShare(game->totalWeight_ > 0.0f ? game->doneWeight_ / game->totalWeight_ : 1.0f);
    // The engine works in drawable pixels, which differ from window points on high-DPI screens.
    const glm::ivec2 drawable = game->window_->DrawableSize();
    engine.SetScreenSize(drawable.x, drawable.y);
    return game;
}

GameWindow::~GameWindow() {
    if (pendingSound_.valid()) pendingSound_.wait();  // its result is dropped with it
    pendingSound_ = {};
    if (audio_) engine_.GetAudio().SetBackend(nullptr);
    audio_.reset();
    renderer_.reset();
    window_.reset();
}

size_t GameWindow::StepCount() const { return GameAssets::Count() + SoundBank::MadeUpFront().size(); }

float GameWindow::StepWeight(size_t step) const {
    return step < GameAssets::Count() ? GameAssets::Weight(step) : kClipWeight;
}

void GameWindow::RunStep(size_t step) {
    if (step < GameAssets::Count()) {
        const glm::ivec2 drawable = window_->DrawableSize();
        if (!GameAssets::UploadOne(step, *renderer_, scene_, std::max(drawable.x, drawable.y))) {
            log_.Error("One of the game's meshes or textures could not be uploaded; it is drawn plain or not at all");
        }
    } else {
        SoundBank::MakeOne(SoundBank::MadeUpFront()[step - GameAssets::Count()], log_);
    }
}

void GameWindow::AttachSound(std::unique_ptr<SoundDevice> audio) {
    doneWeight_ += kSoundDeviceWeight;
    audio_ = std::move(audio);
    if (!audio_) return;
    engine_.GetAudio().SetBackend(audio_.get());
    engine_.GetAudio().SetRecording(false);  // heard, not listed: a long session keeps no growing list
}

void GameWindow::Prepare(double seconds) {
    const auto start = MonotonicClock::Now();
    const size_t steps = StepCount();
    while (nextStep_ < steps) {
        RunStep(nextStep_);
        doneWeight_ += StepWeight(nextStep_);
        ++nextStep_;
        if (seconds >= 0.0 && std::chrono::duration<double>(MonotonicClock::Now() - start).count() >= seconds) {
            break;
        }
    }
    if (pendingSound_.valid() &&
        (seconds < 0.0 || pendingSound_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        AttachSound(pendingSound_.get());
    }
    engine_.SetPreparedShare(totalWeight_ > 0.0f ? doneWeight_ / totalWeight_ : 1.0f);
    if (!Prepared()) return;
    // Making the sounds and textures freed far more than the game keeps; the pages go back to the system.
    FreedMemory::Return();
    if (options_.warmStart) {
        log_.Info("Assets and sounds ready " +
                  std::to_string(std::lround(std::chrono::duration<double, std::milli>(
                                                 MonotonicClock::Now() - opened_).count())) +
                  " ms after the window was asked for");
    }
}

double GameWindow::BeginFrame(bool takePointer) {
    const auto now = MonotonicClock::Now();
    double seconds = 1.0 / 60.0;
    if (!firstFrame_) seconds = std::chrono::duration<double>(now - lastFrame_).count();
    firstFrame_ = false;
    lastFrame_ = now;
    seconds = std::clamp(seconds, 1e-4, kMaxFrameSeconds);

    Input& input = engine_.GetInput();
    // A finger the game chose last frame goes on as the window's pointer (another's, when scripted).
    if (const std::optional<TouchId> followed = input.TakeFollowed(); followed && takePointer) {
        window_->FollowFinger(followed->value);
    }
    events_ = window_->PumpEvents();
    if (takePointer) {
        for (size_t i = 0; i < events_.fingerPressCount; ++i) {
            input.AddOtherPress(TouchPress{TouchId{events_.fingerPresses[i].fingerId}, events_.fingerPresses[i].position});
        }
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
    if (events_.exposed || events_.resized) mustDraw_ = true;
    if (events_.resized && events_.drawableSize.x > 0 && events_.drawableSize.y > 0) {
        engine_.SetScreenSize(events_.drawableSize.x, events_.drawableSize.y);
        if (!options_.adaptive) {
            renderer_->SetRenderScale(RenderScaleController::InitialScale(events_.drawableSize, renderer_->SoftwareRenderer()));
        }
    }
    // The safe area changes with the screen's turn and the browser's bars: asked again every few frames.
    if (events_.resized || insetFrames_++ % kInsetFrames == 0) FollowSafeArea();
    if (events_.focusLost || events_.minimized) PauseForBackground(engine_);
    return seconds;
}

void GameWindow::FollowSafeArea() {
    const SafeAreaInsets insets = SafeArea::Insets();
    const glm::ivec2 window = window_->WindowSize();
    const glm::ivec2 drawable = window_->DrawableSize();
    if (window.x <= 0 || window.y <= 0) return;
    // Window units to drawable pixels, as the pointer's positions are.
    const float sx = static_cast<float>(drawable.x) / static_cast<float>(window.x);
    const float sy = static_cast<float>(drawable.y) / static_cast<float>(window.y);
    const Engine::Insets pixels{insets.left * sx, insets.top * sy, insets.right * sx, insets.bottom * sy};
    if (pixels == engine_.SafeInsets()) return;
    engine_.SetSafeInsets(pixels);
    mustDraw_ = true;
    log_.Info("Safe area insets (left, top, right, bottom): " + std::to_string(std::lround(pixels.left)) + ", " +
              std::to_string(std::lround(pixels.top)) + ", " + std::to_string(std::lround(pixels.right)) + ", " +
              std::to_string(std::lround(pixels.bottom)) + " pixels");
}

void GameWindow::EndFrame() {
    UploadNewImages();
    const RenderFrame& frame = scene_.Build(engine_);
    double swapSeconds = 0.0;
    const uint64_t fingerprint = options_.paced ? FrameFingerprint(frame) : 0;
    const bool present = !options_.paced || mustDraw_ || fingerprint != shownFingerprint_;
    if (present) {
        renderer_->Draw(frame);
        const auto beforeSwap = MonotonicClock::Now();
        window_->SwapBuffers();
        swapSeconds = std::max(std::chrono::duration<double>(MonotonicClock::Now() - beforeSwap).count(), 1e-9);
        shownFingerprint_ = fingerprint;
        mustDraw_ = false;
        if (drawnFrames_++ == 0) {
            log_.Info("First frame presented " +
                      std::to_string(std::lround(std::chrono::duration<double, std::milli>(
                                                     MonotonicClock::Now() - opened_).count())) +
                      " ms after the window was asked for");
        }
    } else {
        ++skippedFrames_;
    }
    // After the picture is up: the warm start's remaining work, one slice per frame.
    const bool preparing = !Prepared();
    if (preparing) Prepare(kPrepareSliceSeconds);
    if (options_.paced) {
        const bool trusted = pacer_.SwapWaits();
        pacer_.Pace(swapSeconds);
        // Said the first time only: a frame that takes about a period on a slow swap looks the same either
        // way, so the pacer may change its mind often (it never lets frames run much above the rate).
        if (pacer_.SwapWaits() && !trusted && !toldSwapWaits_) {
            toldSwapWaits_ = true;
            log_.Info("The swap waits for the display: frames follow its rhythm");
        }
    }
    const auto end = MonotonicClock::Now();
    // Frames that also prepared assets say nothing of what play costs.
    if (options_.adaptive && !preparing && drawnFrames_ > 1 &&
        quality_.Report(std::chrono::duration<double>(end - lastFrameEnd_).count(),
                        options_.paced ? pacer_.SleptSeconds() : 0.0, present)) {
        ApplyQuality();
    }
    lastFrameEnd_ = end;
}

void GameWindow::ApplyQuality() {
    renderer_->SetRenderScale(quality_.Scale());
    renderer_->SetSceneSamples(quality_.Samples());
    const glm::ivec2 drawable = window_->DrawableSize();
    log_.Info("The 3D scene is drawn at " + std::to_string(std::lround(100.0f * renderer_->RenderScale())) +
              " % of the " + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) + " drawable, " +
              (renderer_->SceneSamples() > 0 ? std::to_string(renderer_->SceneSamples()) + "x multisampled"
                                             : "not multisampled"));
}

void GameWindow::UploadNewImages() {
    ImageStore& images = engine_.GetImages();
    for (const std::string& name : images.TakeChanged()) {
        // The pixels live on in the texture only (an advert's image can be megabytes).
        const std::optional<ImageData> image = images.Take(name);
        if (!image) continue;
        const TextureId id = renderer_->CreateTexture(*image, TextureOptions{false, true});
        if (!id) continue;
        // A name made again (the next advert) replaces its texture; the old one is let go.
        if (auto old = runtimeTextures_.find(name); old != runtimeTextures_.end()) renderer_->DestroyTexture(old->second);
        runtimeTextures_[name] = id;
        scene_.RegisterTexture(name, id);
    }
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

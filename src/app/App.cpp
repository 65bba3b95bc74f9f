#include "app/App.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "app/GameWindow.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/LeaderboardClient.h"
#include "app/ScriptedInput.h"
#include "match/Records.h"
#include "platform/backend/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/backend/FileStore.h"
#include "platform/backend/HttpClient.h"
#include "platform/net/ServiceConfig.h"
#include "scenes/SceneCatalog.h"

namespace dunk {

namespace {
LogLevel ParseLevel(const std::string& level) {
    if (level == "error") return LogLevel::Error;
    if (level == "off") return LogLevel::Off;
    return LogLevel::Info;
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)), log_(std::make_unique<Log>()) {
    log_->SetLevel(ParseLevel(options_.logLevel));
}

App::~App() {
    if (engine_) engine_->Shutdown();
}

// Everything the command line names is checked before anything is opened or written: a mistake costs no
// window, no sound device and no stored record.
bool App::SetUp() {
    const auto refuse = [this](const std::string& problem) {
        std::cerr << "dunkstorm: " << problem << "\n";
        exitCode_ = kExitBadUsage;
        return false;
    };
    if (options_.headless && !options_.screenshot.empty()) {
        return refuse("--screenshot needs the window; a --headless run draws no pixels");
    }
    const std::string start = options_.scene.empty() ? scene_names::kLoading : options_.scene;
    if (!SceneCatalog::Has(start)) {
        std::string known;
        for (const char* name : SceneCatalog::Names()) known += (known.empty() ? "" : ", ") + std::string(name);
        return refuse("unknown scene " + nlohmann::json(start).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                      " (scenes: " + known + ")");
    }
    const std::filesystem::path dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    const std::filesystem::path settingsFile = dataDir / "settings.json";
    std::string problem;
    if (!FileStore::PrepareFolder(dataDir, problem)) return refuse(problem);
    // The data folder's own files, each with the temporary and moved-aside copies named after it.
    const std::filesystem::path serviceFile = dataDir / "config.json";
    const std::filesystem::path remoteCache = dataDir / "remote-config.json";
    const std::filesystem::path leaderboardFile = dataDir / "leaderboard.json";
    for (const auto& [option, path] : {std::pair{"--record", options_.recordFile}, std::pair{"--screenshot", options_.screenshot}}) {
        if (path.empty()) continue;
        for (const std::filesystem::path& own : {settingsFile, serviceFile, remoteCache, leaderboardFile}) {
            if (Settings::OwnsPath(own, path)) {
                return refuse(std::string(option) + " " + path.string() + " would overwrite the stored records in " +
                              dataDir.string() + "; choose another file");
            }
        }
    }
    switch (DataFolderLock::Acquire(Settings::LockFile(settingsFile), dataLock_, problem)) {
        case DataFolderLock::Result::Locked:
            break;
        case DataFolderLock::Result::InUse:
            return refuse("the data folder " + dataDir.string() +
                          " is in use by another running dunkstorm; close it, or give this one its own --data-dir");
        case DataFolderLock::Result::Failed:
            return refuse("the data folder " + dataDir.string() + " cannot be locked (" + problem + ")");
    }
    if (!SetUpPlayers()) return false;

    EngineDef def;
    def.seed = options_.seed;
    def.settingsFile = settingsFile;
    def.screenWidth = options_.windowWidth;
    def.screenHeight = options_.windowHeight;
    def.language = options_.language;
    def.headless = options_.headless;
    def.services = ServiceConfig::Load(serviceFile, *log_);
    if (options_.remoteConfigUrl) def.services.remoteConfigUrl = *options_.remoteConfigUrl;
    if (options_.adServerUrl) def.services.adServerUrl = *options_.adServerUrl;
    def.remoteConfigCache = remoteCache;
    engine_ = std::make_unique<Engine>(*log_, def);
    Records::LogOutOfRange(engine_->GetSettings(), *log_);
    SceneCatalog::RegisterAll(*engine_);
    if (!options_.leaderboardUrl.empty()) {
        leaderboard_ = std::make_unique<LeaderboardClient>(*engine_, options_.leaderboardUrl, dataDir, options_.seed);
    }
    if (!options_.headless) {
        GameWindowOptions window;
        window.size = {options_.windowWidth, options_.windowHeight};
        // A normal start shows the loading screen at once and prepares behind it; a run that starts in
        // another scene needs everything at once. Fixed frame times run as fast as they can.
        window.warmStart = options_.scene.empty() || options_.scene == scene_names::kLoading;
        window.paced = !options_.frameDtGiven;
        window.adaptive = !options_.frameDtGiven;
        window_ = GameWindow::Open(*engine_, *log_, window);
        if (!window_) {
            std::cerr << "dunkstorm: no window with OpenGL ES 3 could be opened (see the log); --headless runs "
                         "without one\n";
            exitCode_ = kExitRunFailed;
            return false;
        }
    }
    engine_->LoadSceneNow(start);
    return true;
}

// Who plays is settled before the game starts: a bad input file or an unwritable record stops the run.
bool App::SetUpPlayers() {
    if (!options_.inputFile.empty()) {
        std::vector<ScriptedEvent> events;
        std::string error;
        if (!InputScript::Load(options_.inputFile, events, error)) {
            std::cerr << "dunkstorm: " << error << "\n";
            exitCode_ = kExitBadUsage;
            return false;
        }
        script_ = std::make_unique<ScriptedInput>(std::move(events), options_.inputFile.string());
        if (script_->HasFrames() && script_->FramesStartUs() != 0) {
            std::cerr << "dunkstorm: " << options_.inputFile.string()
                      << ": the recorded frames begin after the start of the run, so they cannot replay it\n";
            exitCode_ = kExitBadUsage;
            return false;
        }
    }
    if (!options_.recordFile.empty()) {
        recorder_ = std::make_unique<InputRecorder>();
        std::string error;
        if (!recorder_->Open(options_.recordFile, error)) {
            std::cerr << "dunkstorm: " << error << "\n";
            exitCode_ = kExitBadUsage;
            return false;
        }
    }
    if (options_.autoplay) bot_ = std::make_unique<AutoplayBot>(options_.autoplaySkill, options_.seed);
    return true;
}

bool App::Frame() {
    // A script recorded on real frame times runs exactly its frames, and the run ends with them.
    const bool scriptedFrames = script_ && script_->HasFrames();
    if (scriptedFrames && script_->PeekFrame() < 0) return false;
    const double nextDt = scriptedFrames ? static_cast<double>(script_->PeekFrame()) * 1e-6 : options_.frameDt;
    if (options_.seconds >= 0.0 && engine_->GetTime().UnscaledSeconds() + nextDt * 0.5 > options_.seconds) {
        return false;
    }
    // A window plays in real time unless a fixed frame time was asked for; its pointer is the player's
    // unless a script or the bot plays.
    double dt = options_.frameDt;
    const bool realTime = window_ && !options_.frameDtGiven && !scriptedFrames;
    if (window_) {
        const double real = window_->BeginFrame(!script_ && !bot_);
        if (realTime) dt = real;
    }
    // The engine counts whole microseconds; the frame is that long, and so is what the record says.
    const int64_t dtUs = scriptedFrames ? script_->NextFrame() : std::llround(std::max(0.0, dt) * 1e6);
    // Input for this frame: the script and the bot feed it, the recorder then writes what the engine
    // will see, stamped with the unscaled time this frame reaches.
    const int64_t frameEndUs = engine_->GetTime().UnscaledMicros() + dtUs;
    if (script_) script_->Feed(*engine_, frameEndUs);
    if (bot_) bot_->Act(*engine_, frameEndUs);
    if (recorder_) {
        recorder_->Capture(engine_->GetInput(), frameEndUs);
        // Uneven frames are part of what happened: without them a replay would run other frames.
        if (realTime || scriptedFrames) recorder_->CaptureFrame(frameEndUs, dtUs);
    }
    if (leaderboard_) leaderboard_->BeforeFrame(frameEndUs, dtUs);
    // A headless run has no real time to overlap with the network: it takes every answer (or its
    // timeout) before the next frame, so its results do not depend on how fast the answers came.
    if (!window_) engine_->Settle(engine_->Services().timeoutMs + 1000);
    engine_->RunFrame(static_cast<double>(dtUs) * 1e-6);
    if (leaderboard_) leaderboard_->AfterFrame();
    if (window_) window_->EndFrame();
    return !engine_->QuitRequested();
}

nlohmann::json App::Summary() const {
    nlohmann::json s;
    s["scene"] = engine_->ActiveScene();
    s["gameTime"] = engine_->GetTime().GameSeconds();
    s["physicsTime"] = engine_->GetTime().PhysicsSeconds();
    s["unscaledTime"] = engine_->GetTime().UnscaledSeconds();
    s["timeScale"] = engine_->GetTime().TimeScale();
    s["frames"] = engine_->GetTime().FrameCount();
    s["objects"] = engine_->ObjectCount();
    s["balls"] = engine_->FindAllWithTag("Ball").size();
    s["settings"] = engine_->GetSettings().ToJson();
    s["recordsKept"] = Settings::Lasting();
    SceneCatalog::WriteSummary(*engine_, s);
    s["leaderboard"] = leaderboard_ ? leaderboard_->Summary()
                                    : nlohmann::json{{"submitted", 0}, {"accepted", 0}, {"rejected", 0}, {"waiting", 0},
                                                     {"lastVerdict", "none"}, {"rank", nullptr}};
    if (bot_) {
        const AutoplayBot::Stats& bot = bot_->GetStats();
        s["autoplay"] = {{"throws", bot.throws}, {"aimed", bot.aimed}, {"wide", bot.wide}, {"unsolved", bot.unsolved},
                         {"nextLevels", bot.nextLevels}, {"tutorialsClosed", bot.tutorialsClosed},
                         {"advertsClosed", bot.advertsClosed},
                         {"gameEnded", bot_->GameEnded()}};
    }
    return s;
}

int App::Run() {
    if (!SetUp()) return exitCode_;
    while (Frame()) {
    }
    if (window_ && !options_.screenshot.empty() && !window_->Screenshot(options_.screenshot.string())) {
        std::cerr << "dunkstorm: the screenshot " << options_.screenshot << " could not be written (see the log)\n";
        exitCode_ = kExitRunFailed;
    }
    engine_->Shutdown();
    if (recorder_) {
        std::string error;
        if (!recorder_->Close(error)) {
            std::cerr << "dunkstorm: " << error << "\n";
            exitCode_ = kExitRunFailed;
        }
    }
    if (options_.summary) std::cout << Summary().dump() << std::endl;
    return exitCode_;
}

}  // namespace dunk

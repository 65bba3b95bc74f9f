// The game's entry point in the browser: the same App as the desktop program, driven by the browser.
//
// The page's query string stands for the command line (index.html?scene=Game&seed=7&lang=uk); only the
// options that make sense in a page are taken, the rest are refused with a message in the console. The
// stored settings live in /data, the browser's IndexedDB (the web backend's FileStore): it is read before
// the game starts and written back after each save, every second (only changed files are written), when
// the page is hidden and when the game ends. Each frame is one App::Frame() on the browser's frame
// callback (the page itself is the web backend's Page); window.dunkstormSummary() returns the same JSON as `--summary`, and
// window.dunkstormShot() where a finger would flick the waiting ball through the rim, and
// window.dunkstormTarget(name) where it would tap an overlay object.
#include <emscripten.h>
#include <emscripten/bind.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/ScreenTargets.h"
#include "app/ShotSolver.h"
#include "localization/LanguageRule.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/backend/FileStore.h"
#include "platform/backend/web/Page.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/Camera.h"

namespace {

// Query keys the page passes on as options; the data folder, files and the window size are the page's own.
constexpr std::array<std::string_view, 9> kQueryOptions = {"scene",         "seed",      "lang",
                                                           "seconds",       "log-level", "autoplay-skill",
                                                           "remote-config", "ad-server", "leaderboard"};
constexpr std::array<std::string_view, 1> kQueryFlags = {"autoplay"};

std::unique_ptr<dunk::App> app;
bool running = false;
bool shown = false;       // the game's first picture is up
bool stoodAside = false;  // another tab has the game: this one never starts it again
std::string sceneShown;   // the scene the page's language was last set for

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: '+' is a space, %XX a byte; a broken escape is kept as written.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view key) {
    for (std::string_view item : list) {
        if (item == key) return true;
    }
    return false;
}

// "?scene=Game&seed=7" -> {"--scene", "Game", "--seed", "7"}; unknown keys are left out with a message.
std::vector<std::string> QueryArguments(std::string_view query) {
    std::vector<std::string> args;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string key = Decode(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
        if (Contains(kQueryOptions, key)) {
            args.push_back("--" + key);
            args.push_back(value);
        } else if (Contains(kQueryFlags, key) && (value.empty() || value == "1" || value == "true")) {
            args.push_back("--" + key);
        } else {
            std::fprintf(stderr, "dunkstorm: the page ignores the query parameter '%s'\n", key.c_str());
        }
    }
    return args;
}

// The page's lang follows the language the game speaks, asked again at each scene as the game asks.
void FollowLanguage() {
    dunk::Engine& engine = app->GetEngine();
    if (engine.ActiveScene() == sceneShown) return;
    sceneShown = engine.ActiveScene();
    std::string code = dunk::LanguageRule::NameOf(dunk::LanguageRule::TextSetFor(engine));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    dunk::Page::SetLanguage(code);
}

bool Frame() {
    if (!running) return false;
    const bool more = app->Frame();
    if (!shown) {
        shown = true;
        dunk::Page::GameShown();
    }
    if (more) FollowLanguage();
    if (!more) {
        running = false;
        app->GetEngine().Shutdown();  // as the desktop's end of a run: the last save
        dunk::FileStore::Persist();
        std::printf("dunkstorm: the game has ended\n");
        return false;
    }
    return true;
}

// The page is hidden (another tab, the phone's home screen) and may never come back: what the game holds
// unsaved is saved now (the page then writes the folder back).
void PageHidden() {
    if (app && running) app->GetEngine().GetSettings().FlushIfDirty();
}

// Another tab takes the game over: the last save (the page then copies the folder back), and the game
// goes away with its window and sound.
void StandAside() {
    stoodAside = true;  // also before the stored records were read in: the game then never starts here
    if (!app) return;
    if (running) {
        running = false;
        app->GetEngine().Shutdown();
    }
    app.reset();
    std::printf("dunkstorm: the game stood aside for another tab\n");
}

// Called once /data holds what IndexedDB had: builds the options from the page and starts the loop.
void Start(bool) {
    if (stoodAside) return;
    std::vector<std::string> args = {"dunkstorm", "--data-dir", dunk::FileStore::DefaultFolder().string(), "--window",
                                     std::to_string(dunk::Page::Width()) + "x" + std::to_string(dunk::Page::Height())};
    for (std::string& arg : QueryArguments(dunk::Page::QueryString())) args.push_back(std::move(arg));

    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    dunk::ParseResult parsed = dunk::ParseCommandLine(static_cast<int>(args.size()), argv.data());
    if (!parsed.options) {
        std::fprintf(stderr, "dunkstorm: the page's options were refused (exit code %d)\n", parsed.exitCode);
        return;
    }
    app = std::make_unique<dunk::App>(std::move(*parsed.options));
    if (!app->SetUp()) {
        std::fprintf(stderr, "dunkstorm: the game could not start\n");
        return;
    }
    running = true;
    dunk::Page::RunFrames(&Frame);
}

std::string Summary() { return app ? app->Summary().dump() : std::string("null"); }

// Where a finger would flick the waiting ball through the rim, for browser tests that play by touch:
// {"screen":[w,h],"ball":[x,y],"release":[x,y]} in drawable pixels, origin bottom left (as ScreenTargets),
// or null when no ball waits, the court's camera is not there yet or no release throws through the rim.
std::string Shot() {
    if (!app || !running) return "null";
    dunk::Engine& engine = app->GetEngine();
    dunk::GameObject* ball = dunk::ScreenTargets::WaitingBall(engine);
    const dunk::GameObject* ring = engine.Find("RingPhisical");
    const dunk::Camera* camera = engine.MainCamera();
    if (ball == nullptr || ring == nullptr || camera == nullptr || engine.Find("MainCamera") == nullptr) return "null";
    const dunk::Vec3 from = ball->GetTransform().Position();
    dunk::Vec2 at;
    dunk::Vec2 release;
    if (!dunk::ScreenTargets::WorldToScreen(engine, from, at) ||
        !dunk::ShotSolver::AimAt(*camera, from, ring->GetTransform().Position(),
                                 glm::length(engine.GetPhysics().Gravity()), release)) {
        return "null";
    }
    const dunk::Vec2 size = engine.ScreenSize();
    return nlohmann::json{{"screen", {size.x, size.y}}, {"ball", {at.x, at.y}}, {"release", {release.x, release.y}}}
        .dump();
}

// The centre of the overlay object `name` (a button, a close area) where a finger would tap it:
// {"screen":[w,h],"at":[x,y]} in drawable pixels, origin bottom left, or null when it is not on screen.
std::string Target(const std::string& name) {
    if (!app || !running) return "null";
    dunk::Engine& engine = app->GetEngine();
    const dunk::GameObject* object = engine.Find(name);
    dunk::Vec2 at;
    if (object == nullptr || !object->ActiveInHierarchy() ||
        !dunk::ScreenTargets::OverlayCentre(engine, *object, at)) {
        return "null";
    }
    const dunk::Vec2 size = engine.ScreenSize();
    return nlohmann::json{{"screen", {size.x, size.y}}, {"at", {at.x, at.y}}}.dump();
}

}  // namespace

EMSCRIPTEN_BINDINGS(dunkstorm) {
    emscripten::function("dunkstormSummary", &Summary);
    emscripten::function("dunkstormShot", &Shot);
    emscripten::function("dunkstormTarget", &Target);
}

int main() {
    EM_ASM({
        window.dunkstormSummary = function() { return Module.dunkstormSummary(); };
        window.dunkstormShot = function() { return Module.dunkstormShot(); };
        window.dunkstormTarget = function(name) { return Module.dunkstormTarget(name); };
    });
    // Saves are copied back as they happen; this catches whatever else changed in the folder.
    dunk::Page::PersistEvery(1000);
    dunk::Page::OnHidden(&PageHidden);
    dunk::Page::OnStandAside(&StandAside);
    // IndexedDB is read asynchronously: the game starts from the callback once /data is filled.
    dunk::FileStore::OpenFolder(dunk::FileStore::DefaultFolder(), &Start);
    return 0;
}

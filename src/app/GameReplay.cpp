/*
 * Re-enacts a recorded game in a headless engine and compares the result with the player's claim.
 * Run() first turns away records it cannot replay: another build, unreadable input, no frame
 * times, a mismatched start or too great a length. It then sets up a fresh engine from the record
 * and steps it with the recorded frame times until the game's controller reports an outcome.
 * Score, level and shots read on that frame decide the verdict.
 */
#include "app/GameReplay.h"

#include <chrono>
#include <sstream>
#include <vector>

#include "app/GameFingerprint.h"
#include "app/InputScript.h"
#include "app/ScriptedInput.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/Records.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "scenes/SceneCatalog.h"

namespace dunk {

namespace {
ReplayVerdict Rejected(std::string reason) {
    ReplayVerdict v;
    v.reason = std::move(reason);
    return v;
}

// With "scores", 12 and 15 this gives "the replay scores 12, not the claimed 15".
std::string Differs(const char* what, int32_t replayed, int32_t claimed) {
    return std::string("the replay ") + what + " " + std::to_string(replayed) + ", not the claimed " + std::to_string(claimed);
}
}  // namespace

ReplayVerdict GameReplay::Run(const GameRecord& record, const Limits& limits) {
    if (record.build != GameRecord::ThisBuild()) {
        return Rejected("the game was played by build " + record.build + ", this server replays " + GameRecord::ThisBuild());
    }
    std::vector<ScriptedEvent> events;
    std::string error;
    std::istringstream lines(record.input);
    if (!InputScript::Parse(lines, "input", events, error)) return Rejected("the input does not read: " + error);
    // Starting from the game's own start makes the length zero when there are no frame events. A
    // start of 5,000,000 us and a last frame at 2,405,000,000 us give 2,400,000,000 us, exactly 40
    // minutes, which still passes.
    int64_t frames = 0, lastEndUs = record.start.unscaledUs;
    for (const ScriptedEvent& e : events) {
        if (e.kind != ScriptedEvent::Kind::Frame) continue;
        ++frames;
        lastEndUs = e.timeUs;
    }
    // The events are moved away here, so the counting above has to come first.
    ScriptedInput script(std::move(events), "input");
    if (!script.HasFrames()) return Rejected("the input holds no frame times");
    if (script.FramesStartUs() != record.start.unscaledUs) {
        return Rejected("the recorded frames do not begin where the game began");
    }
    if (frames > GameRecord::kMaxFrames || lastEndUs - record.start.unscaledUs > GameRecord::kMaxGameUs) {
        return Rejected("the game is longer than the leaderboard replays (40 minutes, 200000 frames)");
    }

    Log log;
    log.SetEcho(getenv("DUNK_REPLAY_LOG") != nullptr);
    log.SetLevel(getenv("DUNK_REPLAY_LOG") != nullptr ? LogLevel::Info : LogLevel::Off);
    EngineDef def;
    def.seed = record.seed;
    def.screenWidth = record.screenWidth;
    def.screenHeight = record.screenHeight;
    def.headless = true;
    Engine engine(log, def);
    SceneCatalog::RegisterAll(engine);
    // Settings and clocks are put in place before the scene loads, because the recorded clocks are
    // those at which the scene was built.
    if (!record.tutorial) engine.GetSettings().SetInt(Records::kTutorAvailability, 0);
    engine.GetTime().Restore(record.start);
    engine.LoadSceneNow(record.mode);

    const auto began = std::chrono::steady_clock::now();
    ReplayVerdict verdict;
    GameFingerprint fingerprint;
    // A negative frame time marks the end of the recorded frames.
    for (int64_t dtUs = script.NextFrame(); dtUs >= 0; dtUs = script.NextFrame()) {
        // Input up to the frame's end time goes in before the frame runs, so the frame can act on
        // it.
        script.Feed(engine, engine.GetTime().UnscaledMicros() + dtUs);
        engine.RunFrame(static_cast<double>(dtUs) * 1e-6);
        fingerprint.AddFrame(engine);
        ++verdict.frames;
        // The wall clock is read once per 256 frames, so a replay can overrun the limit by up to
        // that many.
        if ((verdict.frames & 255) == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > limits.maxWallSeconds) {
            engine.Shutdown();
            return Rejected("the replay took longer than the server allows");
        }
        const GameObject* controller = engine.Find("GameController");
        const NextLvl* judgement = controller != nullptr ? controller->GetComponent<NextLvl>() : nullptr;
        if (judgement == nullptr || (judgement->outcome != "over" && judgement->outcome != "won")) continue;
        verdict.ended = true;
        if (const auto* levels = controller->GetComponent<LevelsController>()) verdict.replayed.level = levels->currentLevel;
        if (const auto* score = controller->GetComponent<ScoreSistem>()) verdict.replayed.score = score->curScore;
        if (const auto* stats = controller->GetComponent<Statistic>()) verdict.replayed.shots = stats->totalShootsInCurGame;
        verdict.state = fingerprint.Hex();
        break;
    }
    engine.Shutdown();
    // The first mismatch gives the reason; the fingerprint is handed back but not compared here.
    if (!verdict.ended) {
        verdict.reason = "the replay does not reach the end of a game within the recorded frames";
    } else if (verdict.replayed.score != record.claim.score) {
        verdict.reason = Differs("scores", verdict.replayed.score, record.claim.score);
    } else if (verdict.replayed.level != record.claim.level) {
        verdict.reason = Differs("ends on level", verdict.replayed.level, record.claim.level);
    } else if (verdict.replayed.shots != record.claim.shots) {
        verdict.reason = Differs("throws", verdict.replayed.shots, record.claim.shots);
    } else {
        verdict.accepted = true;
    }
    return verdict;
}

}  // namespace dunk

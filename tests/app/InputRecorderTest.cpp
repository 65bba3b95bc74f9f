/*
 * Plays hand-made and real game input through a recorder and checks that the resulting text is
 * enough to run the same input again. The smaller tests feed an Input, capture it, and then either
 * compare the text or load it through InputScript into a second Input. The larger ones run the
 * whole game twice, or once from a generated script, and compare its JSON summary or its new
 * record. Times are whole microseconds in code and seconds with six decimals in the text. Within a
 * frame the order is feed, capture, then EndFrame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RunProgram.h"
#include "platform/core/Input.h"

#include <nlohmann/json.hpp>

namespace dunk::test {
namespace {

// What the engine can ask about one frame's input, as compared between recording and replay. The
// defaulted == goes member by member, with position using Vec2's own ==, so a field added here is
// compared too and StateOf has to fill it.
struct FrameState {
    bool pressed, held, released, back;
    Vec2 position;
    size_t otherPresses;
    friend bool operator==(const FrameState&, const FrameState&) = default;
};

// Fills FrameState by position, not by name. The first four members are all bool, so two swapped
// getters would still compile.
FrameState StateOf(const Input& in) {
    return {in.PointerPressed(), in.PointerHeld(), in.PointerReleased(), in.BackPressed(), in.PointerPosition(),
            in.OtherPressCount()};
}

// What the flick does with another finger's press: follows the first one.
void FollowFirstOther(Input& in) {
    // Runs on both sides after the state was taken, so following a finger shapes the frames after
    // this one and not the state compared for it.
    if (in.OtherPressCount() > 0) in.Follow(in.OtherPress(0));
}

// One sixtieth of a second, rounded to microseconds. Frame i ends at (i + 1) * 16667: frame 0 at
// 16667, frame 2 at 50001.
constexpr int64_t kFrameUs = 16667;

// A file in a fresh folder that goes away with the test.
struct ScratchFile {
    std::string dir = FreshDataDir();
    // Built from dir, so it must stay declared after it: members are initialized in declaration
    // order.
    std::string path = dir + "/input.jsonl";
    // Being in the destructor, the removal also happens when a failed ASSERT leaves the test
    // early.
    ~ScratchFile() { std::filesystem::remove_all(dir); }
};

// Plays `frames` (each feeds the input of one frame) through a recorder, reads the file back and replays it
// frame by frame: the engine must see the same pointer and key state in every frame.
void ExpectSameStateOnReplay(const std::vector<std::function<void(Input&)>>& frames) {
    const ScratchFile scratch;
    const std::string& file = scratch.path;
    std::vector<FrameState> seen;
    {
        InputRecorder recorder;
        std::string error;
        // A failed ASSERT returns from this helper only, so the calling test still goes on to its
        // next case.
        ASSERT_TRUE(recorder.Open(file, error)) << error;
        Input input;
        for (size_t i = 0; i < frames.size(); ++i) {
            frames[i](input);
            // Capture and StateOf both look at the input before EndFrame closes the frame. The
            // time passed is the frame's end, which the replay loop below relies on to put events
            // back into the same frame.
            recorder.Capture(input, static_cast<int64_t>(i + 1) * kFrameUs);
            seen.push_back(StateOf(input));
            FollowFirstOther(input);
            input.EndFrame();
        }
        ASSERT_TRUE(recorder.Close(error)) << error;
    }
    std::vector<ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(InputScript::Load(file, events, error)) << error;
    Input replay;
    size_t next = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const int64_t end = static_cast<int64_t>(i + 1) * kFrameUs;
        // next carries over from frame to frame, so an event is fed once, in the first frame that
        // ends at or after its time. The <= matters: an event captured in frame 0 is stamped
        // exactly 16667, and with < it would slip into frame 1.
        for (; next < events.size() && events[next].timeUs <= end; ++next) {
            const ScriptedEvent& e = events[next];
            ASSERT_EQ(e.where, ScriptedEvent::Where::Screen) << "a recording holds raw screen events only";
            if (e.kind == ScriptedEvent::Kind::PointerDown) replay.PointerDown(e.screen);
            if (e.kind == ScriptedEvent::Kind::PointerMove) replay.PointerMove(e.screen);
            if (e.kind == ScriptedEvent::Kind::PointerUp) replay.PointerUp(e.screen);
            // The recorded cases use ids 3 and 4, the replay uses 7. FrameState holds no id, so
            // the comparison does not depend on which one is given.
            if (e.kind == ScriptedEvent::Kind::OtherDown) replay.AddOtherPress(TouchPress{TouchId{7}, e.screen});
            if (e.kind == ScriptedEvent::Kind::Back) replay.BackKey();
        }
        // EXPECT rather than ASSERT, so the frames after a mismatch are still played and reported.
        EXPECT_EQ(StateOf(replay), seen[i]) << "frame " << i;
        FollowFirstOther(replay);
        replay.EndFrame();
    }
    // An event stamped later than the last frame's end would not be fed by the loop; this count
    // makes it show up.
    EXPECT_EQ(next, events.size());
}

TEST(InputRecorder, ReplayGivesTheSameInputInEveryFrame) {
    // 0.1 or 373.123456 has no exact binary form, unlike 115.25, so these points also test whether
    // the written digits give the same position back.
    const Vec2 a(115.25f, 249.0f), b(373.123456f, 498.987654f), c(0.1f, 959.9f);
    // One function is one frame, and an empty one is a frame without new input. The lambdas refer
    // to a, b and c by reference, which is fine because they run inside this test.
    struct Case {
        const char* name;
        std::vector<std::function<void(Input&)>> frames;
    } cases[] = {
        {"flick", {[&](Input& in) { in.PointerDown(a); }, [&](Input& in) { in.PointerMove(b); },
                   [](Input&) {}, [&](Input& in) { in.PointerUp(c); }}},
        {"hover moves, unchanged moves", {[&](Input& in) { in.PointerMove(a); }, [&](Input& in) { in.PointerMove(a); },
                                          [&](Input& in) { in.PointerMove(b); }}},
        {"down and up in one frame", {[&](Input& in) { in.PointerDown(a); in.PointerUp(b); }, [](Input&) {}}},
        {"down, up, down in one frame", {[&](Input& in) { in.PointerDown(a); in.PointerUp(a); in.PointerDown(b); },
                                         [&](Input& in) { in.PointerUp(b); }}},
        {"up then down while held", {[&](Input& in) { in.PointerDown(a); },
                                     [&](Input& in) { in.PointerUp(a); in.PointerDown(c); },
                                     [&](Input& in) { in.PointerUp(a); in.PointerDown(b); in.PointerUp(c); }}},
        {"back key", {[](Input& in) { in.BackKey(); }, [&](Input& in) { in.PointerDown(a); in.BackKey(); }}},
        {"a resting finger, another followed", {[&](Input& in) { in.PointerDown(a); },
                                                [&](Input& in) { in.AddOtherPress(TouchPress{TouchId{3}, b}); },
                                                [&](Input& in) { in.PointerMove(c); }, [&](Input& in) { in.PointerUp(c); }}},
        {"the pointer lifted as another went down", {[&](Input& in) { in.PointerDown(a); },
                                                     [&](Input& in) {
                                                         in.PointerUp(a);
                                                         // This frame shows a release and another finger's
                                                         // press together. FollowFirstOther then takes up the
                                                         // new finger, and the last frame lifts the pointer
                                                         // at b, where that finger went down.
                                                         in.AddOtherPress(TouchPress{TouchId{4}, b});
                                                     },
                                                     [](Input&) {}, [&](Input& in) { in.PointerUp(b); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameStateOnReplay(c.frames);
    }
}

TEST(InputRecorder, WritesOneLinePerEventOnlyWhenSomethingHappened) {
    const ScratchFile scratch;
    const std::string& file = scratch.path;
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(file, error)) << error;
    Input input;
    for (int i = 0; i < 5; ++i) {
        if (i == 2) input.PointerDown(Vec2(10.0f, 20.0f));
        // The press falls in the third capture, (2 + 1) * 500000 = 1500000 us, hence the "t" of
        // 1.500000. The two captures before it have no input and the two after it see an unchanged
        // pointer, so they must add no line.
        recorder.Capture(input, (i + 1) * 500000);
        input.EndFrame();
    }
    ASSERT_TRUE(recorder.Close(error)) << error;
    std::ifstream in(file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "{\"t\":1.500000,\"pointer\":\"down\",\"x\":10,\"y\":20}\n");
}

// A file that cannot be opened reads as an empty string, so a caller notices it through its own
// comparison and not through an error here.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Only the lines of one kind ("dt" frames, or the player's events).
std::string Lines(const std::string& text, bool frames) {
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line)) {
        // The comparison with frames picks the side: true keeps the lines holding "dt", false
        // keeps the others. Kept lines get a newline back because getline strips it.
        if ((line.find("\"dt\"") != std::string::npos) == frames) kept += line + "\n";
    }
    return kept;
}

TEST(InputRecorder, InMemoryKeepsFramesAndEventsWithinItsRoom) {
    InputRecorder recorder;
    recorder.OpenInMemory(100);
    Input input;
    input.PointerDown(Vec2(10.0f, 20.0f));
    recorder.Capture(input, 1016667);
    recorder.CaptureFrame(1016667, 16667);
    EXPECT_EQ(recorder.Text(),
              "{\"t\":1.016667,\"pointer\":\"down\",\"x\":10,\"y\":20}\n{\"t\":1.016667,\"dt\":0.016667}\n");
    EXPECT_FALSE(recorder.Overflowed());
    const size_t kept = recorder.Text().size();
    recorder.CaptureFrame(1033334, 16667);  // beyond 100 bytes: dropped, and said so
    EXPECT_TRUE(recorder.Overflowed());
    // The line that does not fit is left out whole; a partly written one would change the size and
    // be bad JSON.
    EXPECT_EQ(recorder.Text().size(), kept);
}

// A script of uneven frames runs exactly those frames, and recording that run writes them again.
TEST(InputRecorder, UnevenFramesReplayExactlyAndRecordAgain) {
    const ScratchFile scratch;
    std::string script;
    int64_t t = 0;
    for (int i = 0; i < 240; ++i) {
        const int64_t dt = 9000 + (i * 7919) % 25000;  // 9 to 34 ms, in no order
        // Times add up without a gap, so a frame starts where the one before ended, as the script
        // reader demands.
        t += dt;
        // Pads the microseconds to six digits: a first frame of 9000 us gives "t":0.009000, not
        // 0.9000. The layout must match the recorder's own to the byte, since the two texts are
        // compared as strings at the end.
        script += "{\"t\":" + std::to_string(t / 1000000) + "." + std::string(6 - std::to_string(t % 1000000).size(), '0') +
                  std::to_string(t % 1000000) + ",\"dt\":0." + std::string(6 - std::to_string(dt).size(), '0') +
                  std::to_string(dt) + "}\n";
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(scratch.path) << script;
    const std::string again = scratch.dir + "/again.jsonl";
    const ProgramRun run = RunDunkstorm("--headless --summary --log-level error --scene Game --data-dir " + scratch.dir +
                                        "/data --input " + scratch.path + " --record " + again);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_EQ(summary.value("frames", 0), 240);
    // The expected time is one integer sum scaled once, so no rounding error builds up over the
    // 240 frames.
    EXPECT_DOUBLE_EQ(summary.value("unscaledTime", 0.0), static_cast<double>(t) * 1e-6);
    EXPECT_EQ(Lines(ReadText(again), true), script);
}

// A game in a window on the real frame times reaches, replayed headless from its record, the same state.
TEST(InputRecorder, WindowGameOnRealFrameTimesReplaysHeadlessToTheSameEnd) {
    const ScratchFile scratch;
    // The two runs get separate data folders prepared the same way, so the replay does not start
    // from what the first run saved.
    MarkTutorialDone(scratch.dir + "/w");
    MarkTutorialDone(scratch.dir + "/h");
    const std::string record = scratch.dir + "/window.jsonl";
    const char* oldDriver = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because the pointer from getenv may no longer hold the old text after
    // setenv.
    const std::string saved = oldDriver != nullptr ? oldDriver : "";
    // SDL's offscreen driver lets the window run work on a machine without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    const ProgramRun window = RunDunkstorm("--summary --log-level error --scene Game --autoplay --seconds 12 --window 270x480 "
                                           "--data-dir " + scratch.dir + "/w --record " + record);
    // Put back before the first ASSERT that follows, so a failure cannot leave the changed driver
    // to later tests. A variable that was not set is removed again, as an empty value is not the
    // same thing.
    if (oldDriver != nullptr) setenv("SDL_VIDEODRIVER", saved.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const std::string recorded = ReadText(record);
    // Without player events the two runs could agree while no recorded input was tested.
    ASSERT_FALSE(Lines(recorded, false).empty()) << "the bot played nothing";
    // No --autoplay here, so the throws have to come from the record. The window size is the same
    // as before because recorded positions are screen positions.
    const ProgramRun replay = RunDunkstorm("--headless --summary --log-level error --scene Game --window 270x480 --data-dir " +
                                           scratch.dir + "/h --input " + record);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    nlohmann::json a = nlohmann::json::parse(window.out, nullptr, false);
    nlohmann::json b = nlohmann::json::parse(replay.out, nullptr, false);
    for (const char* key : {"match", "frames", "unscaledTime", "gameTime", "physicsTime", "balls", "settings"}) {
        EXPECT_EQ(a[key], b[key]) << key;
    }
    // Equal summaries prove little if nobody threw, so at least one shot is required.
    EXPECT_GT(a["match"].value("shots", 0), 0);
}

TEST(InputRecorder, UnwritableFileIsReported) {
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/nonexistent/dir/rec.jsonl", error));
    EXPECT_NE(error.find("/nonexistent/dir/rec.jsonl: cannot be opened for writing"), std::string::npos) << error;
    // A failed Open must leave the recorder closed, besides naming the path in its message.
    EXPECT_FALSE(recorder.IsOpen());
}

}  // namespace
}  // namespace dunk::test

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RunProgram.h"
#include "platform/core/Input.h"

namespace dunk::test {
namespace {

struct FrameState {
    bool pressed, held, released, back;
    Vec2 position;
    friend bool operator==(const FrameState&, const FrameState&) = default;
};

FrameState StateOf(const Input& in) {
    return {in.PointerPressed(), in.PointerHeld(), in.PointerReleased(), in.BackPressed(), in.PointerPosition()};
}

constexpr int64_t kFrameUs = 16667;

// A file in a fresh folder that goes away with the test.
struct ScratchFile {
    std::string dir = FreshDataDir();
    std::string path = dir + "/input.jsonl";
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
        ASSERT_TRUE(recorder.Open(file, error)) << error;
        Input input;
        for (size_t i = 0; i < frames.size(); ++i) {
            frames[i](input);
            recorder.Capture(input, static_cast<int64_t>(i + 1) * kFrameUs);
            seen.push_back(StateOf(input));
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
        for (; next < events.size() && events[next].timeUs <= end; ++next) {
            const ScriptedEvent& e = events[next];
            ASSERT_EQ(e.where, ScriptedEvent::Where::Screen) << "a recording holds raw screen events only";
            if (e.kind == ScriptedEvent::Kind::PointerDown) replay.PointerDown(e.screen);
            if (e.kind == ScriptedEvent::Kind::PointerMove) replay.PointerMove(e.screen);
            if (e.kind == ScriptedEvent::Kind::PointerUp) replay.PointerUp(e.screen);
            if (e.kind == ScriptedEvent::Kind::Back) replay.BackKey();
        }
        EXPECT_EQ(StateOf(replay), seen[i]) << "frame " << i;
        replay.EndFrame();
    }
    EXPECT_EQ(next, events.size());
}

TEST(InputRecorder, ReplayGivesTheSameInputInEveryFrame) {
    const Vec2 a(115.25f, 249.0f), b(373.123456f, 498.987654f), c(0.1f, 959.9f);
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
        recorder.Capture(input, (i + 1) * 500000);
        input.EndFrame();
    }
    ASSERT_TRUE(recorder.Close(error)) << error;
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "{\"t\":1.500000,\"pointer\":\"down\",\"x\":10,\"y\":20}\n");
}

TEST(InputRecorder, UnwritableFileIsReported) {
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/nonexistent/dir/rec.jsonl", error));
    EXPECT_NE(error.find("/nonexistent/dir/rec.jsonl: cannot be opened for writing"), std::string::npos) << error;
    EXPECT_FALSE(recorder.IsOpen());
}

}  // namespace
}  // namespace dunk::test

#pragma once
// `--record FILE`: writes what the player did, in the scripted-input format of InputScript, so that the
// same file given to `--input` with the same seed replays the run headless to the same end.
//
// It looks at the pointer and back key as the engine will see them in the coming frame (after every
// source of input — window, script, bot — has fed it) and writes the raw events that rebuild that state:
// pointer down/move/up with "x"/"y" in screen pixels, other fingers' presses ("other"), and the back key.
// A click on a button shows up as its pointer down and up. Moves are written only when the position
// changed. "t" is the unscaled time the frame will reach, in whole microseconds, so a replay feeds each
// event before the same frame.
// The file is flushed after every frame that wrote something, so a killed run keeps what it recorded.
// On real (uneven) frame times CaptureFrame() also writes each frame's length as a "dt" line, so that the
// replay runs exactly the same frames. The recorder can also keep its lines in memory (one game's input,
// for the leaderboard): Text() then holds them.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/backend/AppendFile.h"
#include "platform/core/Math.h"

namespace dunk {

class Input;

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates (or empties) the file; false with a message in `error`.
    bool Open(const std::filesystem::path& file, std::string& error);
    // Keeps the lines in memory from now on, starting afresh (room for `reserveBytes` kept at once).
    void OpenInMemory(size_t reserveBytes);
    // Records the input of the frame that will end at `frameEndUs` (unscaled microseconds).
    void Capture(const Input& input, int64_t frameEndUs);
    // Records that the frame ending at `frameEndUs` lasts `dtUs` microseconds.
    void CaptureFrame(int64_t frameEndUs, int64_t dtUs);
    // In memory: the lines so far, and whether they outgrew `maxBytes` (the rest was dropped).
    const std::string& Text() const { return memory_; }
    bool Overflowed() const { return overflowed_; }
    // Flushes and closes; false when something could not be written.
    bool Close(std::string& error);
    bool IsOpen() const { return file_.IsOpen() || inMemory_; }

private:
    void Write(int64_t timeUs, const char* action, const Vec2* position);
    void Append(const char* line, int length);

    AppendFile file_;
    std::filesystem::path path_;
    bool held_ = false;         // pointer state after the last captured frame
    Vec2 position_{0.0f};
    bool failed_ = false;
    bool inMemory_ = false;
    std::string memory_;
    size_t maxBytes_ = 0;
    bool overflowed_ = false;
};

}  // namespace dunk

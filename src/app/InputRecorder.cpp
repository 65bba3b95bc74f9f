#include "app/InputRecorder.h"

#include <cstdio>

#include "platform/core/Input.h"

namespace dunk {

InputRecorder::~InputRecorder() {
    std::string ignored;
    Close(ignored);
}

bool InputRecorder::Open(const std::filesystem::path& file, std::string& error) {
    std::string ignored;
    Close(ignored);
    std::string reason;
    if (!file_.Open(file, reason)) {
        error = file.string() + ": cannot be opened for writing (" + reason + ")";
        return false;
    }
    path_ = file;
    inMemory_ = false;
    held_ = false;
    position_ = Vec2(0.0f);
    failed_ = false;
    return true;
}

void InputRecorder::OpenInMemory(size_t reserveBytes) {
    std::string ignored;
    Close(ignored);
    inMemory_ = true;
    memory_.clear();
    memory_.reserve(reserveBytes);
    maxBytes_ = reserveBytes;
    overflowed_ = false;
    held_ = false;
    position_ = Vec2(0.0f);
    failed_ = false;
}

void InputRecorder::Append(const char* line, int length) {
    if (inMemory_) {
        // Never past the room reserved: no reallocation inside the frame loop, and a bounded game.
        if (memory_.size() + static_cast<size_t>(length) > maxBytes_) {
            overflowed_ = true;
            return;
        }
        memory_.append(line, static_cast<size_t>(length));
        return;
    }
    if (!file_.Write(line)) failed_ = true;
}

void InputRecorder::CaptureFrame(int64_t frameEndUs, int64_t dtUs) {
    if (!IsOpen()) return;
    char line[96];
    const int n = std::snprintf(line, sizeof line, "{\"t\":%lld.%06lld,\"dt\":%lld.%06lld}\n",
                                static_cast<long long>(frameEndUs / 1000000), static_cast<long long>(frameEndUs % 1000000),
                                static_cast<long long>(dtUs / 1000000), static_cast<long long>(dtUs % 1000000));
    if (n <= 0 || n >= static_cast<int>(sizeof line)) {
        failed_ = true;
        return;
    }
    Append(line, n);
    if (!inMemory_ && !file_.Flush()) failed_ = true;
}

void InputRecorder::Write(int64_t timeUs, const char* action, const Vec2* position) {
    // Fixed buffers and stdio: recording runs inside the frame loop and must not allocate.
    char line[160];
    const long long whole = static_cast<long long>(timeUs / 1000000);
    const long long micros = static_cast<long long>(timeUs % 1000000);
    int n = 0;
    if (position != nullptr) {
        // %.9g brings every float back bit for bit, so a replay presses exactly where the player did.
        n = std::snprintf(line, sizeof line, "{\"t\":%lld.%06lld,\"pointer\":\"%s\",\"x\":%.9g,\"y\":%.9g}\n", whole,
                          micros, action, static_cast<double>(position->x), static_cast<double>(position->y));
    } else {
        n = std::snprintf(line, sizeof line, "{\"t\":%lld.%06lld,%s}\n", whole, micros, action);
    }
    if (n <= 0 || n >= static_cast<int>(sizeof line)) {
        failed_ = true;
        return;
    }
    Append(line, n);
}

void InputRecorder::Capture(const Input& input, int64_t frameEndUs) {
    if (!IsOpen()) return;
    const bool pressed = input.PointerPressed();
    const bool released = input.PointerReleased();
    const bool held = input.PointerHeld();
    const Vec2 position = input.PointerPosition();
    bool wrote = false;

    // The engine keeps only the frame's flags and last position, so write the shortest run of events that
    // leads from the previous frame's state to the same flags; they all carry the final position.
    if (pressed || released) {
        const char* steps[3] = {nullptr, nullptr, nullptr};
        if (!held_) {
            if (!released) {
                steps[0] = "down";
            } else {
                steps[0] = "down";
                steps[1] = "up";
                if (held) steps[2] = "down";
            }
        } else {
            if (!pressed) {
                steps[0] = "up";
            } else {
                steps[0] = "up";
                steps[1] = "down";
                if (!held) steps[2] = "up";
            }
        }
        for (const char* step : steps) {
            if (step != nullptr) Write(frameEndUs, step, &position);
        }
        wrote = true;
    } else if (position != position_) {
        Write(frameEndUs, "move", &position);
        wrote = true;
    }
    // Other fingers' presses: the game may make one of them the pointer, whose moves and release follow.
    for (size_t i = 0; i < input.OtherPressCount(); ++i) {
        Write(frameEndUs, "other", &input.OtherPress(i).position);
        wrote = true;
    }
    if (input.BackPressed()) {
        Write(frameEndUs, "\"key\":\"back\"", nullptr);
        wrote = true;
    }
    held_ = held;
    position_ = position;
    if (wrote && !inMemory_ && !file_.Flush()) failed_ = true;
}

bool InputRecorder::Close(std::string& error) {
    inMemory_ = false;
    if (!file_.IsOpen()) return true;
    const bool closed = file_.Close();
    if (failed_ || !closed) {
        error = path_.string() + ": the recording could not be written completely";
        return false;
    }
    return true;
}

}  // namespace dunk

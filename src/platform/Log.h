#pragma once
// The game's log: two levels, normal ("info") and error. Lines go to stderr as "[info] text" or
// "[error] text". Tests capture lines through a LogCapture. One Log per Engine; it outlives all objects.
// Writing is safe from any thread; reading the captured lines is for the main thread once helpers are done.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog { class logger; }

namespace dunk {

enum class LogLevel { Info, Error, Off };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view text);
    void Error(std::string_view text);

    // Lines below this level are dropped (stderr and capture alike).
    void SetLevel(LogLevel level);
    // When false, nothing is written to stderr (captured lines are still kept).
    void SetEcho(bool echo);

    // Every line logged since the last ClearCaptured(); for tests and the summary.
    const std::vector<LogLine>& Captured() const { return captured_; }
    void SetCapture(bool capture) { capture_ = capture; }
    void ClearCaptured() { captured_.clear(); }
    bool Contains(LogLevel level, std::string_view text) const;

private:
    void Write(LogLevel level, std::string_view text);

    std::shared_ptr<spdlog::logger> logger_;
    std::vector<LogLine> captured_;
    std::mutex writeMutex_;  // a helper thread (the sound device's opening) may log while the main loop does
    LogLevel level_ = LogLevel::Info;
    bool echo_ = true;
    bool capture_ = false;
};

}  // namespace dunk

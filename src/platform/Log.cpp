/*
 * Passes Info and Error lines through one Write, which applies the level, capture and echo
 * switches in turn before spdlog prints to stderr.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace dunk {

Log::Log() {
    // The _st sink does no locking of its own; writeMutex_ in Write keeps threads apart.
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    logger_ = std::make_shared<spdlog::logger>("dunkstorm", sink);
    logger_->set_pattern("[%l] %v");
    logger_->set_level(spdlog::level::info);
    logger_->flush_on(spdlog::level::info);
}

Log::~Log() = default;

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetLevel(LogLevel level) { level_ = level; }
void Log::SetEcho(bool echo) { echo_ = echo; }

bool Log::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : captured_) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

void Log::Write(LogLevel level, std::string_view text) {
    // With level_ at Off (2), both Info (0) and Error (1) fall below it and are dropped.
    if (static_cast<int>(level) < static_cast<int>(level_)) return;
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (capture_) captured_.push_back({level, std::string(text)});
    if (!echo_) return;
    if (level == LogLevel::Error) {
        // The text goes in as an argument, so braces in it are not read as format fields.
        logger_->error("{}", text);
    } else {
        logger_->info("{}", text);
    }
}

}  // namespace dunk

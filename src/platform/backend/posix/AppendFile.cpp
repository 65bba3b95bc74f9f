/*
 * Writes text to one file through stdio, with file_ null whenever nothing is open. Open empties an
 * existing file, and later writes follow one another from there.
 */
#include "platform/backend/AppendFile.h"

#include <cerrno>
#include <cstring>

namespace dunk {

bool AppendFile::Open(const std::filesystem::path& file, std::string& reason) {
    Close();
    file_ = std::fopen(file.c_str(), "wb");
    if (file_ == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// Text may stay in stdio's buffer, so a full disk may show only at Flush or Close.
bool AppendFile::Write(const char* text) { return file_ != nullptr && std::fputs(text, file_) >= 0; }

bool AppendFile::Flush() { return file_ != nullptr && std::fflush(file_) == 0; }

bool AppendFile::Close() {
    if (file_ == nullptr) return true;
    // The file is closed even when the flush fails, and either failure makes the result false.
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return flushed && closed;
}

}  // namespace dunk

#pragma once
// A file written from the start as a stream of small pieces (a recording), buffered by the C library:
// Write() allocates nothing, Flush() hands what was written to the system. Not atomic: for files that are
// appended to while the game runs, unlike the FileStore's. Closed when destroyed. Main thread only.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace dunk {

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile() { Close(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Creates or empties `file`; false with the system's reason in `reason`. Closes any file open before.
    bool Open(const std::filesystem::path& file, std::string& reason);
    bool IsOpen() const { return file_ != nullptr; }
    // False when the text could not all be written (or no file is open).
    bool Write(const char* text);
    bool Flush();
    // Flushes and closes; false when either failed. True when nothing was open.
    bool Close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace dunk

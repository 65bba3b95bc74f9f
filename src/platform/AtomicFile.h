#pragma once
// Small files written so that a crash or a killed process leaves the previous or the new contents, never
// a mix (temporary file beside it, flush, rename over, flush of the folder), and read with a size cap.
#include <cstddef>
#include <filesystem>
#include <string>

namespace dunk {

class AtomicFile {
public:
    // False with `error` set when any step fails; the old file is then left as it was.
    static bool Write(const std::filesystem::path& file, const std::string& bytes, std::string& error);
    // False with `error` set when the file is missing, unreadable or larger than `maxBytes`.
    static bool Read(const std::filesystem::path& file, size_t maxBytes, std::string& bytes, std::string& error);
};

}  // namespace dunk

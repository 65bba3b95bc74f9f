#pragma once
// Small files written so that a crash or a killed process leaves the previous or the new contents, never
// a mix (temporary file beside it, flush, rename over, flush of the folder), and read with a size cap.
// The temporary file is "<file>.tmp-" followed by six random characters, created exclusively, so nothing
// already at some name (a link, a folder, another writer's file) is ever followed or truncated.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace dunk {

class AtomicFile {
public:
    static constexpr std::string_view kTempInfix = ".tmp-";
    static constexpr size_t kTempSuffixLength = 6;

    // False with `error` set when any step fails; the old file is then left as it was.
    static bool Write(const std::filesystem::path& file, const std::string& bytes, std::string& error);
    // False with `error` set when the file is missing, unreadable or larger than `maxBytes`.
    static bool Read(const std::filesystem::path& file, size_t maxBytes, std::string& bytes, std::string& error);
};

}  // namespace dunk

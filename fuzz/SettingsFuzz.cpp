// Fuzz target: the settings loader, on a real file. Whatever the bytes, loading must not crash; a file it
// refuses is moved aside, never deleted; and what it loaded is saved and loaded back unchanged, so no
// accepted value is lost or altered by the next save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "FuzzCheck.h"

using dunk::fuzz::Check;
namespace fs = std::filesystem;

namespace {
// Kept for the whole run (never freed, so the exit handler that removes it can still read it).
const fs::path& Folder() {
    static const fs::path* folder = [] {
        std::string pattern = (fs::temp_directory_path() / "dunk-settings-fuzz-XXXXXX").string();
        Check(::mkdtemp(pattern.data()) != nullptr);
        auto* made = new fs::path(pattern);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        return made;
    }();
    return *folder;
}

dunk::Log& QuietLog() {
    static dunk::Log* log = [] {
        auto* l = new dunk::Log();
        l->SetEcho(false);
        return l;
    }();
    return *log;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = Folder();
    const fs::path file = dir / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    nlohmann::json loaded;
    {
        dunk::Settings settings(file, QuietLog());
        loaded = settings.ToJson();
        // Refused: the bytes were moved aside whole, not lost.
        if (!fs::exists(file)) {
            bool keptAside = false;
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0) {
                    Check(fs::file_size(entry.path()) == size);
                    keptAside = true;
                }
            }
            Check(keptAside);
        }
        settings.SetInt("FuzzMarker", 1);
        Check(settings.Save());
    }
    {
        dunk::Settings again(file, QuietLog());
        nlohmann::json reloaded = again.ToJson();
        Check(reloaded.contains("FuzzMarker"));
        reloaded.erase("FuzzMarker");
        nlohmann::json before = loaded;
        before.erase("FuzzMarker");
        Check(reloaded == before);
    }
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    return 0;
}

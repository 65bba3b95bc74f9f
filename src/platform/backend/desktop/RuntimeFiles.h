#pragma once
// Where the files the program reads at run time (the recorded voice lines) are found: beside the executable,
// as in a build tree ("<dir of the executable>/<folder>"), or in the installed layout
// ("<dir of the executable>/<DUNK_DATA_FROM_BIN>/<folder>", share/dunkstorm below the install prefix). Both
// are relative to where the executable is now, so a moved build or an installed copy finds its files.
#include <filesystem>
#include <string_view>

namespace dunk {

class RuntimeFiles {
public:
    // The folder of the running executable; empty when the system cannot tell.
    static std::filesystem::path ExecutableDir();
    // The first existing folder named `folder` among the places above, for an executable in `exeDir`; empty
    // when there is none.
    static std::filesystem::path Find(std::string_view folder, const std::filesystem::path& exeDir);
    static std::filesystem::path Find(std::string_view folder) { return Find(folder, ExecutableDir()); }
};

}  // namespace dunk

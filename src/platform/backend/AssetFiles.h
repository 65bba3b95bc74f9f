#pragma once
// Where the files the game ships with are found at run time: folders of packaged files (the recorded
// voice lines) and the fonts text is drawn with. Desktop: beside the executable or in the installed
// layout (RuntimeFiles), the system's DejaVu fonts; browser: the page's packed data (/voice, /fonts).
#include <filesystem>
#include <string>
#include <string_view>

namespace dunk {

class AssetFiles {
public:
    // The packaged folder named `folder` ("voice"); empty when the package has none (a build without the
    // voice lines, a name that is not one of ours).
    static std::filesystem::path Folder(std::string_view folder);
    // The regular and the bold font (DejaVu Sans). The path may name a missing file; text drawing then
    // says so and falls back as it can.
    static std::string RegularFont();
    static std::string BoldFont();
};

}  // namespace dunk

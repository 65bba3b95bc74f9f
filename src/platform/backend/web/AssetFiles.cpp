// The page's packed data (web/CMakeLists.txt packs it): the voice lines under /voice, the fonts under /fonts.
#include "platform/backend/AssetFiles.h"

#include <system_error>

namespace dunk {

std::filesystem::path AssetFiles::Folder(std::string_view folder) {
    if (folder.empty() || folder.find('/') != std::string_view::npos || folder == "." || folder == "..") return {};
    const std::filesystem::path packed = std::filesystem::path("/") / folder;
    std::error_code ec;
    return std::filesystem::is_directory(packed, ec) ? packed : std::filesystem::path();
}

std::string AssetFiles::RegularFont() { return "/fonts/DejaVuSans.ttf"; }

std::string AssetFiles::BoldFont() { return "/fonts/DejaVuSans-Bold.ttf"; }

}  // namespace dunk

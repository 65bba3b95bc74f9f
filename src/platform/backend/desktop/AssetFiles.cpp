/*
 * Asset folders are looked up through RuntimeFiles at each call, while the fonts are fixed
 * absolute system paths.
 */
#include "platform/backend/AssetFiles.h"

#include "platform/backend/desktop/RuntimeFiles.h"

namespace dunk {

std::filesystem::path AssetFiles::Folder(std::string_view folder) { return RuntimeFiles::Find(folder); }

// The path is returned without a look at the disk, so opening it may still fail.
std::string AssetFiles::RegularFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::string AssetFiles::BoldFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

}  // namespace dunk

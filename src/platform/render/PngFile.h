#pragma once
// Writing an RGBA image to a PNG file (stb_image_write).
#include <string>

#include "platform/image/ImageData.h"

namespace dunk {

class Log;

// False, with an error line, when the image is invalid or the file cannot be written.
bool WritePng(const ImageData& image, const std::string& path, Log& log);

}  // namespace dunk

/*
 * Has stb_image_write encode a valid image, turning failure into a log line and false.
 */
#include "platform/render/PngFile.h"

#include <stb_image_write.h>

#include "platform/Log.h"

namespace dunk {

bool WritePng(const ImageData& image, const std::string& path, Log& log) {
    if (!image.IsValid()) {
        log.Error("PNG not written, the image is empty or malformed: " + path);
        return false;
    }
    // Rows are packed at 4 bytes a pixel: 540 pixels make a stride of 2160.
    const int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4);
    if (ok == 0) {
        log.Error("PNG could not be written: " + path);
        return false;
    }
    return true;
}

}  // namespace dunk

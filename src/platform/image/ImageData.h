#pragma once
// An RGBA8 image as plain data: width × height pixels, 4 bytes each (r, g, b, a), rows from top to bottom.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dunk {

struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * 4;
    }
    // Pixel (x, y) with y counted from the top row; the caller keeps x, y inside the image.
    uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

}  // namespace dunk

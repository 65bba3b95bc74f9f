#pragma once
// What an image file says about itself before any decoder sees it: PNG or JPEG, told apart by their
// signatures, and the size in pixels from the PNG's IHDR chunk or the JPEG's frame header. Every other
// format, a size over the limits, and a JPEG coded in a way the page's browser cannot decode too
// (arithmetic, lossless, hierarchical) are refused here with the reason, so the decoders only ever get
// PNGs and baseline or progressive JPEGs of a size that was allowed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dunk {

enum class ImageFormat { Png, Jpeg };

struct ImageLimits {
    int maxSide = 0;        // pixels, either way
    int64_t maxPixels = 0;  // width × height
};

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    int width = 0;   // pixels
    int height = 0;

    // The header of `bytes`, or empty with the reason in `problem` (a text for the log).
    static std::optional<ImageHeader> Read(std::string_view bytes, const ImageLimits& limits, std::string& problem);
    static const char* FormatName(ImageFormat format);
};

}  // namespace dunk

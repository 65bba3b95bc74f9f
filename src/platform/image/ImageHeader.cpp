/*
 * Tells an image's format and pixel size from its leading bytes, without decoding any pixels. Read
 * picks a parser by signature, the parser fills in width and height, and Read then compares them
 * with the caller's limits. A refusal at any stage puts its reason in the problem text and gives
 * an empty result; on success that text is left as it was.
 */
#include "platform/image/ImageHeader.h"

#include <cstdio>

namespace dunk {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Most significant byte first: 00 00 02 D0 reads as 720. The cast to uint8_t comes first because
// char may be signed, and a byte of 0x80 or more would then spread ones over the higher bits. The
// caller checks that four bytes are there.
uint32_t Big32(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) | static_cast<uint8_t>(b[at + 3]);
}

uint32_t Big16(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8) | static_cast<uint8_t>(b[at + 1]);
}

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
    return text;
}

// The first bytes as hex, so the log shows what came instead of an image.
std::string Opening(std::string_view bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
        char text[4];
        std::snprintf(text, sizeof text, "%02x", static_cast<uint8_t>(bytes[i]));
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}

// The length is at byte 8, the type at 12, the width at 16 and the height at 20, so the 29 bytes
// asked for cover every read below.
bool ReadPng(std::string_view bytes, ImageHeader& out, std::string& problem) {
    // The signature, then the IHDR chunk: length 13, type, width, height, ...
    if (bytes.size() < 8 + 8 + 13) {
        problem = "the PNG ends before its header";
        return false;
    }
    if (Big32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        problem = "the PNG does not start with its IHDR header";
        return false;
    }
    const uint32_t width = Big32(bytes, 16), height = Big32(bytes, 20);
    // Sizes above 0x7FFFFFFF would not fit the int fields they are cast to.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        problem = "the PNG's header gives a size of " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

// Three codes inside the range C0 to CF are not frame headers: C4 holds Huffman tables, C8 is
// reserved and CC sets up arithmetic coding.
bool IsFrameMarker(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ReadJpeg(std::string_view bytes, ImageHeader& out, std::string& problem) {
    // Segments after the start-of-image marker, up to the frame header (SOFn) that gives the size.
    size_t at = 2;
    // Each pass starts where a marker's 0xFF belongs and either returns or moves forward, so the
    // loop ends.
    while (true) {
        if (at >= bytes.size()) {
            problem = "the JPEG ends before its frame header";
            return false;
        }
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) {
            problem = "the JPEG has stray bytes where a marker belongs, before its frame header";
            return false;
        }
        while (at < bytes.size() && static_cast<uint8_t>(bytes[at]) == 0xFF) ++at;  // fill bytes
        // Back to the top of the loop, where the same test reports the early end.
        if (at >= bytes.size()) continue;
        const unsigned marker = static_cast<uint8_t>(bytes[at++]);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // A second start, the end of the image, scan data or a stuffed zero: none of them may come
        // before the size is known.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) {
            problem = "the JPEG has marker " + Hex(marker) + " before its frame header";
            return false;
        }
        if (at + 2 > bytes.size()) {
            problem = "the JPEG ends before its frame header";
            return false;
        }
        // The length counts its own two bytes but not the marker. With FF E0 at byte 2 and a
        // length of 16 at byte 4, the next marker is at 20. A length under 2 could not even cover
        // itself.
        const uint32_t length = Big16(bytes, at);
        if (length < 2) {
            problem = "the JPEG has a segment of length " + std::to_string(length);
            return false;
        }
        if (IsFrameMarker(marker)) {
            if (marker != 0xC0 && marker != 0xC1 && marker != 0xC2) {
                problem = "the JPEG is coded in a way not taken (frame marker " + Hex(marker) +
                          "; only baseline and progressive are)";
                return false;
            }
            // length, precision, height, width, components
            if (length < 8 || at + 8 > bytes.size()) {
                problem = "the JPEG ends inside its frame header";
                return false;
            }
            // Height comes before width here, the other way round from PNG.
            const uint32_t height = Big16(bytes, at + 3), width = Big16(bytes, at + 5);
            if (width == 0 || height == 0) {
                problem = "the JPEG's frame header gives a size of " + std::to_string(width) + "x" + std::to_string(height);
                return false;
            }
            out.width = static_cast<int>(width);
            out.height = static_cast<int>(height);
            return true;
        }
        // This may land past the end of the data; the test at the top of the loop catches that
        // before anything is read.
        at += length;
    }
}

}  // namespace

const char* ImageHeader::FormatName(ImageFormat format) { return format == ImageFormat::Png ? "PNG" : "JPEG"; }

std::optional<ImageHeader> ImageHeader::Read(std::string_view bytes, const ImageLimits& limits, std::string& problem) {
    ImageHeader header;
    // substr stops at the end of the data, so input shorter than the signature just compares
    // unequal.
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) {
        header.format = ImageFormat::Png;
        if (!ReadPng(bytes, header, problem)) return std::nullopt;
    } else if (bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) {
        header.format = ImageFormat::Jpeg;
        if (!ReadJpeg(bytes, header, problem)) return std::nullopt;
    } else {
        problem = bytes.empty() ? "the image is empty"
                                : "the image is not a PNG or JPEG (it starts with " + Opening(bytes) + ")";
        return std::nullopt;
    }
    // Multiplied in 64 bits, since a JPEG of 65535x65535 has 4294836225 pixels, too many for an
    // int. A size equal to a limit is accepted; limits left at 0 refuse every image.
    const int64_t pixels = static_cast<int64_t>(header.width) * header.height;
    if (header.width > limits.maxSide || header.height > limits.maxSide || pixels > limits.maxPixels) {
        problem = std::string("the ") + FormatName(header.format) + " is " + std::to_string(header.width) + "x" +
                  std::to_string(header.height) + " pixels, more than the " + std::to_string(limits.maxSide) +
                  " a side and " + std::to_string(limits.maxPixels) + " in all that are taken";
        return std::nullopt;
    }
    return header;
}

}  // namespace dunk

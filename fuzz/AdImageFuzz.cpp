// Fuzz target: the advert image path, the header check and then the decoder on its thread, as the ad
// server runs them. Whatever the bytes, nothing may crash, read or write out of bounds or hang; an image is
// refused with a reason, or decoded to exactly the size its header gave, within the caps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/AdServer.h"
#include "platform/backend/ImageDecoder.h"
#include "platform/image/ImageHeader.h"
#include "FuzzCheck.h"

using dunk::fuzz::Bytes;
using dunk::fuzz::Check;
using namespace dunk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(Bytes(data, size));
    std::string problem;
    const auto header = ImageHeader::Read(bytes, {AdServer::kMaxImageSide, AdServer::kMaxImagePixels}, problem);
    if (!header) {
        Check(!problem.empty());
        return 0;
    }
    Check(header->width > 0 && header->height > 0 && header->width <= AdServer::kMaxImageSide &&
          header->height <= AdServer::kMaxImageSide &&
          static_cast<int64_t>(header->width) * header->height <= AdServer::kMaxImagePixels);
    static ImageDecoder decoder;
    bool answered = false;
    decoder.Decode(std::move(bytes), *header, AdServer::kImageDecodeMs, [&](ImageDecodeResult&& result) {
        answered = true;
        if (result.ok) {
            Check(result.image.IsValid() && result.image.width == header->width && result.image.height == header->height);
        } else {
            Check(!result.error.empty());
        }
    });
    decoder.Settle(AdServer::kImageDecodeMs + 1000);
    Check(answered);
    return 0;
}

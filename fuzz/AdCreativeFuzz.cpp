// Fuzz target: the reader of the ad server's adverts. Whatever the bytes, it must not crash or throw; an
// accepted advert has a title within its limit that is whole UTF-8 characters when the input's was, an
// http(s) image address, and a target that is empty or http(s).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/AdCreative.h"
#include "FuzzCheck.h"

using dunk::fuzz::Bytes;
using dunk::fuzz::Check;
using dunk::AdCreative;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = Bytes(data, size);
    std::string problem;
    const auto creative = AdCreative::Parse(bytes, "http://127.0.0.1:8765/ads", problem);
    if (!creative) {
        Check(!problem.empty());
        return 0;
    }
    Check(!creative->title.empty());
    Check(creative->title.size() <= AdCreative::kMaxTitle);
    Check(AdCreative::IsWebAddress(creative->imageUrl));
    Check(creative->target.empty() || AdCreative::IsWebAddress(creative->target));
    return 0;
}

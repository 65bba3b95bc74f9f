#pragma once
// One house advert as the ad server describes it: {"title": "...", "image": "...", "target": "https://..."}.
// The image address may be absolute (http/https) or relative to the ad server's address. A target that
// is not an http(s) address is dropped (the advert then opens nothing); the title is cut to kMaxTitle
// bytes. Pure: no I/O.
#include <optional>
#include <string>
#include <string_view>

namespace dunk {

class AdCreative {
public:
    static constexpr size_t kMaxBytes = 8 * 1024;
    static constexpr size_t kMaxTitle = 120;

    std::string title;
    std::string imageUrl;   // absolute
    std::string target;     // empty: opens nothing
    std::string imageName;  // the image's name in the engine's ImageStore, once it is there

    // Empty with `problem` set when the bytes are no usable advert.
    static std::optional<AdCreative> Parse(std::string_view bytes, const std::string& serverUrl, std::string& problem);
    // `reference` against the server address: kept when absolute, else joined to it.
    static std::string Resolve(const std::string& serverUrl, const std::string& reference);
    static bool IsWebAddress(std::string_view text);
};

}  // namespace dunk

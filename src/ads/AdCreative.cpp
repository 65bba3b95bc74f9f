/*
 * Turns the ad server's reply into an advert ready to load. Parse checks the size and emptiness
 * before reading any JSON, then cuts the title, resolves the image against the server address and
 * tests the result. A missing title or an unusable image rejects the whole advert, while a bad
 * target only leaves it without a link.
 */
#include "ads/AdCreative.h"

#include <nlohmann/json.hpp>

namespace dunk {

bool AdCreative::IsWebAddress(std::string_view text) {
    return text.size() <= 2048 && (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0);
}

std::string AdCreative::Resolve(const std::string& serverUrl, const std::string& reference) {
    if (IsWebAddress(reference)) return reference;
    // Query and fragment are dropped, but the last path part stays: server path /ads/next?x=1 with
    // a.png gives /ads/next/a.png, and with /a.png just /a.png on the same host.
    std::string base = serverUrl.substr(0, serverUrl.find_first_of("?#"));
    if (!reference.empty() && reference.front() == '/') {
        // The server's origin: scheme://host[:port]
        const size_t hostStart = base.find("://");
        // Searching from 3 past the colon steps over the scheme's own slashes.
        const size_t pathStart = hostStart == std::string::npos ? std::string::npos : base.find('/', hostStart + 3);
        return (pathStart == std::string::npos ? base : base.substr(0, pathStart)) + reference;
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + reference;
}

std::optional<AdCreative> AdCreative::Parse(std::string_view bytes, const std::string& serverUrl, std::string& problem) {
    if (bytes.size() > kMaxBytes) {
        problem = "the advert is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (bytes.empty()) {
        problem = "the server has no advert to show";
        return std::nullopt;
    }
    // Parses without exceptions: malformed text gives a discarded value, which is no object and
    // fails the next test.
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!doc.is_object()) {
        problem = "the advert is not a JSON object";
        return std::nullopt;
    }
    const auto text = [&doc](const char* key) -> std::string {
        const auto it = doc.find(key);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    AdCreative creative;
    creative.title = text("title");
    if (creative.title.size() > kMaxTitle) {
        // Steps back over UTF-8 continuation bytes: a two-byte character at bytes 119 and 120
        // moves the cut from 120 to 119 and is dropped whole.
        size_t cut = kMaxTitle;
        while (cut > 0 && (static_cast<unsigned char>(creative.title[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        creative.title.resize(cut);
    }
    const std::string image = text("image");
    if (creative.title.empty() || image.empty()) {
        problem = "the advert has no title or no image";
        return std::nullopt;
    }
    creative.imageUrl = Resolve(serverUrl, image);
    if (!IsWebAddress(creative.imageUrl)) {
        problem = "the advert's image is not an http(s) address";
        return std::nullopt;
    }
    const std::string target = text("target");
    if (IsWebAddress(target)) creative.target = target;
    return creative;
}

}  // namespace dunk

/*
 * Loads an advert in two requests: a JSON description from the configured server, then the image
 * it names, which is decoded and put into the image store before the caller's callback runs. Once
 * a request is out, a failure at either step goes through Fail, which logs it and answers with no
 * advert. Without a configured server, requests wait in a queue that Poll answers. The ids of
 * running requests are kept so that the destructor can cancel them.
 */
#include "platform/ads/AdServer.h"

#include "platform/net/PercentEncoding.h"

#include <algorithm>
#include <cctype>

#include <stb_image.h>

#include "platform/Log.h"
#include "platform/render/ImageStore.h"

namespace dunk {

namespace {
// Reads the size from the header first, so an image with too long a side is refused before memory
// for its pixels is allocated.
bool Decode(const std::string& bytes, ImageData& out, std::string& problem) {
    int width = 0, height = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        problem = "the image is not a PNG or JPEG";
        return false;
    }
    if (width <= 0 || height <= 0 || width > AdServer::kMaxImageSide || height > AdServer::kMaxImageSide) {
        problem = "the image is " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return false;
    }
    // The 4 asks for four channels whatever the file holds (`channels` still reports the file's
    // own count), so a 300x250 image yields 300 * 250 * 4 = 300000 bytes, the length copied below.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        problem = std::string("the image cannot be decoded: ") + stbi_failure_reason();
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}
}  // namespace

AdServer::AdServer(HttpClient& http, ImageStore& images, Log& log, std::string url, int timeoutMs)
    : http_(http), images_(images), log_(log), url_(std::move(url)), timeoutMs_(timeoutMs) {
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
}

// The handlers hold `this`, so no request may outlive the server.
AdServer::~AdServer() {
    for (HttpRequestId id : inFlight_) http_.Cancel(id);
}

std::string AdServer::Encode(const std::string& text) { return PercentEncoded(text); }

void AdServer::Poll() {
    if (unconfigured_.empty()) return;
    std::vector<Done> waiting;
    // Swapped out first: a callback that calls Fetch again adds to the emptied member, not to the
    // list being walked, and is answered at the next poll.
    waiting.swap(unconfigured_);
    for (const Done& done : waiting) done(std::nullopt, "no ad server is configured", false);
}

HttpRequestId AdServer::Track(HttpRequestId id) {
    inFlight_.push_back(id);
    return id;
}

void AdServer::Fail(const std::string& what, const std::string& problem, bool reached, const Done& done) {
    log_.Error("Advert " + what + " not loaded: " + problem);
    done(std::nullopt, problem, reached);
}

void AdServer::Fetch(const std::string& kind, const std::string& query, const std::string& imageName, Done done) {
    ++requests_;
    const std::string what = "\"" + kind + "\"";
    if (!Configured()) {
        unconfigured_.push_back(std::move(done));  // answered at the next poll, as the network would
        return;
    }
    // The query is appended as it stands, so its values must already be encoded. An empty one
    // leaves out the "?" too.
    const std::string address = url_ + "/" + kind + ".json" + (query.empty() ? "" : "?" + query);
    const HttpOptions options{timeoutMs_, AdCreative::kMaxBytes, 2};
    const auto forget = [this](HttpRequestId id) { std::erase(inFlight_, id); };
    // The handler needs its own request id, which is known only once Get has returned, so both
    // share a slot that is filled afterwards.
    auto shared = std::make_shared<HttpRequestId>();
    *shared = Track(http_.Get(address, options, [this, what, imageName, done, forget, shared](HttpResult&& answer) {
        forget(*shared);
        // `reached` is false here because no usable answer came; the later failures pass true,
        // since the server did reply.
        if (!answer.ok) return Fail(what, answer.error, false, done);
        std::string problem;
        std::optional<AdCreative> creative = AdCreative::Parse(answer.body, url_, problem);
        if (!creative) return Fail(what, problem, true, done);
        const HttpOptions imageOptions{timeoutMs_, kMaxImageBytes, 2};
        auto imageId = std::make_shared<HttpRequestId>();
        *imageId = Track(http_.Get(creative->imageUrl, imageOptions,
                                   [this, what, imageName, done, forget, imageId, c = *creative](HttpResult&& image) mutable {
                                       forget(*imageId);
                                       if (!image.ok) return Fail(what, "its image: " + image.error, true, done);
                                       ImageData pixels;
                                       std::string why;
                                       if (!Decode(image.body, pixels, why)) return Fail(what, why, true, done);
                                       // Stored before `done` runs, so the callback can already
                                       // use the image under `imageName`.
                                       images_.Add(imageName, std::move(pixels));
                                       c.imageName = imageName;
                                       done(std::move(c), "", true);
                                   }));
    }));
}

}  // namespace dunk

/*
 * Turns one advert request into a chain of asynchronous steps: fetch the description, fetch the
 * image it names, decode that image. Fetch() starts the chain, and each callback either starts the
 * next step or ends in Fail(); Decoded() is the successful end. Ids of pending work stay in
 * inFlight_ and decoding_ until their callback runs, so the destructor knows what is left to
 * cancel. Requests made without a server skip the chain and wait in unconfigured_ for Poll().
 */
#include "ads/AdServer.h"

#include "platform/net/PercentEncoding.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/image/ImageHeader.h"
#include "platform/render/ImageStore.h"

namespace dunk {

// Trailing slashes go because Fetch() adds its own; an address of slashes alone ends up empty and
// so counts as not configured.
AdServer::AdServer(HttpClient& http, ImageDecoder& decoder, ImageStore& images, Log& log, std::string url,
                   int timeoutMs)
    : http_(http), decoder_(decoder), images_(images), log_(log), url_(std::move(url)), timeoutMs_(timeoutMs) {
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
}

// The pending callbacks hold `this`, so none may run once the server is gone.
AdServer::~AdServer() {
    for (HttpRequestId id : inFlight_) http_.Cancel(id);
    for (ImageDecodeId id : decoding_) decoder_.Cancel(id);
}

std::string AdServer::Encode(const std::string& text) { return PercentEncoded(text); }

void AdServer::Poll() {
    if (unconfigured_.empty()) return;
    std::vector<Done> waiting;
    // Taken out first because a `done` may call Fetch() again, which appends to unconfigured_;
    // such a request waits for the next poll instead of disturbing this loop.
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

void AdServer::Decoded(const std::string& what, AdCreative creative, const std::string& imageName,
                       ImageDecodeResult&& image, const Done& done) {
    if (!image.ok) return Fail(what, "its image: " + image.error, true, done);
    // Stored before `done` runs, so the receiver can look the image up by creative.imageName at
    // once.
    images_.Add(imageName, std::move(image.image));
    creative.imageName = imageName;
    done(std::move(creative), "", true);
}

void AdServer::Fetch(const std::string& kind, const std::string& query, const std::string& imageName, Done done) {
    ++requests_;
    const std::string what = "\"" + kind + "\"";
    if (!Configured()) {
        unconfigured_.push_back(std::move(done));  // answered at the next poll, as the network would
        return;
    }
    const std::string address = url_ + "/" + kind + ".json" + (query.empty() ? "" : "?" + query);
    const HttpOptions options{timeoutMs_, AdCreative::kMaxBytes, 2};
    const auto forget = [this](HttpRequestId id) { std::erase(inFlight_, id); };
    // The callback must drop its own id, which Get() returns only after the callback is built, so
    // a shared cell is filled in afterwards. This relies on the callback running after Get() has
    // returned.
    auto shared = std::make_shared<HttpRequestId>();
    *shared = Track(http_.Get(address, options, [this, what, imageName, done, forget, shared](HttpResult&& answer) {
        forget(*shared);
        // `reached` is false only here and in Poll(); once the server has answered, a bad advert
        // or image still counts as reached.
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
                                       std::string why;
                                       // Checked before decoding, so an oversized image costs no
                                       // decode: 2048 by 2048 keeps to the side limit but has
                                       // 4194304 pixels, twice kMaxImagePixels.
                                       const std::optional<ImageHeader> header =
                                           ImageHeader::Read(image.body, {kMaxImageSide, kMaxImagePixels}, why);
                                       if (!header) return Fail(what, "its image: " + why, true, done);
                                       auto decodeId = std::make_shared<ImageDecodeId>();
                                       *decodeId = decoder_.Decode(
                                           std::move(image.body), *header, kImageDecodeMs,
                                           [this, what, imageName, done, decodeId, c = std::move(c)](ImageDecodeResult&& pixels) mutable {
                                               std::erase(decoding_, *decodeId);
                                               Decoded(what, std::move(c), imageName, std::move(pixels), done);
                                           });
                                       decoding_.push_back(*decodeId);
                                   }));
    }));
}

}  // namespace dunk

#pragma once
// The house-ad server: one GET per advert ("<server>/<kind>.json?<query>", an AdCreative) and one for its
// image (PNG or JPEG, at most kMaxImageBytes, kMaxImageSide pixels a side and kMaxImagePixels in all),
// decoded into the engine's ImageStore under the name the caller gives. The image's header is read on the
// main loop (ImageHeader: a few bytes); the decoding runs on the ImageDecoder, off it, and is given up after
// kImageDecodeMs. A refused image is logged with the reason and its advert is not shown. Everything goes
// through the shared HttpClient and ImageDecoder, so answers arrive on the main loop. No address configured: every request fails at the next Poll(), and nothing
// goes out.
//
// Lifetime: owned by AdServices; the client, the decoder, the store and the log outlive it. Pending
// requests and decodes are cancelled when it goes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdCreative.h"
#include "platform/backend/HttpClient.h"
#include "platform/backend/ImageDecoder.h"

namespace dunk {

class ImageStore;
class Log;

class AdServer {
public:
    static constexpr size_t kMaxImageBytes = 1024 * 1024;
    static constexpr int kMaxImageSide = 2048;
    static constexpr int64_t kMaxImagePixels = 2048 * 1024;
    static constexpr int kImageDecodeMs = 1500;

    // The advert with its image in the store, or empty with the reason (already logged). `reached`:
    // the server answered the advert request (with an advert or with none to show).
    using Done = std::function<void(std::optional<AdCreative>, const std::string& problem, bool reached)>;

    AdServer(HttpClient& http, ImageDecoder& decoder, ImageStore& images, Log& log, std::string url, int timeoutMs);
    ~AdServer();
    AdServer(const AdServer&) = delete;
    AdServer& operator=(const AdServer&) = delete;

    bool Configured() const { return !url_.empty(); }
    // Fetches advert `kind` ("video", "banner", "display") with `query` (already encoded); its image is
    // stored as `imageName`. `done` runs exactly once, from a later poll.
    void Fetch(const std::string& kind, const std::string& query, const std::string& imageName, Done done);
    // Answers the requests made while no server is configured.
    void Poll();
    int Requests() const { return requests_; }

    static std::string Encode(const std::string& text);

private:
    void Fail(const std::string& what, const std::string& problem, bool reached, const Done& done);
    HttpRequestId Track(HttpRequestId id);

    void Decoded(const std::string& what, AdCreative creative, const std::string& imageName, ImageDecodeResult&& image,
                 const Done& done);

    HttpClient& http_;
    ImageDecoder& decoder_;
    ImageStore& images_;
    Log& log_;
    std::string url_;
    int timeoutMs_;
    int requests_ = 0;
    std::vector<HttpRequestId> inFlight_;
    std::vector<ImageDecodeId> decoding_;
    std::vector<Done> unconfigured_;  // answered at the next poll
};

}  // namespace dunk

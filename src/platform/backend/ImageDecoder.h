#pragma once
// Decodes PNG and JPEG images from outside (advert images) into RGBA pixels, never on the main loop:
// Decode() only hands the bytes over, Poll() (once per frame) delivers finished decodes to their callbacks
// on the main loop. The desktop decodes on a thread of its own per image with libpng and libjpeg-turbo;
// the page asks the browser's own decoder (createImageBitmap). The caller has read the header first
// (ImageHeader::Read): the format comes from the signature and the size was allowed, and the decoded image
// must have that size. A decode still running after its time limit is given up: its callback gets the
// failure and its late result is dropped, so no image can hold a frame up.
//
// Lifetime: callbacks still pending when the decoder goes are dropped, never run; the desktop's threads
// are told to stop and are joined. Not thread-safe: one owner on the main loop.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/ImageData.h"
#include "platform/image/ImageHeader.h"

namespace dunk {

struct ImageDecodeResult {
    bool ok = false;
    ImageData image;    // header.width × header.height, only when ok
    std::string error;  // what went wrong, for the log; empty when ok
};

struct ImageDecodeId {
    uint64_t value = 0;  // 0: no decode
    bool operator==(const ImageDecodeId&) const = default;
};

class ImageDecoder {
public:
    using Callback = std::function<void(ImageDecodeResult&&)>;

    ImageDecoder();
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Starts decoding `bytes`, whose header is `header`; `done` runs from a later Poll(), whatever happens,
    // at the latest in the first Poll() after `timeoutMs`.
    ImageDecodeId Decode(std::string bytes, const ImageHeader& header, int timeoutMs, Callback done);
    // Drops the decode; its callback never runs.
    void Cancel(ImageDecodeId id);
    // Runs the callbacks of the decodes that finished or ran out of time.
    void Poll();
    // Polls until nothing is in flight or `maxMs` have passed. Only for runs without real time (headless);
    // never in a windowed run.
    void Settle(int maxMs);
    size_t InFlight() const { return jobs_.size(); }

private:
    struct Job;

    uint64_t nextId_ = 1;
    std::vector<std::shared_ptr<Job>> jobs_;
    std::vector<std::shared_ptr<Job>> stopping_;  // given up, told to stop, not yet ended (desktop)
};

}  // namespace dunk

// The page's ImageDecoder (src/platform/backend/ImageDecoder.h): the browser's own decoder,
// createImageBitmap on a Blob of the bytes typed by the format the signature gave, which the browser runs
// off its main thread. The decoded bitmap is drawn into a canvas of the header's size and read back as
// RGBA, between frames; Poll() copies those pixels into the game's heap. No colour conversion and no
// premultiplied alpha, as the desktop's libraries give them. A decode past its time limit is given up and
// the bitmap, if it ever comes, closed.
#include "platform/backend/ImageDecoder.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace dunk {

namespace {

// States of a decode as the page keeps it.
constexpr int kDecoding = 0, kDecoded = 1, kRefused = 2, kLate = 3;

EM_JS(int, WebImageStart, (const unsigned char* data, int size, int jpeg, int width, int height, int timeoutMs), {
    const jobs = Module.dunkImageJobs || (Module.dunkImageJobs = {next: 1, map: new Map()});
    const id = jobs.next++;
    const job = {state: 0, reason: "", pixels: null};
    jobs.map.set(id, job);
    if (typeof createImageBitmap !== "function" || typeof Blob !== "function") {
        job.state = 2;
        job.reason = "this browser has no image decoder (createImageBitmap)";
        return id;
    }
    const blob = new Blob([HEAPU8.slice(data, data + size)], {type: jpeg ? "image/jpeg" : "image/png"});
    const timer = setTimeout(function() { if (job.state === 0) job.state = 3; }, timeoutMs);
    createImageBitmap(blob, {premultiplyAlpha: "none", colorSpaceConversion: "none"}).then(function(bitmap) {
        clearTimeout(timer);
        if (job.state !== 0) { bitmap.close(); return; }
        try {
            if (bitmap.width !== width || bitmap.height !== height) {
                job.reason = "the browser decoded it to " + bitmap.width + "x" + bitmap.height + " pixels";
                job.state = 2;
                return;
            }
            let canvas;
            if (typeof OffscreenCanvas === "function") {
                canvas = new OffscreenCanvas(width, height);
            } else {
                canvas = document.createElement("canvas");
                canvas.width = width;
                canvas.height = height;
            }
            const context = canvas.getContext("2d", {willReadFrequently: true});
            context.drawImage(bitmap, 0, 0);
            job.pixels = context.getImageData(0, 0, width, height).data;
            job.state = 1;
        } catch (error) {
            job.reason = "the browser could not read its pixels: " + (error && error.name ? error.name : String(error));
            job.state = 2;
        } finally {
            bitmap.close();
        }
    }, function(error) {
        clearTimeout(timer);
        if (job.state !== 0) return;
        job.reason = "the browser cannot decode it (" + (error && error.name ? error.name : String(error)) + ")";
        job.state = 2;
    });
    return id;
});

EM_JS(int, WebImageState, (int id), {
    const job = Module.dunkImageJobs && Module.dunkImageJobs.map.get(id);
    return job ? job.state : 2;
});

// Copies a decoded image's pixels to `into` (width × height × 4 bytes) and forgets the decode.
EM_JS(void, WebImageTake, (int id, unsigned char* into), {
    const job = Module.dunkImageJobs.map.get(id);
    if (job && job.pixels) HEAPU8.set(job.pixels, into);
    Module.dunkImageJobs.map.delete(id);
});

// The refusal's reason as a C string the caller frees.
EM_JS(char*, WebImageReason, (int id), {
    const job = Module.dunkImageJobs && Module.dunkImageJobs.map.get(id);
    const text = job ? job.reason : "the decode was lost";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Forgets a decode; a bitmap that comes later is closed.
EM_JS(void, WebImageDrop, (int id), {
    const job = Module.dunkImageJobs && Module.dunkImageJobs.map.get(id);
    if (job && job.state === 0) job.state = 4;
    if (Module.dunkImageJobs) Module.dunkImageJobs.map.delete(id);
});

std::string TookTooLongInThePage(int timeoutMs) { return "decoding took longer than " + std::to_string(timeoutMs) + " ms"; }

}  // namespace

struct ImageDecoder::Job {
    ImageDecodeId id;
    Callback done;
    int pageId = 0;
    ImageHeader header;
    int timeoutMs = 0;
    double deadlineMs = 0;

    ~Job() {
        if (pageId != 0) WebImageDrop(pageId);
    }
};

ImageDecoder::ImageDecoder() = default;

ImageDecoder::~ImageDecoder() { jobs_.clear(); }

ImageDecodeId ImageDecoder::Decode(std::string bytes, const ImageHeader& header, int timeoutMs, Callback done) {
    auto job = std::make_shared<Job>();
    job->id = ImageDecodeId{nextId_++};
    job->done = std::move(done);
    job->header = header;
    job->timeoutMs = std::max(1, timeoutMs);
    job->deadlineMs = emscripten_get_now() + job->timeoutMs;
    job->pageId = WebImageStart(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                header.format == ImageFormat::Jpeg ? 1 : 0, header.width, header.height, job->timeoutMs);
    jobs_.push_back(job);
    return job->id;
}

void ImageDecoder::Cancel(ImageDecodeId id) {
    std::erase_if(jobs_, [id](const std::shared_ptr<Job>& job) { return job->id == id; });
}

void ImageDecoder::Poll() {
    if (jobs_.empty()) return;
    // Collected first, run afterwards: a callback may start or cancel decodes.
    std::vector<std::pair<Callback, ImageDecodeResult>> ready;
    const double now = emscripten_get_now();
    std::erase_if(jobs_, [&](std::shared_ptr<Job>& job) {
        const int state = WebImageState(job->pageId);
        ImageDecodeResult result;
        if (state == kDecoded) {
            result.ok = true;
            result.image.width = job->header.width;
            result.image.height = job->header.height;
            result.image.pixels.resize(static_cast<size_t>(job->header.width) * job->header.height * 4);
            WebImageTake(job->pageId, result.image.pixels.data());
            job->pageId = 0;
        } else if (state == kRefused) {
            char* reason = WebImageReason(job->pageId);
            result.error = reason;
            std::free(reason);
        } else if (state == kLate || (state == kDecoding && now >= job->deadlineMs)) {
            result.error = TookTooLongInThePage(job->timeoutMs);
        } else {
            return false;
        }
        ready.emplace_back(std::move(job->done), std::move(result));
        return true;
    });
    for (auto& [done, result] : ready) {
        if (done) done(std::move(result));
    }
}

// The browser's callbacks run only between frames: nothing here can wait for them.
void ImageDecoder::Settle(int) { Poll(); }

}  // namespace dunk

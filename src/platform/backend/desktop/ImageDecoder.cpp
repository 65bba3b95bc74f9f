// The desktop's ImageDecoder (src/platform/backend/ImageDecoder.h): each image on a thread of its own,
// PNGs with libpng and JPEGs with libjpeg-turbo, read from memory row by row. Between rows (and, in a
// JPEG's scans, between rows of blocks) the thread checks its time limit and whether it was told to stop,
// so a decode ends soon after either. Any libpng error and any libjpeg error or warning (damaged or
// truncated data) refuses the image with the library's own words.
#include "platform/backend/ImageDecoder.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csetjmp>
#include <cstring>
#include <jerror.h>
#include <string_view>
#include <system_error>
#include <thread>

namespace dunk {

namespace {

using Clock = std::chrono::steady_clock;

// A JPEG of more scans than this is refused: each scan is a pass over the whole image, and a file of
// thousands of tiny scans is the known way to make a progressive decoder spin.
constexpr int kMaxJpegScans = 200;

struct StopCheck {
    const std::atomic<bool>& stop;
    Clock::time_point deadline;
    bool Due() const { return stop.load(std::memory_order_relaxed) || Clock::now() >= deadline; }
};

// --- PNG

struct PngSource {
    std::string_view bytes;
    size_t at = 0;
    bool stopped = false;
    char message[200] = {};
};

void PngFail(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}  // ancillary trouble libpng recovers from

void PngRead(png_structp png, png_bytep into, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->bytes.size() - source->at) png_error(png, "the PNG ends early");
    std::memcpy(into, source->bytes.data() + source->at, length);
    source->at += length;
}

// Plain C data only from setjmp on: a longjmp back to it runs no destructor.
bool DecodePng(std::string_view bytes, const ImageHeader& header, const StopCheck& stop, ImageData& out,
               std::string& error, bool& stopped) {
    PngSource source;
    source.bytes = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, &PngFail, &PngWarn);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "libpng could not start";
        return false;
    }
    const png_uint_32 width = static_cast<png_uint_32>(header.width);
    const png_uint_32 height = static_cast<png_uint_32>(header.height);
    out.width = header.width;
    out.height = header.height;
    out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    uint8_t* const pixels = out.pixels.data();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        stopped = source.stopped;
        error = std::string("the PNG cannot be decoded: ") + source.message;
        return false;
    }
    png_set_user_limits(png, width, height);
    png_set_chunk_cache_max(png, 64);
    png_set_chunk_malloc_max(png, 1024 * 1024);
    png_set_read_fn(png, &source, &PngRead);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (w != width || h != height) png_error(png, "its size differs from its header");
    png_set_expand(png);
    png_set_scale_16(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (stop.Due()) {
                source.stopped = true;
                png_error(png, "stopped");
            }
            png_read_row(png, pixels + static_cast<size_t>(y) * width * 4, nullptr);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// --- JPEG

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool stopped = false;
    char message[JMSG_LENGTH_MAX + 64] = {};
};

struct JpegProgress {
    jpeg_progress_mgr manager;
    const StopCheck* stop = nullptr;
};

[[noreturn]] void JpegFail(j_common_ptr jpeg) {
    auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
    (*jpeg->err->format_message)(jpeg, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (level -1) mean damaged or truncated data, which libjpeg would paper over with grey: refused.
void JpegMessage(j_common_ptr jpeg, int level) {
    if (level < 0) JpegFail(jpeg);
}

void JpegMonitor(j_common_ptr jpeg) {
    auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
    const auto* progress = reinterpret_cast<const JpegProgress*>(jpeg->progress);
    if (progress->stop->Due()) {
        errors->stopped = true;
        std::snprintf(errors->message, sizeof errors->message, "stopped");
        std::longjmp(errors->jump, 1);
    }
    if (reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number > kMaxJpegScans) {
        std::snprintf(errors->message, sizeof errors->message, "it has more than %d scans", kMaxJpegScans);
        std::longjmp(errors->jump, 1);
    }
}

bool DecodeJpeg(std::string_view bytes, const ImageHeader& header, const StopCheck& stop, ImageData& out,
                std::string& error, bool& stopped) {
    jpeg_decompress_struct jpeg;
    JpegErrors errors;
    JpegProgress progress;
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &JpegFail;
    errors.manager.emit_message = &JpegMessage;
    progress.manager.progress_monitor = &JpegMonitor;
    progress.stop = &stop;
    out.width = header.width;
    out.height = header.height;
    out.pixels.assign(static_cast<size_t>(header.width) * header.height * 4, 0);
    uint8_t* const pixels = out.pixels.data();
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&jpeg);
        stopped = errors.stopped;
        error = std::string("the JPEG cannot be decoded: ") + errors.message;
        return false;
    }
    jpeg_create_decompress(&jpeg);
    jpeg.progress = &progress.manager;
    jpeg.mem->max_memory_to_use = 64L * 1024 * 1024;
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&jpeg, TRUE) != JPEG_HEADER_OK) ERREXIT(&jpeg, JERR_NO_IMAGE);
    if (jpeg.image_width != static_cast<JDIMENSION>(header.width) ||
        jpeg.image_height != static_cast<JDIMENSION>(header.height)) {
        std::snprintf(errors.message, sizeof errors.message, "its size differs from its header");
        std::longjmp(errors.jump, 1);
    }
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    if (jpeg.output_width != static_cast<JDIMENSION>(header.width) || jpeg.output_components != 4) {
        std::snprintf(errors.message, sizeof errors.message, "unexpected output layout");
        std::longjmp(errors.jump, 1);
    }
    while (jpeg.output_scanline < jpeg.output_height) {
        JpegMonitor(reinterpret_cast<j_common_ptr>(&jpeg));
        JSAMPROW row = pixels + static_cast<size_t>(jpeg.output_scanline) * header.width * 4;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    return true;
}

std::string TookTooLong(int timeoutMs) { return "decoding took longer than " + std::to_string(timeoutMs) + " ms"; }

}  // namespace

struct ImageDecoder::Job {
    ImageDecodeId id;
    Callback done;
    std::string bytes;
    ImageHeader header;
    int timeoutMs = 0;
    Clock::time_point deadline;
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    ImageDecodeResult result;  // the thread's, read once `finished` is set
    std::thread thread;

    ~Job() {
        stop = true;
        if (thread.joinable()) thread.join();
    }

    void Run() {
        const StopCheck check{stop, deadline};
        bool stopped = false;
        const std::string_view view(bytes);
        result.ok = header.format == ImageFormat::Png ? DecodePng(view, header, check, result.image, result.error, stopped)
                                                      : DecodeJpeg(view, header, check, result.image, result.error, stopped);
        if (!result.ok) {
            result.image = {};
            if (stopped) result.error = TookTooLong(timeoutMs);
        }
        finished.store(true, std::memory_order_release);
    }
};

ImageDecoder::ImageDecoder() = default;

ImageDecoder::~ImageDecoder() {
    // All told first, then each joined as it goes.
    for (auto& job : jobs_) job->stop = true;
    jobs_.clear();
    stopping_.clear();
}

ImageDecodeId ImageDecoder::Decode(std::string bytes, const ImageHeader& header, int timeoutMs, Callback done) {
    auto job = std::make_shared<Job>();
    job->id = ImageDecodeId{nextId_++};
    job->done = std::move(done);
    job->bytes = std::move(bytes);
    job->header = header;
    job->timeoutMs = std::max(1, timeoutMs);
    job->deadline = Clock::now() + std::chrono::milliseconds(job->timeoutMs);
    try {
        job->thread = std::thread([raw = job.get()] { raw->Run(); });
    } catch (const std::system_error& e) {
        job->result.error = std::string("no thread could be started for it: ") + e.what();
        job->finished = true;
    }
    jobs_.push_back(job);
    return job->id;
}

void ImageDecoder::Cancel(ImageDecodeId id) {
    for (auto& job : jobs_) {
        if (job->id != id) continue;
        job->stop = true;
        stopping_.push_back(std::move(job));
    }
    std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) { return job == nullptr; });
}

void ImageDecoder::Poll() {
    // Threads told to stop go once they have (joining one still running would wait on the main loop).
    std::erase_if(stopping_, [](const std::shared_ptr<Job>& job) { return job->finished.load(std::memory_order_acquire); });
    if (jobs_.empty()) return;
    // Collected first, run afterwards: a callback may start or cancel decodes.
    std::vector<std::pair<Callback, ImageDecodeResult>> ready;
    const Clock::time_point now = Clock::now();
    std::erase_if(jobs_, [&](std::shared_ptr<Job>& job) {
        if (job->finished.load(std::memory_order_acquire)) {
            ready.emplace_back(std::move(job->done), std::move(job->result));
            return true;
        }
        if (now < job->deadline) return false;
        job->stop = true;  // its result, when it comes, is dropped
        ImageDecodeResult late;
        late.error = TookTooLong(job->timeoutMs);
        ready.emplace_back(std::move(job->done), std::move(late));
        stopping_.push_back(std::move(job));
        return true;
    });
    for (auto& [done, result] : ready) {
        if (done) done(std::move(result));
    }
}

void ImageDecoder::Settle(int maxMs) {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(maxMs);
    while (true) {
        Poll();
        if (jobs_.empty() || Clock::now() >= until) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace dunk

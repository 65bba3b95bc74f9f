// Advert images through the ad server's real path: fetched from a loopback server, the header read, the
// decoder on its thread. Every file of the image fuzz target's seeds (the hostile ones included: images of
// other formats, damaged and oversized ones) is decoded or refused with its reason, the advert then not
// given, and the main loop's poll never waits for a decode.
#include "ads/AdServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <stb/stb_image_write.h>

#include "platform/Log.h"
#include "platform/backend/ImageDecoder.h"
#include "platform/net/LoopbackServer.h"
#include "platform/render/ImageStore.h"

namespace dunk::test {
namespace {

std::string CorpusImage(const std::string& name) {
    std::ifstream in(std::filesystem::path(DUNK_SOURCE_DIR) / "fuzz/corpus/ad_image" / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << name;
    return bytes.str();
}

// An image the ad server serves, and what it comes to.
struct Case {
    const char* file;
    int width;           // 0: refused
    int height;
    const char* reason;  // in the refusal's log line
};

const Case kCases[] = {
    {"rgba.png", 24, 16, ""},
    {"gray.png", 17, 9, ""},
    {"gray16.png", 8, 8, ""},
    {"palette-trns.png", 12, 12, ""},
    {"interlaced.png", 33, 21, ""},
    {"baseline.jpg", 32, 16, ""},
    {"progressive.jpg", 40, 24, ""},
    {"gray.jpg", 16, 16, ""},
    // other formats, refused by their first bytes
    {"radiance.hdr", 0, 0, "not a PNG or JPEG (it starts with 23 3f 52 41 44 49 41 4e)"},
    {"pgm16-2048.pgm", 0, 0, "not a PNG or JPEG (it starts with 50 35 0a 32"},
    {"pgm16-small.pgm", 0, 0, "not a PNG or JPEG"},
    {"tiny.gif", 0, 0, "not a PNG or JPEG (it starts with 47 49 46 38"},
    {"photoshop.psd", 0, 0, "not a PNG or JPEG"},
    {"page.html", 0, 0, "not a PNG or JPEG"},
    {"empty", 0, 0, "the image is empty"},
    // sizes over the caps, refused before any decoder runs
    {"png-2gb-header.png", 0, 0, "the PNG is 32768x16384 pixels, more than the 2048 a side"},
    {"png-3000x3000.png", 0, 0, "the PNG is 3000x3000 pixels, more than the 2048 a side"},
    // damaged headers
    {"png-no-ihdr.png", 0, 0, "the PNG does not start with its IHDR header"},
    {"jpeg-zero-height.jpg", 0, 0, "the JPEG's frame header gives a size of 32x0"},
    {"jpeg-no-frame.jpg", 0, 0, "the JPEG has marker 0xD9 before its frame header"},
    {"jpeg-scan-first.jpg", 0, 0, "the JPEG has marker 0xDA before its frame header"},
    {"jpeg-arithmetic.jpg", 0, 0, "the JPEG is coded in a way not taken (frame marker 0xC9"},
    {"jpeg-lossless.jpg", 0, 0, "the JPEG is coded in a way not taken (frame marker 0xC3"},
    // damaged data, refused by the decoders in their own words
    {"png-truncated.png", 0, 0, "the PNG cannot be decoded: the PNG ends early"},
    {"png-ihdr-crc.png", 0, 0, "the PNG cannot be decoded: IHDR: CRC error"},
    {"png-bad-zlib.png", 0, 0, "the PNG cannot be decoded: "},
    {"jpeg-truncated.jpg", 0, 0, "the JPEG cannot be decoded: Premature end of JPEG file"},
    {"jpeg-huffman-257.jpg", 0, 0, "the JPEG cannot be decoded: Bogus Huffman table definition"},
    {"cmyk.jpg", 0, 0, "the JPEG cannot be decoded: Unsupported color conversion request"},
};

class AdServerImageTest : public testing::Test {
protected:
    void SetUp() override {
        log_.SetEcho(false);
        log_.SetCapture(true);
        server_.Routes().Get("/ads/banner.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"title": "Banner advert", "image": "img/banner", "target": ""})", "application/json");
        });
        server_.Routes().Get("/ads/img/banner", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(image_, "application/octet-stream");
        });
        ASSERT_TRUE(server_.Start());
    }

    struct Outcome {
        bool answered = false;
        std::optional<AdCreative> advert;
        std::string problem;
        bool answeredWithTheImage = false;  // within the very poll that delivered the image
    };

    // Fetches the banner advert with `image` as its picture, polling as the main loop does.
    Outcome Fetch(std::string image) {
        image_ = std::move(image);
        Outcome outcome;
        AdServer ads(http_, decoder_, images_, log_, server_.Url("/ads"), 3000);
        ads.Fetch("banner", "", "ad_banner", [&](std::optional<AdCreative> advert, const std::string& problem, bool) {
            outcome.answered = true;
            outcome.advert = std::move(advert);
            outcome.problem = problem;
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool imageArrived = false;
        while (!outcome.answered && std::chrono::steady_clock::now() < until) {
            http_.Poll();
            if (!imageArrived && http_.InFlight() == 0) {  // delivered to the ad server
                imageArrived = true;
                outcome.answeredWithTheImage = outcome.answered;
            }
            decoder_.Poll();
            if (!imageArrived) http_.WaitForActivity(20);
            else std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return outcome;
    }

    Log log_;
    LoopbackServer server_;
    HttpClient http_;
    ImageDecoder decoder_;
    ImageStore images_;
    std::string image_;
};

TEST_F(AdServerImageTest, EachImageIsDecodedOrRefusedWithItsReasonAndARefusedAdvertIsNotGiven) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        images_ = ImageStore();
        log_.ClearCaptured();
        const Outcome outcome = Fetch(CorpusImage(c.file));
        ASSERT_TRUE(outcome.answered);
        if (c.width > 0) {
            ASSERT_TRUE(outcome.advert.has_value()) << outcome.problem;
            EXPECT_EQ(outcome.advert->imageName, "ad_banner");
            const ImageData* image = images_.Find("ad_banner");
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(image->IsValid());
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
            // The image's answer started a decode on its own thread: it came in a later poll, not in the one
            // that delivered the image.
            EXPECT_FALSE(outcome.answeredWithTheImage);
        } else {
            EXPECT_FALSE(outcome.advert.has_value());
            EXPECT_FALSE(images_.Has("ad_banner"));
            EXPECT_NE(outcome.problem.find(c.reason), std::string::npos) << outcome.problem;
            EXPECT_TRUE(std::any_of(log_.Captured().begin(), log_.Captured().end(), [&](const LogLine& line) {
                return line.level == LogLevel::Error && line.text.starts_with("Advert \"banner\" not loaded: its image: ") &&
                       line.text.find(c.reason) != std::string::npos;
            })) << outcome.problem;
        }
    }
}

TEST_F(AdServerImageTest, APngAndAJpegDecodeToTheirPixels) {
    // Written by a third encoder, so the colours are not the decoders' own round trip.
    ImageData source;
    source.width = 8;
    source.height = 4;
    source.pixels.resize(8 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = source.At(x, y);
            p[0] = x < 4 ? 250 : 10;
            p[1] = y < 2 ? 240 : 20;
            p[2] = 128;
            p[3] = x == 0 ? 0 : 255;
        }
    }
    const auto encode = [&](bool png) {
        std::string out;
        const auto write = [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        };
        if (png) stbi_write_png_to_func(write, &out, 8, 4, 4, source.pixels.data(), 8 * 4);
        else stbi_write_jpg_to_func(write, &out, 8, 4, 4, source.pixels.data(), 100);
        return out;
    };
    for (const bool png : {true, false}) {
        SCOPED_TRACE(png ? "PNG" : "JPEG");
        const Outcome outcome = Fetch(encode(png));
        ASSERT_TRUE(outcome.advert.has_value()) << outcome.problem;
        const ImageData& image = *images_.Find("ad_banner");
        const int slack = png ? 0 : 24;  // JPEG is lossy even at its best quality
        for (const auto& [x, y] : {std::pair{1, 0}, std::pair{6, 0}, std::pair{1, 3}, std::pair{6, 3}, std::pair{0, 0}}) {
            for (int channel = 0; channel < 4; ++channel) {
                const int want = (png || channel < 3) ? source.At(x, y)[channel] : 255;  // JPEG has no alpha
                EXPECT_NEAR(image.At(x, y)[channel], want, slack) << x << "," << y << " channel " << channel;
            }
        }
    }
}

TEST(ImageDecoderTest, ADecodePastItsTimeLimitIsGivenUpAndCancelledOnesNeverAnswer) {
    // 2048x1024 pixels of noise: no decoder gets through them within a millisecond.
    std::vector<uint8_t> noise(2048 * 1024 * 3);
    uint32_t state = 12345;
    for (uint8_t& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    std::string png;
    stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<const char*>(data), size); },
                           &png, 2048, 1024, 3, noise.data(), 2048 * 3);
    std::string problem;
    const auto header = ImageHeader::Read(png, {AdServer::kMaxImageSide, AdServer::kMaxImagePixels}, problem);
    ASSERT_TRUE(header.has_value()) << problem;

    ImageDecoder decoder;
    std::optional<ImageDecodeResult> late, cancelled, whole;
    decoder.Decode(png, *header, 1, [&](ImageDecodeResult&& r) { late = std::move(r); });
    const ImageDecodeId dropped = decoder.Decode(png, *header, 1, [&](ImageDecodeResult&& r) { cancelled = std::move(r); });
    decoder.Cancel(dropped);
    decoder.Decode(png, *header, 20000, [&](ImageDecodeResult&& r) { whole = std::move(r); });
    decoder.Settle(30000);
    ASSERT_TRUE(late.has_value());
    EXPECT_FALSE(late->ok);
    EXPECT_EQ(late->error, "decoding took longer than 1 ms");
    EXPECT_FALSE(cancelled.has_value());
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(whole->ok) << whole->error;
    EXPECT_EQ(decoder.InFlight(), 0u);
}

}  // namespace
}  // namespace dunk::test

/*
 * Turns UTF-8 strings into white RGBA images through SDL_ttf, and looks for a pixel size at which
 * a string fits a box. Drawing and fitting both go through Shape, which picks the face, sets its
 * size and leaves the text in scratch_. The line metrics and the widest-word measurement read that
 * font size and scratch_ afterwards, so they must follow a Shape call for the same text and face.
 * Since each call overwrites this state, calls on one instance must not overlap.
 */
#include "platform/render/TextRasterizer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/backend/AssetFiles.h"

#include "platform/Log.h"

namespace dunk {

// ttfReady records that TTF_Init succeeded, so that TTF_Quit is called only to balance it. Either
// font can be null independently of the other.
struct TextRasterizer::Fonts {
    bool ttfReady = false;
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
};

namespace {

TTF_Font* OpenFont(const std::string& path, Log& log) {
    // The 32 is only an opening size: Shape sets the wanted one before each rendering, and looking
    // up glyphs does not depend on it.
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    if (font == nullptr) {
        log.Error("Font could not be opened: " + path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    return font;
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// Decodes UTF-8; a malformed sequence yields U+FFFD and skips one byte.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xD0 >> 5 is 6, so two bytes. A
        // stray continuation byte such as 0x9F matches no pattern and gets 0, which marks it
        // malformed.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // Checked before the loop reads ahead, so a sequence cut off by the end of the text is
        // malformed rather than read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 0x2;
            // Each continuation byte adds six bits: for D0 9F, 0x10 shifted left by six is 0x400,
            // and 0x1F makes it U+041F.
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string CodePointName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

}  // namespace

TextRasterizer::TextRasterizer(Log& log) : TextRasterizer(log, AssetFiles::RegularFont(), AssetFiles::BoldFont()) {}

TextRasterizer::TextRasterizer(Log& log, const std::string& regularFontPath, const std::string& boldFontPath)
    : log_(log), fonts_(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0) {
        log_.Error(std::string("Text rendering is off, SDL_ttf did not start: ") + TTF_GetError());
        // Both fonts stay null here, so later calls draw nothing and report no missing glyphs
        // instead of failing.
        return;
    }
    fonts_->ttfReady = true;
    fonts_->regular = OpenFont(regularFontPath, log_);
    fonts_->bold = OpenFont(boldFontPath, log_);
    if (fonts_->bold == nullptr && fonts_->regular != nullptr) log_.Error("Bold text falls back to the regular font");
}

TextRasterizer::~TextRasterizer() {
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
    if (fonts_->bold != nullptr) TTF_CloseFont(fonts_->bold);
    if (fonts_->regular != nullptr) TTF_CloseFont(fonts_->regular);
    if (fonts_->ttfReady) TTF_Quit();
}

bool TextRasterizer::HasFonts() const { return fonts_->regular != nullptr; }

bool TextRasterizer::Rasterize(std::string_view utf8, int pixelSize, bool bold, TextAlign align, TextImage& out,
                               int wrapPixels) {
    if (!Render(utf8, pixelSize, bold, align, out, wrapPixels)) return false;
    // Drawn anyway, but never as a silent box: the log names what the font lacks.
    if (const std::u32string missing = MissingGlyphs(utf8, bold); !missing.empty()) {
        std::string names;
        for (char32_t code : missing) names += (names.empty() ? "" : " ") + CodePointName(code);
        log_.Error("The font has no glyph for " + names + " in \"" + std::string(utf8.substr(0, 60)) + "\"");
    }
    return true;
}

SDL_Surface* TextRasterizer::Shape(std::string_view utf8, int pixelSize, bool bold, TextAlign align, int wrapPixels) {
    // Render, WidestWord and MissingGlyphs repeat this choice of face. Keep them alike, or sizes
    // and glyphs would be checked against a face other than the one drawn.
    TTF_Font* font = (bold && fonts_->bold != nullptr) ? fonts_->bold : fonts_->regular;
    if (font == nullptr || utf8.empty()) return nullptr;

    scratch_.assign(utf8);
    // SDL_ttf stops at an embedded NUL; so do we, rather than pass a cut string silently as whole.
    scratch_.resize(std::strlen(scratch_.c_str()));
    if (scratch_.empty()) return nullptr;

    // The size stays set on the shared font after this call; WidestWord and the line skip in
    // Render depend on that.
    TTF_SetFontSize(font, std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0 breaks at '\n' only.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, static_cast<Uint32>(std::max(wrapPixels, 0)));
    if (rendered == nullptr) log_.Error(std::string("Text could not be rendered: ") + TTF_GetError());
    return rendered;
}

bool TextRasterizer::Render(std::string_view utf8, int pixelSize, bool bold, TextAlign align, TextImage& out,
                            int wrapPixels) {
    // Cleared before anything can fail, so a false return never leaves the previous text's image
    // in out.
    out.image.width = 0;
    out.image.height = 0;
    out.image.pixels.clear();
    out.lineSkip = 0;
    out.lineCount = 0;

    SDL_Surface* rendered = Shape(utf8, pixelSize, bold, align, wrapPixels);
    if (rendered == nullptr) return false;
    TTF_Font* font = (bold && fonts_->bold != nullptr) ? fonts_->bold : fonts_->regular;
    // RGBA32 means the byte order R, G, B, A on either endianness, which is why the copy below
    // finds alpha at byte 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        log_.Error(std::string("Text surface could not be converted: ") + SDL_GetError());
        return false;
    }

    out.image.width = rgba->w;
    out.image.height = rgba->h;
    out.image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Source rows are pitch bytes apart, which may be more than width * 4, while the output
        // rows are packed.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        uint8_t* dst = out.image.At(0, y);
        for (int x = 0; x < rgba->w; ++x) {
            // Coverage only: transparent pixels may carry any rgb, and a white base keeps filtering clean.
            dst[x * 4 + 0] = 255;
            dst[x * 4 + 1] = 255;
            dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    out.lineSkip = std::max(TTF_FontLineSkip(font), 1);
    // Counts the line breaks in the text itself: "a\nb" gives 2. Lines added by wrapping are not
    // included.
    out.lineCount = 1 + static_cast<int>(std::count(scratch_.begin(), scratch_.end(), '\n'));
    return true;
}

int TextRasterizer::FitPixelSize(std::string_view utf8, int pixelSize, bool bold, int maxWidth, int maxHeight,
                                 int wrapPixels) {
    int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Shrink by the overshoot, then a pixel at a time: hinting makes width not quite proportional to size.
    for (int tries = 0; tries < 8; ++tries) {
        // Only the image's size is wanted: no copy of its pixels is made.
        SDL_Surface* shaped = Shape(utf8, size, bold, TextAlign::Center, wrapPixels);
        if (shaped == nullptr) return size;
        const int width = shaped->w;
        const int height = shaped->h;
        SDL_FreeSurface(shaped);
        // Measures the text and size that Shape has just left behind, so it must stay after that
        // call. Without wrapping, 0 makes the word test below pass.
        const int word = wrapPixels > 0 ? WidestWord(bold) : 0;
        if ((width <= maxWidth && height <= maxHeight && word <= wrapPixels) || size == kMinPixelSize) return size;
        // A word broken inside adds lines, so its overshoot alone sets the first step.
        const float factor = word > wrapPixels ? static_cast<float>(wrapPixels) / static_cast<float>(word)
                                               : std::min(static_cast<float>(maxWidth) / static_cast<float>(width),
                                                          static_cast<float>(maxHeight) / static_cast<float>(height));
        const int shrunk = static_cast<int>(static_cast<float>(size) * factor);
        // Capping at size - 1 makes each retry smaller even if the scaled size rounds back to the
        // same value.
        size = std::max(kMinPixelSize, std::min(size - 1, shrunk));
    }
    return size;
}

int TextRasterizer::WidestWord(bool bold) {
    TTF_Font* font = (bold && fonts_->bold != nullptr) ? fonts_->bold : fonts_->regular;
    if (font == nullptr) return 0;
    int widest = 0;
    std::string word;
    // With no separator left, end becomes the text's size and start then passes it, ending the
    // loop. Adjacent separators give end == start and are skipped, as at the second space of "ab
    // cd".
    for (size_t start = 0; start <= scratch_.size();) {
        const size_t end = std::min(scratch_.find_first_of(" \n", start), scratch_.size());
        if (end > start) {
            word.assign(scratch_, start, end - start);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        start = end + 1;
    }
    return widest;
}

std::u32string TextRasterizer::MissingGlyphs(std::string_view utf8, bool bold) const {
    std::u32string missing;
    TTF_Font* font = (bold && fonts_->bold != nullptr) ? fonts_->bold : fonts_->regular;
    if (font == nullptr) return missing;
    for (char32_t code : DecodeUtf8(utf8)) {
        if (code == U'\n') continue;
        // U+FFFD counts as missing even if the font has a glyph for it, so that malformed bytes
        // get reported.
        const bool provided = code != U'\uFFFD' && TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) != 0;
        // The search keeps each character once, in order of first appearance.
        if (!provided && missing.find(code) == std::u32string::npos) missing.push_back(code);
    }
    return missing;
}

}  // namespace dunk

#include "platform/render/TextRasterizer.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Log.h"

namespace dunk {

struct TextRasterizer::Fonts {
    bool ttfReady = false;
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
};

namespace {

TTF_Font* OpenFont(const std::string& path, Log& log) {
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

}  // namespace

TextRasterizer::TextRasterizer(Log& log, const std::string& regularFontPath, const std::string& boldFontPath)
    : log_(log), fonts_(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0) {
        log_.Error(std::string("Text rendering is off, SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    fonts_->ttfReady = true;
    fonts_->regular = OpenFont(regularFontPath, log_);
    fonts_->bold = OpenFont(boldFontPath, log_);
    if (fonts_->bold == nullptr && fonts_->regular != nullptr) log_.Error("Bold text falls back to the regular font");
}

TextRasterizer::~TextRasterizer() {
    if (fonts_->bold != nullptr) TTF_CloseFont(fonts_->bold);
    if (fonts_->regular != nullptr) TTF_CloseFont(fonts_->regular);
    if (fonts_->ttfReady) TTF_Quit();
}

bool TextRasterizer::HasFonts() const { return fonts_->regular != nullptr; }

bool TextRasterizer::Rasterize(std::string_view utf8, int pixelSize, bool bold, TextAlign align, TextImage& out,
                               int wrapPixels) {
    out.image.width = 0;
    out.image.height = 0;
    out.image.pixels.clear();
    out.lineSkip = 0;
    out.lineCount = 0;

    TTF_Font* font = (bold && fonts_->bold != nullptr) ? fonts_->bold : fonts_->regular;
    if (font == nullptr || utf8.empty()) return false;

    scratch_.assign(utf8);
    // SDL_ttf stops at an embedded NUL; so do we, rather than pass a cut string silently as whole.
    scratch_.resize(std::strlen(scratch_.c_str()));
    if (scratch_.empty()) return false;

    TTF_SetFontSize(font, std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0 breaks at '\n' only.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, static_cast<Uint32>(std::max(wrapPixels, 0)));
    if (rendered == nullptr) {
        log_.Error(std::string("Text could not be rendered: ") + TTF_GetError());
        return false;
    }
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
    out.lineCount = 1 + static_cast<int>(std::count(scratch_.begin(), scratch_.end(), '\n'));
    return true;
}

}  // namespace dunk

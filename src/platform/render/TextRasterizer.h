#pragma once
// Turns UTF-8 text into a white image whose alpha is the glyph coverage (SDL_ttf, DejaVu Sans regular
// and bold, Cyrillic included). Colour is applied when drawing, so one image serves every colour.
// Lines split at '\n'. Owns its fonts; TTF is initialised for its lifetime.
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/ImageData.h"
#include "platform/render/RenderFrame.h"

struct SDL_Surface;

namespace dunk {

class Log;

struct TextImage {
    ImageData image;     // rows top to bottom, rgb 255, alpha = coverage
    int lineSkip = 0;    // pixels from one line to the next at the size used
    int lineCount = 0;
};

class TextRasterizer {
public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;

    // Logs an error for each font that cannot be opened; text in that face then renders as nothing.
    // Without paths, the backend's fonts (AssetFiles).
    explicit TextRasterizer(Log& log);
    TextRasterizer(Log& log, const std::string& regularFontPath, const std::string& boldFontPath);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool HasFonts() const;

    // False for empty text, a missing font or text that cannot be shaped; `out` is then left empty.
    // pixelSize is the em size in pixels, clamped to kMinPixelSize..kMaxPixelSize.
    // wrapPixels > 0 also breaks lines at spaces so that none is wider than that.
    // A text with a character the font has no glyph for is still drawn (the font's box stands in) and
    // logged at error level.
    bool Rasterize(std::string_view utf8, int pixelSize, bool bold, TextAlign align, TextImage& out,
                   int wrapPixels = 0);

    // The largest size from kMinPixelSize up to pixelSize at which the text's image (wrapped at
    // wrapPixels when above 0) fits maxWidth × maxHeight pixels; kMinPixelSize when even that is too big,
    // pixelSize when nothing can be drawn. A wrapped text also has each of its words fit on one line, so
    // that no word is broken inside: a word wider than wrapPixels shrinks the text instead.
    int FitPixelSize(std::string_view utf8, int pixelSize, bool bold, int maxWidth, int maxHeight, int wrapPixels = 0);

    // The characters of the text (line breaks aside) that the face has no glyph for, in order, each once;
    // a byte sequence that is not UTF-8 counts as U+FFFD. Empty also when the face is missing.
    std::u32string MissingGlyphs(std::string_view utf8, bool bold) const;

private:
    // The text shaped at that size (the wrapped lines laid out, coverage in alpha), the caller's to free;
    // null, logged where SDL_ttf failed, for empty text or a missing font.
    SDL_Surface* Shape(std::string_view utf8, int pixelSize, bool bold, TextAlign align, int wrapPixels);
    bool Render(std::string_view utf8, int pixelSize, bool bold, TextAlign align, TextImage& out, int wrapPixels);
    // The pixel width of the text's widest word (between spaces and line breaks) at the size Render last set.
    int WidestWord(bool bold);

    struct Fonts;
    Log& log_;
    std::unique_ptr<Fonts> fonts_;
    std::string scratch_;  // NUL-terminated copy for SDL_ttf
};

}  // namespace dunk

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace cr {

// One TrueType face read from a file (stb_truetype), measured and rasterised at any pixel size.
// Sizes are em sizes in pixels: a 20-pixel face has an em square 20 pixels tall, as a font size
// means in the interface. Coordinates follow the font: y up from the baseline.
class FontFace {
public:
    // The face's line measures at one size, pixels.
    struct LineMetrics {
        float ascent = 0;  // above the baseline
        float descent = 0; // below it, as a positive distance
        float lineGap = 0;
        float lineHeight() const { return ascent + descent + lineGap; }
    };
    // One glyph's coverage picture: `width` × `height` bytes (0 … 255), top row first, placed
    // with its top-left corner at (left, top) from the pen on the baseline (y up).
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> coverage;
    };

    // Reads and checks the face: the whole file (at most FontFileCheck::kMaxFileBytes) is checked
    // before the rasteriser sees it. Returns null and sets `error` naming the file when it cannot
    // be read, or is not a TrueType face or a damaged one; `damaged`, when given, tells the
    // second case (a file that is there but cannot be drawn) from the first.
    static std::unique_ptr<FontFace> Load(const std::string& path, std::string& error, bool* damaged = nullptr);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    // The face's glyph of a code point; 0 (the missing-glyph box) when it has none, or when its
    // character map names a glyph the face does not have.
    int GlyphIndex(char32_t codePoint) const;
    LineMetrics Metrics(float pixels) const;
    // How far the pen moves after `glyph`, pixels.
    float Advance(int glyph, float pixels) const;
    // The pair's kerning adjustment (usually negative), pixels.
    float Kerning(int left, int right, float pixels) const;
    GlyphBitmap Rasterise(int glyph, float pixels) const;

private:
    FontFace();
    float Scale(float pixels) const;

    std::string path_;
    std::vector<unsigned char> data_;
    int glyphCount_ = 0;
    std::unique_ptr<stbtt_fontinfo> info_;
};

// The interface's font files: the regular face and, where one lies beside it, its bold face.
struct InterfaceFontFiles {
    std::string regular;
    std::string bold; // empty: headings use the regular face
};

// Finds the interface font. `configured` (the setting interface.font) names the regular face's
// file; empty searches the usual font folders for DejaVu Sans. Returns false and sets `error`
// naming the file looked for and the package that brings it when there is none.
bool LocateInterfaceFont(const std::string& configured, InterfaceFontFiles& files, std::string& error);

} // namespace cr

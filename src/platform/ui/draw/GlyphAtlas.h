#pragma once
#include "platform/ui/draw/FontFace.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cr {

// The glyphs of one face at one pixel size, baked on first use into a square picture of coverage
// (one byte a texel, 0 … 255, top row first) that the renderer keeps as a texture.
// Glyphs are packed on shelves. When the picture is full, a glyph that does not fit is left out
// of it (drawn as nothing) and the atlas starts empty at the next frame (BeginFrame), so a long
// run with many different characters still shows them.
class GlyphAtlas {
public:
    struct Glyph {
        int index = 0;      // the face's glyph, for kerning
        float advance = 0;  // pen movement, pixels
        bool baked = false; // has a picture in the atlas
        int x = 0;          // its place in the atlas, pixels from the top-left corner
        int y = 0;
        int width = 0;
        int height = 0;
        int left = 0; // its top-left corner from the pen on the baseline (y up)
        int top = 0;
    };

    GlyphAtlas(const FontFace& face, int pixels);

    const FontFace& face() const { return face_; }
    int pixels() const { return pixels_; }
    int size() const { return size_; }
    FontFace::LineMetrics metrics() const { return metrics_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }

    // The glyph of a code point, baked if it was not yet.
    const Glyph& Get(char32_t codePoint);
    // Kerning of a pair of glyphs, pixels.
    float Kerning(const Glyph& left, const Glyph& right) const;

    // True when the picture changed since MarkUploaded; the changed rows are dirtyTop() up to
    // dirtyBottom() (exclusive), so that only they need uploading.
    bool dirty() const { return dirtyTop_ < dirtyBottom_; }
    int dirtyTop() const { return dirtyTop_; }
    int dirtyBottom() const { return dirtyBottom_; }
    void MarkUploaded() { dirtyTop_ = dirtyBottom_ = 0; }
    // Starts empty when the last frame overflowed the picture.
    void BeginFrame();

private:
    bool Place(int width, int height, int& x, int& y);
    void MarkRowsChanged(int top, int bottom);

    const FontFace& face_;
    int pixels_;
    int size_;
    FontFace::LineMetrics metrics_;
    std::vector<std::uint8_t> coverage_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph unbaked_; // the last glyph that did not fit, measured but without a picture
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int dirtyTop_ = 0; // the whole empty picture is new
    int dirtyBottom_;
    bool overflowed_ = false;
};

} // namespace cr

#include "platform/ui/draw/GlyphAtlas.h"

#include <algorithm>

namespace cr {
namespace {

constexpr int kPadding = 1; // empty pixels around each glyph, so filtering never bleeds

// The picture's side for text of `pixels`: room for the game's longest texts at that size. Not a
// power of two: the software renderer compiles its shaders anew for textures whose sides are
// powers of two, and the interface's painted pictures seldom are, so the glyphs share their
// shader (a first frame with text waits for one compilation less).
int SideFor(int pixels) {
    return pixels <= 40 ? 500 : 1000;
}

} // namespace

GlyphAtlas::GlyphAtlas(const FontFace& face, int pixels)
    : face_(face), pixels_(std::max(1, pixels)), size_(SideFor(pixels_)),
      metrics_(face.Metrics(static_cast<float>(pixels_))), coverage_(static_cast<std::size_t>(size_) * size_, 0),
      dirtyBottom_(size_) {
}

void GlyphAtlas::BeginFrame() {
    if (!overflowed_) {
        return;
    }
    overflowed_ = false;
    glyphs_.clear();
    std::fill(coverage_.begin(), coverage_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    MarkRowsChanged(0, size_);
}

void GlyphAtlas::MarkRowsChanged(int top, int bottom) {
    if (dirty()) {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    } else {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    }
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width + 2 * kPadding > size_) {
        return false;
    }
    if (shelfX_ + width + 2 * kPadding > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + 2 * kPadding > size_) {
        return false;
    }
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += width + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + 2 * kPadding);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codePoint) {
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) {
        return found->second;
    }
    Glyph glyph;
    glyph.index = face_.GlyphIndex(codePoint);
    glyph.advance = face_.Advance(glyph.index, static_cast<float>(pixels_));
    FontFace::GlyphBitmap bitmap = face_.Rasterise(glyph.index, static_cast<float>(pixels_));
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (Place(bitmap.width, bitmap.height, glyph.x, glyph.y)) {
            glyph.baked = true;
            glyph.width = bitmap.width;
            glyph.height = bitmap.height;
            glyph.left = bitmap.left;
            glyph.top = bitmap.top;
            for (int row = 0; row < bitmap.height; ++row) {
                std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                            coverage_.begin() + static_cast<std::ptrdiff_t>(
                                                    (static_cast<std::size_t>(glyph.y + row) * size_ + glyph.x)));
            }
            MarkRowsChanged(glyph.y, glyph.y + bitmap.height);
        } else {
            overflowed_ = true;
            // Not remembered: it is baked again once the atlas has been emptied.
            unbaked_ = glyph;
            return unbaked_;
        }
    }
    return glyphs_.emplace(codePoint, glyph).first->second;
}

float GlyphAtlas::Kerning(const Glyph& left, const Glyph& right) const {
    return face_.Kerning(left.index, right.index, static_cast<float>(pixels_));
}

} // namespace cr

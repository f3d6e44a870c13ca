#include "platform/ui/draw/GlyphAtlas.h"

#include <algorithm>

namespace cr {
namespace {

constexpr int kPadding = 1; // empty pixels around each glyph, so filtering never bleeds

} // namespace

GlyphAtlas::GlyphAtlas(const FontFace& face, int pixels)
    : face_(face), pixels_(std::max(1, pixels)), size_(pixels_ <= 40 ? 512 : 1024),
      metrics_(face.Metrics(static_cast<float>(pixels_))), rgba_(static_cast<std::size_t>(size_) * size_ * 4, 0) {
}

void GlyphAtlas::BeginFrame() {
    if (!overflowed_) {
        return;
    }
    overflowed_ = false;
    glyphs_.clear();
    std::fill(rgba_.begin(), rgba_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirty_ = true;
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
                for (int column = 0; column < bitmap.width; ++column) {
                    const std::uint8_t c = bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + column];
                    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(glyph.y + row) * size_ + glyph.x + column) * 4];
                    p[0] = p[1] = p[2] = p[3] = c; // white, premultiplied by its coverage
                }
            }
            dirty_ = true;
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

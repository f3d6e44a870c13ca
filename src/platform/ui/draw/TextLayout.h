#pragma once
#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "platform/ui/draw/GlyphAtlas.h"

#include <string_view>
#include <vector>

namespace cr {

// One glyph of laid-out text: its rectangle in the box (pixels, y up from the box's bottom-left
// corner, whole pixels) and its picture's place in the atlas.
struct PlacedGlyph {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    // The widest line and the block's height from the first line's top to the last line's
    // bottom, pixels.
    Vector2 size{0, 0};
};

// Lays UTF-8 text out in a box of `box` pixels with the atlas's face and size: lines break at
// "\n" and, when a line would run past the box's width, at its last space (a word wider than
// the box is broken where it reaches the edge); each line is placed across the box as the
// alignment says and the block of lines up and down it. Text taller than the box overflows it
// evenly as aligned, it is not cut. Glyphs without a picture (spaces) take room but are not
// listed.
TextBlock LayoutText(GlyphAtlas& atlas, std::string_view text, Vector2 box, TextAlignment alignment);

} // namespace cr

/*
 * Turns UTF-8 text into glyph rectangles placed in a box. LayoutText decodes the text, hands each
 * stretch between newlines to BreakParagraph, then walks the resulting lines from the top down
 * with a pen and a baseline. Lines are index ranges into the decoded text, so that text has to
 * outlive them. Widths are summed in the same way when breaking, measuring and placing, which
 * keeps aligned lines true to their measured width.
 */
#include "platform/ui/draw/TextLayout.h"

#include "platform/ui/draw/Utf8.h"

#include <cmath>

namespace cr {
namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0; // one past the last code point shown (trailing spaces left out)
    float width = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The width of code points [begin, end) on one line, kerning included.
float Measure(GlyphAtlas& atlas, const std::u32string& text, std::size_t begin, std::size_t end) {
    // The first glyph gets no kerning, since its left neighbour, if there is one, stands on
    // another line.
    float width = 0;
    GlyphAtlas::Glyph previous;
    for (std::size_t i = begin; i < end; ++i) {
        const GlyphAtlas::Glyph glyph = atlas.Get(text[i]);
        width += (i > begin ? atlas.Kerning(previous, glyph) : 0.0f) + glyph.advance;
        previous = glyph;
    }
    return width;
}

std::size_t TrimEnd(const std::u32string& text, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return end;
}

// Breaks one paragraph (no "\n" inside) into lines no wider than `maxWidth` where it can.
void BreakParagraph(GlyphAtlas& atlas, const std::u32string& text, std::size_t begin, std::size_t end, float maxWidth,
                    std::vector<Line>& lines) {
    std::size_t lineBegin = begin;
    while (true) {
        // npos means that no space has been met on this line yet.
        std::size_t lastBreak = std::string::npos; // index of a space the line may end at
        float width = 0;
        GlyphAtlas::Glyph previous;
        std::size_t i = lineBegin;
        for (; i < end; ++i) {
            if (IsSpace(text[i])) {
                lastBreak = i;
            }
            const GlyphAtlas::Glyph glyph = atlas.Get(text[i]);
            const float next = width + (i > lineBegin ? atlas.Kerning(previous, glyph) : 0.0f) + glyph.advance;
            // A space may run past the edge, as it is trimmed from the line's end anyway. The test
            // on lineBegin lets at least one glyph onto each line; without it a box narrower than
            // a glyph would loop forever.
            if (next > maxWidth && !IsSpace(text[i]) && i > lineBegin) {
                break;
            }
            width = next;
            previous = glyph;
        }
        // The rest fits. An empty paragraph ends here at once and still adds a line of width 0,
        // which is how blank lines keep their height.
        if (i >= end) {
            std::size_t shown = TrimEnd(text, lineBegin, end);
            lines.push_back({lineBegin, shown, Measure(atlas, text, lineBegin, shown)});
            return;
        }
        // With room for seven glyphs of equal width, "one two three" stops at the "t" of "three"
        // (i = 8) and ends the line at the space at 7. A word without such a space is cut at i.
        std::size_t lineEnd = lastBreak != std::string::npos && lastBreak > lineBegin ? lastBreak : i;
        std::size_t shown = TrimEnd(text, lineBegin, lineEnd);
        lines.push_back({lineBegin, shown, Measure(atlas, text, lineBegin, shown)});
        lineBegin = lineEnd;
        while (lineBegin < end && IsSpace(text[lineBegin])) {
            ++lineBegin;
        }
        if (lineBegin >= end) {
            return;
        }
    }
}

} // namespace

TextBlock LayoutText(GlyphAtlas& atlas, std::string_view utf8, Vector2 box, TextAlignment alignment) {
    TextBlock block;
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<Line> lines;
    std::size_t paragraph = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes the last paragraph just as a newline would, so empty text
        // gives one line and lines.size() - 1 below cannot wrap.
        if (i == text.size() || text[i] == U'\n') {
            BreakParagraph(atlas, text, paragraph, i, box.x, lines);
            paragraph = i + 1;
        }
    }
    const FontFace::LineMetrics metrics = atlas.metrics();
    const float lineHeight = std::round(metrics.lineHeight());
    const float height = metrics.ascent + metrics.descent + lineHeight * static_cast<float>(lines.size() - 1);
    block.lineCount = static_cast<int>(lines.size());
    block.size.y = height;

    const int row = static_cast<int>(alignment) / 3;    // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(alignment) % 3; // 0 left, 1 centre, 2 right
    // The y of the block's top edge. A middle block 56 high in a box 40 high gets top = 48, so it
    // sticks out by 8 above and 8 below.
    float top = box.y;
    if (row == 1) {
        top = (box.y + height) * 0.5f;
    } else if (row == 2) {
        top = height;
    }
    float baseline = std::round(top - metrics.ascent);
    for (const Line& line : lines) {
        block.size.x = std::max(block.size.x, line.width);
        float pen = 0;
        if (column == 1) {
            pen = (box.x - line.width) * 0.5f;
        } else if (column == 2) {
            pen = box.x - line.width;
        }
        pen = std::round(pen);
        GlyphAtlas::Glyph previous;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphAtlas::Glyph glyph = atlas.Get(text[i]);
            if (i > line.begin) {
                pen += atlas.Kerning(previous, glyph);
            }
            if (glyph.baked) {
                PlacedGlyph placed;
                // Only the drawn position is rounded; the pen keeps its fraction, so rounding
                // errors do not add up along the line.
                placed.min = {std::round(pen) + static_cast<float>(glyph.left),
                              baseline + static_cast<float>(glyph.top - glyph.height)};
                placed.max = placed.min + Vector2(static_cast<float>(glyph.width), static_cast<float>(glyph.height));
                placed.atlasX = glyph.x;
                placed.atlasY = glyph.y;
                placed.width = glyph.width;
                placed.height = glyph.height;
                block.glyphs.push_back(placed);
            }
            pen += glyph.advance;
            previous = glyph;
        }
        baseline -= lineHeight;
    }
    return block;
}

} // namespace cr

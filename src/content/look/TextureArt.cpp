/*
 * Paints surface pictures and station name boards in code, and registers the painters with
 * SpriteArt by name. A surface painter hands Fill a shading function to run for each pixel; the
 * shade depends only on the pixel's position and the canvas size, through hashed lattice noise,
 * sine waves and remainders, so repainting gives the same picture. Noise that wraps and whole
 * numbers of waves let patterns carry on from one copy to the next. Lettering works in two passes:
 * Fill lays the paper, then the glyphs are written straight into the canvas bytes.
 */
#include "content/look/TextureArt.h"

#include "content/look/CityArt.h"
#include "content/look/ThemeDetailsArt.h"
#include "platform/core/Color.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>

namespace cr {
namespace {

// A repeatable pseudo-random value in [0, 1) for a lattice point (the same on every platform).
float Hash(int x, int y, std::uint32_t salt) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products are well
    // defined and give the same bits everywhere.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds that many exactly; more could round up to 1.0
    // and break the half-open range.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// Smooth value noise over a lattice of `cell` pixels that wraps every `period` cells, so the
// picture tiles without a seam.
float Noise(float x, float y, float cell, int period, std::uint32_t salt) {
    const float fx = x / cell;
    const float fy = y / cell;
    // floor, not a plain cast, which would round negative coordinates towards zero and put tx and
    // ty outside 0 to 1.
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix);
    const float ty = fy - static_cast<float>(iy);
    // The cell's corners on the wrapped lattice, each hashed once: textures are painted while a
    // level's first frame waits.
    const int left = ((ix % period) + period) % period;
    // The remainder is taken twice because % keeps the sign: with a period of 4, cell -1 gives -1,
    // then 3. The period must be at least 1.
    const int up = ((iy % period) + period) % period;
    // The last cell's right neighbour is cell 0, which closes the seam: with a period of 4, cell 3
    // blends towards cell 0.
    const int right = left + 1 == period ? 0 : left + 1;
    const int down = up + 1 == period ? 0 : up + 1;
    // Smoothstep weights have zero slope at both ends, so cell borders do not show as creases; a
    // quarter of the way across, the weight is about 0.16.
    const float sx = tx * tx * (3 - 2 * tx);
    const float sy = ty * ty * (3 - 2 * ty);
    const float topLeft = Hash(left, up, salt);
    const float bottomLeft = Hash(left, down, salt);
    const float top = topLeft + (Hash(right, up, salt) - topLeft) * sx;
    const float bottom = bottomLeft + (Hash(right, down, salt) - bottomLeft) * sx;
    return top + (bottom - top) * sy;
}

// Noise of several octaves in [0, 1), tiling over a picture `size` pixels wide.
float Fractal(float x, float y, int size, float cell, std::uint32_t salt) {
    float sum = 0;
    float weight = 0.5f;
    float total = 0;
    for (int octave = 0; octave < 4 && cell >= 1.0f; ++octave) {
        // The period is the number of cells that fit the picture, so the cell should divide its
        // size: at 256 pixels, a cell of 64 gives periods 4, 8, 16 and 32. Each octave adds its
        // number to the salt, so one call uses up to four salts in a row.
        sum += Noise(x, y, cell, std::max(1, static_cast<int>(static_cast<float>(size) / cell)), salt + static_cast<std::uint32_t>(octave)) * weight;
        total += weight;
        weight *= 0.5f;
        cell *= 0.5f;
    }
    // Dividing by the weights used brings the sum back to the full range; four octaves weigh 0.5 +
    // 0.25 + 0.125 + 0.0625 = 0.9375.
    return total > 0 ? sum / total : 0.0f;
}

// Sets every pixel to `shade(x, y)`, opaque.
template <typename Shade>
void Fill(PixelCanvas& canvas, Shade&& shade) {
    std::vector<std::uint8_t>& rgba = canvas.rgba();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Shading is sampled at pixel centres, so a shader that needs the pixel's index gets
            // it back by casting x and y to int.
            const Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width()) + static_cast<std::size_t>(x)) * 4;
            // Clamping lets shaders overshoot 1 without the byte wrapping round, and adding 0.5
            // rounds to the nearest value: 0.5 becomes 128.
            rgba[i] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            rgba[i + 3] = 255;
        }
    }
}

Color Grey(float v) {
    return {v, v, v, 1};
}

// A t of 0 gives a and 1 gives b; t is not clamped, and the result is opaque whatever the inputs'
// alpha.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

constexpr float kPi = 3.14159265f;

// Capitals and digits, 5 × 7: one byte per row from the top, the leftmost column the 0x10 bit.
const std::map<char, std::array<std::uint8_t, 7>>& Glyphs() {
    // Built on the first call and shared afterwards. Characters without an entry, the space among
    // them, leave a gap in the lettering.
    static const std::map<char, std::array<std::uint8_t, 7>> glyphs = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},

    };
    return glyphs;
}

// Gravel: stones of a few pixels in shades of grey, with dark gaps between them.
Color Gravel(float x, float y, int size, std::uint32_t salt) {
    const float stones = Noise(x, y, 3.0f, size / 3, salt);
    const float coarse = Noise(x, y, 12.0f, size / 12, salt + 7);
    // Fine stones weigh three times as much as the coarse patches, and the grey stays between 0.58
    // and 1: stones 0.2 and coarse 0.6 give 0.30, so about 0.71.
    return Grey(0.58f + 0.42f * (stones * 0.75f + coarse * 0.25f));
}

} // namespace

void TextureArt::PaintSandRipples(PixelCanvas& canvas) {
    const int size = canvas.width();
    Fill(canvas, [&](float x, float y) {
        // The warp is a phase of up to one full turn, so a crest moves by at most one ripple's
        // width. It tiles like the noise it comes from.
        const float warp = Fractal(x, y, size, 64.0f, 11) * 2.0f * kPi;
        // The 9 must stay a whole number, or the ripples would break where the left and right
        // edges meet.
        const float ripple = 0.5f + 0.5f * std::sin((x / static_cast<float>(size)) * 2.0f * kPi * 9.0f + warp);
        const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 5);
        return Grey(0.84f + 0.10f * ripple + 0.06f * grain);
    });
}

void TextureArt::PaintSnowDrift(PixelCanvas& canvas) {
    const int size = canvas.width();
    Fill(canvas, [&](float x, float y) {
        const float soft = Fractal(x, y, size, 64.0f, 21);
        // About 1.5 % of the pixels sparkle. On bright snow this passes 1 (0.99 + 0.06), which
        // Fill clamps.
        const float sparkle = Hash(static_cast<int>(x), static_cast<int>(y), 23) > 0.985f ? 0.06f : 0.0f;
        const float v = 0.90f + 0.09f * soft + sparkle;
        // Hollows turn bluish because red drops most and blue gains: a soft value of 0 gives 0.87,
        // 0.89, 0.92.
        return Color{v - 0.03f * (1 - soft), v - 0.01f * (1 - soft), v + 0.02f, 1};
    });
}

void TextureArt::PaintRock(PixelCanvas& canvas) {
    const int size = canvas.width();
    Fill(canvas, [&](float x, float y) {
        const float body = Fractal(x, y, size, 64.0f, 31);
        // Strata across the picture and a few dark cracks.
        const float strata = 0.5f + 0.5f * std::sin(y / static_cast<float>(size) * 2.0f * kPi * 6.0f + body * 4.0f);
        // A crack is drawn where the noise passes close to 0.5. As the noise is continuous, those
        // pixels join into thin winding lines instead of scattered dots; a wider tolerance than
        // 0.02 thickens them.
        const float crack = std::fabs(Fractal(x, y, size, 32.0f, 37) - 0.5f) < 0.02f ? 0.25f : 0.0f;
        return Grey(0.70f + 0.22f * body + 0.08f * strata - crack);
    });
}

void TextureArt::PaintWoodGrain(PixelCanvas& canvas) {
    const int size = canvas.width();
    Fill(canvas, [&](float x, float y) {
        const float wobble = Fractal(x, y, size, 32.0f, 41) * 6.0f;
        const float grain = 0.5f + 0.5f * std::sin(y / static_cast<float>(size) * 2.0f * kPi * 14.0f + wobble);
        // Integer division gives eight neighbouring pixels the same hash, so the specks become
        // short dashes along the grain: x from 16 to 23 all use 2.
        return Grey(0.78f + 0.16f * grain + 0.06f * Hash(static_cast<int>(x) / 8, static_cast<int>(y), 43));
    });
}

void TextureArt::PaintBallast(PixelCanvas& canvas) {
    const int size = canvas.width();
    Fill(canvas, [&](float x, float y) { return Gravel(x, y, size, 51); });
}

void TextureArt::PaintSleepers(PixelCanvas& canvas) {
    // Twenty ties along the strip (the picture's width), each about 40 % of its spacing, dark
    // oiled wood over the gravel they lie in.
    const int size = canvas.width();
    // Left as a fraction on purpose of the even spread: a picture 1024 wide has a tie every 51.2
    // pixels, and rounding that would leave a remainder at the end.
    const float spacing = static_cast<float>(size) / 20.0f;
    const Color wood{0.42f, 0.31f, 0.22f, 1};
    Fill(canvas, [&](float x, float y) {
        // The position within one spacing, from 0 to 1: at x = 80 with a spacing of 51.2 it is
        // 28.8 / 51.2 = 0.56, inside the tie.
        const float inTie = std::fmod(x, spacing) / spacing;
        if (inTie > 0.3f && inTie < 0.72f) {
            const float grain = 0.5f + 0.5f * std::sin(y * 0.35f + Noise(x, y, 8.0f, size / 8, 57) * 5.0f);
            const float edge = (inTie < 0.34f || inTie > 0.68f) ? 0.7f : 1.0f; // shaded edges
            // At most 15 % of grey is mixed in, so the wood stays dark; the edge factor cuts that
            // share, which is what shades the edges.
            return Mix(wood, Grey(0.62f), 0.15f * grain * edge);
        }
        const Color gravel = Gravel(x, y, size, 53);
        // Darkens the gravel evenly by 9 %, since 0.7 + 0.3 × 0.7 = 0.91. Gravel returns a pure
        // grey, so its red channel stands for all three.
        return Mix(gravel, Grey(gravel.r * 0.7f), 0.3f);
    });
}

void TextureArt::PaintPaving(PixelCanvas& canvas) {
    // 10 × 4 slabs: a platform piece is ten metres long (the width) and four across (the height).
    const int width = canvas.width();
    const int height = canvas.height();
    const float slabX = static_cast<float>(width) / 10.0f;
    const float slabY = static_cast<float>(height) / 4.0f;
    Fill(canvas, [&](float x, float y) {
        const float fx = std::fmod(x, slabX);
        const float fy = std::fmod(y, slabY);
        // Each slab draws a joint only on its low x and low y sides; the next slab, or the next
        // copy of the picture, closes the others. With centres at half pixels, the joint is one
        // pixel wide when a slab starts on a whole pixel and can be two otherwise.
        if (fx < 1.5f || fy < 1.5f) {
            return Grey(0.62f); // the joints
        }
        // Hashing the slab's column and row instead of the pixel gives the whole slab one tone, so
        // neighbours differ slightly.
        const float slab = Hash(static_cast<int>(x / slabX), static_cast<int>(y / slabY), 61);
        return Grey(0.86f + 0.08f * slab + 0.05f * Hash(static_cast<int>(x), static_cast<int>(y), 63));
    });
}

void TextureArt::PaintAsphalt(PixelCanvas& canvas) {
    const int size = canvas.width();
    Fill(canvas, [&](float x, float y) {
        const float patch = Fractal(x, y, size, 64.0f, 71);
        const float grit = Hash(static_cast<int>(x), static_cast<int>(y), 73);
        // The weights add up to 1, so the shade runs from 0.78 for a dark patch to just under 1.
        return Grey(0.78f + 0.12f * patch + 0.10f * grit);
    });
}

void TextureArt::PaintRedWhiteStripes(PixelCanvas& canvas) {
    // Eight diagonal bands across the picture's width, red and white.
    const float band = static_cast<float>(canvas.width()) / 8.0f;
    const Color red{0.86f, 0.08f, 0.08f, 1};
    const Color white{0.97f, 0.97f, 0.95f, 1};
    Fill(canvas, [&](float x, float y) {
        // One red and white pair spans two bands, and a row shifts the pattern by a quarter pixel.
        // With a width of 1024, a band is 128: pixel (100, 0) is red, while (100, 160) reaches 140
        // and is white. On a square picture the shift over the full height is exactly one pair, so
        // it also tiles vertically.
        const float along = std::fmod(x + y * 0.25f, band * 2.0f);
        return along < band ? red : white;
    });
}

void TextureArt::PaintCarPanels(PixelCanvas& canvas) {
    // Panel seams every eighth of the length and a darker skirt along the bottom.
    const float seam = static_cast<float>(canvas.width()) / 8.0f;
    const float bottom = static_cast<float>(canvas.height()) * 0.88f;
    Fill(canvas, [&](float x, float y) {
        // Tested before the skirt, so a seam keeps its shade down the full height of the car.
        if (std::fmod(x, seam) < 1.5f) {
            return Grey(0.82f);
        }
        return Grey(y > bottom ? 0.7f : 0.97f);
    });
}

void TextureArt::PaintMeadowGrass(PixelCanvas& canvas) {
    // Soft patches of lighter and darker grass with fine blades and a few flowers.
    const int size = canvas.width();
    Fill(canvas, [&](float x, float y) {
        const float patch = Fractal(x, y, size, 64.0f, 81);
        const float blades = Noise(x, y, 2.0f, size / 2, 83);
        const float flower = Hash(static_cast<int>(x), static_cast<int>(y), 85);
        // Picks about one pixel in 400 as a pale yellow flower.
        if (flower > 0.9975f) {
            return Color{1.0f, 0.97f, 0.70f, 1};
        }
        const float v = 0.76f + 0.16f * patch + 0.08f * blades;
        return Color{v * 0.96f, v, v * 0.92f, 1};
    });
}

// Turns a station name into capitals the glyph table can draw, splitting joined words: "OldMill"
// and "Old Mill" both become "OLD MILL". Digits are kept, and other characters become spaces.
std::string TextureArt::BoardText(const std::string& stationName) {
    std::string text;
    for (std::size_t i = 0; i < stationName.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold,
        // hence the unsigned type.
        const unsigned char c = static_cast<unsigned char>(stationName[i]);
        // A space goes in only where a capital follows something other than a capital, so a run of
        // capitals stays together. The i > 0 test must come first: it makes the look back valid,
        // and by then text holds at least one character for back().
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(stationName[i - 1])) && text.back() != ' ') {
            text += ' ';
        }
        text += static_cast<char>(std::isalnum(c) ? std::toupper(c) : ' ');
    }
    return text;
}

void TextureArt::PaintLettering(PixelCanvas& canvas, const std::string& text, float aspect) {
    const Color paper{0.97f, 0.97f, 0.95f, 1};
    const Color ink{0.08f, 0.16f, 0.40f, 1};
    Fill(canvas, [&](float, float) { return paper; });
    // Four characters take 4 × 6 - 1 = 23 columns, as the last needs no gap. Empty text would give
    // -1, so the minimum of 1 keeps the division below valid and leaves a blank board.
    const int columns = std::max(1, static_cast<int>(text.size()) * 6 - 1); // 5 per glyph and a gap
    const float width = static_cast<float>(canvas.width());
    const float height = static_cast<float>(canvas.height());
    // A font pixel's size in picture pixels: as wide as the text allows with a margin, and as
    // high as makes it square on the panel, within the picture's height.
    const float cellX = width * 0.9f / static_cast<float>(columns);
    // On a square picture, aspect is the panel's width over its height: with an aspect of 4, a
    // cell 5 pixels wide is 20 high, which the panel squashes back to a square. The cap keeps the
    // seven rows within 70 % of the height, and the lower limit keeps cells from vanishing at an
    // aspect of 0.
    const float cellY = std::min(cellX * std::max(aspect, 0.1f), height * 0.7f / 7.0f);
    const float left = (width - cellX * static_cast<float>(columns)) * 0.5f;
    const float top = (height - cellY * 7.0f) * 0.5f;
    std::vector<std::uint8_t>& rgba = canvas.rgba();
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto glyph = Glyphs().find(text[i]);
        if (glyph == Glyphs().end()) {
            continue;
        }
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (!(glyph->second[static_cast<std::size_t>(row)] & (0x10 >> column))) {
                    continue;
                }
                // Each character advances six columns, drawn or not, so a skipped one still takes
                // its place: the third starts at column 12.
                const float x0 = left + cellX * static_cast<float>(static_cast<int>(i) * 6 + column);
                const float y0 = top + cellY * static_cast<float>(row);
                // Both ends are cut to whole pixels the same way, so one cell ends where the next
                // begins and strokes show no gaps.
                for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + cellY); ++y) {
                    for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + cellX); ++x) {
                        if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) {
                            continue;
                        }
                        // Upside down: the panel shows the picture's top row at its foot.
                        const int flipped = canvas.height() - 1 - y;
                        const std::size_t at = (static_cast<std::size_t>(flipped) * static_cast<std::size_t>(canvas.width()) +
                                                static_cast<std::size_t>(x)) * 4;
                        // Only the colour is written; alpha stays at the 255 that Fill set.
                        rgba[at] = static_cast<std::uint8_t>(ink.r * 255.0f);
                        rgba[at + 1] = static_cast<std::uint8_t>(ink.g * 255.0f);
                        rgba[at + 2] = static_cast<std::uint8_t>(ink.b * 255.0f);
                    }
                }
            }
        }
    }
}

// The picture name uses the station name as given, not the board text, and leaves out the aspect,
// so boards of one station share one name whatever their shape.
std::string TextureArt::RegisterNameBoard(const std::string& stationName, float aspect) {
    const std::string name = "NameBoard/" + stationName;
    const std::string text = BoardText(stationName);
    // The lambda holds its own copies of the text and aspect, so the painter stays valid after
    // this function returns.
    SpriteArt::Register(name, [text, aspect](PixelCanvas& canvas) { PaintLettering(canvas, text, aspect); });
    return name;
}

// Builds the name from EnumName's spelling of the theme, so a change to that spelling changes the
// picture asked for.
std::string TextureArt::ThemeDetailsPictureOf(LevelTheme theme) {
    return "ThemeDetails" + std::string(EnumName(theme));
}

// Covers the pictures with fixed names; name boards depend on a station and are registered one at
// a time by RegisterNameBoard.
void TextureArt::RegisterAll() {
    SpriteArt::Register("SandRipples", PaintSandRipples);
    SpriteArt::Register("SnowDrift", PaintSnowDrift);
    SpriteArt::Register("Rock", PaintRock);
    SpriteArt::Register("WoodGrain", PaintWoodGrain);
    SpriteArt::Register("Ballast", PaintBallast);
    SpriteArt::Register("Sleepers", PaintSleepers);
    SpriteArt::Register("Paving", PaintPaving);
    SpriteArt::Register("Asphalt", PaintAsphalt);
    SpriteArt::Register("RedWhiteStripes", PaintRedWhiteStripes);
    CityArt::RegisterTextures();
    SpriteArt::Register("MeadowGrass", PaintMeadowGrass);
    ThemeDetailsArt::RegisterAll();
    // Steps in only when no picture of this name exists yet, so one registered earlier is kept.
    // The check has to run after whatever may supply that picture.
    if (!SpriteArt::Has("CarPanels")) {
        SpriteArt::Register("CarPanels", PaintCarPanels);
    }
}

} // namespace cr

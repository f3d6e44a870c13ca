#include "content/look/CityArt.h"

#include "platform/core/Color.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cr {
namespace {

using Paint = PixelCanvas::Paint;

// A repeatable value in [0, 1) for a cell of the picture (the same on every platform).
float CellHash(int x, int y, std::uint32_t salt) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ salt * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

Color Grey(float v) {
    return {v, v, v, 1};
}

Color Scaled(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// How a front's windows sit in their bays: fractions of a bay's width and of a storey's height.
struct WindowLayout {
    float left = 0.2f;
    float right = 0.8f;
    float bottom = 0.25f;
    float top = 0.8f;
};

// A section's front: `wall` everywhere, and in each of the kStoreysPerSection × kWindowColumns
// bays a window of `glass` (a few lit a little brighter, a few with blinds), framed by `frame`.
void PaintFront(PixelCanvas& canvas, const Color& wall, const Color& glass, const Color& frame, const WindowLayout& at,
                std::uint32_t salt) {
    const float width = static_cast<float>(canvas.width());
    const float height = static_cast<float>(canvas.height());
    canvas.FillRoundedRect({0, 0}, {width, height}, 0, wall);
    const float bay = width / static_cast<float>(CityArt::kWindowColumns);
    const float storey = height / static_cast<float>(CityArt::kStoreysPerSection);
    const float border = std::max(1.0f, bay * 0.03f);
    for (int row = 0; row < CityArt::kStoreysPerSection; ++row) {
        for (int column = 0; column < CityArt::kWindowColumns; ++column) {
            const Vector2 min(bay * (static_cast<float>(column) + at.left),
                              storey * (static_cast<float>(row) + at.bottom));
            const Vector2 max(bay * (static_cast<float>(column) + at.right),
                              storey * (static_cast<float>(row) + at.top));
            canvas.FillRoundedRect(min - Vector2(border), max + Vector2(border), 0, frame);
            const float pick = CellHash(column, row, salt);
            const Color pane = pick < 0.15f ? Scaled(glass, 1.35f) : pick > 0.85f ? Scaled(frame, 0.85f) : glass;
            // Sky reflected in the upper half of the pane, a little lighter.
            canvas.FillRoundedRect(min, max, 0,
                                   Paint::Vertical(min.y, Scaled(pane, 1.15f), max.y, Scaled(pane, 0.85f)));
        }
    }
}

// The card's frame: `x` and `y` in [0, 1] across and down the picture, in pixels.
struct Frame {
    float width;
    float height;
    Vector2 P(float x, float y) const { return {x * width, y * height}; }
};

} // namespace

void CityArt::RegisterTextures() {
    SpriteArt::Register("FacadeBrick", PaintFacadeBrick);
    SpriteArt::Register("FacadeOffice", PaintFacadeOffice);
    SpriteArt::Register("FacadeGlass", PaintFacadeGlass);
}

void CityArt::RegisterDetails() {
    SpriteArt::Register("ThemeDetailsCity", PaintDetailsCard);
}

void CityArt::PaintFacadeBrick(PixelCanvas& canvas) {
    // Flats: tall sash windows with pale frames in a brick wall whose courses show as fine lines.
    PaintFront(canvas, Grey(0.96f), Color{0.22f, 0.26f, 0.32f, 1}, Grey(1.0f), {0.28f, 0.72f, 0.22f, 0.82f}, 11);
    const int course = std::max(2, canvas.height() / 48);
    for (int y = 0; y < canvas.height(); y += course) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.At(x, y).r > 0.9f && canvas.At(x, y).b > 0.9f) {
                canvas.Blend(x, y, Grey(0.80f), 0.6f);
            }
        }
    }
}

void CityArt::PaintFacadeOffice(PixelCanvas& canvas) {
    // Offices: wide ribbon windows between concrete bands.
    PaintFront(canvas, Grey(0.97f), Color{0.30f, 0.36f, 0.44f, 1}, Grey(0.70f), {0.06f, 0.94f, 0.30f, 0.86f}, 23);
}

void CityArt::PaintFacadeGlass(PixelCanvas& canvas) {
    // A curtain wall: glass from floor to ceiling behind thin light mullions.
    PaintFront(canvas, Grey(1.0f), Color{0.62f, 0.74f, 0.86f, 1}, Grey(0.95f), {0.04f, 0.96f, 0.06f, 0.94f}, 37);
}

void CityArt::PaintDetailsCard(PixelCanvas& canvas) {
    const Frame f{static_cast<float>(canvas.width()), static_cast<float>(canvas.height())};
    // A hazy day: pale blue above a milky horizon.
    canvas.FillRoundedRect(
        {0, 0}, f.P(1, 1), 0,
        Paint::Vertical(0, Color{0.50f, 0.64f, 0.82f, 1}, f.height * 0.62f, Color{0.86f, 0.86f, 0.84f, 1}));
    // The skyline: far towers in the haze, then nearer blocks with their windows.
    struct Block {
        float x0, x1, top;
        Color color;
    };
    const Block far[] = {
        {0.02f, 0.10f, 0.22f, {0.66f, 0.70f, 0.76f, 1}}, {0.13f, 0.19f, 0.12f, {0.62f, 0.68f, 0.76f, 1}},
        {0.24f, 0.33f, 0.28f, {0.70f, 0.72f, 0.76f, 1}}, {0.55f, 0.62f, 0.08f, {0.58f, 0.66f, 0.76f, 1}},
        {0.66f, 0.74f, 0.20f, {0.68f, 0.70f, 0.74f, 1}}, {0.84f, 0.92f, 0.16f, {0.62f, 0.68f, 0.76f, 1}}};
    for (const Block& b : far) {
        canvas.FillRoundedRect(f.P(b.x0, b.top), f.P(b.x1, 0.62f), 0, b.color);
    }
    const Block near[] = {
        {0.00f, 0.14f, 0.36f, {0.64f, 0.36f, 0.27f, 1}}, {0.14f, 0.27f, 0.30f, {0.80f, 0.77f, 0.70f, 1}},
        {0.30f, 0.44f, 0.40f, {0.60f, 0.34f, 0.26f, 1}}, {0.44f, 0.56f, 0.20f, {0.48f, 0.62f, 0.76f, 1}},
        {0.59f, 0.72f, 0.34f, {0.78f, 0.75f, 0.68f, 1}}, {0.75f, 0.87f, 0.28f, {0.66f, 0.38f, 0.28f, 1}},
        {0.88f, 1.00f, 0.38f, {0.80f, 0.78f, 0.72f, 1}}};
    const Color window{0.22f, 0.27f, 0.34f, 1};
    for (const Block& b : near) {
        canvas.FillRoundedRect(f.P(b.x0, b.top), f.P(b.x1, 0.70f), 0, b.color);
        canvas.FillRoundedRect(f.P(b.x0, b.top), f.P(b.x1, b.top + 0.015f), 0, Scaled(b.color, 0.7f));
        for (float y = b.top + 0.04f; y < 0.62f; y += 0.06f) {
            for (float x = b.x0 + 0.015f; x + 0.02f < b.x1; x += 0.03f) {
                canvas.FillRoundedRect(f.P(x, y), f.P(x + 0.016f, y + 0.03f), 0, window);
            }
        }
    }
    // The street: pavement, then asphalt with its dashed middle line.
    canvas.FillRoundedRect(f.P(0, 0.70f), f.P(1, 0.76f), 0, Color{0.70f, 0.69f, 0.66f, 1});
    canvas.FillRoundedRect(f.P(0, 0.76f), f.P(1, 1), 0, Color{0.25f, 0.25f, 0.27f, 1});
    for (float x = 0.02f; x < 1; x += 0.1f) {
        canvas.FillRoundedRect(f.P(x, 0.89f), f.P(x + 0.05f, 0.905f), 0, Grey(0.92f));
    }
    // The viaduct: a brick deck on arched piers across the picture.
    const Color brick{0.58f, 0.32f, 0.24f, 1};
    canvas.FillRoundedRect(f.P(0, 0.50f), f.P(1, 0.58f), 0, brick);
    for (float x = 0.0f; x < 1.0f; x += 0.2f) {
        canvas.FillRoundedRect(f.P(x, 0.56f), f.P(x + 0.04f, 0.80f), 0, Scaled(brick, 0.9f));
        canvas.FillEllipse(f.P(x + 0.12f, 0.60f), {f.width * 0.08f, f.height * 0.03f}, brick);
    }
    // The wires' masts, the contact wire, and an electric train on the viaduct.
    const Color steel{0.28f, 0.29f, 0.31f, 1};
    for (float x = 0.06f; x < 1; x += 0.22f) {
        canvas.StrokeLine(f.P(x, 0.50f), f.P(x, 0.30f), std::max(1.0f, f.width * 0.006f), steel);
        canvas.StrokeLine(f.P(x, 0.32f), f.P(x + 0.05f, 0.32f), std::max(1.0f, f.width * 0.004f), steel);
    }
    canvas.StrokeLine(f.P(0, 0.345f), f.P(1, 0.345f), std::max(1.0f, f.height * 0.006f), steel);
    const Color livery{0.62f, 0.08f, 0.09f, 1};
    canvas.FillRoundedRect(f.P(0.22f, 0.40f), f.P(0.74f, 0.50f), f.height * 0.02f, livery);
    for (float x = 0.25f; x < 0.71f; x += 0.045f) {
        canvas.FillRoundedRect(f.P(x, 0.42f), f.P(x + 0.025f, 0.455f), 0, Color{0.80f, 0.88f, 0.94f, 1});
    }
    canvas.StrokePolyline({f.P(0.45f, 0.40f), f.P(0.48f, 0.35f), f.P(0.51f, 0.40f)}, std::max(1.0f, f.width * 0.004f),
                          steel);
}

} // namespace cr

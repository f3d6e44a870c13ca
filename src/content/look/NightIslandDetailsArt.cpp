#include "content/look/NightIslandDetailsArt.h"

#include "content/look/SceneryRandom.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"

#include <algorithm>

namespace cr {
namespace {

using Paint = PixelCanvas::Paint;

constexpr Color kSkyTop{0.01f, 0.02f, 0.07f, 1};
constexpr Color kSkyLow{0.08f, 0.12f, 0.24f, 1};
constexpr Color kSea{0.02f, 0.06f, 0.13f, 1};
constexpr Color kSeaNear{0.01f, 0.03f, 0.07f, 1};
constexpr Color kMoon{0.97f, 0.95f, 0.84f, 1};
constexpr Color kGlint{0.75f, 0.78f, 0.80f, 0.55f};
constexpr Color kHill{0.06f, 0.13f, 0.08f, 1};
constexpr Color kLand{0.08f, 0.17f, 0.09f, 1};
constexpr Color kWall{0.30f, 0.32f, 0.36f, 1};
constexpr Color kRoof{0.20f, 0.09f, 0.07f, 1};
constexpr Color kWindow{1.0f, 0.76f, 0.36f, 1};
constexpr Color kRail{0.42f, 0.42f, 0.46f, 1};
constexpr Color kTrain{0.40f, 0.06f, 0.07f, 1};
constexpr Color kBeam{1.0f, 0.92f, 0.66f, 0.42f};

// Points in fractions of the picture (x right, y down).
struct Frame {
    explicit Frame(const PixelCanvas& canvas)
        : w(static_cast<float>(canvas.width())), h(static_cast<float>(canvas.height())) {}
    Vector2 P(float x, float y) const { return {x * w, y * h}; }
    float L(float share) const { return share * std::min(w, h); }
    PixelCanvas::Contour Rect(float x0, float y0, float x1, float y1) const {
        return {P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)};
    }
    float w, h;
};

} // namespace

void NightIslandDetailsArt::Register() {
    SpriteArt::Register(kSpriteName, Paint);
}

void NightIslandDetailsArt::Paint(PixelCanvas& canvas) {
    const Frame f(canvas);
    const float horizon = 0.56f;
    // The sea under the whole card first, so that no seam shows through at the horizon.
    canvas.FillPolygon(f.Rect(0, 0, 1, 1), Paint::Vertical(f.P(0, horizon).y, kSea, f.h, kSeaNear));
    canvas.FillPolygon(f.Rect(0, 0, 1, horizon), Paint::Vertical(0, kSkyTop, f.P(0, horizon).y, kSkyLow));
    // Stars, the same ones at every size.
    SceneryRandom random(SceneryRandom::Hash("ThemeDetailsNightIsland"));
    for (int i = 0; i < 60; ++i) {
        const Vector2 at = f.P(random.Range(0.0f, 1.0f), random.Range(0.02f, horizon - 0.06f));
        const float bright = random.Range(0.45f, 1.0f);
        canvas.FillCircle(at, f.L(random.Range(0.004f, 0.009f)), Color{bright, bright, 1.0f, 1});
    }
    // The moon in its halo, and its path on the sea.
    const Vector2 moon = f.P(0.74f, 0.2f);
    canvas.FillCircle(moon, f.L(0.2f),
                      Paint::Radial(moon, f.L(0.2f), Color{0.5f, 0.55f, 0.7f, 0.35f}, Color{0.5f, 0.55f, 0.7f, 0}));
    canvas.FillCircle(moon, f.L(0.075f), kMoon);
    for (int i = 0; i < 7; ++i) {
        const float y = horizon + 0.02f + 0.035f * static_cast<float>(i);
        const float half = 0.03f + 0.012f * static_cast<float>(i);
        canvas.StrokeLine(f.P(0.74f - half, y), f.P(0.74f + half, y), f.L(0.008f), kGlint);
    }
    // Far hills, then the island with its shore running down to the left.
    canvas.FillPolygon({f.P(0.0f, horizon), f.P(0.12f, 0.47f), f.P(0.3f, 0.44f), f.P(0.46f, 0.5f), f.P(0.56f, horizon)},
                       kHill);
    canvas.FillPolygon({f.P(0.0f, 0.64f), f.P(0.55f, 0.62f), f.P(0.66f, 0.7f), f.P(0.62f, 1.0f), f.P(0.0f, 1.0f)},
                       kLand);
    // A row of houses, their windows lit.
    for (int i = 0; i < 4; ++i) {
        const float x = 0.05f + 0.13f * static_cast<float>(i);
        const float top = 0.55f - 0.015f * static_cast<float>(i % 2);
        canvas.FillPolygon(f.Rect(x, top, x + 0.1f, 0.66f), kWall);
        canvas.FillPolygon({f.P(x - 0.01f, top), f.P(x + 0.05f, top - 0.06f), f.P(x + 0.11f, top)}, kRoof);
        canvas.FillPolygon(f.Rect(x + 0.015f, top + 0.03f, x + 0.04f, top + 0.065f), kWindow);
        canvas.FillPolygon(f.Rect(x + 0.06f, top + 0.03f, x + 0.085f, top + 0.065f), kWindow);
    }
    // The line along the shore, a train on it and its beam ahead.
    canvas.StrokeLine(f.P(0.0f, 0.8f), f.P(0.62f, 0.76f), f.L(0.02f), kRail);
    canvas.FillPolygon({f.P(0.3f, 0.76f), f.P(0.62f, 0.7f), f.P(0.66f, 0.8f), f.P(0.3f, 0.775f)}, kBeam);
    canvas.FillPolygon(f.Rect(0.1f, 0.69f, 0.3f, 0.785f), kTrain);
    canvas.FillCircle(f.P(0.295f, 0.765f), f.L(0.018f), kWindow);
}

} // namespace cr

#include "content/look/ThemeDetailsArt.h"

#include "content/look/TextureArt.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"

#include <vector>

namespace cr {
namespace {

using Contour = PixelCanvas::Contour;
using Paint = PixelCanvas::Paint;

// The card's frame of reference: points given in shares of its width and height (0 … 1, y down),
// so that every card is painted the same at any size.
class Card {
public:
    explicit Card(PixelCanvas& canvas)
        : canvas_(canvas), w_(static_cast<float>(canvas.width())), h_(static_cast<float>(canvas.height())) {}

    Vector2 At(float x, float y) const { return {x * w_, y * h_}; }
    float Width(float share) const { return share * w_; }
    float Height(float share) const { return share * h_; }

    // The sky from `top` at the card's top to `low` at the horizon (`horizon`, a share of the
    // height), and the ground in `ground` below it.
    void SkyAndGround(const Color& top, const Color& low, float horizon, const Color& ground) {
        canvas_.FillPolygon(Box(0, 0, 1, horizon + 0.01f), Paint::Vertical(0, top, Height(horizon), low));
        canvas_.FillPolygon(Box(0, horizon, 1, 1), ground);
    }

    void Polygon(std::initializer_list<Vector2> shares, const Paint& paint) {
        Contour points;
        for (const Vector2& share : shares) {
            points.push_back(At(share.x, share.y));
        }
        canvas_.FillPolygon(points, paint);
    }

    void Ellipse(float x, float y, float rx, float ry, const Paint& paint) {
        canvas_.FillEllipse(At(x, y), {Width(rx), Height(ry)}, paint);
    }

    // The line running from the card's foot to a point on the horizon: ballast, sleepers and the
    // two rails narrowing with the distance.
    void Track(float horizon, float vanishX, const Color& ballast) {
        Polygon({{0.30f, 1.0f}, {0.70f, 1.0f}, {vanishX + 0.006f, horizon}, {vanishX - 0.006f, horizon}}, ballast);
        const Color wood{0.36f, 0.26f, 0.18f, 1};
        for (float t = 0.05f; t < 0.95f; t = t * 1.25f + 0.02f) {
            // t runs from the horizon (0) to the foot (1); sleepers spread out towards the viewer.
            const float y = horizon + (1.0f - horizon) * (1.0f - t);
            const float half = 0.004f + 0.17f * (1.0f - t);
            const float x = vanishX + (0.5f - vanishX) * (1.0f - t);
            canvas_.StrokeLine(At(x - half, y), At(x + half, y), Height(0.004f + 0.012f * (1.0f - t)), wood);
        }
        const Color steel{0.78f, 0.78f, 0.80f, 1};
        for (const float side : {-1.0f, 1.0f}) {
            canvas_.StrokeLine(At(0.5f + side * 0.12f, 1.0f), At(vanishX + side * 0.002f, horizon), Width(0.006f),
                               steel);
        }
    }

    PixelCanvas& canvas() { return canvas_; }

private:
    Contour Box(float x0, float y0, float x1, float y1) const {
        return {At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1)};
    }

    PixelCanvas& canvas_;
    float w_;
    float h_;
};

constexpr float kHorizon = 0.52f;

} // namespace

void ThemeDetailsArt::PaintDesert(PixelCanvas& canvas) {
    Card card(canvas);
    card.SkyAndGround({0.30f, 0.56f, 0.88f, 1}, {0.98f, 0.86f, 0.64f, 1}, kHorizon, {0.86f, 0.68f, 0.44f, 1});
    card.Ellipse(0.80f, 0.18f, 0.06f, 0.1f, Color{1.0f, 0.96f, 0.78f, 1}); // the sun
    // Mesas on the horizon, flat-topped, and the dunes in front of them.
    const Color mesa{0.76f, 0.44f, 0.26f, 1};
    card.Polygon({{0.02f, kHorizon}, {0.07f, 0.32f}, {0.26f, 0.32f}, {0.30f, kHorizon}}, mesa);
    card.Polygon({{0.62f, kHorizon}, {0.66f, 0.38f}, {0.78f, 0.38f}, {0.84f, kHorizon}}, mesa);
    card.Polygon({{0.06f, 0.34f}, {0.27f, 0.34f}, {0.26f, 0.32f}, {0.07f, 0.32f}}, Color{0.90f, 0.72f, 0.50f, 1});
    const Color dune{0.92f, 0.74f, 0.48f, 1};
    card.Ellipse(0.14f, 0.62f, 0.22f, 0.07f, dune);
    card.Ellipse(0.88f, 0.66f, 0.2f, 0.06f, dune);
    card.Track(kHorizon, 0.47f, Color{0.62f, 0.56f, 0.50f, 1});
    // A saguaro beside the line.
    const Color cactus{0.26f, 0.48f, 0.22f, 1};
    canvas.StrokeLine(card.At(0.84f, 0.86f), card.At(0.84f, 0.56f), card.Width(0.028f), cactus);
    canvas.StrokePolyline({card.At(0.84f, 0.74f), card.At(0.89f, 0.74f), card.At(0.89f, 0.62f)}, card.Width(0.018f),
                          cactus);
    canvas.StrokePolyline({card.At(0.84f, 0.70f), card.At(0.80f, 0.70f), card.At(0.80f, 0.63f)}, card.Width(0.018f),
                          cactus);
}

void ThemeDetailsArt::PaintSnow(PixelCanvas& canvas) {
    Card card(canvas);
    card.SkyAndGround({0.50f, 0.62f, 0.80f, 1}, {0.86f, 0.90f, 0.95f, 1}, kHorizon, {0.93f, 0.95f, 0.98f, 1});
    // Blue-grey peaks with snow on their tops.
    const Color rock{0.44f, 0.50f, 0.60f, 1};
    const Color snow{0.97f, 0.98f, 1.0f, 1};
    card.Polygon({{-0.05f, kHorizon}, {0.20f, 0.16f}, {0.46f, kHorizon}}, rock);
    card.Polygon({{0.12f, 0.30f}, {0.20f, 0.16f}, {0.28f, 0.30f}, {0.20f, 0.26f}}, snow);
    card.Polygon({{0.36f, kHorizon}, {0.66f, 0.10f}, {1.05f, kHorizon}}, rock);
    card.Polygon({{0.56f, 0.23f}, {0.66f, 0.10f}, {0.76f, 0.23f}, {0.66f, 0.19f}}, snow);
    card.Track(kHorizon, 0.52f, Color{0.70f, 0.72f, 0.76f, 1});
    // Pines on both sides, the near ones larger, each with snow on its tiers.
    const Color needles{0.12f, 0.30f, 0.20f, 1};
    for (const Vector2& pine : {Vector2(0.10f, 0.86f), Vector2(0.22f, 0.66f), Vector2(0.80f, 0.74f),
                                Vector2(0.92f, 0.92f), Vector2(0.70f, 0.60f)}) {
        const float size = 0.10f + 0.28f * (pine.y - kHorizon);
        card.Polygon({{pine.x - size * 0.5f, pine.y}, {pine.x, pine.y - size * 1.6f}, {pine.x + size * 0.5f, pine.y}},
                     needles);
        card.Polygon({{pine.x - size * 0.16f, pine.y - size * 1.1f},
                      {pine.x, pine.y - size * 1.6f},
                      {pine.x + size * 0.16f, pine.y - size * 1.1f}},
                     snow);
    }
}

void ThemeDetailsArt::PaintCountryside(PixelCanvas& canvas) {
    Card card(canvas);
    card.SkyAndGround({0.22f, 0.50f, 0.90f, 1}, {0.76f, 0.87f, 0.96f, 1}, kHorizon, {0.34f, 0.56f, 0.24f, 1});
    card.Ellipse(0.84f, 0.14f, 0.05f, 0.085f, Color{1.0f, 0.98f, 0.86f, 1}); // the sun
    const Color cloud{0.98f, 0.99f, 1.0f, 1};
    card.Ellipse(0.22f, 0.16f, 0.09f, 0.04f, cloud);
    card.Ellipse(0.28f, 0.13f, 0.06f, 0.04f, cloud);
    card.Ellipse(0.60f, 0.24f, 0.07f, 0.03f, cloud);
    // Rolling green hills on the horizon.
    card.Ellipse(0.18f, kHorizon + 0.02f, 0.30f, 0.10f, Color{0.36f, 0.54f, 0.38f, 1});
    card.Ellipse(0.74f, kHorizon + 0.02f, 0.36f, 0.08f, Color{0.40f, 0.58f, 0.40f, 1});
    // The patchwork of fields, in bands that narrow towards the horizon, hedged in dark green.
    const Color crops[] = {{0.84f, 0.72f, 0.36f, 1},
                           {0.90f, 0.82f, 0.18f, 1},
                           {0.52f, 0.68f, 0.28f, 1},
                           {0.44f, 0.32f, 0.21f, 1},
                           {0.28f, 0.52f, 0.20f, 1}};
    const Color hedge{0.16f, 0.34f, 0.14f, 1};
    const float rows[] = {kHorizon, 0.58f, 0.68f, 0.84f, 1.02f};
    int crop = 0;
    for (int row = 0; row + 1 < 5; ++row) {
        const float y0 = rows[row];
        const float y1 = rows[row + 1];
        for (const float side : {-1.0f, 1.0f}) {
            // From the line's edge out to the card's side, in two fields per band.
            const float inner0 = 0.5f + side * (0.02f + 0.2f * (y0 - kHorizon));
            const float inner1 = 0.5f + side * (0.02f + 0.2f * (y1 - kHorizon));
            const float outer = side < 0 ? 0.0f : 1.0f;
            const float mid = (inner0 + outer) * 0.5f;
            card.Polygon({{inner0, y0}, {mid, y0}, {mid, y1}, {inner1, y1}}, crops[crop++ % 5]);
            card.Polygon({{mid, y0}, {outer, y0}, {outer, y1}, {mid, y1}}, crops[(crop + 2) % 5]);
            canvas.StrokeLine(card.At(inner0, y0), card.At(outer, y0), card.Height(0.006f + 0.02f * (y0 - kHorizon)),
                              hedge);
            canvas.StrokeLine(card.At(mid, y0), card.At(mid, y1), card.Width(0.004f + 0.012f * (y1 - kHorizon)), hedge);
        }
    }
    card.Track(kHorizon, 0.50f, Color{0.58f, 0.57f, 0.54f, 1});
    // The village church on the horizon: a stone tower and its spire.
    const Color stone{0.62f, 0.61f, 0.58f, 1};
    const Color slate{0.30f, 0.32f, 0.36f, 1};
    card.Polygon({{0.62f, 0.53f}, {0.62f, 0.40f}, {0.65f, 0.40f}, {0.65f, 0.53f}}, stone);
    card.Polygon({{0.615f, 0.40f}, {0.635f, 0.30f}, {0.655f, 0.40f}}, slate);
    card.Polygon({{0.65f, 0.53f}, {0.65f, 0.47f}, {0.72f, 0.47f}, {0.72f, 0.53f}}, stone);
    card.Polygon({{0.645f, 0.47f}, {0.685f, 0.44f}, {0.725f, 0.47f}}, slate);
    // Round-crowned trees along the field edges.
    const Color trunk{0.36f, 0.26f, 0.17f, 1};
    const Color leaves{0.18f, 0.40f, 0.15f, 1};
    for (const Vector2& tree :
         {Vector2(0.08f, 0.70f), Vector2(0.30f, 0.60f), Vector2(0.86f, 0.66f), Vector2(0.94f, 0.86f)}) {
        const float size = 0.05f + 0.25f * (tree.y - kHorizon);
        canvas.StrokeLine(card.At(tree.x, tree.y), card.At(tree.x, tree.y - size), card.Width(size * 0.12f), trunk);
        card.Ellipse(tree.x, tree.y - size * 1.1f, size * 0.42f, size * 0.75f, leaves);
    }
}

void ThemeDetailsArt::RegisterAll() {
    SpriteArt::Register(TextureArt::ThemeDetailsPictureOf(LevelTheme::Desert), PaintDesert);
    SpriteArt::Register(TextureArt::ThemeDetailsPictureOf(LevelTheme::Snow), PaintSnow);
    SpriteArt::Register(TextureArt::ThemeDetailsPictureOf(LevelTheme::Countryside), PaintCountryside);
}

} // namespace cr

/*
 * Paints shapes onto small canvases and reads single pixels back with At to check coverage,
 * blending, gradients and shadows. The first test is a table: each ShapeCase pairs a paint
 * function with Probes, and one loop runs them all; the later tests paint and probe directly.
 * Expected values rest on y growing downwards and on pixel n spanning n to n + 1, so a shape's
 * edge at a whole number falls between two pixels.
 */
#include "platform/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// Fully opaque, so on an empty canvas a pixel's alpha equals the share of it that the shape
// covers.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

struct Probe {
    int x;
    int y;
    float alpha; // expected opacity of the pixel
};

struct ShapeCase {
    std::string name;
    std::function<void(PixelCanvas&)> paint;
    std::vector<Probe> probes;
};

// Opacity within a small tolerance of rounding, for probes that sit wholly inside or outside,
// or on an edge whose coverage is known exactly.
constexpr float kTolerance = 0.02f;

TEST(PixelCanvasTest, EachShapeCoversItsInsideLeavesItsOutsideAndShadesItsEdges) {
    const std::vector<ShapeCase> cases = {
        {"circle",
         [](PixelCanvas& c) {
             c.FillCircle({32, 32}, 20, kRed);
         },
         {{32, 32, 1}, {32, 13, 1}, {32, 8, 0}, {5, 5, 0}, {53, 32, 0}, {44, 44, 1}}},
        {"ellipse wider than tall",
         [](PixelCanvas& c) {
             c.FillEllipse({32, 32}, {28, 10}, kRed);
         },
         {{6, 32, 1}, {57, 32, 1}, {32, 20, 0}, {32, 44, 0}}},
        {"ring leaves its hole",
         [](PixelCanvas& c) {
             c.FillRing({32, 32}, 24, 14, kRed);
         },
         {{32, 32, 0}, {32, 13, 1}, {13, 32, 1}, {32, 5, 0}}},
        {"ring sector from the top clockwise over a quarter",
         [](PixelCanvas& c) {
             // Angles are in degrees, 0 at the top and growing clockwise, so only the upper right
             // quarter is painted: (40, 12) lies in it, its mirror (24, 12) does not.
             c.FillRing({32, 32}, 24, 14, kRed, 0, 90);
         },
         {{40, 12, 1}, {50, 26, 1}, {24, 12, 0}, {32, 52, 0}, {12, 32, 0}}},
        {"rounded rectangle cuts its corners",
         [](PixelCanvas& c) {
             // The corner arc is centred on (20, 20) with radius 12. Even the nearest corner of
             // pixel (10, 10), at (11, 11), is about 12.7 away, so that pixel stays empty.
             c.FillRoundedRect({8, 8}, {56, 40}, 12, kRed);
         },
         {{8, 8, 0}, {10, 10, 0}, {32, 8, 1}, {8, 24, 1}, {32, 24, 1}, {32, 41, 0}}},
        {"half-pixel edges of a rectangle",
         [](PixelCanvas& c) {
             // Pixel 10 spans 10 to 11 and the edge at 10.5 halves it; pixel 20 is halved by the
             // right edge in the same way.
             c.FillPolygon({{10.5f, 10}, {20.5f, 10}, {20.5f, 20}, {10.5f, 20}}, kRed);
         },
         {{10, 15, 0.5f}, {20, 15, 0.5f}, {15, 15, 1}, {9, 15, 0}, {21, 15, 0}}},
        {"quarter-pixel top edge",
         [](PixelCanvas& c) {
             c.FillPolygon({{10, 10.75f}, {20, 10.75f}, {20, 20}, {10, 20}}, kRed);
         },
         {{15, 10, 0.25f}, {15, 11, 1}}},
        {"thick line with round ends",
         [](PixelCanvas& c) {
             // Half the width, 5, is added past both end points, so the line reaches from x = 5 to
             // x = 59.
             c.StrokeLine({10, 32}, {54, 32}, 10, kRed);
         },
         {{32, 32, 1}, {32, 28, 1}, {32, 38, 0}, {6, 32, 1}, {57, 32, 1}, {61, 32, 0}}},
        {"concave arrow (non-zero)",
         [](PixelCanvas& c) {
             c.FillPolygon({{8, 24}, {32, 24}, {32, 10}, {56, 32}, {32, 54}, {32, 40}, {8, 40}}, kRed);
         },
         {{16, 32, 1}, {48, 32, 1}, {16, 14, 0}, {16, 50, 0}, {36, 16, 1}}},
        {"star notches stay open",
         [](PixelCanvas& c) {
             // Pixel (32, 58) is about 26 from the centre, within the outer radius of 28, yet
             // empty because it lies in a notch between two points.
             c.FillPolygon(PixelCanvas::StarContour({32, 32}, 28, 11), kRed);
         },
         {{32, 32, 1}, {32, 12, 1}, {32, 58, 0}, {12, 12, 0}}},
        {"overlapping squares under even-odd leave their overlap",
         [](PixelCanvas& c) {
             // The overlap runs from 24 to 40 on both axes; two contours enclose it, an even
             // count, so it stays open.
             c.FillPath({{{8, 8}, {40, 8}, {40, 40}, {8, 40}}, {{24, 24}, {56, 24}, {56, 56}, {24, 56}}}, kRed,
                        PixelCanvas::FillRule::EvenOdd);
         },
         {{16, 16, 1}, {32, 32, 0}, {48, 48, 1}}},
        {"overlapping squares under non-zero join",
         [](PixelCanvas& c) {
             c.FillPath({{{8, 8}, {40, 8}, {40, 40}, {8, 40}}, {{24, 24}, {56, 24}, {56, 56}, {24, 56}}}, kRed);
         },
         {{16, 16, 1}, {32, 32, 1}, {48, 48, 1}, {48, 16, 0}}},
        {"a reversed contour cuts a hole under non-zero",
         [](PixelCanvas& c) {
             // The inner circle winds the other way, so inside it the windings cancel to 0.
             c.FillPath({PixelCanvas::CircleContour({32, 32}, {24, 24}),
                         PixelCanvas::Reversed(PixelCanvas::CircleContour({32, 32}, {10, 10}))},
                        kRed);
         },
         {{32, 32, 0}, {32, 14, 1}}},
        {"polyline joins are painted once",
         [](PixelCanvas& c) {
             // Half opacity exposes double painting: two segments blended separately would give
             // 0.5 + 0.5 × 0.5 = 0.75 at the join.
             c.StrokePolyline({{10, 50}, {32, 14}, {54, 50}}, 8, Color{1, 0, 0, 0.5f});
         },
         {{32, 14, 0.5f}, {10, 50, 0.5f}, {32, 50, 0}}},
        {"shapes past the picture's edges are clipped",
         [](PixelCanvas& c) {
             c.FillCircle({0, 0}, 30, kRed);
             c.FillRoundedRect({40, -100}, {200, 100}, 8, kRed);
         },
         {{0, 0, 1}, {20, 10, 1}, {63, 63, 1}, {40, 32, 1}, {30, 40, 0}}},
        {"shapes wholly outside paint nothing",
         [](PixelCanvas& c) {
             c.FillCircle({-50, 32}, 20, kRed);
             c.FillPolygon({{70, 0}, {90, 0}, {80, 20}}, kRed);
         },
         {{0, 32, 0}, {63, 5, 0}}},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        // A fresh canvas per case keeps paint from one shape out of the next one's probes.
        PixelCanvas canvas(64, 64);
        shape.paint(canvas);
        for (const Probe& probe : shape.probes) {
            EXPECT_NEAR(canvas.At(probe.x, probe.y).a, probe.alpha, kTolerance) << probe.x << ", " << probe.y;
        }
    }
}

// A circle's rim is anti-aliased: along a row through its edge the opacity falls from full to
// none through values between, never rising again.
TEST(PixelCanvasTest, CircleEdgesFadeSmoothly) {
    PixelCanvas canvas(64, 64);
    // The rim crosses this row at x = 52.3, so pixel 52 is about 0.3 covered; a whole-number
    // radius could leave no partly covered pixel here.
    canvas.FillCircle({32, 32}, 20.3f, kRed);
    int between = 0;
    float last = 1;
    for (int x = 32; x < 64; ++x) {
        float alpha = canvas.At(x, 32).a;
        EXPECT_LE(alpha, last + 1e-4f) << x;
        last = alpha;
        between += (alpha > 0.05f && alpha < 0.95f) ? 1 : 0;
    }
    EXPECT_GE(between, 1);
    // Diagonally, where the edge crosses pixels at an angle, values in between show up too.
    int diagonalBetween = 0;
    // On the diagonal the rim is at about 32 + 20.3 / √2 = 46.35, so pixel (46, 46) is the one
    // cut.
    for (int i = 40; i < 64; ++i) {
        float alpha = canvas.At(i, i).a;
        diagonalBetween += (alpha > 0.05f && alpha < 0.95f) ? 1 : 0;
    }
    EXPECT_GE(diagonalBetween, 1);
}

TEST(PixelCanvasTest, PaintsBlendOverWhatIsThere) {
    PixelCanvas canvas(8, 8);
    canvas.FillRoundedRect({0, 0}, {8, 8}, 0, kBlue);
    // Over opaque blue, red and blue each end at 0.5 while alpha stays 0.5 + 1 × 0.5 = 1.
    canvas.FillRoundedRect({0, 0}, {4, 8}, 0, Color{1, 0, 0, 0.5f});
    Color mixed = canvas.At(1, 1);
    EXPECT_NEAR(mixed.r, 0.5f, kTolerance);
    EXPECT_NEAR(mixed.b, 0.5f, kTolerance);
    EXPECT_NEAR(mixed.a, 1, kTolerance);
    EXPECT_EQ(canvas.At(6, 1), kBlue) << "the right half is untouched";

    // Over a transparent picture a half-opaque paint keeps its own colour at half opacity.
    PixelCanvas clear(4, 4);
    // At returns colour not multiplied by alpha: green reads 1 here, not 0.5.
    clear.FillRoundedRect({0, 0}, {4, 4}, 0, Color{0, 1, 0, 0.5f});
    EXPECT_NEAR(clear.At(2, 2).g, 1, kTolerance);
    EXPECT_NEAR(clear.At(2, 2).a, 0.5f, kTolerance);
}

TEST(PixelCanvasTest, GradientsRunBetweenTheirColours) {
    PixelCanvas canvas(16, 64);
    canvas.FillRoundedRect({0, 0}, {16, 64}, 0, PixelCanvas::Paint::Vertical(0, kRed, 64, kBlue));
    EXPECT_GT(canvas.At(8, 1).r, 0.95f);
    // Row 31 has its centre at 31.5, and 31.5 / 64 is about 0.49 of the way to blue, hence the
    // slightly wider tolerance.
    EXPECT_NEAR(canvas.At(8, 31).r, 0.5f, 0.03f);
    EXPECT_GT(canvas.At(8, 62).b, 0.95f);

    PixelCanvas radial(64, 64);
    // The gradient ends at radius 30, inside the circle's 32, so the probe at (32, 2), about 29.5
    // out, is nearly pure blue and still within the shape.
    radial.FillCircle({32, 32}, 32, PixelCanvas::Paint::Radial({32, 32}, 30, kRed, kBlue));
    EXPECT_GT(radial.At(32, 32).r, 0.95f);
    EXPECT_GT(radial.At(32, 2).b, 0.9f);
}

TEST(PixelCanvasTest, ShadowsAreSoftAndOffset) {
    PixelCanvas canvas(64, 64);
    // The offset moves the square's rows from 16–48 to 22–54. Row 56 is then just past the lower
    // edge, while row 14 is about 7 pixels above the upper one.
    canvas.FillShadow({PixelCanvas::RoundedRectContour({16, 16}, {48, 48}, 4)}, Color{0, 0, 0, 1}, 8, {0, 6});
    EXPECT_GT(canvas.At(32, 40).a, 0.9f) << "solid under the middle";
    float below = canvas.At(32, 56).a;
    float above = canvas.At(32, 14).a;
    EXPECT_GT(below, 0.05f) << "it spreads past the moved edge";
    EXPECT_LT(below, 0.95f);
    EXPECT_LT(above, below) << "moved down, so less shows above";
}

} // namespace
} // namespace cr::test

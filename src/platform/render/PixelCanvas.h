#pragma once
#include "platform/core/Color.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace cr {

// A picture being painted in memory: width × height pixels, RGBA8 with straight (not
// premultiplied) alpha, top row first, transparent when made. Coordinates are pixels from the
// top-left corner, x to the right and y down; a pixel's centre is at (x + 0.5, y + 0.5).
// Shapes are painted over what is there (source-over blending), anti-aliased at their edges.
//
// Every filled shape goes through one scan converter: its outline as closed contours of points,
// sampled on kSubRows rows per pixel with the exact covered length along each row, so edges
// get true coverage values between 0 and 1. Whatever lies outside the picture is clipped.
class PixelCanvas {
public:
    // A closed outline: the last point joins the first. Orientation does not matter to the
    // even-odd rule; under the non-zero rule contours wound the same way add up (a union) and a
    // contour wound the other way cuts a hole.
    using Contour = std::vector<Vector2>;

    enum class FillRule { NonZero, EvenOdd };

    // What a shape is filled with: one colour, or a colour that changes across the picture. The
    // colour is taken at each pixel's centre.
    class Paint {
    public:
        Paint(const Color& color) : from_(color), to_(color) {} // NOLINT: a colour is a paint
        // From `fromColor` at point `from` to `toColor` at `to`, constant across that line's
        // perpendicular and held beyond its ends.
        static Paint Linear(Vector2 from, const Color& fromColor, Vector2 to, const Color& toColor);
        // Top to bottom: `top` at row y `y0`, `bottom` at `y1`.
        static Paint Vertical(float y0, const Color& top, float y1, const Color& bottom);
        // `inner` at `centre`, `outer` at `radius` pixels from it and beyond.
        static Paint Radial(Vector2 centre, float radius, const Color& inner, const Color& outer);

        Color At(Vector2 point) const;
        // Whether the colour is the same all along each row (one colour, or a top-to-bottom
        // gradient), so a row needs it only once.
        bool SameAlongRows() const { return kind_ == Kind::Solid || (kind_ == Kind::Linear && axis_.x == 0); }

    private:
        enum class Kind { Solid, Linear, Radial };
        Kind kind_ = Kind::Solid;
        Color from_;
        Color to_;
        Vector2 origin_{0, 0};
        Vector2 axis_{0, 0}; // linear: direction over squared length; radial: (1 / radius, 0)
    };

    // Rows sampled per pixel row by the scan converter.
    static constexpr int kSubRows = 8;

    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    std::vector<std::uint8_t>& rgba() { return rgba_; }
    // The colour of pixel (x, y), channels 0 … 1; transparent black outside the picture.
    Color At(int x, int y) const;

    // Paints `color` over pixel (x, y) with `coverage` (0 … 1) of its opacity; pixels outside
    // the picture are ignored.
    void Blend(int x, int y, const Color& color, float coverage = 1);

    // The shape enclosed by `contours` under `rule`.
    void FillPath(const std::vector<Contour>& contours, const Paint& paint, FillRule rule = FillRule::NonZero);
    void FillPolygon(const Contour& points, const Paint& paint, FillRule rule = FillRule::NonZero);
    void FillCircle(Vector2 centre, float radius, const Paint& paint);
    void FillEllipse(Vector2 centre, Vector2 radii, const Paint& paint);
    // The band between `inner` and `outer` radius; with a sweep below 360 only the sector from
    // `startDegrees` clockwise (0 is straight up) over `sweepDegrees`, as a count-down ring.
    void FillRing(Vector2 centre, float outer, float inner, const Paint& paint, float startDegrees = 0,
                  float sweepDegrees = 360);
    // The rectangle from `min` (top-left) to `max` with corners rounded by `radius` (clamped to
    // half the shorter side).
    void FillRoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint);
    // A line `width` pixels thick with round ends (a capsule).
    void StrokeLine(Vector2 from, Vector2 to, float width, const Paint& paint);
    // Lines through `points` with round ends and joins, painted as one shape so overlaps are not
    // painted twice; `closed` joins the last point back to the first.
    void StrokePolyline(const Contour& points, float width, const Paint& paint, bool closed = false);
    // A soft shadow of the shape: its coverage moved by `offset`, blurred over about `blur`
    // pixels, painted in `color`. Paint the shape itself afterwards.
    void FillShadow(const std::vector<Contour>& contours, const Color& color, float blur, Vector2 offset);

    // Outlines to build paths with (same conventions as the fills above).
    static Contour CircleContour(Vector2 centre, Vector2 radii);
    static Contour RoundedRectContour(Vector2 min, Vector2 max, float radius);
    // A capsule around the segment, wound the same way whatever the segment's direction.
    static Contour CapsuleContour(Vector2 from, Vector2 to, float width);
    // An arc of `radius` from `startDegrees` clockwise over `sweepDegrees` (0 is straight up).
    static Contour ArcPoints(Vector2 centre, float radius, float startDegrees, float sweepDegrees);
    // A star of `points` tips at `outer` radius and notches at `inner`, one tip straight up.
    static Contour StarContour(Vector2 centre, float outer, float inner, int points = 5);
    // The same points in the opposite order (a hole under the non-zero rule).
    static Contour Reversed(Contour contour);

private:
    // Pixels [x0, x1) × [y0, y1) of the picture.
    struct Area {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
    };

    // Coverage (0 … 1) of every pixel by the shape, row by row (width × height values); only
    // `area`, the shape's bounds within the picture, can be above zero. Returns false when the
    // shape misses the picture.
    bool Cover(const std::vector<Contour>& contours, FillRule rule, std::vector<float>& coverage, Area& area) const;

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace cr

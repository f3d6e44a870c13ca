/*
 * Paints anti-aliased shapes into an RGBA8 picture in memory, with y growing downwards. The fill
 * and stroke calls build closed contours and hand them to FillPath; Cover turns these into the
 * covered share of each pixel, and Blend lays the paint over the stored pixel by that share.
 * FillShadow shifts the contours first and blurs their coverage before blending. The contour
 * builders run clockwise on screen, so overlapping pieces join under the non-zero rule. Paints
 * land in call order, so a shadow has to be painted before the shape that casts it.
 */
#include "platform/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFaintest = 1.0f / 512; // coverage below this paints nothing

// Clamping `t` makes a gradient hold its end colours beyond its two ends. Alpha is mixed like the
// other channels.
Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Enough chords that a circle of `radius` pixels strays less than a twentieth of a pixel from
// its true outline.
int ChordsFor(float radius, float sweepDegrees) {
    // A chord of a circle cut into n strays by about radius × (π / n)² / 2; setting that to 0.05
    // gives this n. Radius 10 gives 31.4, so a full circle gets 32 chords and a quarter turn 8.
    // Tiny radii skip the division and take the minimum of 12.
    float full = radius > 0.5f ? kPi / std::sqrt(0.1f / radius) : 12;
    int chords = static_cast<int>(std::ceil(std::clamp(full, 12.0f, 512.0f) * std::abs(sweepDegrees) / 360));
    // Even the smallest sweep keeps a point between its two ends.
    return std::max(chords, 2);
}

// A point at `degrees` clockwise from straight up (y grows down the picture).
Vector2 OnCircle(Vector2 centre, Vector2 radii, float degrees) {
    float radians = degrees * kPi / 180;
    return {centre.x + radii.x * std::sin(radians), centre.y - radii.y * std::cos(radians)};
}

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128, where cutting off would
// give 127.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

// A side of a contour, always stored from its upper to its lower end; `winding` remembers which
// way it ran before the ends were swapped.
struct Edge {
    float yTop;    // the smaller y
    float yBottom; // the larger y
    float xAtTop;
    float slope; // dx per dy
    int winding; // +1 going down the picture, −1 going up
};

// Where an active edge meets the current sample line, with the edge's winding.
struct Crossing {
    float x;
    int winding;
};

// Adds `weight` × the covered length of [left, right) to each pixel of a row: the pixels at the
// span's ends to `row`, the whole pixels between as a step up and down in `steps` (summed along
// the row once all its spans are in).
void AddSpan(float* row, float* steps, int width, float left, float right, float weight) {
    left = std::max(left, 0.0f);
    right = std::min(right, static_cast<float>(width));
    if (right <= left) {
        return;
    }
    // For [1.25, 4.5), pixel 1 gets 0.75 and pixel 4 gets 0.5 of the weight directly; the steps go
    // up at 2 and down at 4, so the running sum fills pixels 2 and 3. The cost does not grow with
    // the span's length.
    int first = static_cast<int>(left);
    int last = static_cast<int>(right);
    if (first == last) {
        row[first] += (right - left) * weight;
        return;
    }
    row[first] += (static_cast<float>(first + 1) - left) * weight;
    steps[first + 1] += weight;
    // `last` equals `width` when the span reaches the right border, so `steps` needs one entry
    // more than the row has pixels. If `last` is `first` + 1, both steps fall on the same entry
    // and cancel.
    steps[last] -= weight;
    if (last < width) {
        row[last] += (right - static_cast<float>(last)) * weight;
    }
}

// One pass of a box blur of radius `r` along the rows or the columns of the area [x0, x1) ×
// [y0, y1) of a picture `width` pixels wide; values beyond the area count as zero.
void BoxBlur(std::vector<float>& values, int width, int x0, int y0, int x1, int y1, int r, bool alongRows) {
    int lines = alongRows ? y1 - y0 : x1 - x0;
    int length = alongRows ? x1 - x0 : y1 - y0;
    std::ptrdiff_t step = alongRows ? 1 : width;
    std::vector<float> line(static_cast<std::size_t>(std::max(length, 0)));
    float scale = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* start = values.data() + (alongRows ? static_cast<std::ptrdiff_t>(y0 + l) * width + x0
                                                  : static_cast<std::ptrdiff_t>(y0) * width + x0 + l);
        // The line is copied first because the results overwrite the picture in place, while the
        // window still needs the unblurred values behind it.
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = start[i * step];
        }
        // The sum starts as the window around the first value, 0 to r, and then slides: each step
        // drops the value r behind and adds the one r + 1 ahead. The time taken is therefore
        // nearly independent of `r`. The divisor stays 2r + 1 at the ends, so the blur fades out
        // there.
        float sum = 0;
        for (int i = 0; i <= r && i < length; ++i) {
            sum += line[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < length; ++i) {
            start[i * step] = sum * scale;
            int leaving = i - r;
            int entering = i + r + 1;
            sum -= (leaving >= 0) ? line[static_cast<std::size_t>(leaving)] : 0;
            sum += (entering < length) ? line[static_cast<std::size_t>(entering)] : 0;
        }
    }
}

} // namespace

PixelCanvas::Paint PixelCanvas::Paint::Linear(Vector2 from, const Color& fromColor, Vector2 to, const Color& toColor) {
    Paint paint(fromColor);
    paint.to_ = toColor;
    Vector2 along = to - from;
    float lengthSquared = glm::dot(along, along);
    // Equal end points give no direction and would divide by zero below; the paint made from
    // `fromColor` is returned as it is.
    if (lengthSquared <= 0) {
        return paint;
    }
    paint.kind_ = Kind::Linear;
    paint.origin_ = from;
    // Dividing by the squared length makes the dot product in At() run from 0 at `from` to 1 at
    // `to`. From (0, 0) to (0, 4) the axis is (0, 0.25), so a point at y = 1 gets a quarter of the
    // way.
    paint.axis_ = along / lengthSquared;
    return paint;
}

PixelCanvas::Paint PixelCanvas::Paint::Vertical(float y0, const Color& top, float y1, const Color& bottom) {
    return Linear({0, y0}, top, {0, y1}, bottom);
}

PixelCanvas::Paint PixelCanvas::Paint::Radial(Vector2 centre, float radius, const Color& inner, const Color& outer) {
    Paint paint(inner);
    paint.to_ = outer;
    // Every point lies outside a circle without size, so the outer colour is used throughout.
    if (radius <= 0) {
        paint.from_ = outer;
        return paint;
    }
    paint.kind_ = Kind::Radial;
    paint.origin_ = centre;
    // Only x is used here: it holds the factor that turns a distance from the centre into 0 to 1.
    paint.axis_ = {1 / radius, 0};
    return paint;
}

Color PixelCanvas::Paint::At(Vector2 point) const {
    switch (kind_) {
    case Kind::Solid:
        return from_;
    case Kind::Linear:
        return Mix(from_, to_, glm::dot(point - origin_, axis_));
    case Kind::Radial:
        return Mix(from_, to_, glm::length(point - origin_) * axis_.x);
    }
    return from_;
}

// Starts fully transparent. A negative size counts as 0, and drawing on such an empty canvas
// changes nothing because Cover finds no area.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {
}

Color PixelCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* pixel =
        &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

// Lays `color` over one pixel, its opacity scaled by `coverage`. Pixels outside the picture are
// skipped. Colours are stored unmultiplied by alpha, which is why the weights below are divided by
// the resulting opacity.
void PixelCanvas::Blend(int x, int y, const Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (alpha <= 0) {
        return;
    }
    std::uint8_t* pixel =
        &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    if (alpha >= 1 || pixel[3] == 0) {
        // Nothing shows through: the paint's own colour at its opacity.
        pixel[0] = ToByte(color.r);
        pixel[1] = ToByte(color.g);
        pixel[2] = ToByte(color.b);
        pixel[3] = ToByte(alpha);
        return;
    }
    float below = pixel[3] / 255.0f;
    float out = alpha + below * (1 - alpha);
    // The division by 255 is folded in so that the stored byte can be used directly. Half-opaque
    // paint over an opaque pixel gives out = 1 and equal weights of 0.5 for the paint and the
    // pixel.
    float keep = below * (1 - alpha) / (255.0f * out); // weight of the byte below
    float add = alpha / out;                           // weight of the paint
    const float source[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        pixel[c] = ToByte(std::clamp(source[c], 0.0f, 1.0f) * add + pixel[c] * keep);
    }
    pixel[3] = ToByte(out);
}

// Scans the contours into `coverage`, one value per pixel of the whole picture, and sets `area` to
// the part that may be touched. Widths are measured exactly along each sample line, heights by
// kSubRows lines per pixel row. Returns false, leaving `coverage` alone, when nothing falls inside
// the picture. Sums can end slightly off 1 through rounding, so callers cap them.
bool PixelCanvas::Cover(const std::vector<Contour>& contours, FillRule rule, std::vector<float>& coverage,
                        Area& area) const {
    std::vector<Edge> edges;
    float top = static_cast<float>(height_);
    float bottom = 0;
    float left = static_cast<float>(width_);
    float right = 0;
    for (const Contour& contour : contours) {
        // Contours of fewer than three points enclose nothing and are skipped. The modulo joins
        // the last point to the first, so contours need not repeat their starting point.
        for (std::size_t i = 0; i < contour.size() && contour.size() >= 3; ++i) {
            Vector2 a = contour[i];
            Vector2 b = contour[(i + 1) % contour.size()];
            // Level edges would also divide by zero in the slope. A NaN or infinite coordinate
            // drops just the edges that touch it.
            if (a.y == b.y || !std::isfinite(a.x + a.y + b.x + b.y)) {
                continue; // level edges cross no row
            }
            int winding = b.y > a.y ? 1 : -1;
            if (b.y < a.y) {
                std::swap(a, b);
            }
            edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), winding});
            top = std::min(top, a.y);
            bottom = std::max(bottom, b.y);
            left = std::min({left, a.x, b.x});
            right = std::max({right, a.x, b.x});
        }
    }
    area.y0 = std::max(0, static_cast<int>(std::floor(top)));
    area.y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
    area.x0 = std::max(0, static_cast<int>(std::floor(left)));
    area.x1 = std::min(width_, static_cast<int>(std::ceil(right)));
    if (edges.empty() || area.y0 >= area.y1 || area.x0 >= area.x1) {
        return false;
    }
    // Sorted by upper end, the edges can be taken up with a single index as the sample lines move
    // down.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
    coverage.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f);

    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<float> steps(static_cast<std::size_t>(width_) + 1);
    std::size_t next = 0;
    const float weight = 1.0f / kSubRows;
    for (int row = area.y0; row < area.y1; ++row) {
        float* line = coverage.data() + static_cast<std::ptrdiff_t>(row) * width_;
        // The entry at x1 is cleared too, since a span ending on the area's right border puts its
        // step down there.
        std::fill(steps.begin() + area.x0, steps.begin() + area.x1 + 1, 0.0f);
        for (int sub = 0; sub < kSubRows; ++sub) {
            // Sample lines run through the middle of each sub-row.
            float y = static_cast<float>(row) + (static_cast<float>(sub) + 0.5f) * weight;
            // Edges are added before finished ones are removed, so an edge that lies wholly
            // between two sample lines, or above the picture, is taken in and dropped without a
            // crossing. An edge counts from its upper end up to but not including its lower end,
            // so two edges meeting at a point on the line are not both counted when one continues
            // the other.
            while (next < edges.size() && edges[next].yTop <= y) {
                active.push_back(&edges[next++]);
            }
            active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->yBottom <= y; }),
                         active.end());
            crossings.clear();
            for (const Edge* edge : active) {
                crossings.push_back({edge->xAtTop + (y - edge->yTop) * edge->slope, edge->winding});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            float spanStart = 0;
            for (const Crossing& crossing : crossings) {
                // Two overlapping shapes of the same direction give windings 1, 2, 1, 0 from left
                // to right. The non-zero rule sees one span from the first crossing to the last;
                // the even-odd rule sees two, with the overlap left out.
                bool wasInside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                winding += crossing.winding;
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside && !wasInside) {
                    spanStart = crossing.x;
                } else if (!inside && wasInside) {
                    AddSpan(line, steps.data(), width_, spanStart, crossing.x, weight);
                }
            }
        }
        // Adds the running sum of the steps to the partly covered ends already in the row.
        float whole = 0;
        for (int x = area.x0; x < area.x1; ++x) {
            whole += steps[static_cast<std::size_t>(x)];
            line[x] += whole;
        }
    }
    return true;
}

void PixelCanvas::FillPath(const std::vector<Contour>& contours, const Paint& paint, FillRule rule) {
    std::vector<float> coverage;
    Area area;
    if (!Cover(contours, rule, coverage, area)) {
        return;
    }
    const bool sameAlongRows = paint.SameAlongRows();
    for (int y = area.y0; y < area.y1; ++y) {
        const float* line = coverage.data() + static_cast<std::ptrdiff_t>(y) * width_;
        const float centreY = static_cast<float>(y) + 0.5f;
        // For a paint that is the same along rows, any x gives the row's colour; other paints are
        // asked again at each pixel's centre below.
        Color rowColor = paint.At({0.5f, centreY});
        // Pixels wholly inside an opaque row colour are simply set.
        const bool opaqueRow = sameAlongRows && rowColor.a >= 1;
        const std::uint8_t bytes[4] = {ToByte(rowColor.r), ToByte(rowColor.g), ToByte(rowColor.b), 255};
        std::uint8_t* row = rgba_.data() + static_cast<std::ptrdiff_t>(y) * width_ * 4;
        for (int x = area.x0; x < area.x1; ++x) {
            float cover = line[x];
            if (cover <= kFaintest) {
                continue;
            }
            if (opaqueRow && cover >= 1) {
                std::copy(bytes, bytes + 4, row + static_cast<std::ptrdiff_t>(x) * 4);
                continue;
            }
            Color color = sameAlongRows ? rowColor : paint.At({static_cast<float>(x) + 0.5f, centreY});
            Blend(x, y, color, std::min(cover, 1.0f));
        }
    }
}

void PixelCanvas::FillPolygon(const Contour& points, const Paint& paint, FillRule rule) {
    FillPath({points}, paint, rule);
}

void PixelCanvas::FillCircle(Vector2 centre, float radius, const Paint& paint) {
    FillEllipse(centre, {radius, radius}, paint);
}

void PixelCanvas::FillEllipse(Vector2 centre, Vector2 radii, const Paint& paint) {
    FillPath({CircleContour(centre, radii)}, paint);
}

void PixelCanvas::FillRing(Vector2 centre, float outer, float inner, const Paint& paint, float startDegrees,
                           float sweepDegrees) {
    inner = std::clamp(inner, 0.0f, outer);
    // Both circles run the same way, so the winding inside the inner one is 2; the even-odd rule
    // leaves it as the hole, where the non-zero rule would fill it.
    if (std::abs(sweepDegrees) >= 360) {
        FillPath({CircleContour(centre, {outer, outer}), CircleContour(centre, {inner, inner})}, paint,
                 FillRule::EvenOdd);
        return;
    }
    if (sweepDegrees == 0) {
        return;
    }
    // The outer arc forwards and the inner arc backwards form one closed band. With `inner` 0 the
    // inner arc shrinks to the centre and the result is a pie slice.
    Contour sector = ArcPoints(centre, outer, startDegrees, sweepDegrees);
    Contour back = ArcPoints(centre, inner, startDegrees, sweepDegrees);
    sector.insert(sector.end(), back.rbegin(), back.rend());
    FillPath({sector}, paint);
}

void PixelCanvas::FillRoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint) {
    FillPath({RoundedRectContour(min, max, radius)}, paint);
}

void PixelCanvas::StrokeLine(Vector2 from, Vector2 to, float width, const Paint& paint) {
    FillPath({CapsuleContour(from, to, width)}, paint);
}

// Each segment is a capsule with round ends, so the joints come out round as well. A single point
// gives a dot, no points give nothing. Closing needs more than two points, as with two it would
// only repeat the one segment.
void PixelCanvas::StrokePolyline(const Contour& points, float width, const Paint& paint, bool closed) {
    std::vector<Contour> pieces;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        pieces.push_back(CapsuleContour(points[i], points[i + 1], width));
    }
    if (closed && points.size() > 2) {
        pieces.push_back(CapsuleContour(points.back(), points.front(), width));
    }
    if (points.size() == 1) {
        pieces.push_back(CircleContour(points.front(), {width / 2, width / 2}));
    }
    FillPath(pieces, paint); // capsules share one winding, so their overlaps are painted once
}

void PixelCanvas::FillShadow(const std::vector<Contour>& contours, const Color& color, float blur, Vector2 offset) {
    std::vector<Contour> moved = contours;
    for (Contour& contour : moved) {
        for (Vector2& point : contour) {
            point += offset;
        }
    }
    std::vector<float> coverage;
    Area area;
    if (!Cover(moved, FillRule::NonZero, coverage, area)) {
        return;
    }
    // Three box passes each way come close to a Gaussian of about `blur` / 2 spread; the
    // shadow reaches three radii past the shape.
    int radius = std::max(1, static_cast<int>(std::lround(blur / 3)));
    // The area has to grow before the blur, because BoxBlur writes only inside it. With `blur` 12
    // the radius is 4 and each side gains 12 pixels, cut at the picture's border; the added pixels
    // start at 0, as Cover cleared the whole picture.
    area = {std::max(0, area.x0 - 3 * radius), std::max(0, area.y0 - 3 * radius),
            std::min(width_, area.x1 + 3 * radius), std::min(height_, area.y1 + 3 * radius)};
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlur(coverage, width_, area.x0, area.y0, area.x1, area.y1, radius, true);
        BoxBlur(coverage, width_, area.x0, area.y0, area.x1, area.y1, radius, false);
    }
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) {
            float value =
                coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
            if (value > kFaintest) {
                Blend(x, y, color, std::min(value, 1.0f));
            }
        }
    }
}

// Points of an ellipse, clockwise from the top. The larger radius sets the number of chords, and
// the first point is not repeated since Cover closes the contour.
PixelCanvas::Contour PixelCanvas::CircleContour(Vector2 centre, Vector2 radii) {
    int chords = ChordsFor(std::max(radii.x, radii.y), 360);
    Contour points;
    points.reserve(static_cast<std::size_t>(chords));
    for (int i = 0; i < chords; ++i) {
        points.push_back(OnCircle(centre, radii, 360.0f * static_cast<float>(i) / static_cast<float>(chords)));
    }
    return points;
}

// Includes both end points, hence one point more than chords, so that arcs can be joined into
// longer contours. A negative sweep runs anticlockwise.
PixelCanvas::Contour PixelCanvas::ArcPoints(Vector2 centre, float radius, float startDegrees, float sweepDegrees) {
    int chords = ChordsFor(radius, sweepDegrees);
    Contour points;
    points.reserve(static_cast<std::size_t>(chords) + 1);
    for (int i = 0; i <= chords; ++i) {
        float degrees = startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(chords);
        points.push_back(OnCircle(centre, {radius, radius}, degrees));
    }
    return points;
}

PixelCanvas::Contour PixelCanvas::RoundedRectContour(Vector2 min, Vector2 max, float radius) {
    // The radius is held to half the shorter side so that corners cannot overlap: a 10 × 4
    // rectangle asked for radius 5 gets 2, and its short sides become half circles.
    radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2);
    if (radius <= 0) {
        return {min, {max.x, min.y}, max, {min.x, max.y}};
    }
    Contour points;
    // Clockwise on screen from the top-right corner's arc: each corner a quarter turn.
    const Vector2 corners[4] = {{max.x - radius, min.y + radius},
                                {max.x - radius, max.y - radius},
                                {min.x + radius, max.y - radius},
                                {min.x + radius, min.y + radius}};
    for (int c = 0; c < 4; ++c) {
        Contour arc = ArcPoints(corners[c], radius, 90.0f * static_cast<float>(c), 90);
        points.insert(points.end(), arc.begin(), arc.end());
    }
    return points;
}

// The outline of a thick line with round ends: a half circle around `to`, then one around `from`,
// with the straight sides formed by joining them. Clockwise for any direction of the segment.
PixelCanvas::Contour PixelCanvas::CapsuleContour(Vector2 from, Vector2 to, float width) {
    float radius = width / 2;
    Vector2 along = to - from;
    float length = glm::length(along);
    // Too short to have a reliable heading; a dot of the line's width is drawn instead.
    if (length <= 1e-4f) {
        return CircleContour(from, {radius, radius});
    }
    // The heading of the segment, as a clockwise angle from straight up.
    float heading = std::atan2(along.x, -along.y) * 180 / kPi;
    // For a segment pointing right the heading is 90: this arc goes from 0 to 180 over the right
    // side, and the other from 180 to 360 over the left.
    Contour points = ArcPoints(to, radius, heading - 90, 180);
    Contour back = ArcPoints(from, radius, heading + 90, 180);
    points.insert(points.end(), back.begin(), back.end());
    return points;
}

// Alternates outer and inner corners, starting with a tip straight up. Five points give ten
// corners, 36 degrees apart. Fewer than two points are raised to two.
PixelCanvas::Contour PixelCanvas::StarContour(Vector2 centre, float outer, float inner, int points) {
    points = std::max(points, 2);
    Contour star;
    for (int i = 0; i < points * 2; ++i) {
        float radius = (i % 2 == 0) ? outer : inner;
        star.push_back(OnCircle(centre, {radius, radius}, 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    }
    return star;
}

// Turning the order round flips the winding, so under the non-zero rule a reversed contour inside
// a clockwise one sums to 1 − 1 = 0 and cuts a hole.
PixelCanvas::Contour PixelCanvas::Reversed(Contour contour) {
    std::reverse(contour.begin(), contour.end());
    return contour;
}

} // namespace cr

/*
 * Paints the pictures of the game's interface in code and registers each painter under the sprite
 * name it serves. A painter gets a canvas of some size, measures it, and lays down shadow, rim,
 * body, shine and symbol in that order, since later fills cover earlier ones. Square pictures work
 * through Frame, which turns fractions into pixels, while stretched ones such as tracks, cards and
 * pills work from the canvas's width and height. The small contour helpers build shapes that can
 * overlap within one path, and the colours and tones at the top are shared by many painters.
 */
#include "content/look/InterfaceArt.h"

#include "content/look/CityArt.h"
#include "content/look/NightIslandDetailsArt.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cr {
namespace {

using Contour = PixelCanvas::Contour;
using Paint = PixelCanvas::Paint;
using Path = std::vector<Contour>;

// The colours of the interface: saturated, with a dark ink for outlines and text on cards.
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.10f, 0.13f, 0.24f, 1};
// Carries its own softness in the alpha of 0.45, so painters can pass it to FillShadow as it
// stands or weaken it with Faded.
const Color kShadow{0.02f, 0.03f, 0.08f, 0.45f};
// Used in pairs with kGlossEnd as the two ends of a vertical gradient: white at 0.55 fading to
// white at 0.04, so a shine thins out downwards and ends without a hard lower edge.
const Color kGloss{1, 1, 1, 0.55f};
const Color kGlossEnd{1, 1, 1, 0.04f};
// Also marks the over-limit pill and the focus ring, so a change made for the lamp icon shows
// there too.
const Color kLampYellow{1.0f, 0.88f, 0.32f, 1};
// The two ends of the gradient on stars and coins; kGoldRim is the darker edge painted beneath
// them.
const Color kGoldLight{1.0f, 0.90f, 0.35f, 1};
const Color kGoldDeep{0.98f, 0.60f, 0.08f, 1};
const Color kGoldRim{0.72f, 0.38f, 0.02f, 1};

// A button's body: lighter at the top, deeper at the bottom.
struct Tone {
    // Both colours go into Paint::Vertical; the rims of buttons are derived from the bottom one
    // through Darker, so a tone needs no third colour.
    Color top;
    Color bottom;
};
// The tones are shared beyond the buttons: this one also paints the throttle handle's mark, the
// reverse marker and the caution signal.
const Tone kOrange{{1.0f, 0.68f, 0.20f, 1}, {0.93f, 0.40f, 0.05f, 1}};
const Tone kRed{{0.98f, 0.36f, 0.32f, 1}, {0.76f, 0.10f, 0.13f, 1}};
// Besides buttons, this colours the header band of PaintPanelFrame and the outline of
// PaintPromptCard.
const Tone kBlue{{0.33f, 0.68f, 1.0f, 1}, {0.10f, 0.38f, 0.84f, 1}};
const Tone kTeal{{0.22f, 0.85f, 0.80f, 1}, {0.04f, 0.55f, 0.58f, 1}};
const Tone kNight{{0.30f, 0.40f, 0.75f, 1}, {0.13f, 0.18f, 0.45f, 1}};
const Tone kPurple{{0.70f, 0.52f, 1.0f, 1}, {0.44f, 0.26f, 0.80f, 1}};
const Tone kGreen{{0.45f, 0.90f, 0.36f, 1}, {0.13f, 0.62f, 0.18f, 1}};
const Tone kGrey{{0.78f, 0.81f, 0.87f, 1}, {0.47f, 0.51f, 0.60f, 1}};
// Metal for the parts a finger drags: the throttle handle and the junction knob.
const Tone kSilver{{0.96f, 0.97f, 1.0f, 1}, {0.62f, 0.66f, 0.75f, 1}};

// Scales the three colour channels and leaves alpha alone, so a rim is as opaque as the body it
// belongs to. Nothing is clamped; the callers pass factors below 1.
Color Darker(const Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}
// Multiplies the alpha that is already there instead of replacing it: Faded(kGloss, 0.8f) gives
// 0.55 * 0.8 = 0.44, not 0.8.
Color Faded(const Color& c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// A square frame in the middle of the picture: points given as fractions (u, v) of its side.
struct Frame {
    // Top left corner of the square, in canvas pixels.
    Vector2 origin;
    float side;

    // The side is the canvas's shorter edge and the spare length is split evenly. A 200 by 100
    // canvas gives side 100 and origin (50, 0), so P(0.5, 0.5) lands on (100, 50), the middle of
    // the picture.
    explicit Frame(const PixelCanvas& canvas) {
        side = static_cast<float>(std::min(canvas.width(), canvas.height()));
        origin = {(static_cast<float>(canvas.width()) - side) / 2, (static_cast<float>(canvas.height()) - side) / 2};
    }
    // For positions: scales by the side and adds the origin. v grows downwards, so a smaller v is
    // higher in the picture.
    Vector2 P(float u, float v) const { return origin + Vector2(u, v) * side; }
    // For lengths such as radii, widths and blurs, which must scale with the side but not be
    // shifted by the origin.
    float L(float length) const { return length * side; }
};

// Contours wound one way, so that pieces of a shape join under the non-zero rule.
Contour Wound(Contour contour) {
    // Twice the signed area by the shoelace sum; its sign tells which way the points run. The
    // modulo joins the last point back to the first, and an empty contour skips the loop and comes
    // back unchanged.
    float area = 0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Vector2& a = contour[i];
        const Vector2& b = contour[(i + 1) % contour.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // A negative sum is turned round, so what leaves here has a sum of zero or more. Two
    // overlapping pieces wound opposite ways would cancel to zero and leave a gap where they meet.
    return area < 0 ? PixelCanvas::Reversed(std::move(contour)) : contour;
}

// Takes the corners in either direction, since Wound settles it. The result can share a path with
// PixelCanvas's own circles, capsules and boxes, which go in without passing through Wound, so the
// joins rely on those winding the same way.
Contour Poly(const Frame& f, std::initializer_list<Vector2> unitPoints) {
    Contour points;
    for (const Vector2& p : unitPoints) {
        points.push_back(f.P(p.x, p.y));
    }
    return Wound(std::move(points));
}

// Gives the same radius for both axes, measured by the frame's side, so it stays round on a canvas
// that is not square.
Contour Circle(const Frame& f, float u, float v, float r) {
    return PixelCanvas::CircleContour(f.P(u, v), {f.L(r), f.L(r)});
}

Contour Capsule(const Frame& f, float u0, float v0, float u1, float v1, float width) {
    return PixelCanvas::CapsuleContour(f.P(u0, v0), f.P(u1, v1), f.L(width));
}

Contour Box(const Frame& f, float u0, float v0, float u1, float v1, float radius) {
    return PixelCanvas::RoundedRectContour(f.P(u0, v0), f.P(u1, v1), f.L(radius));
}

// A band of a ring from `start` clockwise over `sweep` degrees (0 is straight up).
Contour Sector(Vector2 centre, float outer, float inner, float start, float sweep) {
    // The centre and radii are in pixels here, unlike the fractions Circle, Capsule and Box take,
    // so callers convert with P and L first.
    Contour band = PixelCanvas::ArcPoints(centre, outer, start, sweep);
    Contour back = PixelCanvas::ArcPoints(centre, inner, start, sweep);
    // Walks out along the outer arc and back along the inner one, which closes the band with a
    // straight edge at each end. With a sweep of 360 the two edges coincide and the shape is a
    // full ring with an open hole.
    band.insert(band.end(), back.rbegin(), back.rend());
    return Wound(std::move(band));
}

void Append(Path& path, const Path& more) {
    path.insert(path.end(), more.begin(), more.end());
}

// Strokes through `points` as capsules that join under the non-zero rule.
Path Strokes(const std::vector<Vector2>& points, float width) {
    // Works in pixels and leaves the line open: n points give n - 1 capsules, and fewer than two
    // points give an empty path. A caller wanting a closed outline repeats the first point at the
    // end, as StarShape does.
    Path path;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        path.push_back(PixelCanvas::CapsuleContour(points[i], points[i + 1], width));
    }
    return path;
}

// An icon over a button: its shape with a soft dark shadow just below it.
void Icon(PixelCanvas& canvas, const Frame& f, const Path& shape, const Paint& paint) {
    // The shadow is cast from the whole path at once and drawn first, so the pieces of an icon
    // share one shadow and none falls on a neighbouring piece.
    canvas.FillShadow(shape, Color{0, 0, 0, 0.28f}, f.L(0.03f), {0, f.L(0.018f)});
    canvas.FillPath(shape, paint);
}

// A round glossy button filling the picture: drop shadow, darker rim, body, shine on top.
void RoundButton(PixelCanvas& canvas, const Frame& f, const Tone& tone) {
    // Centred at 0.48 rather than 0.5: with a radius of 0.44 the disc spans v 0.04 to 0.92, which
    // leaves more room below for the shadow. The icons use 0.48 as their middle for the same
    // reason.
    const Vector2 centre = f.P(0.5f, 0.48f);
    canvas.FillShadow({PixelCanvas::CircleContour(centre, {f.L(0.44f), f.L(0.44f)})}, kShadow, f.L(0.06f),
                      {0, f.L(0.025f)});
    canvas.FillCircle(centre, f.L(0.44f), Darker(tone.bottom, 0.72f));
    // Paint::Vertical takes pixel heights, hence f.P(0, v).y. The gradient runs from 0.08 to 0.88,
    // exactly the top and bottom of this disc (0.48 less and plus 0.40), so both tone colours are
    // reached at its edges.
    canvas.FillCircle(centre, f.L(0.40f), Paint::Vertical(f.P(0, 0.08f).y, tone.top, f.P(0, 0.88f).y, tone.bottom));
    // The shine covers v 0.29 less and plus 0.16, that is 0.13 to 0.45, and its gradient uses the
    // same two heights.
    canvas.FillEllipse(f.P(0.5f, 0.29f), {f.L(0.29f), f.L(0.16f)},
                       Paint::Vertical(f.P(0, 0.13f).y, kGloss, f.P(0, 0.45f).y, kGlossEnd));
}

// A rounded button as wide as its picture, for panels, with a caption over it (a Text).
void WideButton(PixelCanvas& canvas, const Tone& tone) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // At least one pixel, so that a very small button still has an edge to fade into.
    const float margin = std::max(1.0f, h * 0.08f);
    // The top gets 0.6 of a margin and the bottom 1.4, which shifts the body up and leaves space
    // for its shadow. At a height of 100 the margin is 8 and the body runs from y 4.8 to 88.8.
    const Vector2 min{margin, margin * 0.6f};
    const Vector2 max{w - margin, h - margin * 1.4f};
    const float radius = (max.y - min.y) * 0.32f;
    canvas.FillShadow({PixelCanvas::RoundedRectContour(min, max, radius)}, kShadow, margin * 1.2f, {0, margin * 0.5f});
    canvas.FillRoundedRect(min, max, radius, Darker(tone.bottom, 0.72f));
    const float rim = std::max(1.0f, h * 0.045f);
    // The corner radius shrinks by the same amount as the rectangle, which keeps the rim equally
    // wide round the corners.
    canvas.FillRoundedRect(min + Vector2(rim, rim), max - Vector2(rim, rim), radius - rim,
                           Paint::Vertical(min.y, tone.top, max.y, tone.bottom));
    const float mid = (min.y + max.y) / 2;
    canvas.FillRoundedRect(min + Vector2(rim * 2.5f, rim * 1.6f), {max.x - rim * 2.5f, mid}, radius * 0.7f,
                           Paint::Vertical(min.y, Faded(kGloss, 0.8f), mid, kGlossEnd));
}

// An arrow pointing up (or down) in the unit frame: tip at `tipV`, tail at `tailV`.
Contour Arrow(const Frame& f, float u, float tipV, float tailV) {
    // The head's length is signed so that it runs from the tip towards the tail. For tip 0.22 and
    // tail 0.62 its base is at 0.37; for tip 0.74 and tail 0.34 it is at 0.59. Poly then evens out
    // the winding, which differs between the two.
    const float head = 0.15f * (tailV > tipV ? 1 : -1);
    const float halfHead = 0.115f;
    const float halfShaft = 0.045f;
    return Poly(f, {{u, tipV},
                    {u + halfHead, tipV + head},
                    {u + halfShaft, tipV + head},
                    {u + halfShaft, tailV},
                    {u - halfShaft, tailV},
                    {u - halfShaft, tipV + head},
                    {u - halfHead, tipV + head}});
}

// ---- The in-play buttons -----------------------------------------------------------------

void PaintHorn(PixelCanvas& canvas) {
    Frame f(canvas);
    RoundButton(canvas, f, kOrange);
    // The mouthpiece, the flaring body and the bell's mouth overlap one another, so they fill as
    // one silhouette.
    Path horn = {Circle(f, 0.21f, 0.48f, 0.05f),
                 Poly(f, {{0.22f, 0.45f},
                          {0.38f, 0.45f},
                          {0.56f, 0.31f},
                          {0.60f, 0.31f},
                          {0.60f, 0.65f},
                          {0.56f, 0.65f},
                          {0.38f, 0.51f},
                          {0.22f, 0.51f}}),
                 PixelCanvas::CircleContour(f.P(0.60f, 0.48f), {f.L(0.045f), f.L(0.185f)})};
    const Vector2 bell = f.P(0.60f, 0.48f);
    // Sound waves centred on 90 degrees, which is to the right: 55 to 125 for the near one and 58
    // to 122 for the far one.
    horn.push_back(Sector(bell, f.L(0.15f), f.L(0.115f), 55, 70));
    horn.push_back(Sector(bell, f.L(0.225f), f.L(0.19f), 58, 64));
    Icon(canvas, f, horn, kWhite);
}

void PaintBrake(PixelCanvas& canvas) {
    Frame f(canvas);
    RoundButton(canvas, f, kRed);
    // The brake sign of a driver's desk: a drum with a "!" inside, its shoes either side.
    const Vector2 centre = f.P(0.5f, 0.48f);
    // The drum is a full Sector, so its hole stays open to 0.115 from the centre. The dot of the
    // "!" ends at 0.56 + 0.032 = 0.592, just inside the hole's lower edge at 0.595. The shoes span
    // 218 to 322 and 38 to 142 degrees, centred on left and right.
    Path brake = {Sector(centre, f.L(0.165f), f.L(0.115f), 0, 360), Capsule(f, 0.5f, 0.395f, 0.5f, 0.49f, 0.055f),
                  Circle(f, 0.5f, 0.56f, 0.032f), Sector(centre, f.L(0.255f), f.L(0.205f), 218, 104),
                  Sector(centre, f.L(0.255f), f.L(0.205f), 38, 104)};
    Icon(canvas, f, brake, kWhite);
}

void PaintDirection(PixelCanvas& canvas, bool forwardSelected) {
    Frame f(canvas);
    RoundButton(canvas, f, kBlue);
    // The up arrow sits left and a little higher, the down arrow right and lower; their middles at
    // 0.42 and 0.54 balance around the button's centre at 0.48.
    const Contour forward = Arrow(f, 0.37f, 0.22f, 0.62f);
    const Contour reverse = Arrow(f, 0.63f, 0.74f, 0.34f);
    const Contour& lit = forwardSelected ? forward : reverse;
    const Contour& dim = forwardSelected ? reverse : forward;
    // The unselected arrow stays visible but faint, and gets no shadow, so it seems to lie flat in
    // the button.
    canvas.FillPath({dim}, Faded(kWhite, 0.38f));
    // A shadow in bright yellow with no offset acts as a glow on all sides of the selected arrow.
    // Icon then adds the ordinary dark shadow and the white shape over it.
    canvas.FillShadow({lit}, Color{1.0f, 0.92f, 0.35f, 1}, f.L(0.07f), {0, 0});
    Icon(canvas, f, {lit}, kWhite);
}

void PaintCamera(PixelCanvas& canvas) {
    Frame f(canvas);
    RoundButton(canvas, f, kTeal);
    const Color lensDark = Darker(kTeal.bottom, 0.75f);
    // The body and the viewfinder hump overlap between v 0.35 and 0.39, which merges them into one
    // outline.
    Icon(canvas, f, {Box(f, 0.23f, 0.35f, 0.77f, 0.70f, 0.07f), Box(f, 0.37f, 0.28f, 0.57f, 0.39f, 0.035f)}, kWhite);
    // The lens is layered from the outside in: dark ring, graded glass, then a highlight up and to
    // the left. The last small circle is a separate detail in the body's corner.
    canvas.FillCircle(f.P(0.5f, 0.525f), f.L(0.135f), lensDark);
    canvas.FillCircle(f.P(0.5f, 0.525f), f.L(0.09f),
                      Paint::Vertical(f.P(0, 0.44f).y, kTeal.top, f.P(0, 0.61f).y, lensDark));
    canvas.FillCircle(f.P(0.47f, 0.495f), f.L(0.028f), Faded(kWhite, 0.9f));
    canvas.FillCircle(f.P(0.69f, 0.42f), f.L(0.025f), lensDark);
}

void PaintLight(PixelCanvas& canvas) {
    Frame f(canvas);
    RoundButton(canvas, f, kNight);
    // The lamp: round at the back, flat at its glass, with its beams dipped ahead.
    Contour lamp = PixelCanvas::ArcPoints(f.P(0.45f, 0.48f), f.L(0.17f), 180, 180);
    // Starting at 180 (down) and sweeping 180 clockwise passes the left side and ends at the top,
    // so closing the arc makes the flat edge on the right.
    Path light = {Wound(lamp)};
    for (int i = 0; i < 4; ++i) {
        // Four beams from v 0.35 to 0.614 in steps of 0.088; each drops by 0.04 along its length,
        // which tilts them all downwards.
        float v = 0.35f + 0.088f * static_cast<float>(i);
        light.push_back(Capsule(f, 0.56f, v, 0.77f, v + 0.04f, 0.045f));
    }
    Icon(canvas, f, light, kLampYellow);
}

void PaintPause(PixelCanvas& canvas) {
    Frame f(canvas);
    RoundButton(canvas, f, kBlue);
    Icon(canvas, f, {Box(f, 0.35f, 0.29f, 0.46f, 0.67f, 0.035f), Box(f, 0.54f, 0.29f, 0.65f, 0.67f, 0.035f)}, kWhite);
}

Path Speaker(const Frame& f) {
    // The box and the cone overlap between u 0.32 and 0.34, so no seam shows between them.
    return {Box(f, 0.22f, 0.40f, 0.34f, 0.56f, 0.02f),
            Poly(f, {{0.32f, 0.40f}, {0.47f, 0.27f}, {0.49f, 0.28f}, {0.49f, 0.68f}, {0.47f, 0.69f}, {0.32f, 0.56f}})};
}

void PaintSound(PixelCanvas& canvas, bool on) {
    Frame f(canvas);
    // Off differs from on in two ways, a grey body and a cross in place of the waves, so the state
    // does not hang on colour alone.
    RoundButton(canvas, f, on ? kPurple : kGrey);
    Path icon = Speaker(f);
    if (on) {
        const Vector2 centre = f.P(0.49f, 0.48f);
        icon.push_back(Sector(centre, f.L(0.135f), f.L(0.095f), 48, 84));
        icon.push_back(Sector(centre, f.L(0.225f), f.L(0.185f), 50, 80));
    } else {
        icon.push_back(Capsule(f, 0.58f, 0.39f, 0.76f, 0.57f, 0.055f));
        icon.push_back(Capsule(f, 0.58f, 0.57f, 0.76f, 0.39f, 0.055f));
    }
    Icon(canvas, f, icon, kWhite);
}

// A gear: a ring with eight teeth round a hole.
void PaintSettings(PixelCanvas& canvas) {
    Frame f(canvas);
    RoundButton(canvas, f, kTeal);
    const Vector2 centre = f.P(0.5f, 0.48f);
    // A full-turn Sector gives the hole. It must be a ring from the outset, because pieces added
    // to the path can only add to the shape here, not cut it.
    Path icon = {Sector(centre, f.L(0.19f), f.L(0.085f), 0, 360)};
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float angle = static_cast<float>(tooth) * 0.785398f; // 45 degrees apart
        const Vector2 way{std::sin(angle), std::cos(angle)};
        // Each tooth starts at 0.17, inside the ring's outer radius of 0.19, so it is rooted in
        // the ring, yet far enough from the hole's 0.085 to leave that round.
        icon.push_back(PixelCanvas::CapsuleContour(centre + way * f.L(0.17f), centre + way * f.L(0.25f), f.L(0.07f)));
    }
    Icon(canvas, f, icon, kWhite);
}

// ---- Sliders --------------------------------------------------------------------------------

// A slot to slide along: a see-through dark bed with a deeper groove down its middle.
void SliderBed(PixelCanvas& canvas, Vector2 min, Vector2 max, float grooveFraction) {
    const Vector2 size = max - min;
    // The shorter side sets the radius, outline and groove, so a bed looks alike upright or lying
    // down, and half of it makes the ends fully round.
    const float thin = std::min(size.x, size.y);
    canvas.FillShadow({PixelCanvas::RoundedRectContour(min, max, thin / 2)}, Faded(kShadow, 0.6f), thin * 0.12f,
                      {0, thin * 0.05f});
    canvas.FillRoundedRect(min, max, thin / 2, Color{0.06f, 0.09f, 0.20f, 0.62f});
    canvas.StrokePolyline(PixelCanvas::RoundedRectContour(min, max, thin / 2), std::max(1.0f, thin * 0.04f),
                          Color{1, 1, 1, 0.35f}, true);
    // A square bed counts as horizontal.
    const bool vertical = size.y > size.x;
    // Centres the groove across the bed: with a thin side of 100 and a fraction of 0.34 the inset
    // is 33 on each side and the groove 34 wide. Lengthwise it stops 30 short of either end.
    const float inset = thin * (1 - grooveFraction) / 2;
    const Vector2 grooveMin =
        vertical ? Vector2(min.x + inset, min.y + thin * 0.3f) : Vector2(min.x + thin * 0.3f, min.y + inset);
    const Vector2 grooveMax =
        vertical ? Vector2(max.x - inset, max.y - thin * 0.3f) : Vector2(max.x - thin * 0.3f, max.y - inset);
    canvas.FillRoundedRect(grooveMin, grooveMax, thin * grooveFraction / 2, Color{0, 0, 0, 0.5f});
}

void PaintThrottleTrack(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float margin = std::max(1.0f, w * 0.06f);
    SliderBed(canvas, {margin, margin}, {w - margin, h - margin}, 0.34f);
    // Notches up both sides, a longer one at every quarter of the travel.
    const int notches = 12;
    // Inclusive at both ends, so 12 intervals give 13 ticks, and those at 0, 3, 6, 9 and 12 are
    // the long ones.
    for (int i = 0; i <= notches; ++i) {
        // Travel is shortened by 0.3 of the width at each end to clear the round caps. On a 100 by
        // 400 canvas the margin is 6 and the ticks run from y 36 to 364.
        float y = margin + w * 0.3f + (h - 2 * margin - w * 0.6f) * static_cast<float>(i) / notches;
        bool major = i % 3 == 0;
        float reach = w * (major ? 0.17f : 0.11f);
        Color tick = Faded(kWhite, major ? 0.85f : 0.55f);
        float thick = std::max(1.0f, w * (major ? 0.045f : 0.03f));
        // The inner ends stay at 0.28 and 0.72 of the width and the extra length goes outwards, so
        // long and short ticks line up beside the groove.
        canvas.StrokeLine({w * 0.28f - reach, y}, {w * 0.28f, y}, thick, tick);
        canvas.StrokeLine({w * 0.72f, y}, {w * 0.72f + reach, y}, thick, tick);
    }
}

void PaintThrottleFill(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // Fills the canvas edge to edge with no margin or shadow, unlike the track, running from
    // red-orange at the top to yellow at the bottom.
    canvas.FillRoundedRect({0, 0}, {w, h}, w / 2,
                           Paint::Vertical(0, Color{1.0f, 0.30f, 0.12f, 1}, h, Color{1.0f, 0.86f, 0.22f, 1}));
    // The lower edge is held at or below the upper one: on a canvas 100 wide and 50 high, h - 30
    // would be 20, above the top at 30, so the strip shrinks to no height instead of turning over.
    canvas.FillRoundedRect({w * 0.18f, w * 0.3f}, {w * 0.42f, std::max(w * 0.3f, h - w * 0.3f)}, w * 0.12f,
                           Faded(kWhite, 0.35f));
}

void PaintThrottleHandle(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // The grip takes up only the middle of the picture's height, 0.22 to 0.74, leaving clear space
    // above and a larger one below for the shadow.
    const Vector2 min{w * 0.05f, h * 0.22f};
    const Vector2 max{w * 0.95f, h * 0.74f};
    const float radius = (max.y - min.y) * 0.4f;
    canvas.FillShadow({PixelCanvas::RoundedRectContour(min, max, radius)}, kShadow, h * 0.08f, {0, h * 0.06f});
    canvas.FillRoundedRect(min, max, radius, Darker(kSilver.bottom, 0.6f));
    const float rim = std::max(1.0f, h * 0.035f);
    canvas.FillRoundedRect(min + Vector2(rim, rim), max - Vector2(rim, rim), radius - rim,
                           Paint::Vertical(min.y, kSilver.top, max.y, kSilver.bottom));
    // Grip ridges either side of the orange mark that shows where the throttle stands.
    const float mid = (min.y + max.y) / 2;
    for (float x : {0.2f, 0.29f, 0.71f, 0.8f}) {
        canvas.StrokeLine({w * x, mid - h * 0.12f}, {w * x, mid + h * 0.12f}, std::max(1.0f, w * 0.028f),
                          Color{0.25f, 0.28f, 0.38f, 0.55f});
    }
    canvas.FillRoundedRect({w * 0.38f, mid - h * 0.07f}, {w * 0.62f, mid + h * 0.07f}, h * 0.07f,
                           Paint::Vertical(mid - h * 0.07f, kOrange.top, mid + h * 0.07f, kOrange.bottom));
}

void PaintJunctionTrack(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float margin = std::max(1.0f, h * 0.08f);
    SliderBed(canvas, {margin, margin}, {w - margin, h - margin}, 0.3f);
    const float mid = h / 2;
    const float reach = h * 0.26f;
    const Color arrow = Faded(kWhite, 0.9f);
    // Which way the train will go: left and right at the ends, the rest mark in the middle.
    canvas.FillPolygon({{margin + h * 0.18f, mid},
                        {margin + h * 0.18f + reach * 1.2f, mid - reach},
                        {margin + h * 0.18f + reach * 1.2f, mid + reach}},
                       arrow);
    // The mirrored arrow lists its base corners in the opposite order, which keeps the winding the
    // same as the left one's.
    canvas.FillPolygon({{w - margin - h * 0.18f, mid},
                        {w - margin - h * 0.18f - reach * 1.2f, mid + reach},
                        {w - margin - h * 0.18f - reach * 1.2f, mid - reach}},
                       arrow);
    canvas.FillCircle({w / 2, mid}, h * 0.08f, Faded(kWhite, 0.6f));
}

void PaintJunctionKnob(PixelCanvas& canvas) {
    Frame f(canvas);
    const Vector2 centre = f.P(0.5f, 0.48f);
    canvas.FillShadow({PixelCanvas::CircleContour(centre, {f.L(0.43f), f.L(0.43f)})}, kShadow, f.L(0.07f),
                      {0, f.L(0.04f)});
    canvas.FillCircle(centre, f.L(0.43f), Darker(kSilver.bottom, 0.6f));
    canvas.FillCircle(centre, f.L(0.38f),
                      Paint::Vertical(f.P(0, 0.1f).y, kSilver.top, f.P(0, 0.86f).y, kSilver.bottom));
    // Three grip lines, centred on the knob's middle at v 0.48 like its discs.
    for (float u : {0.4f, 0.5f, 0.6f}) {
        canvas.StrokeLine(f.P(u, 0.34f), f.P(u, 0.62f), f.L(0.045f), Color{0.10f, 0.38f, 0.84f, 0.85f});
    }
}

// ---- Stars, coins, the hand ---------------------------------------------------------------

Path StarShape(const Frame& f, float outer, float inner, float rounding) {
    Contour star = PixelCanvas::StarContour(f.P(0.5f, 0.53f), f.L(outer), f.L(inner));
    // The filled star is put first, and capsules along its outline are laid over it, which rounds
    // the points and widens the star by half of `rounding`.
    Path path = {Wound(star)};
    Contour closed = star;
    // Strokes does not close its line, so the first point is repeated; without it the last edge
    // would keep its sharp corner.
    closed.push_back(star.front());
    Append(path, Strokes(closed, f.L(rounding)));
    return path;
}

void PaintStar(PixelCanvas& canvas, bool earned) {
    Frame f(canvas);
    // The empty star is a see-through dark plate with a white outline and no shadow, so it reads
    // as a slot to be filled. It uses nearly the same size and the same centre as the earned one,
    // so the two can be swapped in place.
    if (!earned) {
        canvas.FillPath(StarShape(f, 0.44f, 0.19f, 0.05f), Color{0.05f, 0.08f, 0.18f, 0.45f});
        Contour star = PixelCanvas::StarContour(f.P(0.5f, 0.53f), f.L(0.42f), f.L(0.18f));
        canvas.StrokePolyline(star, f.L(0.05f), Faded(kWhite, 0.9f), true);
        return;
    }
    const Path outline = StarShape(f, 0.44f, 0.19f, 0.06f);
    canvas.FillShadow(outline, kShadow, f.L(0.05f), {0, f.L(0.03f)});
    canvas.FillPath(outline, kGoldRim);
    // Smaller in radius and rounding than the star beneath, so the darker gold shows as a rim all
    // round.
    canvas.FillPath(StarShape(f, 0.37f, 0.16f, 0.03f),
                    Paint::Vertical(f.P(0, 0.15f).y, kGoldLight, f.P(0, 0.85f).y, kGoldDeep));
    canvas.FillEllipse(f.P(0.44f, 0.40f), {f.L(0.07f), f.L(0.045f)}, Faded(kWhite, 0.7f));
}

void PaintCoin(PixelCanvas& canvas) {
    Frame f(canvas);
    const Vector2 centre = f.P(0.5f, 0.48f);
    canvas.FillShadow({PixelCanvas::CircleContour(centre, {f.L(0.44f), f.L(0.44f)})}, kShadow, f.L(0.05f),
                      {0, f.L(0.03f)});
    canvas.FillCircle(centre, f.L(0.44f), kGoldRim);
    // The rim, face, engraved ring and star all share one centre; only the highlight lies off it,
    // up and to the left.
    canvas.FillCircle(centre, f.L(0.39f), Paint::Vertical(f.P(0, 0.1f).y, kGoldLight, f.P(0, 0.86f).y, kGoldDeep));
    canvas.FillRing(centre, f.L(0.32f), f.L(0.285f), Faded(kGoldRim, 0.7f));
    canvas.FillPolygon(PixelCanvas::StarContour(centre, f.L(0.19f), f.L(0.08f)), Faded(kGoldRim, 0.85f));
    canvas.FillEllipse(f.P(0.40f, 0.30f), {f.L(0.1f), f.L(0.05f)}, Faded(kWhite, 0.6f));
}

// The glove: the index finger up (its tip at the top of the picture), the others curled over
// the palm, the thumb along its side. `grow` widens every piece, for the outline.
Path Glove(const Frame& f, float fingerTop, float grow) {
    // Capsules take twice `grow` because their width counts both sides, while the box moves each
    // edge out by `grow` once and rounds its corners by as much more.
    return {Capsule(f, 0.45f, fingerTop, 0.45f, 0.52f, 0.15f + grow * 2),
            Box(f, 0.30f - grow, 0.44f - grow, 0.80f + grow, 0.86f + grow, 0.13f + grow),
            Capsule(f, 0.585f, 0.47f, 0.585f, 0.56f, 0.135f + grow * 2),
            Capsule(f, 0.695f, 0.50f, 0.695f, 0.59f, 0.125f + grow * 2),
            Capsule(f, 0.785f, 0.55f, 0.785f, 0.63f, 0.105f + grow * 2),
            Capsule(f, 0.36f, 0.72f, 0.20f, 0.53f, 0.13f + grow * 2)};
}

void PaintHand(PixelCanvas& canvas, bool holding) {
    Frame f(canvas);
    // Holding lowers the fingertip while the palm stays put, so the finger looks shorter and the
    // ripples fit above and around it.
    const float fingerTop = holding ? 0.26f : 0.1f;
    if (holding) {
        // Ripples where the finger presses.
        const Vector2 tip = f.P(0.45f, 0.19f);
        canvas.FillRing(tip, f.L(0.14f), f.L(0.11f), Faded(kWhite, 0.9f));
        canvas.FillRing(tip, f.L(0.20f), f.L(0.175f), Faded(kWhite, 0.5f));
    }
    const Path outline = Glove(f, fingerTop, 0.028f);
    canvas.FillShadow(outline, Color{0, 0, 0, 0.35f}, f.L(0.05f), {f.L(0.02f), f.L(0.03f)});
    // The glove is drawn twice, first grown by 0.028 in ink and then at its true size in white,
    // which leaves an even outline without any stroking.
    canvas.FillPath(outline, kInk);
    canvas.FillPath(Glove(f, fingerTop, 0),
                    Paint::Vertical(f.P(0, 0.1f).y, kWhite, f.P(0, 0.9f).y, Color{0.86f, 0.89f, 0.95f, 1}));
    // The creases between the curled fingers and the cuff at the wrist.
    for (float u : {0.64f, 0.745f}) {
        // The creases stand about midway between neighbouring fingers: (0.585 + 0.695) / 2 = 0.64.
        // The white fill has merged the fingers into one shape, so these lines are what separates
        // them.
        canvas.StrokeLine(f.P(u, 0.52f), f.P(u, 0.62f), f.L(0.02f), Faded(kInk, 0.7f));
    }
    // Drawn after the palm because it covers the palm's lower edge at 0.86; the ink box and the
    // smaller blue one repeat the outline method with a border of 0.025.
    canvas.FillRoundedRect(f.P(0.33f, 0.80f), f.P(0.80f, 0.95f), f.L(0.04f), kInk);
    canvas.FillRoundedRect(f.P(0.355f, 0.825f), f.P(0.775f, 0.925f), f.L(0.025f), Color{0.33f, 0.68f, 1.0f, 1});
}

// ---- Cards, panel buttons, read-outs ------------------------------------------------------

void PaintPanelFrame(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float unit = std::min(w, h);
    const float margin = std::max(2.0f, unit * 0.035f);
    const Vector2 min{margin, margin * 0.6f};
    const Vector2 max{w - margin, h - margin * 1.4f};
    const float radius = unit * 0.07f;
    const Contour card = PixelCanvas::RoundedRectContour(min, max, radius);
    canvas.FillShadow({card}, kShadow, margin * 1.2f, {0, margin * 0.5f});
    canvas.FillPath({card}, Paint::Vertical(min.y, Color{1.0f, 0.99f, 0.95f, 1}, max.y, Color{0.97f, 0.92f, 0.82f, 1}));
    // The header band, where the panel's title sits: rounded along the card's top only, and as
    // deep for a short card as for a tall one of the same width.
    const float band = min.y + std::min((max.y - min.y) * 0.4f, w * 0.135f);
    const Paint bandPaint = Paint::Vertical(min.y, kBlue.top, band, kBlue.bottom);
    canvas.FillRoundedRect(min, {max.x, band}, radius, bandPaint);
    // Squares off the lower corners that the rounded rectangle left. Sharing bandPaint, whose
    // colours depend on height alone, hides the overlap, and the max keeps this piece from rising
    // above the card's top.
    canvas.FillRoundedRect({min.x, std::max(min.y, band - radius)}, {max.x, band}, 0, bandPaint);
    canvas.FillRoundedRect({min.x, band}, {max.x, band + std::max(1.0f, unit * 0.008f)}, 0, Color{0, 0, 0, 0.18f});
    canvas.FillRoundedRect({min.x + radius, min.y + unit * 0.012f}, {max.x - radius, min.y + (band - min.y) * 0.45f},
                           unit * 0.03f, Paint::Vertical(min.y, Faded(kGloss, 0.6f), band, kGlossEnd));
    // Comes last so that the gold outline covers the edges of the band and the card alike.
    canvas.StrokePolyline(card, std::max(1.5f, unit * 0.01f), Color{0.96f, 0.70f, 0.20f, 1}, true);
}

void PaintPromptCard(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float unit = std::min(w, h);
    const float margin = std::max(2.0f, unit * 0.04f);
    const Vector2 min{margin, margin * 0.6f};
    const Vector2 max{w - margin, h - margin * 1.4f};
    const Contour card = PixelCanvas::RoundedRectContour(min, max, unit * 0.1f);
    canvas.FillShadow({card}, kShadow, margin * 1.2f, {0, margin * 0.5f});
    canvas.FillPath({card}, Paint::Vertical(min.y, Color{1, 1, 1, 0.98f}, max.y, Color{0.90f, 0.95f, 1.0f, 0.98f}));
    canvas.StrokePolyline(card, std::max(1.5f, unit * 0.02f), kBlue.bottom, true);
}

void PaintOkButton(PixelCanvas& canvas) {
    // Draws the body first; the word then goes over its shine.
    WideButton(canvas, kGreen);
    // The word is part of the picture, so the button shows or hides as one.
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float tall = h * 0.40f;
    const float stroke = tall * 0.22f;
    // Slightly above half height, since WideButton's body is shifted up to make room for its
    // shadow.
    const Vector2 middle{w / 2, h * 0.45f};
    const Vector2 o = middle + Vector2(-tall * 0.55f, 0);
    // The reversed inner ellipse cancels the outer one and opens the hole of the "O". At a height
    // of 100 the letter is 40 tall with a stroke of 8.8, so its radii are 16 by 20 outside and 7.2
    // by 11.2 inside.
    Path word = {PixelCanvas::CircleContour(o, {tall * 0.40f, tall * 0.5f}),
                 PixelCanvas::Reversed(PixelCanvas::CircleContour(o, {tall * 0.40f - stroke, tall * 0.5f - stroke}))};
    // The stem's place is chosen to balance the word: at a height of 100 the "O" reaches 38 left
    // of the middle, and the arms of the "K" end 38 right of it.
    const float kx = middle.x + tall * 0.2f;
    word.push_back(PixelCanvas::CapsuleContour({kx, middle.y - tall / 2}, {kx, middle.y + tall / 2}, stroke));
    word.push_back(PixelCanvas::CapsuleContour({kx + stroke * 0.3f, middle.y + tall * 0.08f},
                                               {kx + tall * 0.62f, middle.y - tall / 2}, stroke));
    word.push_back(PixelCanvas::CapsuleContour({kx + tall * 0.2f, middle.y - tall * 0.05f},
                                               {kx + tall * 0.64f, middle.y + tall / 2}, stroke));
    canvas.FillShadow(word, Color{0, 0, 0, 0.3f}, stroke * 0.5f, {0, stroke * 0.3f});
    canvas.FillPath(word, kWhite);
}

void PaintReadoutPill(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // Inset by one pixel so the outline is not cut off at the picture's edge.
    const Contour pill = PixelCanvas::RoundedRectContour({1, 1}, {w - 1, h - 1}, h / 2);
    canvas.FillPath({pill},
                    Paint::Vertical(0, Color{0.10f, 0.14f, 0.28f, 0.62f}, h, Color{0.03f, 0.05f, 0.12f, 0.70f}));
    canvas.StrokePolyline(pill, std::max(1.0f, h * 0.04f), Color{1, 1, 1, 0.3f}, true);
}

// The speed read-out's pill while the train runs above the limit: a thick amber outline and a
// "!" in each end, so the warning shows by shape as well as by the figure's colour.
void PaintSpeedPillOverLimit(PixelCanvas& canvas) {
    // Starts from the ordinary pill so that switching between the two pictures changes only the
    // warning marks, not the bed behind the figure.
    PaintReadoutPill(canvas);
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float rim = std::max(2.0f, h * 0.09f);
    // The path lies half a rim inside the picture because a stroke spreads to both sides of it: at
    // a height of 50 the rim is 4.5 and covers 0 to 4.5 from the edge.
    const Contour pill =
        PixelCanvas::RoundedRectContour({rim / 2, rim / 2}, {w - rim / 2, h - rim / 2}, h / 2 - rim / 2);
    canvas.StrokePolyline(pill, rim, kLampYellow, true);
    const float stroke = std::max(2.0f, h * 0.1f);
    // Placed by the height from each end, so the marks stay in the round ends and leave the middle
    // free on a pill of any length.
    for (const float x : {h * 0.36f, w - h * 0.36f}) {
        Path mark = {PixelCanvas::CapsuleContour({x, h * 0.24f}, {x, h * 0.56f}, stroke)};
        mark.push_back(PixelCanvas::CircleContour({x, h * 0.74f}, {stroke * 0.6f, stroke * 0.6f}));
        canvas.FillPath(mark, kLampYellow);
    }
}

void PaintSpeedLimitSign(PixelCanvas& canvas) {
    Frame f(canvas);
    const Vector2 centre = f.P(0.5f, 0.48f);
    canvas.FillShadow({PixelCanvas::CircleContour(centre, {f.L(0.45f), f.L(0.45f)})}, kShadow, f.L(0.05f),
                      {0, f.L(0.03f)});
    canvas.FillCircle(centre, f.L(0.45f), Color{0.86f, 0.10f, 0.12f, 1});
    // The middle is left blank: the picture holds only the red ring, 0.11 of the side wide, and no
    // figure.
    canvas.FillCircle(centre, f.L(0.34f), kWhite);
}

void PaintReverseMarker(PixelCanvas& canvas) {
    Frame f(canvas);
    canvas.FillShadow({Box(f, 0.08f, 0.08f, 0.92f, 0.88f, 0.2f)}, kShadow, f.L(0.05f), {0, f.L(0.03f)});
    canvas.FillPath({Box(f, 0.08f, 0.08f, 0.92f, 0.88f, 0.2f)},
                    Paint::Vertical(f.P(0, 0.08f).y, kOrange.top, f.P(0, 0.88f).y, kOrange.bottom));
    // An "R": the stem, the bowl and the leg.
    const float stroke = f.L(0.11f);
    // The bowl runs along the top, round the half circle on the right from v 0.25 to 0.47, and
    // back to the stem at u 0.36, as one line of joined strokes.
    std::vector<Vector2> bowl = {f.P(0.36f, 0.25f), f.P(0.52f, 0.25f)};
    Contour arc = PixelCanvas::ArcPoints(f.P(0.52f, 0.36f), f.L(0.11f), 0, 180);
    bowl.insert(bowl.end(), arc.begin(), arc.end());
    bowl.push_back(f.P(0.36f, 0.47f));
    Path letter = Strokes(bowl, stroke);
    letter.push_back(PixelCanvas::CapsuleContour(f.P(0.36f, 0.25f), f.P(0.36f, 0.72f), stroke));
    letter.push_back(PixelCanvas::CapsuleContour(f.P(0.48f, 0.48f), f.P(0.65f, 0.72f), stroke));
    canvas.FillPath(letter, kWhite);
}

// The keyboard focus's ring around a control: a bright yellow band between two dark edges, so it
// reads on the light cards and on the coloured buttons alike; hollow, the control shows through.
void PaintFocusRing(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // A fixed least width keeps the ring visible round small controls.
    const float band = std::max(3.0f, 0.12f * std::min(w, h));
    const float radius = 0.3f * std::min(w, h);
    auto ring = [&](float outside, float inside) {
        // Two nested outlines given by their distance from the picture's edge. Both wind the same
        // way, so the non-zero rule would fill the middle too; the even-odd rule used below leaves
        // it open.
        return Path{PixelCanvas::RoundedRectContour({outside, outside}, {w - outside, h - outside}, radius - outside),
                    PixelCanvas::RoundedRectContour({inside, inside}, {w - inside, h - inside}, radius - inside)};
    };
    const float edge = std::max(1.0f, 0.2f * band);
    canvas.FillPath(ring(0, band), kInk, PixelCanvas::FillRule::EvenOdd);
    // Painted inside the ink band and narrower by `edge` on both sides: with a shorter side of 100
    // the band is 12 and the edge 2.4, so yellow fills 2.4 to 9.6 and ink stays on either side.
    canvas.FillPath(ring(edge, band - edge), kLampYellow, PixelCanvas::FillRule::EvenOdd);
}

// The next signal's aspect: a board whose shape and white arm tell the aspect without its
// colour: a red square with a level arm (stop), a green disc with an upright arm (clear), an
// amber diamond with the arm slanting up (caution).
enum class SignalBoard { Stop, Clear, Caution };

void PaintSignalAspect(PixelCanvas& canvas, SignalBoard board) {
    Frame f(canvas);
    Contour shape;
    Contour arm;
    // Stop keeps this starting value; the other two cases replace it. A new aspect has to set its
    // shape and arm as well, since both begin empty.
    Tone tone = kRed;
    switch (board) {
    case SignalBoard::Stop:
        shape = Box(f, 0.1f, 0.1f, 0.9f, 0.9f, 0.1f);
        arm = Capsule(f, 0.22f, 0.5f, 0.78f, 0.5f, 0.17f);
        break;
    case SignalBoard::Clear:
        shape = Circle(f, 0.5f, 0.5f, 0.43f);
        arm = Capsule(f, 0.5f, 0.22f, 0.5f, 0.78f, 0.17f);
        tone = kGreen;
        break;
    case SignalBoard::Caution:
        shape = Poly(f, {{0.5f, 0.03f}, {0.97f, 0.5f}, {0.5f, 0.97f}, {0.03f, 0.5f}});
        // Runs from lower left to upper right, as v grows downwards.
        arm = Capsule(f, 0.32f, 0.68f, 0.68f, 0.32f, 0.17f);
        tone = kOrange;
        break;
    }
    canvas.FillShadow({shape}, kShadow, f.L(0.05f), {0, f.L(0.03f)});
    canvas.FillPath({shape}, Paint::Vertical(f.P(0, 0.1f).y, tone.top, f.P(0, 0.9f).y, tone.bottom));
    canvas.StrokePolyline(shape, f.L(0.05f), kWhite, true);
    // The arm goes on last, in plain white over the graded board, so it stands out equally on all
    // three.
    canvas.FillPath({arm}, kWhite);
}

} // namespace

// Links names to painters. Painters that take only a canvas are passed directly, and those with a
// second argument are wrapped in a lambda that fixes it, so one function can serve several
// pictures. The names are plain strings, so renaming one here means renaming it wherever it is
// asked for.
void InterfaceArt::RegisterAll() {
    CityArt::RegisterDetails();
    SpriteArt::Register("HornButton", PaintHorn);
    SpriteArt::Register("BrakeButton", PaintBrake);
    // The two pictures of one control differ only in the flag, which decides which arrow is lit.
    SpriteArt::Register("ForwardSelected", [](PixelCanvas& c) { PaintDirection(c, true); });
    SpriteArt::Register("ReverseSelected", [](PixelCanvas& c) { PaintDirection(c, false); });
    SpriteArt::Register("CameraButton", PaintCamera);
    SpriteArt::Register("LightButton", PaintLight);
    SpriteArt::Register("PauseButton", PaintPause);
    SpriteArt::Register("SoundOn", [](PixelCanvas& c) { PaintSound(c, true); });
    SpriteArt::Register("SoundOff", [](PixelCanvas& c) { PaintSound(c, false); });
    SpriteArt::Register("SettingsButton", PaintSettings);

    SpriteArt::Register("ThrottleTrack", PaintThrottleTrack);
    SpriteArt::Register("ThrottleFill", PaintThrottleFill);
    SpriteArt::Register("ThrottleHandle", PaintThrottleHandle);
    SpriteArt::Register("JunctionTrack", PaintJunctionTrack);
    SpriteArt::Register("JunctionKnob", PaintJunctionKnob);

    SpriteArt::Register("Star", [](PixelCanvas& c) { PaintStar(c, true); });
    SpriteArt::Register("StarEmpty", [](PixelCanvas& c) { PaintStar(c, false); });
    SpriteArt::Register("Coin", PaintCoin);
    SpriteArt::Register("HandPoint", [](PixelCanvas& c) { PaintHand(c, false); });
    SpriteArt::Register("HandHold", [](PixelCanvas& c) { PaintHand(c, true); });

    SpriteArt::Register("PanelFrame", PaintPanelFrame);
    SpriteArt::Register("PromptCard", PaintPromptCard);
    // These are blank bodies that take their caption from a text over them; InsOkButton below has
    // its word painted in.
    SpriteArt::Register("ButtonGreen", [](PixelCanvas& c) { WideButton(c, kGreen); });
    SpriteArt::Register("ButtonBlue", [](PixelCanvas& c) { WideButton(c, kBlue); });
    SpriteArt::Register("ButtonGrey", [](PixelCanvas& c) { WideButton(c, kGrey); });
    SpriteArt::Register("ButtonOrange", [](PixelCanvas& c) { WideButton(c, kOrange); });
    SpriteArt::Register("ButtonRed", [](PixelCanvas& c) { WideButton(c, kRed); });
    SpriteArt::Register("InsOkButton", PaintOkButton);

    SpriteArt::Register("ReadoutPill", PaintReadoutPill);
    SpriteArt::Register("SpeedLimitSign", PaintSpeedLimitSign);
    SpriteArt::Register("SpeedPillOverLimit", PaintSpeedPillOverLimit);
    SpriteArt::Register("ReverseMarker", PaintReverseMarker);
    SpriteArt::Register("FocusRing", PaintFocusRing);
    SpriteArt::Register("SignalStop", [](PixelCanvas& c) { PaintSignalAspect(c, SignalBoard::Stop); });
    SpriteArt::Register("SignalClear", [](PixelCanvas& c) { PaintSignalAspect(c, SignalBoard::Clear); });
    SpriteArt::Register("SignalCaution", [](PixelCanvas& c) { PaintSignalAspect(c, SignalBoard::Caution); });
    NightIslandDetailsArt::Register();
}

} // namespace cr

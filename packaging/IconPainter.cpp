// Paints the game's desktop icon: a red engine coming head-on down the line at dusk, on a rounded
// square. Run at build time; writes one PNG per size asked for.
//
//   cab-ride-icon-painter SIZE OUT.png [SIZE OUT.png ...]
//
// The picture is defined on the unit square (x right, y down) and sampled 4 × 4 times per pixel,
// so every size is drawn from the same shapes with smooth edges.

// Debian's libstb carries the compiled stb_image_write, so only its declarations are included.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r, g, b, a;
};

Colour Mix(Colour from, Colour to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool InBox(float x, float y, float left, float top, float right, float bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// A box with corners rounded by `radius`.
bool InRoundedBox(float x, float y, float left, float top, float right, float bottom, float radius) {
    const float cx = std::clamp(x, left + radius, right - radius);
    const float cy = std::clamp(y, top + radius, bottom - radius);
    return InBox(x, y, left, top, right, bottom) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool InCircle(float x, float y, float cx, float cy, float radius) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Within `halfWidth` of the segment from (ax, ay) to (bx, by).
bool NearSegment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float px = ax + t * dx - x;
    const float py = ay + t * dy - y;
    return px * px + py * py <= halfWidth * halfWidth;
}

constexpr float kHorizon = 0.56f;
constexpr float kVanishX = 0.5f;

// The colour of the picture at one point of the unit square.
Colour PaintAt(float x, float y) {
    if (!InRoundedBox(x, y, 0.02f, 0.02f, 0.98f, 0.98f, 0.18f)) {
        return {0, 0, 0, 0};
    }
    // Dusk sky over dark fields.
    Colour colour = y < kHorizon ? Mix({0.10f, 0.16f, 0.38f, 1}, {0.98f, 0.62f, 0.30f, 1}, y / kHorizon)
                                 : Mix({0.30f, 0.26f, 0.16f, 1}, {0.16f, 0.14f, 0.10f, 1}, (y - kHorizon) / 0.44f);
    if (InCircle(x, y, 0.80f, 0.20f, 0.07f)) {
        colour = {1.0f, 0.93f, 0.72f, 1};
    }
    if (y > kHorizon) {
        // Sleepers come closer together towards the horizon; the rails meet there.
        const float depth = (y - kHorizon) / (1.0f - kHorizon);
        const float spread = 0.36f * depth;
        const float band = std::fmod(std::sqrt(depth) * 9.0f, 1.0f);
        if (std::fabs(x - kVanishX) < spread * 1.25f && band < 0.35f) {
            colour = {0.36f, 0.24f, 0.14f, 1};
        }
        for (const float side : {-1.0f, 1.0f}) {
            if (NearSegment(x, y, kVanishX, kHorizon, kVanishX + side * 0.36f, 1.0f, 0.006f + 0.012f * depth)) {
                colour = {0.78f, 0.80f, 0.84f, 1};
            }
        }
    }
    // The engine's front: body, roof, windscreen, stripe, lamps, buffer beam.
    const Colour body = {0.80f, 0.12f, 0.10f, 1};
    if (InRoundedBox(x, y, 0.27f, 0.20f, 0.73f, 0.80f, 0.07f)) {
        colour = Mix(body, {0.55f, 0.06f, 0.05f, 1}, (x - 0.27f) / 0.46f * 0.6f);
    }
    if (InRoundedBox(x, y, 0.31f, 0.16f, 0.69f, 0.26f, 0.04f)) {
        colour = {0.32f, 0.32f, 0.36f, 1};
    }
    for (const float left : {0.32f, 0.515f}) {
        if (InRoundedBox(x, y, left, 0.28f, left + 0.165f, 0.44f, 0.025f)) {
            colour = Mix({0.55f, 0.78f, 0.95f, 1}, {0.15f, 0.30f, 0.50f, 1}, (y - 0.28f) / 0.16f);
        }
    }
    if (InBox(x, y, 0.27f, 0.52f, 0.73f, 0.57f)) {
        colour = {0.98f, 0.80f, 0.16f, 1};
    }
    for (const float cx : {0.36f, 0.64f}) {
        if (InCircle(x, y, cx, 0.665f, 0.05f)) {
            colour = {0.20f, 0.20f, 0.22f, 1};
        }
        if (InCircle(x, y, cx, 0.665f, 0.036f)) {
            colour = {1.0f, 0.97f, 0.80f, 1};
        }
    }
    if (InBox(x, y, 0.24f, 0.78f, 0.76f, 0.85f)) {
        colour = {0.14f, 0.14f, 0.15f, 1};
    }
    return colour;
}

std::vector<unsigned char> Paint(int size) {
    constexpr int kSamples = 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) / size;
                    const float y = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / size;
                    const Colour c = PaintAt(x, y);
                    // Colours are averaged weighted by coverage, so edges do not darken.
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            unsigned char* out = &pixels[(static_cast<std::size_t>(row) * size + column) * 4];
            const float alpha = sum[3] / (kSamples * kSamples);
            for (int channel = 0; channel < 3; ++channel) {
                const float value = sum[3] > 0 ? sum[channel] / sum[3] : 0.0f;
                out[channel] = static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<unsigned char>(std::lround(alpha * 255.0f));
        }
    }
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png [SIZE OUT.png ...]\n", argv[0]);
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || size < 16 || size > 1024) {
            std::fprintf(stderr, "%s: icon size \"%s\" is not a whole number from 16 to 1024\n", argv[0], argv[i]);
            return 2;
        }
        const int side = static_cast<int>(size);
        const std::vector<unsigned char> pixels = Paint(side);
        if (!stbi_write_png(argv[i + 1], side, side, 4, pixels.data(), side * 4)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i + 1]);
            return 1;
        }
    }
    return 0;
}

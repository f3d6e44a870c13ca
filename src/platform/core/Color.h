#pragma once

namespace cr {

// A colour with opacity, each channel 0 … 1 (linear, not premultiplied).
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
};

// Anything whose colour and opacity a tween or effect may change: interface pictures and texts,
// materials. Components that have a colour implement it, so `GetComponent<Tintable>()` finds it.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color color() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

} // namespace cr

/*
 * Keeps one process-wide table of painters by name and runs the matching one on a fresh canvas for
 * each Paint call.
 */
#include "platform/render/SpriteArt.h"

#include <map>

namespace cr {
namespace {

// Built on first use, so a painter can be registered even during static initialisation.
std::map<std::string, SpriteArt::Painter>& Painters() {
    static std::map<std::string, SpriteArt::Painter> painters;
    return painters;
}

} // namespace

void SpriteArt::Register(const std::string& name, Painter painter) { Painters()[name] = std::move(painter); }

bool SpriteArt::Has(const std::string& name) { return Painters().count(name) != 0; }

PixelCanvas SpriteArt::Paint(const std::string& name, int width, int height) {
    PixelCanvas canvas(width, height);
    auto it = Painters().find(name);
    // Calling an empty std::function would throw.
    if (it != Painters().end() && it->second) {
        it->second(canvas);
    }
    return canvas;
}

void SpriteArt::Clear() { Painters().clear(); }

} // namespace cr

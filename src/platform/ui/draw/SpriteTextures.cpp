#include "platform/ui/draw/SpriteTextures.h"

#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteArt.h"
#include "platform/ui/draw/Texture.h"

#include <algorithm>
#include <cstdlib>

namespace cr {
namespace {

// A white rectangle with corners rounded by a fifth of its shorter side (at most 16 pixels), the
// stand-in of an image that has no picture; tinted by the image's colour when drawn.
PixelCanvas PaintPlainRoundedRect(int width, int height) {
    PixelCanvas canvas(width, height);
    const float radius = std::min(16.0f, 0.2f * static_cast<float>(std::min(width, height)));
    canvas.FillRoundedRect({0, 0}, {static_cast<float>(width), static_cast<float>(height)}, radius, Color{1, 1, 1, 1});
    return canvas;
}

} // namespace

SpriteTextures::~SpriteTextures() {
    Clear();
}

unsigned SpriteTextures::Get(const std::string& name, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    Entry* best = nullptr;
    int bestDistance = 0;
    for (Entry& entry : entries_) {
        if (entry.name != name) {
            continue;
        }
        const int distance = std::max(std::abs(entry.width - width), std::abs(entry.height - height));
        if (distance <= kSizeTolerance && (!best || distance < bestDistance)) {
            best = &entry;
            bestDistance = distance;
        }
    }
    if (!best) {
        PixelCanvas picture =
            name == kPlainRoundedRect ? PaintPlainRoundedRect(width, height) : SpriteArt::Paint(name, width, height);
        ++paintCount_;
        entries_.push_back({name, width, height, MakeInterfaceTexture(width, height, picture.rgba(), true), 0});
        best = &entries_.back();
    }
    best->lastUsed = frame_;
    return best->texture.name();
}

unsigned SpriteTextures::GetPicture(const Sprite& picture) {
    // A prefix no painted sprite's name has, so a picture never stands in for art of its name.
    const std::string key = "\x02" + picture.name;
    for (Entry& entry : entries_) {
        if (entry.name == key && entry.width == picture.width && entry.height == picture.height) {
            entry.lastUsed = frame_;
            return entry.texture.name();
        }
    }
    ++paintCount_;
    entries_.push_back({key, picture.width, picture.height,
                        MakeInterfaceTexture(picture.width, picture.height, picture.rgba, true), frame_});
    return entries_.back().texture.name();
}

void SpriteTextures::EndFrame() {
    ++frame_;
    // The stale entries' textures go with them.
    auto stale = std::remove_if(entries_.begin(), entries_.end(),
                                [this](const Entry& entry) { return frame_ - entry.lastUsed > kFramesKept; });
    entries_.erase(stale, entries_.end());
}

void SpriteTextures::Clear() {
    entries_.clear();
}

} // namespace cr

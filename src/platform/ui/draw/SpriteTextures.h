#pragma once
#include "platform/render/GlObject.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

namespace cr {

// The pictures of interface images as textures, painted by SpriteArt at the size they are drawn
// at and kept by sprite name and size: a picture is painted again only when the size it is
// drawn at differs from every kept one by more than kSizeTolerance pixels (a slider's fill that
// grows a pixel a frame stretches the nearest one meanwhile). Pictures not drawn for
// kFramesKept frames are let go. Needs a current GL context.
class SpriteTextures {
public:
    static constexpr int kSizeTolerance = 3;
    static constexpr int kFramesKept = 300;
    // The name under which plain rounded rectangles (images without a sprite) are kept; no
    // sprite can have it.
    static constexpr const char* kPlainRoundedRect = "\x01rounded";

    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of `name` at about width × height pixels (at least 1 × 1).
    unsigned Get(const std::string& name, int width, int height);
    // The texture of a picture that carries its own pixels (a downloaded one), at the picture's
    // own size; kept by the sprite's name and size, let go as the painted ones are.
    unsigned GetPicture(const Sprite& picture);
    // Lets go of pictures not drawn for a while; call once a frame.
    void EndFrame();
    // Lets go of everything (the screen's scale changed).
    void Clear();
    // Pictures painted since the start (tests of the repainting rule).
    int paintCount() const { return paintCount_; }

private:
    struct Entry {
        std::string name;
        int width = 0;
        int height = 0;
        GlTexture texture;
        long long lastUsed = 0;
    };
    std::vector<Entry> entries_;
    long long frame_ = 0;
    int paintCount_ = 0;
};

} // namespace cr

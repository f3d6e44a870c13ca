#pragma once
#include <memory>
#include <string>

namespace cr {

// A picture that images show, made once by the content and shared by every image showing it
// (keep it in a std::shared_ptr<const Sprite>). Images compare sprites by identity.
struct Sprite {
    std::string name; // for logs and tests, e.g. "SoundOn"
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace cr

#pragma once
#include <utility>

namespace cr {

// The kinds of GL object the game makes; each has its own create and delete calls.
enum class GlObjectKind { Buffer, VertexArray, Texture, Framebuffer, Program };

// A new name of `kind` in the current GL context (glGen…; a program from glCreateProgram).
unsigned CreateGlObject(GlObjectKind kind);
// Deletes `name` of `kind` in the current GL context; 0 is ignored.
void DeleteGlObject(GlObjectKind kind, unsigned name);

// Owns one GL object of `Kind` and deletes it when it goes. Moving hands the object on; an empty
// or moved-from one owns nothing (name 0). The GL context it was made in must be current
// whenever one is created, reset or destroyed, and outlive it.
template <GlObjectKind Kind>
class GlObject {
public:
    GlObject() = default;
    // A new object of the kind.
    static GlObject Create() { return GlObject(CreateGlObject(Kind)); }
    // Takes over `name`, made elsewhere (a linked program); 0 for none.
    static GlObject Adopt(unsigned name) { return GlObject(name); }

    ~GlObject() { Reset(); }
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    // The GL name, 0 when it owns nothing.
    unsigned name() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    // Deletes the object now; it owns nothing afterwards.
    void Reset() { DeleteGlObject(Kind, std::exchange(name_, 0)); }

private:
    explicit GlObject(unsigned name) : name_(name) {}
    unsigned name_ = 0;
};

using GlBuffer = GlObject<GlObjectKind::Buffer>;
using GlVertexArray = GlObject<GlObjectKind::VertexArray>;
using GlTexture = GlObject<GlObjectKind::Texture>;
using GlFramebuffer = GlObject<GlObjectKind::Framebuffer>;
using GlProgram = GlObject<GlObjectKind::Program>;

} // namespace cr

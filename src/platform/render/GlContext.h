#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace cr {

// The one OpenGL 3.3 core context of a rendering run and the SDL window that carries it: a
// visible window, or a hidden one on SDL's offscreen (EGL) driver when `offscreen` is set, so
// that no display is needed. GL functions are reached through libepoxy. Headless runs never make
// one.
class GlContext {
public:
    // Makes the window and context, `width` × `height` pixels, 8 bits per colour channel.
    // Returns null and sets `error` (naming what failed, with SDL's reason) when no context can
    // be made.
    static std::unique_ptr<GlContext> Create(int width, int height, bool offscreen, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // "4.5 (Core Profile) Mesa …": the driver's own version string, for the log.
    std::string version() const;

    // Shows the frame just drawn.
    void Present();
    // The pixels of the frame just drawn (before Present), RGBA8, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    int width_ = 0;
    int height_ = 0;
    bool ownsVideo_ = false;
};

// Writes RGBA8 pixels (top row first) as a PNG file. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace cr

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace cr {

// The one OpenGL 3.3 core context of a rendering run and the SDL window that carries it: a
// visible, resizable, high-DPI aware window titled "Cab Ride", or a hidden one on SDL's offscreen
// (EGL) driver when `offscreen` is set, so that no display is needed. GL functions are reached
// through libepoxy. Headless runs never make one.
//
// Sizes: the window's own size is in window coordinates (what SDL reports mouse positions in);
// width() and height() are its drawable surface in pixels, which is larger on a high-DPI
// screen. Everything is drawn at the drawable size.
class GlContext {
public:
    // Makes the window and context, `width` × `height` window coordinates, 8 bits per colour
    // channel. Returns null and sets `error` (naming what failed, with SDL's reason) when no
    // context can be made.
    static std::unique_ptr<GlContext> Create(int width, int height, bool offscreen, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // The drawable surface, pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The window's size in window coordinates.
    int windowWidth() const;
    int windowHeight() const;
    // Reads the drawable size again (after the window was resized, went fullscreen or moved to
    // a screen of another pixel density). True when it changed.
    bool UpdateDrawableSize();

    // Waits for the display's refresh when showing a frame: with `on`, synchronised (or, where
    // the driver offers only that, adaptive) swaps; otherwise, or when the driver has neither,
    // immediate ones. Logs which one it got; true when swaps now wait for the refresh.
    bool SetVsync(bool on);
    // Desktop fullscreen (the window covers its screen at the screen's own mode) or back to a
    // window. False (logged) when SDL refuses.
    bool SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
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
    bool fullscreen_ = false;
};

// Writes RGBA8 pixels (top row first) as a PNG file. False, with `error` saying why, when the
// file cannot be written completely (it cannot be created, the disk is full); a partly written
// regular file is removed then, so that no broken picture is left under the name.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace cr

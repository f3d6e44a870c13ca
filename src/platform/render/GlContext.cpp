#include "platform/render/GlContext.h"

#include "platform/core/Log.h"

#include "platform/render/Gl.h"
#include <SDL.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#define CAB_RIDE_PIN_GL_DRIVER 1
#endif

namespace cr {

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "a WebGL 2 context";
#else
constexpr const char* kContextName = "an OpenGL 3.3 core context";
#endif

} // namespace

#if CAB_RIDE_PIN_GL_DRIVER
namespace {

// Sanitizer builds only: Mesa's driver keeps a few small allocations until the process ends and
// is unloaded when the context goes, so the leak checker could neither name nor ignore them.
// Keeping the driver's libraries loaded lets the suppressions below match them by library name.
int PinGlDriverLibrary(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libEGL_mesa") || std::strstr(name, "libglapi") ||
                 std::strstr(name, "libLLVM"))) {
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace
#endif

std::unique_ptr<GlContext> GlContext::Create(int width, int height, bool offscreen, std::string& error) {
    if (offscreen) {
        // SDL would otherwise probe Wayland and X first; the offscreen driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // SIGINT and SIGTERM are the app's (they end the run in order); SDL would otherwise turn them
    // into a quit event that only the window reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<GlContext> context(new GlContext());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    context->ownsVideo_ = true;
#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // 8 bits a channel: the offscreen driver may otherwise pick 10-10-10-2.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags =
        SDL_WINDOW_OPENGL |
        (offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    context->window_ =
        SDL_CreateWindow("Cab Ride", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!context->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    context->context_ = SDL_GL_CreateContext(context->window_);
    if (!context->context_) {
        error = std::string("cannot make ") + kContextName + ": " + SDL_GetError();
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 33 or later is needed";
        return nullptr;
    }
#endif
#if CAB_RIDE_PIN_GL_DRIVER
    dl_iterate_phdr(PinGlDriverLibrary, nullptr);
#endif
    context->width_ = width;
    context->height_ = height;
    if (!offscreen) {
        context->UpdateDrawableSize();
    }
    Log::Info("render", "OpenGL " + context->version());
    return context;
}

GlContext::~GlContext() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::string GlContext::version() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return text ? text : "(unknown)";
}

int GlContext::windowWidth() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width;
}

int GlContext::windowHeight() const {
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return height;
}

bool GlContext::UpdateDrawableSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width < 1 || height < 1 || (width == width_ && height == height_)) {
        return false; // a minimised window keeps the last size it was drawn at
    }
    width_ = width;
    height_ = height;
    return true;
}

bool GlContext::SetVsync(bool on) {
    if (on && SDL_GL_SetSwapInterval(1) == 0) {
        Log::Info("render", "vsync on");
        return true;
    }
    if (on && SDL_GL_SetSwapInterval(-1) == 0) {
        Log::Info("render", "vsync adaptive (the driver has no fixed vsync)");
        return true;
    }
    SDL_GL_SetSwapInterval(0);
    Log::Info("render", on ? "vsync off (the driver offers none)" : "vsync off");
    return false;
}

bool GlContext::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("render",
                     std::string("cannot ") + (on ? "go fullscreen: " : "leave fullscreen: ") + SDL_GetError());
        return false;
    }
    fullscreen_ = on;
    return true;
}

void GlContext::Present() {
    SDL_GL_SwapWindow(window_);
}

std::vector<std::uint8_t> GlContext::ReadPixels() const {
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&topDown[static_cast<std::size_t>(y) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * rowBytes], rowBytes);
    }
    return topDown;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Encoded in memory first: the encoder's own file writing does not report a failed write.
    std::vector<std::uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        error = "the picture could not be encoded";
        return false;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = errno ? std::strerror(errno) : "the file cannot be created";
        return false;
    }
    errno = 0;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    const int writeErrno = errno;
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) {
        return true;
    }
    const int cause = writeErrno ? writeErrno : errno;
    error = cause ? std::strerror(cause) : "the file could not be written completely";
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) {
        std::filesystem::remove(path, ignored);
    }
    return false;
}

} // namespace cr

#if CAB_RIDE_PIN_GL_DRIVER
// The GL driver's own allocations that live until the process ends (see PinGlDriverLibrary).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libglapi\nleak:libLLVM\n";
}
#endif

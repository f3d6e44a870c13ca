/*
 * Copies text through SDL once the run is known to be windowed with video up; `error` is written
 * on the failing paths alone.
 */
#include "platform/host/Clipboard.h"

#include "platform/core/AppControl.h"

#include <SDL.h>

namespace cr {

bool Clipboard::SetText(const std::string& text, std::string& error) {
    if (!AppControl::windowed() || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "this run has no window, so no clipboard";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace cr

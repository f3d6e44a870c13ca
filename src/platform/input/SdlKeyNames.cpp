/*
 * Maps an SDL key code to a name, by position in the KeyNames list for letters, digits and F1 to
 * F12, and by a switch for the rest. The positions hold only while that list keeps its order.
 */
#include "platform/input/SdlKeyNames.h"

#include "platform/input/KeyNames.h"

namespace cr {

std::string_view SdlKeyNames::NameOf(SDL_Keycode key) {
    const std::vector<std::string>& names = KeyNames::All();
    // KeyNames lists "a" … "z", "0" … "9", "f1" … "f12", then the named keys.
    if (key >= SDLK_a && key <= SDLK_z) {
        // The letter codes are consecutive, so 'c' gives index 2. The returned view refers to the
        // list's own string.
        return names[static_cast<std::size_t>(key - SDLK_a)];
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        // Digits follow the 26 letters: '7' gives 26 + 7 = 33.
        return names[26 + static_cast<std::size_t>(key - SDLK_0)];
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // After 26 letters and 10 digits, F1 is at 36 and F12 at 47.
        return names[36 + static_cast<std::size_t>(key - SDLK_F1)];
    }
    switch (key) {
    case SDLK_SPACE: return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_ESCAPE: return "escape";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_DELETE: return "delete";
    case SDLK_INSERT: return "insert";
    case SDLK_HOME: return "home";
    case SDLK_END: return "end";
    case SDLK_PAGEUP: return "page up";
    case SDLK_PAGEDOWN: return "page down";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_RSHIFT: return "right shift";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_RCTRL: return "right ctrl";
    case SDLK_LALT: return "left alt";
    case SDLK_RALT: return "right alt";
    default: return {};
    }
}

} // namespace cr

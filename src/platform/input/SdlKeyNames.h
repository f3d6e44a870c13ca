#pragma once
#include <SDL_keycode.h>

#include <string_view>

namespace cr {

// The KeyNames name of an SDL key code (what the key's label says on the player's layout, so
// "h" is the key marked H wherever it sits). The keypad's Enter reads as "return". Empty for
// keys the game has no name for.
class SdlKeyNames {
public:
    static std::string_view NameOf(SDL_Keycode key);
};

} // namespace cr

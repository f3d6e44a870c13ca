#include "content/level/LevelEnums.h"

namespace cr {

const char* SceneNameOf(LevelTheme theme) {
    switch (theme) {
    case LevelTheme::Desert:
        return "DesertTheme2_New";
    case LevelTheme::Snow:
        return "snow_theme_new";
    }
    return "";
}

} // namespace cr

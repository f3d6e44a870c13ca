/*
 * Maps vehicle kinds to the looks they may have and themes to their scene names.
 */
#include "content/level/LevelEnums.h"

namespace cr {

bool IsLookOf(AiVehicleLook look, AiVehicleKind kind) {
    const bool train = look == AiVehicleLook::Goods || look == AiVehicleLook::Passenger;
    // Both sides must agree: Bus with Car is false == false, a match; Bus with Train is false ==
    // true, none.
    return train == (kind == AiVehicleKind::Train);
}

AiVehicleLook DefaultLookOf(AiVehicleKind kind) {
    return kind == AiVehicleKind::Train ? AiVehicleLook::Goods : AiVehicleLook::Car;
}

const char* SceneNameOf(LevelTheme theme) {
    switch (theme) {
    case LevelTheme::Desert:
        return "DesertTheme2_New";
    case LevelTheme::Snow:
        return "snow_theme_new";
    case LevelTheme::NightIsland:
        return "GreenIland_theme";
    case LevelTheme::City:
        return "City theme";
    case LevelTheme::Countryside:
        return "Daytheme";
    }
    // Reached only by a value outside the named themes.
    return "";
}

} // namespace cr

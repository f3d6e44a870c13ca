#pragma once
#include "state/EnumNames.h"

#include <cstdint>

// The level format's own choices, written in level files by these member names exactly. The game
// enumerations that level files also name (zone kinds, hint kinds, camera modes, branches, signal
// aspects) are those of state/GameEnums.h.

namespace cr {

// The gameplay scene a level is built into: "DesertTheme2_New", "snow_theme_new",
// "GreenIland_theme" (the island village at night), "City theme" or "Daytheme" (the green
// countryside by day).
enum class LevelTheme : std::int32_t { Desert, Snow, NightIsland, City, Countryside };

// The shape of one track segment (one rail piece).
enum class SegmentKind : std::int32_t { Straight, Arc };

// Which way an arc bends, seen in the run's direction of travel.
enum class TurnDirection : std::int32_t { Left, Right };

// A side of the track, seen in the run's direction of travel.
enum class TrackSide : std::int32_t { Left, Right };

// The way the built-in driver takes at a junction.
enum class JunctionRoute : std::int32_t { Through, Branch };

// What an AI mover is: a train on the rails or a road vehicle.
enum class AiVehicleKind : std::int32_t { Train, Car };

// The model an AI mover is built as: Car, Pickup, Bus and Lorry are road vehicles, Goods and
// Passenger trains.
enum class AiVehicleLook : std::int32_t { Car, Pickup, Bus, Lorry, Goods, Passenger };

// What an AI mover does at the end of its route, named as the waypoint mover's loop kinds: stays
// there, starts again, turns back, or goes on through its waypoints in a random order.
enum class AiLoopKind : std::int32_t { none, loop, pingPong, random };

// Whether `look` is a model of the vehicle kind `kind`.
bool IsLookOf(AiVehicleLook look, AiVehicleKind kind);
// The model a mover of kind `kind` is built as when it names none: a Car or a Goods train.
AiVehicleLook DefaultLookOf(AiVehicleKind kind);

// The name of the gameplay scene that holds levels of `theme`.
const char* SceneNameOf(LevelTheme theme);

// Every theme, in the order of the scenes' build indices.
inline constexpr LevelTheme kAllThemes[] = {LevelTheme::Desert, LevelTheme::Snow, LevelTheme::NightIsland,
                                            LevelTheme::City, LevelTheme::Countryside};

} // namespace cr

// Member tables, so that ParseEnum and EnumName (state/EnumNames.h) read and write these names.
template <>
struct EnumMembers<cr::LevelTheme> {
    static constexpr EnumMember<cr::LevelTheme> kMembers[] = {{"Desert", cr::LevelTheme::Desert},
                                                              {"Snow", cr::LevelTheme::Snow},
                                                              {"NightIsland", cr::LevelTheme::NightIsland},
                                                              {"City", cr::LevelTheme::City},
                                                              {"Countryside", cr::LevelTheme::Countryside}};
};
template <>
struct EnumMembers<cr::SegmentKind> {
    static constexpr EnumMember<cr::SegmentKind> kMembers[] = {{"Straight", cr::SegmentKind::Straight},
                                                               {"Arc", cr::SegmentKind::Arc}};
};
template <>
struct EnumMembers<cr::TurnDirection> {
    static constexpr EnumMember<cr::TurnDirection> kMembers[] = {{"Left", cr::TurnDirection::Left},
                                                                 {"Right", cr::TurnDirection::Right}};
};
template <>
struct EnumMembers<cr::TrackSide> {
    static constexpr EnumMember<cr::TrackSide> kMembers[] = {{"Left", cr::TrackSide::Left},
                                                             {"Right", cr::TrackSide::Right}};
};
template <>
struct EnumMembers<cr::JunctionRoute> {
    static constexpr EnumMember<cr::JunctionRoute> kMembers[] = {{"Through", cr::JunctionRoute::Through},
                                                                 {"Branch", cr::JunctionRoute::Branch}};
};
template <>
struct EnumMembers<cr::AiVehicleKind> {
    static constexpr EnumMember<cr::AiVehicleKind> kMembers[] = {{"Train", cr::AiVehicleKind::Train},
                                                                 {"Car", cr::AiVehicleKind::Car}};
};
template <>
struct EnumMembers<cr::AiVehicleLook> {
    static constexpr EnumMember<cr::AiVehicleLook> kMembers[] = {
        {"Car", cr::AiVehicleLook::Car},     {"Pickup", cr::AiVehicleLook::Pickup},
        {"Bus", cr::AiVehicleLook::Bus},     {"Lorry", cr::AiVehicleLook::Lorry},
        {"Goods", cr::AiVehicleLook::Goods}, {"Passenger", cr::AiVehicleLook::Passenger}};
};
template <>
struct EnumMembers<cr::AiLoopKind> {
    static constexpr EnumMember<cr::AiLoopKind> kMembers[] = {{"none", cr::AiLoopKind::none},
                                                              {"loop", cr::AiLoopKind::loop},
                                                              {"pingPong", cr::AiLoopKind::pingPong},
                                                              {"random", cr::AiLoopKind::random}};
};

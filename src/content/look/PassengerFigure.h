#pragma once
#include "content/look/SceneLook.h"

#include <cstdint>
#include <string>

namespace cr {

class GameObject;

// A waiting passenger's body, built in code under the passenger object as "Figure" (origin at the
// feet, facing +Z, 1.75 m tall):
//
//   "Figure"                 PassengerPose: the limbs follow the passenger's animator
//     "Pelvis"               the body's pivot at the hips
//       "Torso", "Head", "Hair" | "HatCrown" + "HatBrim"
//       "ArmLeft", "ArmRight"   shoulder pivots, each drawing its "Arm"
//       "LegLeft", "LegRight"   hip pivots, each drawing its "Leg" and "Shoe"
//
// The clothes (shirt, trousers, shoes), skin, hair and whether a hat is worn come from the
// variant, so one station's passengers differ from each other and the same level always dresses
// them alike. The swatches are made once per palette; each part draws with its own copy of its
// swatch, as the level's renderers that do not draw with the palette's own materials do.
class PassengerFigure {
public:
    static constexpr float kHeight = 1.75f; // m, top of the head

    // A variant for passenger `index` of the station named `station`: the same for the same pair
    // on every run and platform.
    static std::uint32_t Variant(const std::string& station, int index);

    // Builds the figure under `passenger`, dressed by `variant`, and returns its "Figure".
    static GameObject& Build(GameObject& passenger, const SceneLook::Kit& look, std::uint32_t variant);
};

} // namespace cr

#pragma once

namespace cr {

class GameObject;
struct LevelBuild;
struct StationDefinition;

// A station's models, beside the track on its platform's side: the platform ("PlatformModel"
// pieces under "Platform", each with its yellow "EdgeLine"), a canopy on posts over its middle,
// a name board at each end, benches and lamps.
class StationDressing {
public:
    static void Dress(LevelBuild& build, GameObject& station, GameObject& platform, const StationDefinition& definition);
};

} // namespace cr

#include "content/look/SceneLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "content/look/TextureArt.h"
#include "platform/render/Light.h"
#include "platform/render/RenderEnvironment.h"

#include <algorithm>
#include <vector>

namespace cr {
namespace {

// The looks of the scenes alive now (a scene being built and the active one can both have one);
// handles of destroyed suns read null and are dropped.
std::vector<Ref<SceneLook>>& Registry() {
    static std::vector<Ref<SceneLook>> looks;
    return looks;
}

} // namespace

SceneLook::Sun SceneLook::SunOf(LevelTheme theme) {
    Sun sun;
    if (theme == LevelTheme::Snow) {
        sun.color = {0.80f, 0.87f, 1.0f, 1};
        sun.intensity = 0.85f;
        sun.eulerAngles = {24, 40, 0};
    } else if (theme == LevelTheme::City) {
        // A hazy, slightly veiled midday sun that lights the building fronts from the side.
        sun.color = {1.0f, 0.96f, 0.88f, 1};
        sun.intensity = 1.05f;
        sun.eulerAngles = {48, 60, 0};
    } else if (theme == LevelTheme::Countryside) {
        // A high summer sun, a little warm.
        sun.color = {1.0f, 0.96f, 0.86f, 1};
        sun.intensity = 1.15f;
        sun.eulerAngles = {58, 35, 0};
    } else if (theme == LevelTheme::NightIsland) {
        // The moon: dim and cold, high enough to silver the roofs, ahead and to the left of a
        // train setting out northwards (+Z), so that it rises over the line in the cab's view.
        sun.color = {0.55f, 0.64f, 0.92f, 1};
        sun.intensity = 0.32f;
        sun.eulerAngles = {12, 155, 0};
    } else {
        sun.color = {1.0f, 0.90f, 0.74f, 1};
        sun.intensity = 1.2f;
        sun.eulerAngles = {55, -30, 0};
    }
    return sun;
}

SceneLook::Air SceneLook::AirOf(LevelTheme theme) {
    Air air;
    if (theme == LevelTheme::Snow) {
        air.sky = {0.56f, 0.66f, 0.80f, 1};
        air.horizon = {0.84f, 0.88f, 0.94f, 1};
        air.fog = {0.78f, 0.84f, 0.92f, 1};
        air.fogStart = 90;
        air.fogEnd = 1100;
        air.ambient = {0.46f, 0.52f, 0.62f, 1};
    } else if (theme == LevelTheme::City) {
        // A pale sky, milky towards a grey-beige horizon, and the haze of the streets fairly near.
        air.sky = {0.52f, 0.64f, 0.80f, 1};
        air.horizon = {0.82f, 0.82f, 0.80f, 1};
        air.fog = {0.78f, 0.78f, 0.77f, 1};
        air.fogStart = 180;
        air.fogEnd = 1200;
        air.ambient = {0.48f, 0.48f, 0.50f, 1};
    } else if (theme == LevelTheme::Countryside) {
        // A bright clear blue sky, paler at a hazy green-blue horizon, and the fog far off.
        air.sky = {0.26f, 0.54f, 0.92f, 1};
        air.horizon = {0.78f, 0.88f, 0.96f, 1};
        air.fog = {0.74f, 0.84f, 0.92f, 1};
        air.fogStart = 300;
        air.fogEnd = 1600;
        air.ambient = {0.44f, 0.50f, 0.52f, 1};
    } else if (theme == LevelTheme::NightIsland) {
        // A blue-black sky, a little lighter over the sea's horizon; the night haze closes in
        // early and leaves only dim blue shapes far off; little light where the moon is not.
        air.sky = {0.012f, 0.018f, 0.055f, 1};
        air.horizon = {0.06f, 0.09f, 0.17f, 1};
        air.fog = {0.035f, 0.05f, 0.10f, 1};
        air.fogStart = 70;
        air.fogEnd = 750;
        air.ambient = {0.09f, 0.11f, 0.17f, 1};
    } else {
        air.sky = {0.38f, 0.62f, 0.90f, 1};
        air.horizon = {0.96f, 0.85f, 0.68f, 1};
        air.fog = {0.94f, 0.84f, 0.68f, 1};
        air.fogStart = 260;
        air.fogEnd = 1500;
        air.ambient = {0.50f, 0.44f, 0.38f, 1};
    }
    return air;
}

GameObject& SceneLook::MakeSun(Scene& scene, LevelTheme theme) {
    TextureArt::RegisterAll();
    GameObject& object = scene.CreateObject("Sun");
    const Sun sun = SunOf(theme);
    object.transform().SetEulerAngles(sun.eulerAngles);
    auto& light = object.AddComponent<Light>(Light::Kind::Directional);
    light.color = sun.color;
    light.intensity = sun.intensity;
    const Air air = AirOf(theme);
    auto& environment = object.AddComponent<RenderEnvironment>();
    environment.skyColor = air.sky;
    environment.horizonColor = air.horizon;
    environment.fogColor = air.fog;
    environment.fogStart = air.fogStart;
    environment.fogEnd = air.fogEnd;
    environment.ambientColor = air.ambient;
    auto& look = object.AddComponent<SceneLook>();
    look.kit_ = Fresh(theme);
    std::vector<Ref<SceneLook>>& looks = Registry();
    looks.erase(std::remove_if(looks.begin(), looks.end(), [](const Ref<SceneLook>& ref) { return !ref; }),
                looks.end());
    looks.push_back(look.SelfRefAs<SceneLook>());
    return object;
}

const SceneLook::Kit* SceneLook::Find(const Scene& scene) {
    for (const Ref<SceneLook>& ref : Registry()) {
        if (SceneLook* look = ref.Get(); look && &look->gameObject().scene() == &scene) {
            return &look->kit_;
        }
    }
    return nullptr;
}

SceneLook::Kit SceneLook::Fresh(LevelTheme theme) {
    return Kit{Palette::ForTheme(theme), std::make_shared<MeshSet>()};
}

} // namespace cr

#include "content/look/SceneLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"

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
    } else {
        sun.color = {1.0f, 0.90f, 0.74f, 1};
        sun.intensity = 1.2f;
        sun.eulerAngles = {55, -30, 0};
    }
    return sun;
}

GameObject& SceneLook::MakeSun(Scene& scene, LevelTheme theme) {
    GameObject& object = scene.CreateObject("Sun");
    const Sun sun = SunOf(theme);
    object.transform().SetEulerAngles(sun.eulerAngles);
    auto& light = object.AddComponent<Light>(Light::Kind::Directional);
    light.color = sun.color;
    light.intensity = sun.intensity;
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

#pragma once
#include "content/level/LevelEnums.h"
#include "content/look/MeshSet.h"
#include "content/look/Palette.h"
#include "platform/core/Component.h"

#include <memory>

namespace cr {

class GameObject;
class Scene;

// The look of one gameplay scene build, on the scene's "Sun": the palette and the mesh set that
// the scene's level roots and its player train are dressed from, so that every material and
// every shape is made once per scene build and shared by all its renderers.
//
// The scene's first build step makes the sun (MakeSun); the later steps and the train find it
// again by their scene (Find), though a scene being built is dormant and its objects cannot be
// found by name. A level or train built in a scene without a sun gets a fresh kit of its own.
class SceneLook : public Component {
public:
    struct Kit {
        std::shared_ptr<const Palette> palette;
        std::shared_ptr<MeshSet> meshes;
    };

    // The sun's light by theme: the desert's high warm sun, the snow's low cold one. Degrees
    // (Euler, Z-X-Y), the sun shining along the object's +Z.
    struct Sun {
        Color color;
        float intensity = 1;
        Vector3 eulerAngles{50, 0, 0};
    };
    static Sun SunOf(LevelTheme theme);

    // The air by theme, for the scene's RenderEnvironment: the desert's pale blue sky over a
    // warm dusty horizon with the haze far off, the snow's cold grey-blue sky and near fog.
    struct Air {
        Color sky;
        Color horizon;
        Color fog;
        float fogStart = 120; // metres
        float fogEnd = 600;   // metres
        Color ambient;
    };
    static Air AirOf(LevelTheme theme);

    // Makes the root object "Sun" in `scene`: a directional Light as SunOf(theme) gives it, the
    // scene's RenderEnvironment as AirOf(theme) gives it, and the scene's look with a fresh kit
    // of `theme`. Registers the pictures the kit's materials name (TextureArt).
    static GameObject& MakeSun(Scene& scene, LevelTheme theme);

    // The kit of `scene`'s sun, or null when the scene has none. The pointer is valid while the
    // sun lives (within one build step or frame).
    static const Kit* Find(const Scene& scene);

    // A kit of its own for `theme`, shared with nothing.
    static Kit Fresh(LevelTheme theme);

    const Kit& kit() const { return kit_; }

private:
    Kit kit_;
};

} // namespace cr

#include "content/scenes/StartupSceneBuilder.h"

#include "frontend/StartupPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace cr {

void StartupSceneBuilder::Register() {
    SceneRegistry::Register(kSceneName, kBuildIndex, &StartupSceneBuilder::Build);
}

void StartupSceneBuilder::Build(Scene& scene) {
    GameObject& layer = scene.CreateObject("StartupCanvas");
    layer.AddComponent<Canvas>();
    GameObject& backdrop = scene.CreateObject("StartupBackground");
    RectTransform& rect = backdrop.AddComponent<RectTransform>();
    rect.SetParent(&layer.transform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    Image& picture = backdrop.AddComponent<Image>();
    picture.SetColor({0.08f, 0.12f, 0.22f, 1});
    picture.SetRaycastTarget(false);
    scene.CreateObject("StartupPage").AddComponent<StartupPage>();
}

} // namespace cr

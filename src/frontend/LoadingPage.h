#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cr {
class AsyncOperation;
class Image;
class Text;
} // namespace cr

// The loading screen between the game's large scenes. A screen that leaves stores the scene to
// open in GlobalVariables::sSceneToBeLoaded and switches to "LoadingScene"; this component then
// waits kWaitSeconds with the bar at 0, loads that scene in the background while the bar shows
// the loader's progress, and the loaded scene replaces this one when it is ready. Every second
// loading screen of a run shows a railway fact on the tip panel.
//
// A target that is empty or names no scene of the game loads "MenuScene" instead (one warning
// in the log), so the player is never left on this screen.
class LoadingPage : public cr::Component {
public:
    // Seconds of scaled game time with the bar at 0 before the background load starts.
    static constexpr double kWaitSeconds = 2.0;
    // Where a target that cannot be loaded leads instead.
    static constexpr const char* kFallbackScene = "MenuScene";

    // The tips, one of which is drawn at random for each loading screen; the scene may replace
    // them. Defaults: DefaultFacts().
    std::vector<std::string> Facts = DefaultFacts();
    // Shows the chosen tip; its parent object is the tip panel, shown or hidden as a whole.
    cr::Ref<cr::Text> Fact_text;
    // The progress bar: its fill amount, 0 … 1.
    cr::Ref<cr::Image> _ProgressBarSlider;
    // The background load, once it has started; null before.
    std::shared_ptr<cr::AsyncOperation> _async;

    // Loading screens shown since the program started (never saved): the tip panel shows when
    // it is odd as a screen starts, so the first screen has none, the second one, and so on.
    static inline std::int32_t factShowingtime = 0;

    // The thirteen default tips, in their order.
    static const std::vector<std::string>& DefaultFacts();

    void Start() override;
    void Update() override;

private:
    // After the wait: starts the background load of the target scene.
    void LoadTargetScene();
};

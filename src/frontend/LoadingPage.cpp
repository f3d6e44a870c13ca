/*
 * Shows a progress bar and perhaps a random fact, then loads the scene named in
 * GlobalVariables::sSceneToBeLoaded. Start prepares the display and queues LoadTargetScene, which
 * checks the name, falls back to kFallbackScene when it is unusable and starts an asynchronous
 * load. Update then copies the progress of that load to the bar. The screen that leaves must set
 * the scene name before this page reads it, after kWaitSeconds.
 */
#include "frontend/LoadingPage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalVariables.h"

namespace {
constexpr const char* kTag = "loading";
} // namespace

// Built at the first call and kept, so the returned reference stays valid for the callers.
const std::vector<std::string>& LoadingPage::DefaultFacts() {
    static const std::vector<std::string> facts = {
        "It is possible to travel from Portugal to Vietnam solely by train. At 17,000 km, this is the longest train "
        "journey in the world",
        "In parts of Cambodia people have made their own trains out of bamboo after regular services stopped running.",
        "The longest train station in England is little over 600 meters long. That’s as large as 6 football fields.",
        "Current speed record for trains is held by French TGV bullet train. He reached the speed of 584km per hour "
        "and then braked for 16 kilometers before it managed to stop.",
        "The railroads also gave us standardized time zones.",
        "Today’s bullet trains can top 300 mph.",
        "Ore trains in Sweden traveling down to the coast generate five times the amount of electricity they use, "
        "powering nearby towns and the return trip for other trains.",
        "America’s first steam locomotive lost a race to a horse.",
        "The Jacobite steam train crosses the curving Glenfinnan Viaduct in the Scottish Highlands, and a popular "
        "film series made it famous the world over.",
        "In Moscow, stray dogs have learned to commute from the suburbs to the city. They reach the city, scavenge "
        "for food, then catch the train home in the evening.",
        "Most train horns are based on musical chords.",
        "There is a device known as a derailer. It is used to intentionally derail trains that enter into "
        "unauthorized areas.",
        "In 1869, Chinese and Irish laborers working on the Central Pacific Railway managed to lay down 10 miles of "
        "tracks in just one day. This accomplishment has not been matched even in modern times.",
    };
    return facts;
}

void LoadingPage::Start() {
    Invoke([this] { LoadTargetScene(); }, kWaitSeconds);
    if (cr::Image* bar = _ProgressBarSlider.Get()) {
        // There is no load to measure during the wait, so the bar is emptied here and Update
        // leaves it alone until then.
        bar->SetFillAmount(0);
    }
    cr::Text* label = Fact_text.Get();
    if (label) {
        // An empty list shows no tip; the label stays empty.
        label->SetText(Facts.empty()
                           ? std::string()
                           : Facts[static_cast<std::size_t>(cr::Random::Range(0, static_cast<int>(Facts.size())))]);
        // The text is set either way, but its parent panel shows only when the counter is odd: 0
        // hides it, 1 shows it, 2 hides it.
        if (cr::Transform* panel = label->transform().parent()) {
            panel->gameObject().SetActive(factShowingtime % 2 == 1);
        }
    }
    ++factShowingtime;
}

void LoadingPage::Update() {
    // Empty until LoadTargetScene has run.
    if (_async) {
        if (cr::Image* bar = _ProgressBarSlider.Get()) {
            bar->SetFillAmount(_async->progress());
        }
    }
}

void LoadingPage::LoadTargetScene() {
    // A copy, so the name can be replaced without touching the shared value until the fallback is
    // chosen.
    std::string target = GlobalVariables::sSceneToBeLoaded;
    // A missing fallback itself is reported by the scene loader.
    if (target.empty() || (target != kFallbackScene && !cr::SceneRegistry::Find(target))) {
        cr::Log::Warning(
            kTag, (target.empty() ? std::string("no scene to load") : "no scene \"" + target + "\" in the game") +
                      "; loading \"" + kFallbackScene + "\" instead");
        target = kFallbackScene;
        // Written back so that later readers see the scene that is really being loaded.
        GlobalVariables::sSceneToBeLoaded = target;
    }
    cr::Log::Info(kTag, "load scene : " + target);
    // Kept in the member because Update reads the progress from it each frame.
    _async = cr::SceneManager::LoadSceneAsync(target);
}

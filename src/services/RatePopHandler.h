#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace cr {
class GameObject;
class Text;
} // namespace cr

// Told when the player has finished the rating panel (rated or only thanked).
using RateSuccessCheck = std::function<void()>;

// The star-rating panel offered after the rating level is completed. The player picks one to
// five stars: four or five offer the Rate button, which stores "IsRated" = "true" and opens the
// game's page in the application store; fewer offer the Thank-you button, which stores the same
// and opens nothing. Either way the panel closes and never comes back (the gameplay screen's
// trigger checks "IsRated").
//
// The panel hides its object when it is created; the gameplay screen shows it through Open.
class RatePopHandler : public cr::Component {
public:
    // The panel of the scene, set when it is created (the last one made wins), or none.
    static inline cr::Ref<RatePopHandler> instance;

    cr::Ref<cr::GameObject> PopUp;                  // the panel body that slides in
    std::vector<cr::Ref<cr::GameObject>> FillStars; // the lit star pictures, star 1 first
    cr::Ref<cr::GameObject> RateBtn;                // opens the store page
    cr::Ref<cr::GameObject> ThankYouBtn;            // only thanks
    cr::Ref<cr::Text> Desc;                         // the panel's message

    // Becomes `instance` and hides the panel's object.
    void Awake() override;
    void OnDestroy() override;

    // Shows the panel with no star lit and neither button, the promotion list's text in Desc,
    // and drops the body in from 1000 above over 0.4 s.
    void Open();
    // A star button (StarCount 1 … 5): lights the stars below StarCount (lit ones above stay
    // lit) and offers Rate for 4 or more, Thank you otherwise.
    void StarClick(std::int32_t StarCount);
    // Rate: stores "IsRated" = "true", opens the store page, tells the listeners and closes.
    void RateClick();
    // Thank you: stores "IsRated" = "true", tells the listeners and closes.
    void ThankYouClick();
    // Hides the panel's object.
    void Close();

    // Listeners of a finished rating, kept for the whole process. Add and remove may be called
    // from any thread; the listeners run on the main thread, in the order they were added.
    // Adding returns the number that removes the listener again.
    static std::uint64_t AddRateSuccessCallBack(RateSuccessCheck listener);
    static void RemoveRateSuccessCallBack(std::uint64_t id);

private:
    struct Listener {
        std::uint64_t id;
        RateSuccessCheck call;
    };
    using ListenerList = std::vector<Listener>;

    static void MarkRated();
    static void InvokeRateSuccessCallBack();

    // Replaced whole on every change, so a call in progress keeps the list it started with.
    static inline std::shared_ptr<const ListenerList> RateSuccessCallBack;
    static inline std::mutex listenersMutex_;
    static inline std::uint64_t nextListenerId_ = 1;
};

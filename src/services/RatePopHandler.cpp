/*
 * Runs the star-rating panel: Open resets it and drops the body in, StarClick decides which
 * closing button shows, and either button stores the rated mark, tells the listeners and hides the
 * panel. The listeners are static and outlive any one panel. Their list is never edited in place:
 * each change builds a copy and swaps the pointer under the mutex.
 */
#include "services/RatePopHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/StoreLink.h"

#include <utility>

namespace {

constexpr const char* kTag = "rating";
constexpr const char* kIsRated = "IsRated";
constexpr float kDropHeight = 1000; // reference pixels above its place the body drops from
constexpr float kDropSeconds = 0.4f;
constexpr std::int32_t kLowestStarForRate = 4;

void Show(const cr::Ref<cr::GameObject>& object, bool shown) {
    if (cr::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

} // namespace

void RatePopHandler::Awake() {
    instance = SelfRefAs<RatePopHandler>();
    gameObject().SetActive(false);
}

void RatePopHandler::OnDestroy() {
    // A newer panel may already have taken `instance` in its Awake; it must keep it when this one
    // goes.
    if (instance.Get() == this) {
        instance = {};
    }
}

void RatePopHandler::Open() {
    gameObject().SetActive(true);
    for (const cr::Ref<cr::GameObject>& star : FillStars) {
        Show(star, false);
    }
    Show(ThankYouBtn, false);
    Show(RateBtn, false);
    if (cr::Text* desc = Desc.Get()) {
        desc->SetText(AdManager::Ratetext);
    }
    if (cr::GameObject* body = PopUp.Get()) {
        // The resting place is set before the tween, so a panel closed mid-drop and opened again
        // does not start from a halfway height.
        body->transform().SetLocalPosition({0, 0, 0});
        cr::Tween::MoveFrom(
            *body, {0, kDropHeight, 0},
            {.time = kDropSeconds, .ease = cr::EaseType::Spring, .space = cr::TweenSpace::Local, .axes = cr::Axis::Y});
    }
}

void RatePopHandler::StarClick(std::int32_t StarCount) {
    Show(RateBtn, false);
    Show(ThankYouBtn, false);
    // The signed comparison makes a zero or negative StarCount light nothing, and the size check
    // stops a count beyond the list. StarCount 3 lights indices 0, 1 and 2.
    for (std::size_t i = 0; i < FillStars.size() && static_cast<std::int64_t>(i) < StarCount; ++i) {
        Show(FillStars[i], true);
    }
    Show(StarCount >= kLowestStarForRate ? RateBtn : ThankYouBtn, true);
}

void RatePopHandler::RateClick() {
    // Marked before the listeners run, so one that reads "IsRated" finds it already stored.
    MarkRated();
    StoreLink::OpenAppPage();
    InvokeRateSuccessCallBack();
    Close();
}

void RatePopHandler::ThankYouClick() {
    MarkRated();
    InvokeRateSuccessCallBack();
    Close();
}

void RatePopHandler::Close() {
    gameObject().SetActive(false);
}

void RatePopHandler::MarkRated() {
    if (cr::Preferences::Installed()) {
        cr::Preferences::Store().SetString(kIsRated, "true");
    } else {
        cr::Log::Warning(kTag, "no preference store: \"IsRated\" is not saved");
    }
}

std::uint64_t RatePopHandler::AddRateSuccessCallBack(RateSuccessCheck listener) {
    const std::lock_guard<std::mutex> lock(listenersMutex_);
    auto list =
        RateSuccessCallBack ? std::make_shared<ListenerList>(*RateSuccessCallBack) : std::make_shared<ListenerList>();
    // Numbers start at 1 and only count up, so a removed listener's number is not handed to a
    // later one.
    const std::uint64_t id = nextListenerId_++;
    list->push_back({id, std::move(listener)});
    RateSuccessCallBack = std::move(list);
    return id;
}

void RatePopHandler::RemoveRateSuccessCallBack(std::uint64_t id) {
    const std::lock_guard<std::mutex> lock(listenersMutex_);
    if (!RateSuccessCallBack) {
        return;
    }
    auto list = std::make_shared<ListenerList>();
    for (const Listener& listener : *RateSuccessCallBack) {
        if (listener.id != id) {
            list->push_back(listener);
        }
    }
    // An empty list is kept as null, which the call below takes as nobody to tell. An unknown id
    // just yields an equal copy.
    RateSuccessCallBack = list->empty() ? nullptr : std::shared_ptr<const ListenerList>(std::move(list));
}

void RatePopHandler::InvokeRateSuccessCallBack() {
    std::shared_ptr<const ListenerList> listeners;
    {
        // Locked only while the pointer is copied: a listener may add or remove listeners without
        // deadlocking on this non-recursive mutex. Such changes count from the next call.
        const std::lock_guard<std::mutex> lock(listenersMutex_);
        listeners = RateSuccessCallBack;
    }
    if (!listeners) {
        return;
    }
    for (const Listener& listener : *listeners) {
        // Calling an empty std::function would throw, so one is skipped.
        if (listener.call) {
            listener.call();
        }
    }
}

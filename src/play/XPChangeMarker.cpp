/*
 * Turns changes in a polled XP total into a short-lived signed text. Nothing notifies it:
 * LateUpdate compares the total with the last one seen, so several changes between two frames
 * appear as one net sum.
 */
#include "play/XPChangeMarker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"

#include <string>

namespace {

// U+2212, the minus sign: as wide as the plus and easier to tell from a dash.
constexpr const char* kMinus = "\xE2\x88\x92";

} // namespace

void XPChangeMarker::Start() {
    if (cr::Text* text = gameObject().GetComponent<cr::Text>()) {
        text->SetText("");
    }
}

void XPChangeMarker::LateUpdate() {
    cr::Text* text = gameObject().GetComponent<cr::Text>();
    if (!text) {
        return;
    }
    const std::int32_t xp = GamePlayManager::mi_XPPoint;
    if (!watching_) {
        watching_ = true;
        lastXP_ = xp;
    } else if (xp != lastXP_) {
        // Going from 40 to 15 gives -25; negating it before to_string leaves kMinus as the only
        // sign.
        const std::int32_t change = xp - lastXP_;
        lastXP_ = xp;
        text->SetText((change > 0 ? "+" + std::to_string(change) : kMinus + std::to_string(-change)) + " XP");
        shownUntil_ = cr::Time::time() + kShownSeconds;
    } else if (!text->text().empty() && cr::Time::time() >= shownUntil_) {
        text->SetText("");
    }
}

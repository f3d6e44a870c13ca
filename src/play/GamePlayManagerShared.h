#pragma once
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "services/ExternalInterfaceHandler.h"
#include "services/SoundController.h"
#include "state/GameEnums.h"

#include <string>

// Small helpers shared by the gameplay manager's two source files (the level's state machine
// and its interface); not for use elsewhere.
namespace gameplay {

inline constexpr const char* kTag = "gameplay";

// The message line's standard colours.
inline const cr::Color kWhite{1, 1, 1, 1};
inline const cr::Color kGreen{0, 1, 0, 1};
inline const cr::Color kRed{1, 0, 0, 1};

inline std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// The click sound of a button press.
inline void Click() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->OnButtonClick();
    }
}

// A request to the host platform with an empty text and no answer expected.
inline void SendBridgeRequest(eBUTTON_CALL_STATE request, eADS_STATE ads = eADS_STATE::None) {
    ExternalInterfaceHandler::OnExternalCallFromGame(request, "", {}, eACHIEVEMENTS_STATE::None, ads);
}

inline void SetText(const cr::Ref<cr::Text>& text, const std::string& value) {
    if (cr::Text* t = text.Get()) {
        t->SetText(value);
    }
}

} // namespace gameplay

#include "play/GameTimerHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "state/GlobalVariables.h"

#include <cmath>
#include <cstdio>

namespace {

// Seconds left at or below which the text shows the warning colours.
constexpr float kWarningSeconds = 5;

} // namespace

void GameTimerHandler::Awake() {
    Instance = SelfRefAs<GameTimerHandler>();
    if (cr::Text* text = gameObject().GetComponent<cr::Text>()) {
        // The countdown changes every frame; it stays out of the `text` trace.
        text->SetTraced(false);
        text_ = text->SelfRefAs<cr::Text>();
    }
}

void GameTimerHandler::Start() {
    cr::Log::Info("timer", "run time");
    RefreshText();
}

void GameTimerHandler::UpdateTime(std::int32_t timeToChange) {
    cr::Log::Info("timer", "run time aa ");
    mf_LevelCompleteTimer = static_cast<float>(timeToChange);
    RefreshText();
}

std::string GameTimerHandler::FormatTime(float seconds) {
    // Rounding up a value between −1 and 0 gives −0, which reads as 0.
    const long whole = static_cast<long>(std::ceil(seconds));
    const long shown = whole < 0 ? 0 : whole;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", shown / 60, shown % 60);
    return buffer;
}

void GameTimerHandler::RefreshText() {
    const long whole = static_cast<long>(std::ceil(mf_LevelCompleteTimer));
    min = static_cast<std::int32_t>(whole / 60);
    sec = static_cast<std::int32_t>(whole % 60);
    if (cr::Text* text = text_.Get()) {
        const long shown = whole < 0 ? 0 : whole; // what FormatTime shows
        if (shown == writtenSeconds_ && text->text() == written_) {
            return;
        }
        written_ = FormatTime(mf_LevelCompleteTimer);
        writtenSeconds_ = shown;
        text->SetText(written_);
    }
}

void GameTimerHandler::Update() {
    // A tutorial prompt on screen holds the clock even while the world runs under it (the first
    // level's prompts leave the time scale at 1, and a hint holds the world only 0.2 s after it
    // shows): a player reading a prompt never loses time to it.
    if (!isStartUpdate || GlobalVariables::mGameState != eGAME_STATE::GamePlay ||
        GamePlayManager::IsInstructionAvlaiable) {
        return;
    }
    const float deltaTime = cr::Time::deltaTime();
    mf_LevelCompleteTimer -= deltaTime;
    if (mf_LevelCompleteTimer < 0) {
        GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
        if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
            manager->mb_isCrashed = false;
            manager->OnLevelFailed();
        }
    }
    UpdateWarningColour(deltaTime);
    RefreshText();
}

void GameTimerHandler::UpdateWarningColour(float deltaTime) {
    if (mf_LevelCompleteTimer <= kWarningSeconds) {
        isColorChange = true;
        _fColorChnageTimeCu += deltaTime;
        if (_fColorChnageTimeCu >= _fColorChnageTime) {
            _fColorChnageTimeCu = 0;
            SetTextColour(colorVal == 0 ? AlertColor : BaseColor);
            colorVal = colorVal == 0 ? 1 : 0;
        }
    } else if (isColorChange) {
        // A new leg was loaded: back to normal, and the next warning starts with AlertColor at once.
        isColorChange = false;
        colorVal = 0;
        _fColorChnageTimeCu = _fColorChnageTime;
        SetTextColour(BaseColor);
    }
}

void GameTimerHandler::SetTextColour(const cr::Color& colour) {
    if (cr::Text* text = text_.Get()) {
        text->SetColor(colour);
    }
}

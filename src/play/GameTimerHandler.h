#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>

namespace cr {
class Text;
} // namespace cr

// The level's countdown, on the countdown text ("TimerText") of the gameplay screen. Each leg of
// a level (start to first station, station to station) has a time limit in whole seconds; the
// gameplay manager loads it with UpdateTime. The clock runs only while the game state is
// GamePlay and no tutorial prompt is on screen (GamePlayManager::IsInstructionAvlaiable), so it
// stands still in the opening delay, at stations, in pauses, under every prompt (those of the
// first level too, which leave the world running) and under panels. When it runs out the level
// fails ("Time Out !").
//
// The text reads minutes and seconds of the remaining time rounded up to whole seconds, each with
// at least two digits: 125 s reads "02:05", 59.2 s "01:00", 0.4 s "00:01", 6000 s "100:00". In
// the last five seconds it alternates between AlertColor and BaseColor about once a second.
class GameTimerHandler : public cr::Component {
public:
    // The current screen's countdown; reads null once its scene is gone.
    static inline cr::Ref<GameTimerHandler> Instance;

    float mf_LevelCompleteTimer = 0;  // seconds left in the current leg
    bool isStartUpdate = false;       // the countdown was started for this level (by the manager)
    std::int32_t min = 0;             // minutes shown
    std::int32_t sec = 0;             // seconds shown
    cr::Color BaseColor{1, 1, 1, 1};  // normal text colour
    cr::Color AlertColor{1, 0, 0, 1}; // warning colour of the last five seconds
    bool isColorChange = false;       // latch: the text is in its last five seconds
    std::int32_t colorVal = 0;        // next warning colour: 0 AlertColor, 1 BaseColor
    float _fColorChnageTime = 1;      // seconds between colour changes
    float _fColorChnageTimeCu = 1;    // seconds counted toward the next change (1: change at once)

    // Loads a leg: the remaining time becomes `timeToChange` seconds (replaced, never added to).
    void UpdateTime(std::int32_t timeToChange);

    // The text as it reads for `seconds` left (rounded up; a value between −1 and 0 reads 00:00).
    static std::string FormatTime(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RefreshText();
    void UpdateWarningColour(float deltaTime);
    void SetTextColour(const cr::Color& colour);

    cr::Ref<cr::Text> text_; // the countdown text on this object
    // The whole seconds last written to the text and the words written, so that a frame within
    // the same second does not format them again (the text is rewritten if anything changed it).
    long writtenSeconds_ = -1;
    std::string written_;
};

/*
 * Works out each leg's remaining time by comparing two frames: when the station number rises, the
 * countdown remembered from the previous frame is recorded for the leg just left.
 */
#include "content/level/LegClockWatch.h"

#include "play/GamePlayManager.h"
#include "play/GameTimerHandler.h"
#include "state/GlobalVariables.h"

namespace cr {

void LegClockWatch::Observe() {
    const GamePlayManager* manager = GamePlayManager::Instance.Get();
    const GameTimerHandler* timer = GameTimerHandler::Instance.Get();
    if (!manager || !timer || !timer->isStartUpdate || complete_) {
        return;
    }
    // The game state is process-wide: until this run's level is in play it may still read the
    // end of an earlier run.
    if (GlobalVariables::mGameState == eGAME_STATE::GamePlay) {
        seenPlay_ = true;
    }
    if (!seenPlay_) {
        return;
    }
    const int station = manager->_iStationNo;
    const double secondsLeft = timer->mf_LevelCompleteTimer;
    // By this frame the countdown may already show the next leg's time, so the remembered value is
    // used.
    if (station > lastStation_) {
        Record(lastStation_, lastSecondsLeft_);
    }
    if (GlobalVariables::mGameState == eGAME_STATE::LevelComplete) {
        Record(station, secondsLeft);
        complete_ = true;
    }
    lastStation_ = station;
    lastSecondsLeft_ = secondsLeft;
}

void LegClockWatch::Record(int leg, double seconds) {
    if (leg < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(leg);
    // Legs skipped on the way stay nullopt: recording leg 2 first makes three entries, with 0 and
    // 1 empty.
    if (timeLeft_.size() <= index) {
        timeLeft_.resize(index + 1);
    }
    timeLeft_[index] = seconds;
}

} // namespace cr

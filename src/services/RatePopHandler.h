#pragma once
#include "play/StandInCall.h"

// STAND-IN for the rating prompt offered after the configured level: opening it is only recorded
// in the trace as `call` until the prompt exists.
class RatePopHandler {
public:
    static void Open() { RecordStandInCall("RatePopHandler.Open"); }
};

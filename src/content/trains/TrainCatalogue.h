#pragma once
#include "state/TrainTemplate.h"

#include <cstdint>
#include <vector>

// The twenty trains the player can drive, by selection index (train ID − 1). Each handling is
// tuned so that, from rest at full throttle, the train reaches speed figure 20 within 12 s and
// its top speed within 40 s, and the brake stops it from 60 within 8 s. What the coins buy: the
// dearer a train, the higher its top speed (figure 60 for the free train … 96) and the sooner it
// reaches figure 40 from rest (about 10 s … 6.6 s).
class TrainCatalogue {
public:
    static constexpr std::int32_t kTrainCount = 20;

    // Every template, index 0 first.
    static const std::vector<TrainTemplate>& All();
    // The template at a selection index; an index outside 0 … 19 gives the first train (logged).
    static const TrainTemplate& At(std::int32_t index);
};

#include "services/HouseAdvertService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The showcase takes the trains still to buy in turn, from the one after the last shown and round
// past train 20; a stored string cut short owns nothing past its end.
TEST(HouseAdvertServiceTest, NextTrainIsTheFirstNotOwnedAfterTheLastShown) {
    struct Case {
        const char* owned;
        std::int32_t after;
        std::int32_t next;
    };
    const Case cases[] = {
        {"11000000000000000000", 0, 3},
        {"11000000000000000000", 3, 4},
        {"10000000000000000001", 19, 2},
        {"01111111111111111111", 20, 1},
        {"111", 0, 4},
        {"11111111111111111111", 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HouseAdvertService::NextTrainToShow(c.owned, c.after), c.next)
            << "owned " << c.owned << " after " << c.after;
    }
}

} // namespace

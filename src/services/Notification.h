#pragma once
#include <cstdint>
#include <string>

// One scheduled reminder for the platform's local notifications.
struct Notification {
    std::string Message;    // the text shown
    std::int32_t Delay = 0; // when it is due, as the scheduler counts it
};

#pragma once
#include "support/RunCabRide.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace cr::test {

// Every event of a run's trace file, in order.
inline std::vector<nlohmann::json> TraceEvents(const std::string& tracePath) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(ReadFile(tracePath));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            events.push_back(nlohmann::json::parse(line));
        }
    }
    return events;
}

} // namespace cr::test

#include "content/level/LevelDefinition.h"

#include <algorithm>
#include <iterator>

namespace cr {

std::string LevelDefinition::RootName() const {
    return "Level" + std::to_string(level);
}

JunctionRoute LevelDefinition::DriverRouteAt(const std::string& junction) const {
    for (const DriverRouteChoice& choice : driverRoutes) {
        if (choice.junction == junction) {
            return choice.route;
        }
    }
    return JunctionRoute::Through;
}

const LevelCrossingDefinition* LevelDefinition::FindCrossing(const std::string& name) const {
    for (const LevelCrossingDefinition& crossing : crossings) {
        if (crossing.name == name) {
            return &crossing;
        }
    }
    return nullptr;
}

LevelSelectionFigures SelectionFiguresOf(const LevelDefinition& level) {
    LevelSelectionFigures figures;
    figures.stops = level.rewards.stops;
    for (std::int32_t seconds : level.rewards.legTimes) {
        figures.totalSeconds += seconds;
    }
    figures.maximumXP = level.rewards.maximumXP;
    return figures;
}

std::optional<LevelTheme> ListedThemeOfLevel(std::int32_t level) {
    // Level selection's scene lists; levels it does not list may use either scene.
    static constexpr std::int32_t kDesertLevels[] = {1, 3, 5, 7, 8, 10, 13, 15, 18, 20};
    static constexpr std::int32_t kSnowLevels[] = {2, 4, 6, 9, 11, 12, 14, 16, 17, 19};
    if (std::find(std::begin(kDesertLevels), std::end(kDesertLevels), level) != std::end(kDesertLevels)) {
        return LevelTheme::Desert;
    }
    if (std::find(std::begin(kSnowLevels), std::end(kSnowLevels), level) != std::end(kSnowLevels)) {
        return LevelTheme::Snow;
    }
    return std::nullopt;
}

} // namespace cr

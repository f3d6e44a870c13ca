/*
 * Answers questions about a level's data without changing it: lookups by name, the totals for
 * level selection and the theme that lists a level. The lookups are linear scans in which the
 * first match wins, so the order of the lists decides between duplicates. A miss is an ordinary
 * answer, given as a default route, a null pointer or nullopt.
 */
#include "content/level/LevelDefinition.h"

#include <algorithm>
#include <initializer_list>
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

// The pointer leads into `crossings`, so it is valid only while this level lives and that vector
// is not altered.
const LevelCrossingDefinition* LevelDefinition::FindCrossing(const std::string& name) const {
    for (const LevelCrossingDefinition& crossing : crossings) {
        if (crossing.name == name) {
            return &crossing;
        }
    }
    return nullptr;
}

// Legs of 60, 90 and 75 s give a total of 225 s; without legs the total stays 0.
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
    // Level selection's scene lists, searched in this order; the first that holds the level wins.
    // The lists of the night island, the city and the countryside keep their entries 100 … 105
    // and hold levels 21 … 30, 31 … 40 and 41 … 50.
    struct SceneList {
        LevelTheme theme;
        std::initializer_list<std::int32_t> levels;
    };
    static const SceneList kLists[] = {
        {LevelTheme::Desert, {1, 3, 5, 7, 8, 10, 13, 15, 18, 20}},
        {LevelTheme::NightIsland, {100, 105, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {LevelTheme::Snow, {2, 4, 6, 9, 11, 12, 14, 16, 17, 19}},
        {LevelTheme::City, {101, 102, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}},
        {LevelTheme::Countryside, {103, 104, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}},
    };
    // Level 25 is not in the desert list and is found in the next, giving NightIsland; level 60 is
    // in none and gives nullopt.
    for (const SceneList& list : kLists) {
        if (std::find(list.levels.begin(), list.levels.end(), level) != list.levels.end()) {
            return list.theme;
        }
    }
    return std::nullopt;
}

} // namespace cr

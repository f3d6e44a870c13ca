#pragma once
#include <functional>
#include <optional>
#include <string>

namespace cr {

// The gameplay scene that holds `level`, or nothing, with `why` saying why it cannot be played.
using SceneForLevel = std::function<std::optional<std::string>(int level, std::string& why)>;

// Registers the script command `play-level N`: chooses level N, as `--level N` does before a run,
// and loads the gameplay scene that holds it straight away (no loading screen), so that one
// script plays level after level in one process. A level that `sceneFor` finds no scene for is
// refused when the script is read.
void RegisterPlayLevelCommand(SceneForLevel sceneFor);

} // namespace cr

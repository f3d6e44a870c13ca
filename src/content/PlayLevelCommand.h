#pragma once
#include <memory>

namespace cr {

class LevelCatalogue;

// Registers the script command `play-level N`: chooses level N, as `--level N` does before a run,
// and loads the gameplay scene that holds it straight away (no loading screen), so that one
// script plays level after level in one process. A level no gameplay scene of `catalogue` holds
// is refused when the script is read. `catalogue` is the run's, read when the content registers.
void RegisterPlayLevelCommand(std::shared_ptr<const LevelCatalogue> catalogue);

} // namespace cr

#include "content/GameContent.h"

#include <cstdlib>

int main(int argc, char** argv) {
    cr::GameHooks hooks = MakeGameHooks();
    // Levels and default settings: the source tree's data folder unless CAB_RIDE_DATA says
    // otherwise (an installed copy).
    const char* dataOverride = std::getenv("CAB_RIDE_DATA");
    hooks.dataDirectory = dataOverride && dataOverride[0] ? dataOverride : CAB_RIDE_DATA_DIR;
    return cr::RunApplication(argc, argv, hooks);
}

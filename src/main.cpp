#include "content/DataFolder.h"
#include "content/GameContent.h"

int main(int argc, char** argv) {
    cr::GameHooks hooks = MakeGameHooks();
    // Levels and default settings: the installed copy beside the binary, the source tree's in a
    // build tree, or wherever CAB_RIDE_DATA says.
    hooks.dataDirectory = cr::DataFolder::Find();
    return cr::RunApplication(argc, argv, hooks);
}

#include "platform/prefs/BrowserStorage.h"

#include <emscripten/emscripten.h>

namespace cr {

void SyncBrowserStorage() {
    // The page's start-up script mounts the store's folder and defines the copy (web/page-pre.js).
    EM_ASM({
        if (Module.cabRideSyncStore) {
            Module.cabRideSyncStore();
        }
    });
}

} // namespace cr

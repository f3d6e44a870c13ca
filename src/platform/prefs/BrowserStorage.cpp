#include "platform/prefs/BrowserStorage.h"

namespace cr {

void SyncBrowserStorage() {
}

} // namespace cr

#pragma once

namespace cr {

// Hands the preference store's folder to the browser's lasting storage (IndexedDB) after a write
// the store committed, so closing the tab loses nothing. Returns at once; the copy completes a
// moment later, and writes that come during it are copied by one more pass. Does nothing outside
// the browser page (the desktop's files are lasting already, and the node runs write the host's
// files directly).
void SyncBrowserStorage();

} // namespace cr

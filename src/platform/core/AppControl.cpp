/*
 * Keeps two flags for the whole process; a quit request stays set until Reset, which leaves the
 * windowed flag as it is.
 */
#include "platform/core/AppControl.h"

namespace cr {
namespace {
bool gQuitRequested = false;
bool gWindowed = false;
} // namespace

void AppControl::RequestQuit() {
    gQuitRequested = true;
}
bool AppControl::quitRequested() {
    return gQuitRequested;
}
void AppControl::Reset() {
    gQuitRequested = false;
}
void AppControl::SetWindowed(bool windowed) {
    gWindowed = windowed;
}
bool AppControl::windowed() {
    return gWindowed;
}

} // namespace cr

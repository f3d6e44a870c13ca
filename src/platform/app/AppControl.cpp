/*
 * Holds one process-wide quit flag, which stays set until Reset clears it between runs.
 */
#include "platform/app/AppControl.h"

namespace cr {
namespace {
bool gQuitRequested = false;
} // namespace

void AppControl::RequestQuit() { gQuitRequested = true; }
bool AppControl::quitRequested() { return gQuitRequested; }
void AppControl::Reset() { gQuitRequested = false; }

} // namespace cr

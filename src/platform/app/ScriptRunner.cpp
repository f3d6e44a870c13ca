/*
 * Retries an unfinished step each frame; a failure ends the loop through finished().
 */
#include "platform/app/ScriptRunner.h"

namespace cr {

void ScriptRunner::Input() {
    while (!finished()) {
        if (!script_.steps[next_]->Run(context_)) {
            return;
        }
        ++next_;
    }
}

} // namespace cr

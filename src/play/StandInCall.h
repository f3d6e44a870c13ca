#pragma once
#include "platform/core/Trace.h"

#include <initializer_list>
#include <string_view>
#include <vector>

// Records a call into a part of the game that this build does not have yet (the platform
// bridge, the rating prompt, the camera rig, the tutorial prompt, the passengers) as the trace
// event `call` with `op` = "Class.Operation" and the call's arguments. Every stand-in below goes
// through this and does nothing else, so the trace shows exactly what the level asked for.
inline void RecordStandInCall(std::string_view op, std::initializer_list<cr::TraceField> arguments = {}) {
    std::vector<cr::TraceField> fields{{"op", op}};
    fields.insert(fields.end(), arguments.begin(), arguments.end());
    cr::Trace::Emit("call", fields);
}

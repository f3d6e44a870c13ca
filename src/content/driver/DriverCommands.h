#pragma once

namespace cr {

// Registers the script command `autopilot on|off`, which hands the controls to the built-in
// driver or takes them back (the driver lifts its fingers).
void RegisterDriverCommands();

} // namespace cr

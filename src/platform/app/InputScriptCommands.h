#pragma once

namespace cr {

// Registers the script commands that work the game as a player's fingers and keys would, and the
// conditions that read the interface (InterfaceProbes.h):
//   click NAME, down NAME, up NAME, slide NAME V, back, touch X Y, release,
//   drag X1 Y1 X2 Y2 S, pinch D S, key NAME down|up.
// Points and distances are reference pixels (origin bottom-left, y up), times unscaled seconds.
// A named control is pressed at its centre (a slider at its value's place) and must be the
// element a finger there would press; a command ends once its input has reached the game (the
// frame that applied its last event has run), so the next command sees the effects.
// Needs the input and interface systems in the engine.
void RegisterInputScriptCommands();

} // namespace cr

#pragma once

namespace cr {

// The script conditions that read the interface, registered with AutomationProbes:
// - `text:NAME=VALUE`: the Text on the active object NAME reads VALUE (missing object or text: false);
// - `visible:NAME`: an active object NAME exists and is drawn: an interface element or canvas
//   whose canvas is shown and whose graphic (if any) is enabled, or any other active object;
// - `hidden:NAME`: not visible (also when no active object has that name);
// - `focus=NAME`: the control the keyboard or controller focus is on (PanelFocus), `focus=` for none.
void RegisterInterfaceProbes();

} // namespace cr

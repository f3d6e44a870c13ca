#pragma once

// Makes the process-wide game state readable by automation scripts: the conditions `state=`,
// `menu=`, `prompt=`, `camera=` and `level…`, the `dump state` event and the result line's
// level and train.
void RegisterStateAutomation();

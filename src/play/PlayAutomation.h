#pragma once

// Registers the level-play values that automation scripts read: `xp` (the level's XP), `stars`
// (the stars shown in play) and `speed` (the player train's speed figure). `stars` and `speed`
// read as absent while there is no gameplay manager or player train. Called once at start-up.
void RegisterPlayAutomation();

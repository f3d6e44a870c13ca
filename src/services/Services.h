#pragma once

// Start-up of the game's services, once before the first scene: builds the synthesised sounds
// and makes ClickEventManager the engine's click router, so that every press of a named
// interface element and the back key ("SystemBackButton") reach the current screen's dispatcher.
void RegisterServices();

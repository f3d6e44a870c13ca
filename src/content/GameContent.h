#pragma once
#include "platform/app/Application.h"

// Everything the game hands the engine before the first frame: its scenes, the values the
// automation interface reads (state fields, conditions, the result line), and how the command
// line's level and train choices reach the game state.
cr::GameHooks MakeGameHooks();

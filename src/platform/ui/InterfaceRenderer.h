#pragma once
#include "platform/app/EngineSystem.h"

#include <memory>
#include <string>

namespace cr {

class GlContext;

// Draws the shown interface layers over the 3D frame. Added after the interface system, it draws
// in the Interface phase, once the frame's layout is done; the run then finishes the frame
// (screenshots, present). Returns null and sets `error` (naming what is missing, such as the
// font and the package that brings it) when the interface cannot be drawn.
std::unique_ptr<EngineSystem> MakeInterfaceRenderer(GlContext& context, std::string& error);

} // namespace cr

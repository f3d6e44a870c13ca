/*
 * Hands object creation to the World, passing this scene along.
 */
#include "platform/core/Scene.h"

#include "platform/core/World.h"

namespace cr {

GameObject& Scene::CreateObject(std::string name) { return world_->CreateObject(std::move(name), *this); }

} // namespace cr

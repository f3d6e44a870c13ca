#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

// The live service component `instance` refers to or, when there is none (the first call, or
// its object was destroyed), a new one on a new persistent object named `objectName`, which
// survives every change of scene; `instance` then refers to it.
template <class T>
T& PersistentService(cr::Ref<T>& instance, const char* objectName) {
    if (T* live = instance.Get()) {
        return *live;
    }
    cr::World& world = cr::World::Current();
    cr::GameObject& object = world.CreateObject(objectName, world.scenes().persistentScene());
    T& service = object.template AddComponent<T>();
    instance = service.template SelfRefAs<T>();
    return service;
}

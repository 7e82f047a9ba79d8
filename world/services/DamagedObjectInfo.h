#pragma once

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "world/services/CDamageHandlerBase.h"
#include "world/services/CDamageableHandle.h"

/// What a hit struck: the damageable, its scene object (the chunk's for a block) and its health holder.
struct DamagedObjectInfo
{
    CDamageableHandle damageable;
    engine::Ref<engine::GameObject> sceneObject;
    std::shared_ptr<CDamageHandlerBase> damageHandler;

    /// All three empty.
    static DamagedObjectInfo none() { return {}; }

    /// True when a damageable or holder is set, else when the scene object lives.
    explicit operator bool() const { return damageable || damageHandler || sceneObject; }

    /// The damageable's text, or empty.
    std::string ToString() const { return damageable ? damageable->ToString() : std::string(); }
};

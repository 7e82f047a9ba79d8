#pragma once

#include "blocks/CSceneObjectComponent.h"

/// The door model's component: the hinge an open door turns about.
class CSceneObjectDoor : public CSceneObjectComponent
{
public:
    /// Whether the template shows the door open; a placed door's state lives in the world.
    bool isOpen = false;

    CSceneObjectDoor() = default;
    explicit CSceneObjectDoor(const engine::Vector3& pPivot) : mPivot(pPivot) {}

    /// The hinge point in model space.
    const engine::Vector3& pivot() const { return mPivot; }

private:
    engine::Vector3 mPivot;
};

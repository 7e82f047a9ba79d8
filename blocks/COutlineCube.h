#pragma once

#include "engine/core/Vector.h"
#include "gamecore/CSceneComponent.h"

/// The outline box drawn on the cell the hand aims at.
class COutlineCube : public CSceneComponent
{
public:
    /// Moves the outline to a cell centre and shows it.
    void Show(const engine::Vector3& pPosition);
    void Hide();
};

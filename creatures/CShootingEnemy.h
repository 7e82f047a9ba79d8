#pragma once

#include "blocks/EBlockType.h"
#include "creatures/CEnemyNpc.h"

/// The archer: shoots arrows of its own kind instead of striking.
class CShootingEnemy : public CEnemyNpc
{
public:
    /// The arrow this archer shoots (set on the template).
    EBlockType arrowType = EBlockType::StoneArrow;

    void OnAttackAnimation() override;
    void ShootArrow() override;
};

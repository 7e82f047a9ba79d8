#pragma once

#include <memory>

#include "gamecore/CPosition3.h"
#include "world/services/CDamageHandlerBase.h"
#include "world/services/IDamageable.h"

/// What the world needs of the player's manager component.
class IPlayerManager : public IDamageable
{
public:
    /// True when neither pPos nor the cell above holds a block: the player's two-cell body fits.
    virtual bool HasSpace(const CPosition3& pPos) const = 0;
    /// The player's health holder; null when the player has none.
    virtual std::shared_ptr<CDamageHandlerBase> GetDamageHandler() const = 0;
};

#pragma once

#include <memory>

#include "world/services/CDamageHandlerBase.h"
#include "world/services/IDamageable.h"

/// What the world needs of a creature component: a damage target with its health holder.
class INpcBase : public IDamageable
{
public:
    virtual std::shared_ptr<CDamageHandlerBase> GetDamageHandler() const = 0;
};

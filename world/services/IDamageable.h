#pragma once

#include <string>

struct DamageInfo;

/// Anything that takes hits: blocks, creatures and the player.
class IDamageable
{
public:
    virtual ~IDamageable() = default;

    /// Applies one hit; true when the target is dead or destroyed afterwards.
    virtual bool GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill) = 0;
    /// The health holder's health is above 0.
    virtual bool alive() const = 0;
    /// The health holder's health is 0 or below.
    virtual bool dead() const = 0;
    /// Text for developer messages about the target.
    virtual std::string ToString() const { return {}; }
};

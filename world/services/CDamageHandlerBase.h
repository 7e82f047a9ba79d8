#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "blocks/EDamageType.h"

struct DamageInfo;

/// Health holder of a block, creature or the player. Subclasses turn a hit into raw damage by
/// their material and apply it.
class CDamageHandlerBase
{
public:
    std::int16_t health = 0;
    std::int16_t maxHealth = 0;

    CDamageHandlerBase(std::int16_t pHealth, std::int16_t pMaxHealth) : health(pHealth), maxHealth(pMaxHealth)
    {
    }
    virtual ~CDamageHandlerBase() = default;

    std::int16_t Health() const { return health; }
    std::int16_t MaxHealth() const { return maxHealth; }
    bool Alive() const { return health > 0; }
    bool Dead() const { return health <= 0; }

    virtual std::string ToString() const;
    /// Turns the hit into raw damage (here: the hit's damage unchanged) and applies it.
    virtual void Damage(const DamageInfo& pDamageInfo);
    /// Health to 0.
    virtual void Die();
    /// Applies raw damage: a block loses it in survival and is destroyed by any hit in the other modes.
    virtual void Damage(int pRawDamage);
    /// Health = pValue limited to 0..maxHealth.
    virtual void UpdateHealth(int pValue);

    /// Which column of the weapon-kind rules a holder reads.
    enum class ERuleColumn : std::uint8_t
    {
        Soft,
        Wood,
        Hard,
        Enemy
    };
    /// The raw damage of a hit against a material: the hit's damage, a share of it (at least 1) or a fixed
    /// value, by the weapon's kind. An undefined kind is logged and does 0.
    static int RuleDamage(ERuleColumn pColumn, const DamageInfo& pDamageInfo);

protected:
    /// health - pAmount computed in 16 bits, a negative result becoming 0.
    void LowerHealth(int pAmount);
};

/// The holder of indestructible cells: 32767 health that no hit lowers. One instance is shared.
class CDamageImmortalHandler final : public CDamageHandlerBase
{
public:
    static const std::shared_ptr<CDamageHandlerBase> sharedInstance;

    CDamageImmortalHandler() : CDamageHandlerBase(32767, 32767) {}
    void Damage(const DamageInfo&) override {}
    void Damage(int) override {}
    /// Shared by every indestructible cell, so an instant kill must not empty it.
    void Die() override {}
};

/// Where block cells get their health holders. The combat code installs the per-material rules
/// at start-up; until then every material lowers health by the raw damage.
class CBlockDamageHandlers
{
public:
    using Factory = std::function<std::shared_ptr<CDamageHandlerBase>(EDamageType, std::int16_t pHealth,
                                                                      std::int16_t pMaxHealth)>;

    /// A new holder for a cell of that material; DamageNone gives the shared immortal holder.
    static std::shared_ptr<CDamageHandlerBase> Create(EDamageType pType, std::int16_t pHealth,
                                                      std::int16_t pMaxHealth);
    /// Replaces the rules for the other materials; an empty factory restores the plain one.
    static void SetFactory(Factory pFactory);
    /// The per-material holders (soft, wood and hard) that the game scene installs.
    static Factory MaterialFactory();
    /// Whether a game scene installed its rules.
    static bool HasFactory();
};

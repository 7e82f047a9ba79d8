/*
 * Keeps health, converts hits to raw damage and chooses the holder for a block cell. A hit enters
 * through the DamageInfo overload, which settles the raw amount, by the rule table in the material
 * holders, and passes it to the virtual int overload that changes health. Block holders come from
 * Create, which consults one process-wide factory and falls back to a plain holder. Installing
 * another factory affects later Create calls only; holders already handed out keep their type.
 */
#include "world/services/CDamageHandlerBase.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "gamecore/IGameController.h"
#include "world/services/CDamageHardHandler.h"
#include "world/services/CDamageSoftHandler.h"
#include "world/services/CDamageWoodHandler.h"
#include "world/services/DamageInfo.h"

std::string CDamageHandlerBase::ToString() const
{
    return "HP: " + std::to_string(health) + "/" + std::to_string(maxHealth);
}

void CDamageHandlerBase::Damage(const DamageInfo& pDamageInfo)
{
    // The int overload is virtual, so a subclass that overrides only that one still receives these
    // hits.
    Damage(pDamageInfo.damage);
}

void CDamageHandlerBase::Damage(int pRawDamage)
{
    const IGameController* game = IGameController::Current();
    // With no controller the survival rule applies. In other modes the amount is ignored, so even
    // a rule result of 0, such as a hand on hard material, empties the holder.
    if (game && game->gameMode() != EGameMode::SurvivalMode)
        health = 0;
    else
        LowerHealth(pRawDamage);
}

namespace
{
// A rule cell: Full keeps the hit's damage, a positive divisor takes that share (at least 1), Fixed a value.
struct SRule
{
    enum EKind : std::uint8_t
    {
        Full,
        Share,
        Fixed
    } kind;
    // The divisor for Share and the result for Fixed; Full ignores it.
    int value;
};
constexpr SRule F{SRule::Full, 0};
constexpr SRule D2{SRule::Share, 2};
constexpr SRule D4{SRule::Share, 4};
constexpr SRule D8{SRule::Share, 8};
constexpr SRule N0{SRule::Fixed, 0};
constexpr SRule N1{SRule::Fixed, 1};

// Rows by weapon kind 0..10 (5 is no kind), columns soft, wood, hard, enemy and player.
constexpr std::array<std::array<SRule, 4>, 11> kRules = {{
    {N1, N1, N0, F},  // Hand
    {D2, D4, F, D2},  // Pickaxe
    {D8, F, D8, D2},  // Axe
    {F, D4, D4, D4},  // Shovel
    {D8, D4, D2, D2}, // Hammer
    {N0, N0, N0, N0}, // (none)
    {N0, N0, N0, F},  // Arrow
    {D8, D2, D8, F},  // Knife
    {N1, N1, N0, D2}, // Bow
    {D8, D2, D8, F},  // Spear
    {D8, D2, D8, F},  // Sword
}};
} // namespace

int CDamageHandlerBase::RuleDamage(ERuleColumn pColumn, const DamageInfo& pDamageInfo)
{
    const auto kind = static_cast<std::size_t>(pDamageInfo.weaponType);
    // Row 5 exists only to keep later rows aligned with their enum numbers, so it passes the size
    // check and has to be refused separately.
    if (kind >= kRules.size() || kind == 5)
    {
        engine::log::Error(std::to_string(kind) + " neni definovany v DamageHandleri");
        return 0;
    }
    // Both indexes are raw enum numbers, so reordering either enum means reordering the table.
    const SRule rule = kRules[kind][static_cast<std::size_t>(pColumn)];
    switch (rule.kind)
    {
    case SRule::Full:
        return pDamageInfo.damage;
    case SRule::Share:
        // The division truncates, and the floor of 1 keeps weak hits effective: damage 9 with D4
        // gives 2, damage 3 with D8 gives 0 and is raised to 1.
        return std::max(pDamageInfo.damage / rule.value, 1);
    case SRule::Fixed:
        break;
    }
    return rule.value;
}

void CDamageHandlerBase::Die()
{
    health = 0;
}

void CDamageHandlerBase::UpdateHealth(int pValue)
{
    const int limited = pValue < 0 ? 0 : (pValue > maxHealth ? maxHealth : pValue);
    health = static_cast<std::int16_t>(limited);
}

void CDamageHandlerBase::LowerHealth(int pAmount)
{
    const auto lowered = static_cast<std::int16_t>(health - pAmount);
    health = lowered < 0 ? std::int16_t{0} : lowered;
}

const std::shared_ptr<CDamageHandlerBase> CDamageImmortalHandler::sharedInstance =
    std::make_shared<CDamageImmortalHandler>();

namespace
{

// Stand-in rule until the combat code installs the material rules: raw damage straight off.
class CPlainDamageHandler final : public CDamageHandlerBase
{
public:
    using CDamageHandlerBase::CDamageHandlerBase;
    // Leaves the game mode out, unlike the base overload.
    void Damage(int pRawDamage) override { LowerHealth(pRawDamage); }
};

CBlockDamageHandlers::Factory& InstalledFactory()
{
    // A function-local static is built on first use, so the factory exists even if another file's
    // static initialiser asks for it.
    static CBlockDamageHandlers::Factory factory;
    return factory;
}

} // namespace

std::shared_ptr<CDamageHandlerBase> CBlockDamageHandlers::Create(EDamageType pType, std::int16_t pHealth,
                                                                 std::int16_t pMaxHealth)
{
    // Tested before the factory, so installed rules cannot replace the shared immortal holder.
    if (pType == EDamageType::DamageNone) return CDamageImmortalHandler::sharedInstance;
    if (const auto& factory = InstalledFactory())
    {
        // A factory may return null to decline a material; the plain holder then takes over.
        if (auto handler = factory(pType, pHealth, pMaxHealth)) return handler;
    }
    return std::make_shared<CPlainDamageHandler>(pHealth, pMaxHealth);
}

CBlockDamageHandlers::Factory CBlockDamageHandlers::MaterialFactory()
{
    return [](EDamageType pType, std::int16_t pHealth,
              std::int16_t pMaxHealth) -> std::shared_ptr<CDamageHandlerBase>
    {
        switch (pType)
        {
        case EDamageType::DamageNone:
            return CDamageImmortalHandler::sharedInstance;
        case EDamageType::DamageHard:
            return std::make_shared<CDamageHardHandler>(pHealth, pMaxHealth);
        case EDamageType::DamageWood:
            return std::make_shared<CDamageWoodHandler>(pHealth, pMaxHealth);
        // Soft rules also cover any damage type without a case of its own.
        default:
            return std::make_shared<CDamageSoftHandler>(pHealth, pMaxHealth);
        }
    };
}

bool CBlockDamageHandlers::HasFactory()
{
    return static_cast<bool>(InstalledFactory());
}

void CBlockDamageHandlers::SetFactory(Factory pFactory)
{
    InstalledFactory() = std::move(pFactory);
}

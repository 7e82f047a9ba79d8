#include "world/services/CDamageHandlerBase.h"

#include "world/services/DamageInfo.h"

std::string CDamageHandlerBase::ToString() const
{
    return "HP: " + std::to_string(health) + "/" + std::to_string(maxHealth);
}

void CDamageHandlerBase::Damage(const DamageInfo& pDamageInfo)
{
    Damage(pDamageInfo.damage);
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
    void Damage(int pRawDamage) override { LowerHealth(pRawDamage); }
};

CBlockDamageHandlers::Factory& InstalledFactory()
{
    static CBlockDamageHandlers::Factory factory;
    return factory;
}

} // namespace

std::shared_ptr<CDamageHandlerBase> CBlockDamageHandlers::Create(EDamageType pType, std::int16_t pHealth,
                                                                 std::int16_t pMaxHealth)
{
    if (pType == EDamageType::DamageNone) return CDamageImmortalHandler::sharedInstance;
    if (const auto& factory = InstalledFactory())
    {
        if (auto handler = factory(pType, pHealth, pMaxHealth)) return handler;
    }
    return std::make_shared<CPlainDamageHandler>(pHealth, pMaxHealth);
}

void CBlockDamageHandlers::SetFactory(Factory pFactory)
{
    InstalledFactory() = std::move(pFactory);
}

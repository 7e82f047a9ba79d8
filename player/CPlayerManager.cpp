#include "player/CPlayerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "framework/camera/CCameraShaker.h"
#include "framework/hud/CPainHudBase.h"
#include "engine/scene/Transform.h"
#include "player/CVNFpsController.h"
#include "world/CBlock.h"
#include "world/CConfigDebug.h"
#include "world/CWorld.h"
#include "world/services/DamageInfo.h"
#include "gamecore/IGameController.h"

namespace
{
// The player's holder: raw damage straight off; armour is applied by the player's own damage rules.
class CPlayerHealth final : public CDamageHandlerBase
{
public:
    CPlayerHealth() : CDamageHandlerBase(CPlayerManager::C_MAX_HEALTH, CPlayerManager::C_MAX_HEALTH) {}
    void Damage(int pRawDamage) override { LowerHealth(pRawDamage); }
};
} // namespace

void CPlayerManager::Awake()
{
    CSceneComponent::Awake();
    if (!fpsController) fpsController = GetComponent<CVNFpsController>();
    if (!damageHandler) damageHandler = std::make_shared<CPlayerHealth>();
    serializedPlayer.Init();
}

void CPlayerManager::Init(bool pRespawned, bool pInited)
{
    if (!pRespawned && !pInited) InitHealth(C_MAX_FOOD, C_MAX_HEALTH, 0);
}

void CPlayerManager::InitHealth(std::int16_t pFood, std::int16_t pHealth, std::int16_t pArmor)
{
    foodValue = std::clamp<int>(pFood, 0, C_MAX_FOOD);
    damageHandler->UpdateHealth(pHealth);
    armorValue = std::clamp<int>(pArmor, 0, 100);
}

void CPlayerManager::Load(const CSerializedPlayer& pData)
{
    serializedPlayer = pData;
    transform()->SetPosition(pData.position());
    transform()->SetRotation(pData.rotation());
    InitHealth(pData.food, pData.health, pData.armor);
}

CSerializedPlayer* CPlayerManager::Save()
{
    serializedPlayer.position(transform()->position());
    serializedPlayer.rotation(transform()->rotation());
    serializedPlayer.health = static_cast<std::int16_t>(health());
    serializedPlayer.food = static_cast<std::int16_t>(foodValue);
    serializedPlayer.armor = static_cast<std::int16_t>(armorValue);
    return &serializedPlayer;
}

void CPlayerManager::OnWorldGenerated(bool pNewTerrainGenerated)
{
    if (pNewTerrainGenerated)
    {
        const engine::Vector3 p = transform()->position();
        const IGameController* game = IGameController::Current();
        const engine::Ref<CWorld> world = game ? game->world() : engine::Ref<CWorld>();
        const int height = world ? world->GetHighestBlockHeight(static_cast<int>(std::nearbyint(p.x)),
                                                                static_cast<int>(std::nearbyint(p.z)))
                                 : -1;
        transform()->SetPosition({p.x, static_cast<float>(height + 1), p.z});
    }
    if (fpsController) fpsController->ActivateGravity();
}

void CPlayerManager::Freeze()
{
    if (fpsController) fpsController->DeactivateGravity();
}

void CPlayerManager::Respawn()
{
    InitHealth(50, 50, 0);
    if (painHud) painHud->HudDamageStop();
    if (IGameController* game = IGameController::Current()) game->OnRespawned();
}

void CPlayerManager::RewardRespawn()
{
    InitHealth(100, 100, 0);
    if (painHud) painHud->HudDamageStop();
    if (IGameController* game = IGameController::Current()) game->OnRespawned();
}

bool CPlayerManager::GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill)
{
    const int damage = pDamageInfo.damageToPlayer > 0 ? pDamageInfo.damageToPlayer : pDamageInfo.damage;
    // Every hit is felt, also by an immortal player: the flash, the arrow to the attacker, a short shake.
    if (painHud) painHud->HudDamageApply(pDamageInfo.source.attacker, static_cast<float>(damage));
    if (cameraShaker) cameraShaker->Shake(1.0f, 20.0f, 0.25f);
    if (pInstantKill)
    {
        damageHandler->Die();
        return true;
    }
    return GetDamage(damage);
}

bool CPlayerManager::GetDamage(int pDamage)
{
    if (CConfigDebug::Get().immortality) return false;
    damageHandler->Damage(pDamage);
    return damageHandler->Dead();
}

void CPlayerManager::UpdateHealth(int pValue, bool pAddValue)
{
    damageHandler->UpdateHealth(pAddValue ? health() + pValue : pValue);
}

void CPlayerManager::UpdateFood(int pValue, bool pAddValue)
{
    foodValue = std::clamp(pAddValue ? foodValue + pValue : pValue, 0, static_cast<int>(C_MAX_FOOD));
}

void CPlayerManager::UpdateArmor(int pValue, bool pAddValue)
{
    armorValue = std::clamp(pAddValue ? armorValue + pValue : pValue, 0, 100);
}

bool CPlayerManager::alive() const
{
    return damageHandler && damageHandler->Alive();
}

bool CPlayerManager::dead() const
{
    return !damageHandler || damageHandler->Dead();
}

bool CPlayerManager::HasSpace(const CPosition3& pPos) const
{
    const IGameController* game = IGameController::Current();
    const engine::Ref<CWorld> world = game ? game->world() : engine::Ref<CWorld>();
    if (!world) return true;
    return !world->GetBlock(pPos, true) && !world->GetBlock(pPos + CPosition3(0, 1, 0), true);
}

int CPlayerManager::health() const
{
    return damageHandler ? damageHandler->Health() : 0;
}

int CPlayerManager::maxHealth() const
{
    return damageHandler ? damageHandler->MaxHealth() : C_MAX_HEALTH;
}

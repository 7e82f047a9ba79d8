#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/IPlayerManager.h"
#include "world/storage/CSerializedPlayer.h"

class CVNFpsController;

namespace TolvarEngine
{
class CCameraShaker;
class CPainHudBase;
} // namespace TolvarEngine

/// The player of the voxel game: the health holder with food and armour, death and respawn, and the
/// player's save record. Inventory, hotbar and the hand join it with their own parts; until then the
/// record keeps the stored inventory and hotbar as they were read.
class CPlayerManager : public CSceneComponent, public IPlayerManager
{
public:
    static constexpr std::int16_t C_MAX_HEALTH = 100;
    static constexpr std::int16_t C_MAX_FOOD = 100;

    /// Set by the scene; else taken from the player's own object at wake-up.
    engine::Ref<CVNFpsController> fpsController;
    /// The shaker on the player's camera; set by the scene.
    engine::Ref<TolvarEngine::CCameraShaker> cameraShaker;
    /// The damage flash and arrows; set by the scene.
    engine::Ref<TolvarEngine::CPainHudBase> painHud;

    void Awake() override;

    /// A new world (false, false) or a respawn (true, true): health, food and armour of a new player unless
    /// already set.
    void Init(bool pRespawned, bool pInited);
    void InitHealth(std::int16_t pFood, std::int16_t pHealth, std::int16_t pArmor);
    /// Takes the stored player: place, view, health, food, armour (and the stored items, kept as read).
    void Load(const CSerializedPlayer& pData);
    /// Refills the player's record and returns it.
    CSerializedPlayer* Save();
    /// The level around the player exists: a new world puts the player on top of its column; gravity on.
    void OnWorldGenerated(bool pNewTerrainGenerated);
    /// Gravity off while the level around the player is built.
    void Freeze();
    /// Health 50, food 50, armour 0, then the game controller's respawn sequence.
    void Respawn();
    /// Health 100, food 100, armour 0, items kept, then the respawn sequence.
    void RewardRespawn();

    bool GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill) override;
    /// Raw damage (hunger); no effect with the immortality switch. True when the player died.
    bool GetDamage(int pDamage);
    void UpdateHealth(int pValue, bool pAddValue);
    void UpdateFood(int pValue, bool pAddValue);
    void UpdateArmor(int pValue, bool pAddValue);
    /// Shows the rewarded health offer when health is low; nothing to show yet.
    void CheckHeartButton() { ++heartButtonChecks; }

    bool alive() const override;
    bool dead() const override;
    std::string ToString() const override { return "Player"; }
    bool HasSpace(const CPosition3& pPos) const override;
    std::shared_ptr<CDamageHandlerBase> GetDamageHandler() const override { return damageHandler; }

    int health() const;
    int maxHealth() const;
    int food() const { return foodValue; }
    int armor() const { return armorValue; }
    int heartButtonChecks = 0;

private:
    std::shared_ptr<CDamageHandlerBase> damageHandler;
    int foodValue = C_MAX_FOOD;
    int armorValue = 0;
    CSerializedPlayer serializedPlayer;
};

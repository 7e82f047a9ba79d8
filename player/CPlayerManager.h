#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "blocks/EBlockType.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "gamecore/CSceneComponent.h"
#include "player/crafting/SResource.h"
#include "world/services/CDamagePlayerHandler.h"
#include "world/services/IPlayerManager.h"
#include "world/storage/CSerializedPlayer.h"

namespace engine
{
class Text;
class Transform;
} // namespace engine

namespace TolvarEngine
{
class CCameraShaker;
class CPainHudBase;
} // namespace TolvarEngine

class CBlock;
class CBottomBarManager;
class CFilterController;
class CHandPicker;
class CInHandChunk;
class CInventoryManager;
class CUIItemPickedManager;
class CVNFpsController;

/// The player of the voxel game as the world sees it: the health holder with food and armour, death and
/// respawn, the bridge through which items come and go, and the player's save record.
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
    /// The under-water tint, cleared at respawn.
    engine::Ref<CFilterController> hudFilterController;
    /// The cross menu's inventory and the hotbar; set by the scene.
    engine::Ref<CInventoryManager> inventory;
    engine::Ref<CBottomBarManager> bottomBar;
    /// The pick-up notices shown for items added with a notice; set by the scene.
    engine::Ref<CUIItemPickedManager> uiItemPickedManager;
    /// The hand that holds the selected item and the model drawing it; set by the scene.
    engine::Ref<CHandPicker> handPicker;
    engine::Ref<CInHandChunk> handChunk;
    /// The camera whose rotation is saved with the player; set by the scene.
    engine::Ref<engine::Transform> cameraTransform;
    /// HUD numbers of health, armour and food; set by the scene, may be empty.
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Text> armorText;
    engine::Ref<engine::Text> foodText;

    /// From the player's position down to its feet.
    engine::Vector3 halfHeightVec{0.0f, 0.9384155f, 0.0f};

    void Awake() override;

    /// A new world (false, false) or a respawn (true, true): health, food and armour of a new player unless
    /// already set; a new world also gets its mode's start inventory and hotbar.
    void Init(bool pRespawned, bool pInited);
    /// A new holder: immortal in every mode but survival.
    void InitHealth(std::int16_t pFood, std::int16_t pHealth, std::int16_t pArmor);
    /// Takes the stored player: place, view, health, food, armour, inventory (survival) and hotbar.
    void Load(const CSerializedPlayer& pData);
    /// Refills the player's record and returns it; the storage writes a copy. Pieces held elsewhere (the
    /// crafting queue) are saved as the inventory's.
    CSerializedPlayer* Save(const std::vector<SResource>& pHeldElsewhere = {});
    /// The level around the player exists: a new world puts the player on top of its column; gravity on.
    void OnWorldGenerated(bool pNewTerrainGenerated);
    /// Gravity off while the level around the player is built.
    void Freeze();
    /// Health 50, food 50, armour 0, half of the item types lost (at least one), then the respawn sequence.
    void Respawn();
    /// Health 100, food 100, armour 0, items kept, then the respawn sequence.
    void RewardRespawn();

    /// A hit: damageToPlayer, when set, replaces the damage; the instant-kill flag does not apply to the
    /// player. True when the player is dead afterwards.
    bool GetDamage(const DamageInfo& pDamageInfo, bool pInstantKill) override;
    /// Raw damage (hunger); nothing for 0 or less or with the immortality switch. True when the player died.
    bool GetDamage(int pDamage);
    void UpdateHealth(int pValue, bool pAddValue);
    void UpdateFood(int pValue, bool pAddValue);
    void UpdateArmor(int pValue, bool pAddValue);
    /// Shows the rewarded health offer when health is low.
    void CheckHeartButton()
    {
        ++heartButtonChecks;
        if (onHealthChanged) onHealthChanged();
    }
    /// Told after every change of health, food or armour (the rewarded health button); set by the scene.
    std::function<void()> onHealthChanged;

    void AddItem(EBlockType pType, int pAmount, bool pShowGUI);
    void RemoveItem(EBlockType pType, int pAmount);
    int GetAmountItem(EBlockType pType) const;
    /// Puts the item of the type into the hand (an empty hand for None).
    void SelectItem(EBlockType pType);
    /// Spikes under the feet: the player takes the spike's hit and the spike one of its own, then spikes
    /// cannot hurt for a second. False for any other cell.
    bool TryToGetDamage(CBlock* pBlock);
    bool canGetDamage() const { return m_canGetDamage; }
    /// A block of the type within pRange cells of the player, the same reach on every side.
    bool IsBlockTypeNear(EBlockType pBlockType, int pRange) const;

    bool alive() const override;
    bool dead() const override;
    std::string ToString() const override { return "Player"; }
    bool HasSpace(const CPosition3& pPos) const override;
    std::shared_ptr<CDamageHandlerBase> GetDamageHandler() const override { return damageHandler; }
    /// The player's feet.
    engine::Vector3 bottomPosition() const;

    int health() const;
    int maxHealth() const;
    int food() const;
    int armor() const;
    int heartButtonChecks = 0;
    /// Times the death sequence ran.
    int deaths = 0;

private:
    /// Runs the death sequence once when the holder has just died.
    bool CheckDeath(bool pWasAlive);
    /// The hotbar reaches the player and the inventory, and the inventory the hotbar, unless the scene
    /// wired them.
    void WireBottomBar();
    void OnPlayerDead();
    void RefreshHud();

    std::shared_ptr<CDamagePlayerHandler> damageHandler;
    CSerializedPlayer serializedPlayer;
    bool m_canGetDamage = true;
};

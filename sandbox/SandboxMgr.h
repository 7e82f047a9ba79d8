#pragma once
// The per-scene registry of the placed units: who is listed, whether a fight is on, and whom a fighting
// unit goes for.
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxSelected.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

class HealthItem;
class PortalItem;
class SandboxSelect;
namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class SandboxMgr : public engine::Behaviour
{
public:
    /// The mode scene's registry, set at its wake-up step.
    static inline engine::Ref<SandboxMgr> Instance;

    std::vector<engine::Ref<SandboxItem>> paperItems;
    std::vector<engine::Ref<SandboxItem>> EnemyItems;
    std::vector<engine::Ref<SandboxItem>> AllieItems;
    bool fighting = false;
    /// The player's health: the target of foes with no ally in reach (set by the player).
    engine::Ref<HealthItem> playerHealth;
    engine::Ref<HealthItem> temp_Target;
    float temp_MinDis = 1000.0f;

    /// The stored unlock list, read at the start.
    SandboxSelectedData selectedData;
    /// The picker's entries.
    std::vector<engine::Ref<SandboxSelect>> selectItems;
    /// The two portals' templates, by placing index.
    std::vector<engine::Ref<engine::GameObject>> portalTemplates;
    /// The placed portals, in the order of their placing.
    std::vector<engine::Ref<PortalItem>> portalItems;
    /// The entry whose unit the gravity gun places.
    engine::Ref<SandboxSelect> selectedItem;
    /// The start-of-game offer.
    engine::Ref<engine::GameObject> StartRewardPop;
    /// Seconds after the start until the offer shows.
    float startRewardDelay = 9.0f;

    static bool Fighting() { return Instance && Instance->fighting; }
    static void SetFighting(bool pFighting)
    {
        if (Instance) Instance->fighting = pFighting;
    }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    /// A weapon entry hands its weapon over; a unit entry becomes the selection; every entry is redrawn.
    void Update_Selected(SandboxSelect* pSelected);
    void StartRewardPopOpen();
    /// How far from the player the selection may be placed.
    float Get_SafeDistance() const;
    bool Get_UnlockState(const SandboxSelect& pEntry) const;
    void Unlock_Selected(SandboxSelect& pEntry);
    /// Places a unit of the selection at pPoint.
    void PlaceItem(engine::Vector3 pPoint);

    /// The other portal of the one at pIndex: listed at 1 - pIndex while pIndex is listed too; else none.
    engine::Ref<engine::Transform> GetPortalItem(int pIndex) const;
    /// Moves the portal listed at pIndex to pPoint, or places a new one there from its template.
    void PlacePortal(engine::Vector3 pPoint, int pIndex);
    void RemovePortal(PortalItem* pItem);

    /// Lists a paper figure, enemy or ally once.
    void AddItem(const engine::Ref<SandboxItem>& pItem);
    /// Unlists a unit; the fight ends when no foe is left.
    void RemoveItem(SandboxItem* pItem);
    /// Starts a fight when there is someone to fight.
    void FightState();
    /// The nearest candidate on the navigation mesh within 1000, or the kind's default.
    engine::Ref<HealthItem> FindTarget(const SandboxItem& pItem);
};

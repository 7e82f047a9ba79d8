#pragma once
// The per-scene registry of the placed units: who is listed, whether a fight is on, and whom a fighting
// unit goes for.
#include "sandbox/SandboxItem.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

class HealthItem;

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

    static bool Fighting() { return Instance && Instance->fighting; }
    static void SetFighting(bool pFighting)
    {
        if (Instance) Instance->fighting = pFighting;
    }

    void Awake() override;
    void OnDestroy() override;

    /// Lists a paper figure, enemy or ally once.
    void AddItem(const engine::Ref<SandboxItem>& pItem);
    /// Unlists a unit; the fight ends when no foe is left.
    void RemoveItem(SandboxItem* pItem);
    /// Starts a fight when there is someone to fight.
    void FightState();
    /// The nearest candidate on the navigation mesh within 1000, or the kind's default.
    engine::Ref<HealthItem> FindTarget(const SandboxItem& pItem);
};

#include "sandbox/SandboxMgr.h"

#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "sandbox/SandboxVoxelHost.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace
{
std::vector<engine::Ref<SandboxItem>>* ListOf(SandboxMgr& pMgr, SandboxType pType)
{
    switch (pType)
    {
    case SandboxType::Allies: return &pMgr.AllieItems;
    case SandboxType::Enemy: return &pMgr.EnemyItems;
    case SandboxType::Paper: return &pMgr.paperItems;
    default: return nullptr;
    }
}
} // namespace

void SandboxMgr::Awake()
{
    Instance = engine::Ref<SandboxMgr>(this);
    SandboxVoxelHost::Install();
}

void SandboxMgr::OnDestroy()
{
    if (Instance.GetUnchecked() == this) Instance = nullptr;
}

void SandboxMgr::AddItem(const engine::Ref<SandboxItem>& pItem)
{
    if (!pItem) return;
    auto* list = ListOf(*this, pItem->type);
    if (!list || std::find(list->begin(), list->end(), pItem) != list->end()) return;
    list->push_back(pItem);
}

void SandboxMgr::RemoveItem(SandboxItem* pItem)
{
    if (pItem)
        if (auto* list = ListOf(*this, pItem->type))
            std::erase_if(*list, [&](const engine::Ref<SandboxItem>& pListed) { return pListed.GetUnchecked() == pItem; });
    // Listed units that are gone count as gone.
    std::erase_if(paperItems, [](const engine::Ref<SandboxItem>& p) { return !p; });
    std::erase_if(EnemyItems, [](const engine::Ref<SandboxItem>& p) { return !p; });
    if (paperItems.empty() && EnemyItems.empty())
    {
        fighting = false;
        GameMsg::Send<bool>(Msg::SANDBOX_FIGHTSTATE, false);
    }
}

void SandboxMgr::FightState()
{
    if (fighting || (EnemyItems.empty() && paperItems.empty())) return;
    fighting = true;
    GameMsg::Send<bool>(Msg::SANDBOX_FIGHTSTATE, true);
}

engine::Ref<HealthItem> SandboxMgr::FindTarget(const SandboxItem& pItem)
{
    temp_Target = nullptr;
    std::vector<engine::Ref<SandboxItem>> candidates;
    switch (pItem.type)
    {
    case SandboxType::Paper:
    case SandboxType::Enemy:
        temp_Target = playerHealth;
        candidates = AllieItems;
        break;
    case SandboxType::Allies:
        candidates = paperItems;
        candidates.insert(candidates.end(), EnemyItems.begin(), EnemyItems.end());
        break;
    default: break;
    }
    temp_MinDis = 1000.0f;
    const engine::Vector3 from = pItem.transform()->position();
    for (const auto& candidate : candidates)
    {
        if (!candidate) continue;
        const float d = engine::Vector3::Distance(candidate->transform()->position(), from);
        if (d < temp_MinDis && candidate->OnNavMesh())
        {
            temp_MinDis = d;
            temp_Target = candidate->healthItem;
        }
    }
    return temp_Target;
}

/*
 * Keeps the lists of placed papers, enemies and allies and decides who goes for whom. PlaceItem
 * takes the picked unit from the pool, lists it and starts it with the current fight state;
 * RemoveItem unlists it when it is recycled, and the loss of the last foe ends the fight by
 * message. The same object holds the picker's selection, the unlock records and the portals. Units
 * reach it through Instance, set in Awake and cleared in OnDestroy.
 */
#include "sandbox/SandboxMgr.h"

#include "sandbox/DataMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/ModeParts.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxVoxelHost.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/modes/PortalItem.h"
#include "sandbox/Sounds.h"
#include "sandbox/picker/SandboxSelect.h"
#include "sandbox/player/Player.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

namespace
{
// The caller gets the list itself and may change it. Vehicles and buildings have none, so they are
// not picked as targets and do not keep a fight going.
std::vector<engine::Ref<SandboxItem>>* ListOf(SandboxMgr& pMgr, SandboxType pType)
{
    switch (pType)
    {
    case SandboxType::Allies:
        return &pMgr.AllieItems;
    case SandboxType::Enemy:
        return &pMgr.EnemyItems;
    case SandboxType::Paper:
        return &pMgr.paperItems;
    default:
        return nullptr;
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
    // Another registry may already have taken Instance over, and clearing it then would leave the
    // scene without one.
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
            std::erase_if(*list, [&](const engine::Ref<SandboxItem>& pListed)
                          { return pListed.GetUnchecked() == pItem; });
    // Listed units that are gone count as gone.
    std::erase_if(paperItems, [](const engine::Ref<SandboxItem>& p) { return !p; });
    std::erase_if(EnemyItems, [](const engine::Ref<SandboxItem>& p) { return !p; });
    // Allies do not count here. Removing a vehicle runs this check too, so the message can go out
    // when no fight was on, and receivers have to accept a repeated false.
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
        // Foes fall back to the player at any distance; allies have no fallback.
        temp_Target = playerHealth;
        candidates = AllieItems;
        break;
    case SandboxType::Allies:
        candidates = paperItems;
        candidates.insert(candidates.end(), EnemyItems.begin(), EnemyItems.end());
        break;
    default:
        break;
    }
    temp_MinDis = 1000.0f;
    const engine::Vector3 from = pItem.transform()->position();
    for (const auto& candidate : candidates)
    {
        if (!candidate) continue;
        const float d = engine::Vector3::Distance(candidate->transform()->position(), from);
        // An ally with foes at 12 and 8 gets the one at 8. The comparison is strict, so a foe at
        // exactly 1000 is passed over, and of two equally near the first listed wins, papers
        // before enemies.
        if (d < temp_MinDis && candidate->OnNavMesh())
        {
            temp_MinDis = d;
            temp_Target = candidate->healthItem;
        }
    }
    return temp_Target;
}

void SandboxMgr::Start()
{
    selectedData = DataMgr::GetSelectedData();
    GameMsg::Register<engine::Vector3>(Msg::SANDBOX_PLACEITEM,
                                       MsgCallback<engine::Vector3>::Bind(this, &SandboxMgr::PlaceItem));
    Update_Selected(nullptr);
    Invoke(
        "StartRewardPopOpen", [this] { StartRewardPopOpen(); }, startRewardDelay);
}

void SandboxMgr::StartRewardPopOpen()
{
    // Asked when the delay is over, so a guide running at that moment holds the offer back.
    if (!RunningGuide() && StartRewardPop) StartRewardPop->SetActive(true);
}

void SandboxMgr::Update_Selected(SandboxSelect* pSelected)
{
    if (pSelected)
    {
        // A weapon leaves selectedItem alone, so the unit picked before it stays ready to place.
        if (pSelected->type == SandboxType::Weapon)
        {
            if (Player::Instance) Player::Instance->SetWeapon(pSelected->weapon);
        }
        else if (static_cast<int>(pSelected->type) >= 0 && static_cast<int>(pSelected->type) <= 4)
            selectedItem = engine::Ref<SandboxSelect>(pSelected);
    }
    for (const auto& entry : selectItems)
        if (entry) entry->Update_SelectState(pSelected);
}

float SandboxMgr::Get_SafeDistance() const
{
    if (!selectedItem) return 3.0f;
    switch (selectedItem->type)
    {
    case SandboxType::Paper:
    case SandboxType::Enemy:
        return 4.0f;
    case SandboxType::Allies:
        return 5.0f;
    case SandboxType::Vehicle:
        return 8.0f;
    case SandboxType::Building:
        return 6.0f;
    default:
        return 3.0f;
    }
}

bool SandboxMgr::Get_UnlockState(const SandboxSelect& pEntry) const
{
    // An entry without a record counts as locked.
    for (const auto& record : selectedData.data)
        if (record.name == pEntry.name) return record.unlocked;
    return false;
}

void SandboxMgr::Unlock_Selected(SandboxSelect& pEntry)
{
    auto it = std::find_if(selectedData.data.begin(), selectedData.data.end(),
                           [&](const SandboxSelected& pRecord) { return pRecord.name == pEntry.name; });
    if (it != selectedData.data.end())
        it->unlocked = true;
    else
        selectedData.data.push_back({pEntry.name, true});
    // The record is already changed, so an entry that asks Get_UnlockState during the redraw sees
    // the new state.
    Update_Selected(&pEntry);
    DataMgr::SetSelectedData(selectedData);
}

void SandboxMgr::PlaceItem(engine::Vector3 pPoint)
{
    if (!selectedItem)
    {
        GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "请先选择放置对象");
        return;
    }
    SoundMgr::Instance().PlayOneShot(Sounds::PlaceItem);
    if (!selectedItem->objectTemplate) return;
    auto placed = PoolMgr::Instance().Get(selectedItem->objectTemplate, pPoint,
                                          engine::Quaternion::Inverse(Player::Rotation()));
    auto unit = placed->GetComponent<SandboxItem>();
    const SandboxType kind = selectedItem->type;
    if (unit)
    {
        // Listed by the kind chosen in the picker.
        if (auto* list = ListOf(*this, kind);
            list && std::find(list->begin(), list->end(), unit) == list->end())
            list->push_back(unit);
        // Passing Fighting() lets a unit placed in the middle of a fight join at once instead of
        // waiting for the next fight message.
        if (static_cast<int>(kind) >= 0 && static_cast<int>(kind) <= 4) unit->Init(Fighting());
    }
    engine::log::Info("Placed " + selectedItem->name + " as " + placed->name());
    if (IModeGuide* guide = RunningGuide()) guide->NextStep();
}

engine::Ref<engine::Transform> SandboxMgr::GetPortalItem(int pIndex) const
{
    const int count = static_cast<int>(portalItems.size());
    // 0 and 1 map to each other, and 2 gives -1 and so none. With a single portal placed, index 0
    // looks for 1, which is not below the count, and gets none too.
    const int other = 1 - pIndex;
    if (pIndex < 0 || pIndex >= count || other < 0 || other >= count) return {};
    const auto& portal = portalItems[static_cast<std::size_t>(other)];
    return portal ? portal->transform() : engine::Ref<engine::Transform>();
}

void SandboxMgr::PlacePortal(engine::Vector3 pPoint, int pIndex)
{
    if (pIndex < 0) return;
    // An index already in the list moves that portal without another Init. Past the list, the same
    // index picks the template for a new one.
    if (pIndex < static_cast<int>(portalItems.size()))
    {
        if (const auto& portal = portalItems[static_cast<std::size_t>(pIndex)])
            portal->transform()->SetPosition(pPoint);
        return;
    }
    if (pIndex >= static_cast<int>(portalTemplates.size()) || !portalTemplates[static_cast<std::size_t>(pIndex)])
    {
        engine::log::Warning("No portal template for index " + std::to_string(pIndex), "SandboxMgr");
        return;
    }
    const auto placed = PoolMgr::Instance().Get(portalTemplates[static_cast<std::size_t>(pIndex)], pPoint);
    auto portal = placed ? placed->GetComponent<PortalItem>() : engine::Ref<PortalItem>();
    if (!portal) return;
    portalItems.push_back(portal);
    portal->Init();
    // With two templates the hint to place another goes out after the first portal and not after
    // the second.
    if (portalItems.size() < portalTemplates.size())
        GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "再放置一个传送门开始传送");
}

void SandboxMgr::RemovePortal(PortalItem* pItem)
{
    // Portals that no longer exist go as well. Those behind a removed one close the gap, so index
    // 1 can become 0.
    std::erase_if(portalItems, [pItem](const engine::Ref<PortalItem>& pListed)
                  { return !pListed || pListed.GetUnchecked() == pItem; });
}

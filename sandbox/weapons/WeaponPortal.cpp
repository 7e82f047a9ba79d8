/*
 * Places two portals in turn along the camera's view. A shot must hit an allowed layer, pass
 * SafeDistance, and land more than 5 units from the other portal, or from the player if there is
 * none. Only then does placeIndex flip, so a refused shot leaves the same portal next.
 */
#include "sandbox/weapons/WeaponPortal.h"

#include "sandbox/GameMsg.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/Msg.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/modes/PortalItem.h"
#include "sandbox/player/Player.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

#include <string>

namespace
{
void Toast(const char* pText)
{
    GameMsg::Send<std::string>(Msg::GAME_MESSAGE, pText);
}
} // namespace

engine::Ref<engine::Transform> WeaponPortal::OtherPortal() const
{
    const auto mgr = SandboxMgr::Instance;
    if (!mgr) return {};
    if (auto other = mgr->GetPortalItem(placeIndex)) return other;
    // A new portal keeps its distance from the one already standing, not only a moved one.
    const int count = static_cast<int>(mgr->portalItems.size());
    // With one portal standing and placeIndex 1, first is 0 and that portal is returned. With none
    // standing and placeIndex 0, first is 1, which is not below 0, so the result is empty.
    const int first = 1 - placeIndex;
    if (placeIndex >= count && first >= 0 && first < count)
        if (const auto& portal = mgr->portalItems[static_cast<std::size_t>(first)]) return portal->transform();
    return {};
}

void WeaponPortal::Attack()
{
    Weapon::Attack();
    if (!camera) return;
    placeRay = engine::Ray(camera->position(), camera->forward());
    if (!engine::Physics::Raycast(placeRay, placeHit, placeRange, layerMask))
    {
        Toast("传送门只能在地面放置");
        return;
    }
    if (!GlobalTool::SafeDistance(placeHit.point, 5.0f))
    {
        Toast("距离太近无法放置");
        return;
    }
    const engine::Vector3 point = placeHit.point + placeOffset;
    engine::Ref<engine::Transform> other = OtherPortal();
    const engine::Vector3 from = other ? other->position() : Player::Position();
    if (engine::Vector3::Distance(point, from) > 5.0f)
    {
        if (SandboxMgr::Instance) SandboxMgr::Instance->PlacePortal(point, placeIndex);
        placeIndex = placeIndex == 0 ? 1 : 0;
    }
    else
        Toast("传送门的距离太近了");
}

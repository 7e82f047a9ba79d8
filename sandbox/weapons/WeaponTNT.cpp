/*
 * Update casts the placing ray and moves the marker; Attack casts nothing itself and uses the
 * stored onGround, placeHit and currentPos. The block therefore appears where the marker was last
 * put.
 */
#include "sandbox/weapons/WeaponTNT.h"

#include "sandbox/GameMsg.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SoundMgr.h"
#include "sandbox/Sounds.h"
#include "sandbox/weapons/Block.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

void WeaponTNT::ParkMarker()
{
    if (marker) marker->transform()->SetPosition(defaultPos);
}

void WeaponTNT::Show()
{
    Weapon::Show();
    // Drops the place left from an earlier use until Update finds ground again.
    currentPos = defaultPos;
    ParkMarker();
}

void WeaponTNT::Hide()
{
    Weapon::Hide();
    ParkMarker();
}

void WeaponTNT::Update()
{
    Weapon::Update();
    const engine::Ref<engine::Transform> view = camera ? camera : transform();
    // The order matters: the collider is read only after the ray has hit something.
    onGround =
        engine::Physics::Raycast(view->position(), view->forward(), placeHit, placeRange, layerMask_Place) &&
        placeHit.collider->CompareTag("ground");
    if (!onGround)
    {
        ParkMarker();
        return;
    }
    currentDis = engine::Vector3::Distance(view->position(), placeHit.point);
    // Stops one unit short of the hit, then fixes the height. From (0, 3, 0) to a hit at (0, 0, 4)
    // the distance is 5, so the point is (0, 0.6, 3.2) and ends as (0, 0.3, 3.2).
    currentPos = view->position() + view->forward() * (currentDis - 1.0f);
    currentPos.y = 0.3f;
    if (marker) marker->transform()->SetPosition(currentPos);
}

void WeaponTNT::Attack()
{
    SoundMgr::Instance().PlayOneShot(Sounds::WeaponBlock);
    Weapon::Attack();
    if (animator) animator->SetTrigger("Attack");
    if (!onGround)
    {
        GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "该位置无法放置");
        return;
    }
    if (!GlobalTool::SafeDistance(placeHit.point, 2.0f))
    {
        GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "距离太近无法放置");
        return;
    }
    if (block)
    {
        auto placed = PoolMgr::Instance().Get(block, currentPos);
        if (auto item = placed->GetComponent<Block>()) item->Init();
    }
    GameMsg::Send<bool>(Msg::UPDATE_TNTEXPLOSION, true);
}

/*
 * Does two jobs with rays along the view: placing new units and dragging existing ones. Update
 * keeps sandboxObj on what the hover ray meets, Take turns that into the held sandboxItem, and
 * from then on Update calls Move until Put or Hide lets go. Attack places only while nothing is
 * held, by sending SANDBOX_PLACEITEM rather than creating the unit itself. The button state in
 * stateParam goes out when the weapon is shown or hidden and when the hover changes.
 */
#include "sandbox/weapons/WeaponGravity.h"

#include "sandbox/DataMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/ModeParts.h"
#include "sandbox/Msg.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/player/Player.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

namespace
{
void Toast(const char* pText)
{
    GameMsg::Send<std::string>(Msg::GAME_MESSAGE, pText);
}

// Looks at the object, its parent and its grandparent, so a collider on a part of a unit still
// finds the unit; from deeper parts the answer is empty.
engine::Ref<SandboxItem> UnitOf(const engine::Ref<engine::GameObject>& pObject)
{
    engine::Ref<engine::Transform> node = pObject ? pObject->transform() : engine::Ref<engine::Transform>();
    for (int level = 0; level < 3 && node; ++level, node = node->parent())
        if (auto unit = node->gameObject()->GetComponent<SandboxItem>()) return unit;
    return {};
}
} // namespace

engine::Transform& WeaponGravity::View() const
{
    // Without a camera the rays start from the weapon itself.
    return camera ? *camera : *transform();
}

void WeaponGravity::SetLine(bool pOn)
{
    if (line) line->SetEnabled(pOn);
}

void WeaponGravity::SendState()
{
    GameMsg::Send<GravityMoveState>(Msg::UPDATE_GRAVITYMOVE, stateParam);
}

void WeaponGravity::Show()
{
    Weapon::Show();
    // With the hover empty, the next object aimed at counts as new, even if it is the same one as
    // before.
    sandboxObj = nullptr;
    moving = false;
    SetLine(false);
    stateParam.active = true;
    if (audiosource) audiosource->SetEnabled(false);
    stateParam.color = engine::Color::white();
    SendState();
}

void WeaponGravity::Hide()
{
    // A unit still held is set down, or it would stay taken.
    if (sandboxItem)
    {
        if (audiosource) audiosource->SetEnabled(false);
        // The unit is released directly and not through the gun's own Put, so no animation is
        // triggered and no guide step is taken.
        sandboxItem->Put();
        sandboxItem = nullptr;
    }
    Weapon::Hide();
    moving = false;
    SetLine(false);
    stateParam.active = false;
    if (audiosource) audiosource->SetEnabled(false);
    stateParam.color = engine::Color::white();
    SendState();
}

void WeaponGravity::Update()
{
    Weapon::Update();
    const bool hits = engine::Physics::Raycast(View().position(), View().forward(), hit, hitRange, layerMask);
    IModeGuide* guide = RunningGuide();
    // While quiet, the hover and its colour are still tracked, but the button is not told.
    const bool quiet = guide || (ModeParts::guide() && ModeParts::guide()->MoveDisabled());
    // A hit on a block matches neither branch, so the hover stays as it was.
    if (hits && hit.collider && !hit.collider->CompareTag("block"))
    {
        // The hover follows whatever is aimed at now.
        const engine::Ref<engine::GameObject> aimed = hit.collider->gameObject();
        if (aimed != sandboxObj)
        {
            sandboxObj = aimed;
            stateParam.color = hitColor;
            if (!quiet) SendState();
        }
    }
    else if (!hits && sandboxObj && !sandboxItem)
    {
        sandboxObj = nullptr;
        stateParam.color = engine::Color::white();
        if (!quiet) SendState();
    }
    if (sandboxItem)
    {
        // The unit moves first, so the line drawn below ends at its new centre.
        Move();
        if (line && sandboxItem)
        {
            line->SetPositionCount(2);
            line->SetPosition(0, startPoint ? startPoint->position() : transform()->position());
            line->SetPosition(1, sandboxItem->CenterPoint());
        }
    }
}

void WeaponGravity::Take()
{
    if (aniamtor) aniamtor->SetTrigger("Take");
    // Taking relies on the hover that Update has found; with none, or with an object outside a
    // unit, only the animation plays.
    if (!sandboxObj) return;
    auto unit = UnitOf(sandboxObj);
    if (!unit) return;
    if (audiosource && DataMgr::Sound())
    {
        audiosource->SetEnabled(true);
        audiosource->Play();
    }
    SetLine(true);
    if (line)
    {
        line->SetPositionCount(2);
        line->SetPosition(0, startPoint ? startPoint->position() : transform()->position());
        line->SetPosition(1, unit->CenterPoint());
    }
    // Stays fixed for the whole drag, as the limit and the default reach in Move.
    dragDistance = engine::Vector3::Distance(Player::Position(), unit->CenterPoint());
    sandboxItem = unit;
    unit->Take();
    moving = true;
}

void WeaponGravity::Move()
{
    if (!sandboxItem) return;
    const engine::Vector3 player = Player::Position();
    engine::Vector3 target;
    // The ray starts at the view but the limit is measured from the player, and the extra 10
    // leaves room for the offset between them. For a unit picked up at 12, a surface 8 from the
    // player takes the unit there, while one at 15 is passed over and the unit hangs 12 out along
    // the view. The default mask leaves out both hover layers, so a unit found on them does not
    // block its own ray.
    const bool hits = engine::Physics::Raycast(View().position(), View().forward(), dragHit,
                                               dragDistance + 10.0f, layerMask_Drag);
    if (hits && engine::Vector3::Distance(player, dragHit.point) <= dragDistance)
        target = dragHit.point;
    else
        target = player + View().forward() * dragDistance;
    // The height stays within 0 and 99 even where that changes the distance to the player.
    target.y = std::clamp(target.y, 0.0f, 99.0f);
    sandboxItem->Move(target);
}

void WeaponGravity::Put()
{
    moving = false;
    SetLine(false);
    if (aniamtor) aniamtor->SetTrigger("Put");
    if (!sandboxItem) return;
    if (audiosource)
    {
        audiosource->Pause();
        audiosource->SetEnabled(false);
    }
    sandboxItem->Put();
    sandboxItem = nullptr;
    // Reached only when a unit was really let go, so an empty Put does not advance the guide.
    if (IModeGuide* guide = RunningGuide()) guide->NextStep();
}

void WeaponGravity::Attack()
{
    Weapon::Attack();
    // The cool-down has already started here, even though nothing is placed while a unit is held.
    if (sandboxItem) return;
    const engine::Vector3 from = View().position();
    const engine::Vector3 direction = View().forward();
    safeDistance = SandboxMgr::Instance ? SandboxMgr::Instance->Get_SafeDistance() : 3.0f;
    if (!engine::Physics::Raycast(from, direction, placeHit, placeRange, layerMask_Place))
    {
        // With nothing in placeRange the unit goes 15 out along the view, without the distance and
        // indoor checks below.
        const engine::Vector3 point = from + direction * 15.0f;
        PlaceLine(point);
        GameMsg::Send<engine::Vector3>(Msg::SANDBOX_PLACEITEM, point);
        return;
    }
    if (!GlobalTool::SafeDistance(placeHit.point, safeDistance))
    {
        Toast("距离太近无法放置");
        return;
    }
    if (placeHit.collider && placeHit.collider->CompareTag("ground"))
    {
        if (!GlobalTool::CanPlaceItem(placeHit.point, 1.0f))
        {
            Toast("室内空间无法放置");
            return;
        }
        // With the default offset a ground hit at (4, 0, 7) places at (4.5, 0.5, 7.5).
        const engine::Vector3 point = placeHit.point + placeOffset;
        PlaceLine(point);
        GameMsg::Send<engine::Vector3>(Msg::SANDBOX_PLACEITEM, point);
        return;
    }
    engine::Vector3 found;
    // Off the ground the hit point is only the input; the unit goes to the point written to found.
    if (!GlobalTool::SafePlacePoint(placeHit.point, safeDistance, found))
    {
        Toast("该位置无法放置");
        return;
    }
    PlaceLine(found);
    GameMsg::Send<engine::Vector3>(Msg::SANDBOX_PLACEITEM, found);
}

void WeaponGravity::PlaceLine(engine::Vector3 pPoint)
{
    SetLine(true);
    if (line)
    {
        line->SetPositionCount(2);
        line->SetPosition(0, startPoint ? startPoint->position() : transform()->position());
        line->SetPosition(1, pPoint);
    }
    // The callback tests its own Ref to the line, so it reads no member of the weapon when it runs
    // 0.1 s later.
    engine::Ref<engine::LineRenderer> shown = line;
    GlobalTool::DelayInvoke(
        0.1f,
        [shown]
        {
            if (shown) shown->SetEnabled(false);
        },
        engine::Ref<engine::Object>(this));
}

/*
 * Runs a stand through a cycle of arming, touch and hand-out. Arming shows the stand, except for a
 * vehicle, which is placed straight away while the stand hides. A touch by the active player hands
 * out directly or once the video callback fires, and the stand then hides. Only the weapon branch
 * schedules a new arming; a unit's stand stays hidden after its one use.
 */
#include "sandbox/picker/GameHolder.h"

#include "sandbox/DataMgr.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/player/Player.h"

#include "host/Constant.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void GameHolder::Start()
{
    InitHolderReward();
}

void GameHolder::InitHolderReward()
{
    if (viodeObj) viodeObj->SetActive(reward);
    switch (type)
    {
    case HolderType::Weapon:
    case HolderType::Sandbox:
        gameObject()->SetActive(true);
        break;
    case HolderType::Vehicle:
        if (objectTemplate)
        {
            // The offset is added along world axes and does not turn with the stand: a stand at
            // (10, 0, 5) with the default offset places the vehicle at (11, 1, 6).
            auto vehicle = PoolMgr::Instance().Get(objectTemplate, transform()->position() + offset,
                                                   transform()->rotation());
            if (auto unit = vehicle->GetComponent<SandboxItem>()) unit->Init(false);
        }
        gameObject()->SetActive(false);
        break;
    }
}

void GameHolder::LateUpdate()
{
    if (!Player::Instance) return;
    engine::Vector3 at = Player::Position();
    // Taking the stand's own height keeps it upright while it turns.
    at.y = transform()->position().y;
    // Skips the turn when the player is within about 0.0001 units horizontally, where there is no
    // usable direction to look in.
    if ((at - transform()->position()).sqrMagnitude() > 1e-8f) transform()->LookAt(at);
}

void GameHolder::OnTriggerEnter(engine::Collider& pOther)
{
    if (!Player::IsActive() || !pOther.CompareTag("Player")) return;
    if (!reward)
    {
        GetHolderReward();
        return;
    }
    // The callback can come after the stand is gone, so it holds a reference and tests it before
    // the hand-out.
    engine::Ref<GameHolder> self(this);
    Constant::Instance()->openVideo(
        [self]
        {
            if (self) self->GetHolderReward();
        });
}

void GameHolder::GetHolderReward()
{
    switch (type)
    {
    case HolderType::Sandbox:
        if (objectTemplate)
        {
            // Uses the stand's current rotation, which LateUpdate keeps turned to the player.
            auto placed = PoolMgr::Instance().Get(objectTemplate, transform()->position() + offset,
                                                  transform()->rotation());
            if (auto unit = placed->GetComponent<SandboxItem>())
            {
                // The unit is entered with the sandbox manager before it is initialised, unlike a
                // vehicle, which this class does not register.
                if (SandboxMgr::Instance) SandboxMgr::Instance->AddItem(unit);
                unit->Init(true);
            }
        }
        break;
    case HolderType::Weapon:
        if (Player::Instance) Player::Instance->SetWeapon(weaponID);
        {
            // A hidden stand's own delayed calls end with it, so the scene's registry times the return.
            engine::Ref<GameHolder> self(this);
            auto back = [self]
            {
                if (self) self->InitHolderReward();
            };
            if (SandboxMgr::Instance)
                SandboxMgr::Instance->Invoke("InitHolderReward", back,
                                             static_cast<float>(DataMgr::HolderCooldown));
            else
                GlobalTool::DelayInvoke(static_cast<float>(DataMgr::HolderCooldown), back,
                                        engine::Ref<engine::Object>(this));
        }
        break;
    // Nothing to hand out here: the vehicle was already placed when the stand was armed.
    case HolderType::Vehicle:
        break;
    }
    // Hiding ends the touches and the turning; for a weapon, the delayed InitHolderReward
    // activates the stand again.
    gameObject()->SetActive(false);
}

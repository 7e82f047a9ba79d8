/*
 * Gives derived weapons one shared throw: ThrowCharge checks the load, spends a round, hides the
 * body briefly and launches a pooled charge. A refused throw still runs the base attack.
 */
#include "sandbox/weapons/WeaponThrower.h"

#include "sandbox/GameMsg.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/weapons/ThrowExplosive.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

void WeaponThrower::Show()
{
    Weapon::Show();
    // The body may still be hidden from a throw made just before the weapon was put away.
    if (body) body->SetActive(true);
}

void WeaponThrower::ThrowCharge(const engine::Ref<engine::GameObject>& pCharge)
{
    // Nothing is thrown once the load is spent.
    if (countsAmmo() && !cheat && ammo <= 0)
    {
        GameMsg::Send<std::string>(Msg::GAME_MESSAGE, "当前武器弹药不足");
        Weapon::Attack();
        return;
    }
    if (countsAmmo()) SpendRound();
    if (body)
    {
        body->SetActive(false);
        // Captures the body itself rather than this, so showing it again reads nothing from the
        // weapon.
        GlobalTool::DelayInvoke(
            0.2f, [shown = body] { shown->SetActive(true); }, engine::Ref<engine::Object>(body.Get()));
    }
    if (pCharge)
    {
        auto thrown = PoolMgr::Instance().Get(pCharge, transform()->position(), transform()->rotation());
        if (auto item = thrown->GetComponent<ThrowExplosive>()) item->Init(atkRange, atkDamage);
    }
    Weapon::Attack();
}

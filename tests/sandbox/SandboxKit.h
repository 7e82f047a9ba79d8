#pragma once
// A small sandbox field for tests: the player with its camera and weapons, ground, units with colliders
// on the scene layers, and what the bus told.
#include "sandbox/GameMsg.h"
#include "sandbox/HealthItem.h"
#include "sandbox/Msg.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SandboxItem.h"
#include "sandbox/SandboxMgr.h"
#include "sandbox/player/Player.h"
#include "sandbox/player/PlayerController.h"
#include "sandbox/weapons/Weapon.h"
#include "sandbox/weapons/Weapons.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sandboxkit
{
/// What the bus told the HUD.
struct Heard
{
    std::vector<std::string> toasts;
    std::vector<int> ammo;
    std::vector<bool> detonator;
    std::vector<engine::Vector3> placed;
    void Toast(std::string pText) { toasts.push_back(std::move(pText)); }
    void Ammo(int pAmmo) { ammo.push_back(pAmmo); }
    void Detonator(bool pShown) { detonator.push_back(pShown); }
    void Placed(engine::Vector3 pAt) { placed.push_back(pAt); }
    void Listen()
    {
        GameMsg::Register<std::string>(Msg::GAME_MESSAGE,
                                       MsgCallback<std::string>::Bind(this, &Heard::Toast));
        GameMsg::Register<int>(Msg::UPDATE_AMMOINFO, MsgCallback<int>::Bind(this, &Heard::Ammo));
        GameMsg::Register<bool>(Msg::UPDATE_TNTEXPLOSION, MsgCallback<bool>::Bind(this, &Heard::Detonator));
    }
    void Clear() { *this = Heard{}; }
};

inline engine::Ref<engine::GameObject> Ground(engine::Vector3 pCentre, engine::Vector3 pSize,
                                              const char* pTag = "ground")
{
    auto go = engine::GameObject::Create(pTag);
    go->SetTag(pTag);
    go->SetLayer(SandboxLayer::Ground);
    go->transform()->SetPosition(pCentre);
    go->AddComponent<engine::BoxCollider>()->SetSize(pSize);
    return go;
}

/// A unit of health pHealth at pAt whose body is two colliders on children (arm and torso).
inline engine::Ref<HealthItem> Target(engine::Vector3 pAt, int pHealth = 900, int pLayer = SandboxLayer::Unit)
{
    auto go = engine::GameObject::Create("Target");
    go->transform()->SetPosition(pAt);
    auto health = go->AddComponent<HealthItem>();
    health->Init(pHealth, {}, {});
    for (const char* part : {"Torso", "Arm"})
    {
        auto child = engine::GameObject::Create(part, go->transform());
        child->SetLayer(pLayer);
        child->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
    }
    return health;
}

/// The player at the origin looking along +z from a camera 1.6 up; weapons are added by the tests.
struct Field
{
    engine::Ref<Player> player;
    engine::Ref<engine::Transform> camera;
    engine::Ref<SandboxMgr> mgr;

    void Build(engine::Vector3 pAt = {})
    {
        mgr = engine::GameObject::Create("SandboxMgr")->AddComponent<SandboxMgr>();
        auto go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->transform()->SetPosition(pAt);
        camera = engine::GameObject::Create("Camera", go->transform())->transform();
        camera->SetLocalPosition({0, 1.6f, 0});
        go->AddComponent<HealthItem>();
        go->AddComponent<PlayerController>()->camera = camera;
        player = go->AddComponent<Player>();
    }

    /// Keeps the movement controller from turning the body and camera the tests aim by hand.
    void Hold() { player->controller->SetEnabled(false); }

    template <class W> engine::Ref<W> Carry(Weapons pId, WeaponType pType, WeaponAtk pAtk = WeaponAtk::None)
    {
        auto go =
            engine::GameObject::Create(std::string("Weapon") + std::to_string(static_cast<int>(pId)), camera);
        auto weapon = go->AddComponent<W>();
        weapon->id = pId;
        weapon->type = pType;
        weapon->atk = pAtk;
        switch (pType)
        {
        case WeaponType::Gravity:
            player->gravityItem = weapon;
            break;
        case WeaponType::Weapon:
            player->weapons.push_back(weapon);
            break;
        case WeaponType::Prop:
            player->props.push_back(weapon);
            break;
        }
        return weapon;
    }
};
} // namespace sandboxkit

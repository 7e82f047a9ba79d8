#pragma once
// A pickup stand: hands out a weapon (back after a cool-down), a unit (once) or stands a vehicle beside
// itself, on the player's touch, after a rewarded video when it asks for one.
#include "sandbox/weapons/Weapons.h"

#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>

namespace engine
{
class GameObject;
class Sprite;
} // namespace engine

enum class HolderType : std::int32_t
{
    Weapon = 0,
    Vehicle = 1,
    Sandbox = 2
};

class GameHolder : public engine::Behaviour
{
public:
    HolderType type = HolderType::Weapon;
    Weapons weaponID = Weapons::Ak;
    /// A rewarded video is needed.
    bool reward = false;
    std::shared_ptr<engine::Sprite> icon;
    /// The vehicle or unit handed out.
    engine::Ref<engine::GameObject> objectTemplate;
    engine::Ref<engine::GameObject> viodeObj;
    engine::Ref<engine::GameObject> showObj;
    /// Where the vehicle or unit stands relative to the stand.
    engine::Vector3 offset{1.0f, 1.0f, 1.0f};

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& pOther) override;

    void InitHolderReward();
    void GetHolderReward();
};

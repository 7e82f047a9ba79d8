#pragma once
// Brings Burst's bosses, one at a time: a random one of its templates as its child, and the next one a
// while after the last was destroyed.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine
{
class GameObject;
}

class BurstBossMgr : public engine::Behaviour
{
public:
    std::vector<engine::Ref<engine::GameObject>> boss;
    /// Seconds from a boss's end to the next boss.
    float interval = 5.0f;

    void Start() override;
    void OnDestroy() override;

    void Boss_Created();
    void Boss_Destroyed();
};

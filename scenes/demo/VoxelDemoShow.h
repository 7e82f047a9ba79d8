#pragma once
// Runs the demonstration in acts, each once the house has finished with the one before (its jobs take
// their own time): the charge at the chimney goes off once the house stands with its collider, the steel
// block is dropped once the house has dealt with the blast, and the pointer carves once the block lies
// still.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class GameObject;
class Rigidbody;
} // namespace engine

namespace Shardwork
{
class ClickToDestroy;
class DynamicVoxelObj;
} // namespace Shardwork

class VoxelDemoShow : public engine::Behaviour
{
public:
    enum class EAct
    {
        Building,
        Charge,
        Block,
        Clicks
    };

    engine::Ref<Shardwork::DynamicVoxelObj> house;
    /// Inactive until its act; it removes itself when it goes off.
    engine::Ref<engine::GameObject> charge;
    /// On an inactive object until its act.
    engine::Ref<engine::Rigidbody> block;
    /// Disabled until the last act.
    engine::Ref<Shardwork::ClickToDestroy> clicks;
    /// Below this speed the block counts as lying still, in m/s.
    float restSpeed = 0.2f;

    EAct act = EAct::Building;

    void Update() override;

    /// No job of the house runs or waits, and its collider has its mesh.
    static bool Settled(const Shardwork::DynamicVoxelObj& pHouse);

private:
    void Next(EAct pAct, const char* pLine);

    bool mBlockFell = false;
};

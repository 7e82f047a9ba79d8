#pragma once
// Tells the log what a demonstration building goes through: every hit with its shape and range, the
// fragments each hit knocks out with the score they raise, and every part that breaks away.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Shardwork
{
class DynamicVoxelObj;
}

class VoxelDemoReport : public engine::Behaviour
{
public:
    engine::Ref<Shardwork::DynamicVoxelObj> target;

    void Start() override;
    void Update() override;

private:
    /// Fragments spawned since the last line; they all arrive in the frame their hit ends.
    int mFragments = 0;
};

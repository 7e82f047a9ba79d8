#pragma once
// Tells the log what a demonstration building goes through: every hit with its shape and range, the
// fragments each hit knocks out with the score they raise, and every part that breaks away; the score
// counts up on screen as the sandbox's views show it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Text;
}

namespace Shardwork
{
class DynamicVoxelObj;
}

class VoxelDemoReport : public engine::Behaviour
{
public:
    engine::Ref<Shardwork::DynamicVoxelObj> target;
    /// Shows the destruction score as it counts up.
    engine::Ref<engine::Text> scoreLabel;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowScore(int pScore);

private:
    /// Fragments spawned since the last line; they all arrive in the frame their hit ends.
    int mFragments = 0;
};

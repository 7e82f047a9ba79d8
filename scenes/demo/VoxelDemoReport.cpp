/*
 * Listens to a voxel object's events and writes them to the log. Hits and loose parts are logged
 * as they happen, while fragments are only counted in mFragments until Update sums them up in one
 * line. The on-screen score takes a separate path, through a game message that calls ShowScore.
 */
#include "scenes/demo/VoxelDemoReport.h"

#include "sandbox/GameMgr.h"
#include "sandbox/GameMsg.h"
#include "sandbox/Msg.h"
#include "voxel_objects/objects/DynamicVoxelObj.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <string>

namespace
{
const char* ShapeName(Shardwork::DestructionType pType)
{
    switch (pType)
    {
    case Shardwork::DestructionType::Sphere:
        return "sphere";
    case Shardwork::DestructionType::Line:
        return "line";
    case Shardwork::DestructionType::Cube:
        return "cube";
    }
    return "?";
}
} // namespace

void VoxelDemoReport::Awake()
{
    // The subscription ends with this component.
    GameMsg::Register<int>(Msg::UPDATE_DESTROYINFO,
                           MsgCallback<int>::Bind(this, &VoxelDemoReport::ShowScore));
}

void VoxelDemoReport::ShowScore(int pScore)
{
    if (scoreLabel) scoreLabel->SetText(std::to_string(pScore));
}

void VoxelDemoReport::Start()
{
    // The target has to be assigned before Start runs, or no event is ever subscribed to.
    if (!target) return;
    // The handlers sit in the target's lists and may outlast this component, so they hold a Ref
    // and test it before use.
    const engine::Ref<VoxelDemoReport> self(this);
    target->onVoxelDestruction.push_back(
        [self](Shardwork::DynamicVoxelObj& pSender, Shardwork::VoxDestructionEventArgs& pArgs)
        {
            // A hit whose BlockDestruction flag is already set gets no line.
            if (!self || pArgs.BlockDestruction) return;
            char line[128];
            std::snprintf(line, sizeof line, "%s hit of range %.1f on %d voxels",
                          ShapeName(pArgs.DestructionDate.destructionType),
                          static_cast<double>(pArgs.DestructionDate.range), pSender.ActiveVoxelCount());
            engine::log::Info(line, "VoxelDemo");
        });
    target->onFragmentSpawned.push_back(
        [self](const engine::Ref<engine::GameObject>&)
        {
            if (self) ++self->mFragments;
        });
    target->onIsolationFragmentCreated.push_back(
        [](const engine::Ref<engine::GameObject>& pPart)
        {
            const auto part = pPart ? pPart->GetComponent<Shardwork::VoxelObjBase>() : nullptr;
            engine::log::Info("a loose part of " + std::to_string(part ? part->ActiveVoxelCount() : 0) +
                                  " voxels breaks away",
                              "VoxelDemo");
        });
}

// If 3 fragments spawn in one frame and 2 in the next while the fragmenter is active, nothing is
// logged until it stops; then one line reports 5 and the count restarts. If the target is gone,
// the count is logged without waiting.
void VoxelDemoReport::Update()
{
    // One line per hit: a hit's fragments may be placed over a few frames.
    if (mFragments == 0 || (target && target->fragmenterActive)) return;
    engine::log::Info("fragments knocked out: " + std::to_string(mFragments) + ", destruction score " +
                          std::to_string(GameMgr::DestroyScore),
                      "VoxelDemo");
    mFragments = 0;
}

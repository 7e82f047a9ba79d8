#include "scenes/preview/CPreviewController.h"

#include "blocks/CConfigBlocks.h"
#include "blocks/CSpriteCache.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "world/CWorld.h"
#include "world/generation/CChunkRecycler.h"
#include "world/generation/CLevelGenerator.h"

void CPreviewController::Awake() { IGameController::SetCurrent(this); }

void CPreviewController::OnDestroy()
{
    if (IGameController::Current() == this) IGameController::SetCurrent(nullptr);
}

void CPreviewController::Start()
{
    CConfigBlocks::Init();
    sprites->SetTexturePack(texturePack);
    // Block art is pixel art: sample it without blurring.
    if (sprites->atlasTexture) sprites->atlasTexture->filterMode = engine::FilterMode::Point;
    StartRoutine(BuildLevel());
}

engine::Routine CPreviewController::BuildLevel()
{
    // Every Start of the scene (the level generator's among them) has run after one frame.
    co_await engine::NextFrame{};
    const engine::Vector3 p = viewer->position();
    CLevelGenerator::Sequence steps =
        level->GenerateLevel(static_cast<int>(p.x), static_cast<int>(p.z), ESource::InitWorldGenerator);
    while (steps.MoveNext()) co_await engine::NextFrame{};
    // Hover a few blocks above the ground under the camera.
    const int ground = worldRef->GetHighestBlockHeight(static_cast<int>(p.x), static_cast<int>(p.z));
    if (ground > 0) viewer->SetPosition({p.x, static_cast<float>(ground) + 7.0f, p.z});
    recycler->OnDynamicWorldGenerated();
    level->ComputeBorders();
    m_ready = true;
    engine::log::Info("preview level ready", "WorldPreview");
}

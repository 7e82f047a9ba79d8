/*
 * Polls the block at the player's head each frame and switches the image colour and field of view
 * when the head enters or leaves water. isFilterActive remembers the side last applied, so nothing
 * is written in between.
 */
#include "player/CFilterController.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "gamecore/IGameController.h"
#include "world/CBlock.h"
#include "world/CWorld.h"

void CFilterController::Awake()
{
    CSceneComponent::Awake();
    if (const IGameController* game = IGameController::Current())
    {
        if (!world) world = game->world();
        if (!playerPos) playerPos = game->playerTransform();
    }
}

void CFilterController::Update()
{
    if (!active || !world || !playerPos) return;
    // The head is the cell above the feet.
    const CPosition3 head = CPosition3(playerPos->localPosition()) + CPosition3(0, 1, 0);
    const CBlock* block = world->GetBlock(head, true);
    // A null block counts as being out of water.
    const bool inWater = block && block->type == EBlockType::Water01;
    if (isFilterActive && !inWater)
    {
        if (filter) filter->color = normalFilter;
        if (cam) cam->SetFieldOfView(normalFieldOfView);
        isFilterActive = false;
    }
    else if (!isFilterActive && inWater)
    {
        if (filter) filter->color = waterFilter;
        if (cam) cam->SetFieldOfView(waterFieldOfView);
        isFilterActive = true;
    }
}

// The field of view and isFilterActive stay untouched, so the next Update out of water still
// restores the normal view.
void CFilterController::Reset()
{
    if (filter)
    {
        filter->sprite = nullptr;
        engine::Color colour = filter->color;
        colour.a = 0.0f;
        filter->color = colour;
    }
    active = true;
}

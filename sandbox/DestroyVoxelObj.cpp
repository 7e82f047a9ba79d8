/*
 * Schedules a pooled fragment's return each time it is enabled, so every reuse gets a new random
 * delay.
 */
#include "sandbox/DestroyVoxelObj.h"

#include "sandbox/PoolMgr.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

void DestroyVoxelObj::OnEnable()
{
    Invoke("Recycle", [this] { Recycle(); }, engine::Random::Range(1.0f, destroyTime));
}

void DestroyVoxelObj::Recycle() { PoolMgr::Instance().Push(gameObject()); }

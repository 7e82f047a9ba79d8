#include "creatures/CNpcManager.h"

void CNpcManager::Awake()
{
    CSceneComponent::Awake();
    serializedNpcs.Init();
}

SerializedNPCs* CNpcManager::Save()
{
    return &serializedNpcs;
}

void CNpcManager::Load(const SerializedNPCs* pNpcData, int)
{
    if (!pNpcData || pNpcData->npcs.empty()) return;
    serializedNpcs = *pNpcData;
}

#pragma once
// The voxel game's root template as the app registers it, for tests of the sandbox's calls into the root.
#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "framework/threading/CThreadController.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CVennmoor.h"

inline void RegisterVoxelRootTemplate()
{
    engine::Templates::Register(CVennmoor::C_TEMPLATE,
                                [](const engine::Ref<engine::GameObject>& pRoot)
                                {
                                    pRoot->AddComponent<TolvarEngine::CThreadController>();
                                    engine::Ref<CSoundManager> sounds = pRoot->AddComponent<CSoundManager>();
                                    sounds->mixer = engine::AudioMixer::CreateStandard("Main");
                                    pRoot->AddComponent<CVennmoor>();
                                });
}

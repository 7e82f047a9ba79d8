/*
 * Registers a builder under CVennmoor's template name; the components are added only when that
 * builder runs on a root object. It fills in the sound manager's mixer and music before it adds
 * CVennmoor.
 */
#include "scenes/game/CRootTemplates.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "framework/threading/CThreadController.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CVennmoor.h"
#include "scenes/game/CGameSounds.h"

void CRootTemplates::Register()
{
    engine::Templates::Register(CVennmoor::C_TEMPLATE,
                                [](const engine::Ref<engine::GameObject>& pRoot)
                                {
                                    pRoot->AddComponent<TolvarEngine::CThreadController>();
                                    engine::Ref<CSoundManager> sounds = pRoot->AddComponent<CSoundManager>();
                                    sounds->mixer = engine::AudioMixer::CreateStandard("Main");
                                    const auto music = sounds->mixer->FindMatchingGroups("Music");
                                    // If no group matches, musicGroup keeps its default.
                                    if (!music.empty()) sounds->musicGroup = music.front();
                                    sounds->musicClips = CGameSounds::Music();
                                    // Added last, so the worker controller and the sound manager
                                    // are already on the object by then.
                                    pRoot->AddComponent<CVennmoor>();
                                });
}

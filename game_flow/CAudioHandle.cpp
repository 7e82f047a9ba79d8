/*
 * Plays sounds for one scene object. Each PlaySound overload turns its enumeration value into a
 * category, a number and a name and passes them to Play, which logs if asked, checks that a
 * manager exists and leaves the playing to the base class. The manager is looked up through the
 * root on each call, so no pointer to it is kept here.
 */
#include "game_flow/CAudioHandle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game_flow/CSoundManager.h"
#include "game_flow/CSoundNames.h"
#include "game_flow/CVennmoor.h"

CAudioHandle::CAudioHandle(const engine::Ref<engine::GameObject>& pObject) : CAudioHandleBase(pObject) {}

engine::Ref<TolvarEngine::Audio::CSoundManagerBase> CAudioHandle::GetManager() const
{
    // Never makes the root: an emitter outside the game plays nothing.
    if (CVennmoor::IsNull()) return {};
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    if (!root || !root->soundManager) return {};
    return engine::Ref<TolvarEngine::Audio::CSoundManagerBase>(root->soundManager.Get());
}

bool CAudioHandle::Debug() const
{
    if (CVennmoor::IsNull()) return false;
    engine::Ref<CVennmoor> root = CVennmoor::Instance();
    return root && root->soundManager && root->soundManager->Debug;
}

// The argument's type selects the category. The base class receives plain integers, and two
// enumerations can hold the same number, so the category has to travel with the id.
engine::Ref<engine::AudioSource> CAudioHandle::PlaySound(EPlayerSound pSound, bool pLoop, bool pIs2D)
{
    return Play(ESoundCat::Player, static_cast<int>(pSound), CSoundNames::Of(pSound), pLoop, pIs2D);
}

engine::Ref<engine::AudioSource> CAudioHandle::PlaySound(ENpcType pSound, bool pLoop, bool pIs2D)
{
    return Play(ESoundCat::Npc, static_cast<int>(pSound), CSoundNames::Of(pSound), pLoop, pIs2D);
}

engine::Ref<engine::AudioSource> CAudioHandle::PlaySound(EAmbientSound pSound, bool pLoop, bool pIs2D)
{
    return Play(ESoundCat::Ambient, static_cast<int>(pSound), CSoundNames::Of(pSound), pLoop, pIs2D);
}

engine::Ref<engine::AudioSource> CAudioHandle::PlaySound(EWeaponType pSound, bool pLoop, bool pIs2D)
{
    return Play(ESoundCat::Weapon, static_cast<int>(pSound), CSoundNames::Of(pSound), pLoop, pIs2D);
}

engine::Ref<engine::AudioSource> CAudioHandle::PlaySound(EOthersSound pSound, bool pLoop, bool pIs2D)
{
    return Play(ESoundCat::Others, static_cast<int>(pSound), CSoundNames::Of(pSound), pLoop, pIs2D);
}

engine::Ref<engine::AudioSource> CAudioHandle::Play(ESoundCat pCategory, int pId, const std::string& pName,
                                                    bool pLoop, bool pIs2D)
{
    // Debug answers false without a manager, so a play that is dropped for that reason is not
    // logged either.
    if (Debug()) engine::log::Info("Play " + pName, soundSource() ? soundSource()->name() : std::string());
    // An empty result means nothing was played; callers must test it before using the source.
    if (!GetManager()) return {};
    return CAudioHandleBase::PlaySound(static_cast<int>(pCategory), pId, pLoop, pIs2D);
}

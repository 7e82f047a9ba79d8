#pragma once

#include "framework/audio/CAudioClipBase.h"
#include "framework/audio/CAudioMusicClipBase.h"
#include "framework/audio/CAudioObserverBase.h"
#include "framework/audio/CCustomAudioCurveIdBase.h"
#include "framework/ui/CUISoundBase.h"
#include "game_flow/EMusic.h"
#include "game_flow/ESoundCat.h"
#include "gamecore/CSceneComponent.h"
#include "world/services/ENpcType.h"
#include "world/services/EPlayerSound.h"
#include "world/services/EWeaponType.h"

/// A sound asset of the game: plays with the roll-off template `id` through the root's sound manager.
class CAudioClip : public TolvarEngine::Audio::CAudioClipBase
{
public:
    ECustomCurveId id = ECustomCurveId::None;

    engine::Ref<TolvarEngine::Audio::CSoundManagerBase> GetManager() const override;
    int GetCustomCurveId() const override { return static_cast<int>(id); }
};

/// A sound asset of one category, addressed by its id enumeration.
template <class TSound, ESoundCat TCategory> class CCategorySoundClip : public CAudioClip
{
public:
    TSound soundType{};

    int GetId() const override { return static_cast<int>(soundType); }
    int GetCategory() const override { return static_cast<int>(TCategory); }
};

class CPlayerSoundClip : public CCategorySoundClip<EPlayerSound, ESoundCat::Player>
{
};
class CNpcSoundClip : public CCategorySoundClip<ENpcType, ESoundCat::Npc>
{
};
class CAmbientSoundClip : public CCategorySoundClip<EAmbientSound, ESoundCat::Ambient>
{
};
class CWeaponSoundClip : public CCategorySoundClip<EWeaponType, ESoundCat::Weapon>
{
};
class COthersSoundClip : public CCategorySoundClip<EOthersSound, ESoundCat::Others>
{
};

/// A music asset: the loops of one music id.
class CAudioMusicClip : public TolvarEngine::Audio::CAudioMusicClipBase
{
public:
    EMusic music = EMusic::None;

    int GetMusicId() const override { return static_cast<int>(music); }
};

/// Registers its sound assets with the root's sound manager when it wakes.
class CAudioObserver : public TolvarEngine::Audio::CAudioObserverBase
{
public:
    engine::Ref<TolvarEngine::Audio::CSoundManagerBase> GetManager() const override;
};

/// Marks the audio source whose roll-off curve is the template of one curve id.
class CCustomAudioCurveId : public TolvarEngine::Audio::CCustomAudioCurveIdBase
{
public:
    ECustomCurveId id = ECustomCurveId::None;

    int GetCurveId() const override { return static_cast<int>(id); }
};

/// Buttons bound to it click through the manager's own emitter.
class CPlayClickSound : public CSceneComponent
{
public:
    void PlayButtonSound();
};

/// Widget hover and click sounds through the root's sound manager.
class CUISound : public TolvarEngine::CUISoundBase
{
public:
    engine::Ref<TolvarEngine::Audio::CSoundManagerBase> GetSoundManager() override;
};

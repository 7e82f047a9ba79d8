/*
 * Plays interface sounds through a manager looked up once in Awake; Play does nothing when the
 * clip or the manager is missing, so clips may be left unset.
 */
#include "framework/ui/CUISoundBase.h"

#include "framework/audio/CSoundManagerBase.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace TolvarEngine
{
void CUISoundBase::Awake()
{
    soundManager = GetSoundManager();
    button = GetComponent<engine::Button>();
    toggle = GetComponent<engine::Toggle>();
}

void CUISoundBase::Play(const std::shared_ptr<Audio::CAudioClipBase>& pClip)
{
    if (pClip && soundManager)
        soundManager->PlaySound(pClip, true, false);
}

void CUISoundBase::OnPointerEnter(engine::PointerEventData&) { Play(pointerEnter); }

void CUISoundBase::OnPointerClick(engine::PointerEventData&)
{
    // Without a button on the object this step is silent, and only a toggle can sound.
    if (button)
        Play(button->interactable() ? clickSoundOk : clickSoundError);
    if (toggle && clickSoundOk)
        Play(clickSoundOk);
}
} // namespace TolvarEngine

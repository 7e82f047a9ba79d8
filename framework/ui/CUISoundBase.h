#pragma once
// Interface sounds of a widget: one on pointer hover, one on click (another when the button is locked).
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

#include <memory>

namespace engine
{
class Button;
class Toggle;
} // namespace engine

namespace TolvarEngine
{
namespace Audio
{
class CAudioClipBase;
class CSoundManagerBase;
} // namespace Audio

class CUISoundBase : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerClickHandler
{
public:
    std::shared_ptr<Audio::CAudioClipBase> clickSoundOk;
    std::shared_ptr<Audio::CAudioClipBase> clickSoundError;
    std::shared_ptr<Audio::CAudioClipBase> pointerEnter;

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData& pEventData) override;
    void OnPointerClick(engine::PointerEventData& pEventData) override;
    /// The game's sound manager.
    virtual engine::Ref<Audio::CSoundManagerBase> GetSoundManager() = 0;

protected:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<Audio::CSoundManagerBase> soundManager;

private:
    void Play(const std::shared_ptr<Audio::CAudioClipBase>& pClip);
};
} // namespace TolvarEngine

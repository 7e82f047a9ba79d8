#pragma once
// Registers a list of sound assets with the sound manager when it wakes up.
#include "framework/audio/CAudioClipBase.h"
#include "framework/base/CExtendedComponent.h"

#include <memory>
#include <vector>

namespace TolvarEngine::Audio
{
class CAudioObserverBase : public CExtendedComponent
{
public:
    std::vector<std::shared_ptr<CAudioClipBase>> clips;

    void Awake() override;
    virtual engine::Ref<CSoundManagerBase> GetManager() const = 0;
    const std::vector<std::shared_ptr<CAudioClipBase>>& GetClips() const { return clips; }
};
} // namespace TolvarEngine::Audio

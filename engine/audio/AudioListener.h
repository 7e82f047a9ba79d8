#pragma once
// The ears of the scene: 3D sources are heard from the first enabled listener. Pause and volume are global.
#include "engine/scene/Behaviour.h"

namespace engine
{
class AudioListener : public Behaviour
{
public:
    AudioListener();
    AudioListener(const AudioListener& pOther);
    ~AudioListener() override;

    /// Pauses every source that does not ignore the listener's pause.
    static inline bool pause = false;
    /// Overall volume 0..1 (sources that ignore the listener's volume skip it).
    static inline float volume = 1.0f;

    /// The listener 3D sources are heard from; null when none is enabled.
    static AudioListener* Active();
};
} // namespace engine

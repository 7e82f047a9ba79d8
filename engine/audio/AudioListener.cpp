/*
 * Keeps a list of the listeners that exist, filled by both constructors and emptied by the
 * destructor. Active() searches it on each call, so enabling or disabling a listener needs no
 * bookkeeping here.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/NeverDestroyed.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
std::vector<AudioListener*>& Listeners()
{
    // Outlives the scene's objects at exit (they unlist themselves from it).
    static NeverDestroyed<std::vector<AudioListener*>> listeners;
    return listeners.get();
}
} // namespace

AudioListener::AudioListener()
{
    AudioSystem::EnsureRunning();
    Listeners().push_back(this);
}

// The list holds addresses, so a copy needs its own entry.
AudioListener::AudioListener(const AudioListener& pOther) : Behaviour(pOther) { Listeners().push_back(this); }

AudioListener::~AudioListener() { std::erase(Listeners(), this); }

AudioListener* AudioListener::Active()
{
    for (AudioListener* l : Listeners())
        if (l->gameObject() && l->isActiveAndEnabled())
            return l;
    return nullptr;
}
} // namespace engine

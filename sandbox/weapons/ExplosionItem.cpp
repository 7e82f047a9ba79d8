/*
 * Starts an effect taken from the pool: the sound first, if sound is on, then a delayed return
 * tied to this particular use.
 */
#include "sandbox/weapons/ExplosionItem.h"

#include "sandbox/DataMgr.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/PoolMgr.h"
#include "sandbox/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

void ExplosionItem::Init(bool pOnce)
{
    if (audioSource && DataMgr::Sound())
    {
        if (!pOnce)
            audioSource->Play();
        else if (!SoundMgr::OncePlayed())
        {
            audioSource->Play();
            SoundMgr::OncePlayed(true);
        }
    }
    engine::Ref<ExplosionItem> self(this);
    // If the effect is reused 2 s into a 3 s duration, the first timer fires with use 1 while
    // m_use is 2 and leaves the running effect alone.
    const unsigned use = ++m_use;
    GlobalTool::DelayInvoke(
        duration,
        [self, use]
        {
            if (self && self->m_use == use && self->gameObject()->activeSelf())
                PoolMgr::Instance().Push(self->gameObject());
        },
        engine::Ref<engine::Object>(this));
}

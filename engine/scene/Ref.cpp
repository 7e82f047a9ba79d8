/*
 * Backs the Ref handles: raises the error for a dead Ref and, during a clone, tracks copied Refs
 * so that Apply can point them at the new objects.
 */
#include "engine/scene/Ref.h"

#include "engine/scene/CloneRemap.h"
#include "engine/scene/Object.h"

namespace engine
{
NullReferenceError::NullReferenceError(const std::string& pTypeName)
    : std::runtime_error("Null reference: the " + pTypeName + " behind this Ref was destroyed or never set"),
      m_typeName(pTypeName)
{
}

namespace detail
{
thread_local CloneRemap* g_cloneRemap = nullptr;

void NoteClonedRef(RefBase* pRef)
{
    g_cloneRemap->Note(pRef);
}
// A Ref destroyed during cloning must leave the set, or Apply would write through a dangling
// pointer.
void ForgetClonedRef(RefBase* pRef)
{
    g_cloneRemap->Forget(pRef);
}

void RefBase::ThrowDead(const std::string& pTypeName)
{
    throw NullReferenceError(pTypeName);
}

void CloneRemap::Apply()
{
    for (RefBase* ref : m_refs)
    {
        Object* old = ref->object();
        if (!old) continue;
        auto it = m_map.find(old);
        // Targets outside the cloned tree have no entry, so such Refs keep pointing at the
        // original object.
        if (it == m_map.end()) continue;
        // Same most-derived type in the copy, so the typed pointer sits at the same offset.
        const auto offset = static_cast<char*>(ref->rawPointer()) - reinterpret_cast<char*>(old);
        // With old at 1000 and its typed pointer at 1016, a copy at 2000 gives 2016.
        void* typed = reinterpret_cast<char*>(it->second) + offset;
        ref->Rebind(typed, ControlOf(it->second));
    }
    m_refs.clear();
}
} // namespace detail
} // namespace engine

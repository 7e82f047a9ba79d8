#pragma once
// Engine-internal: while Instantiate copies components, Refs copied into the copies are collected so those
// pointing into the original tree can be redirected to the matching objects of the copy.
#include "engine/scene/Ref.h"

#include <unordered_map>
#include <unordered_set>

namespace engine::detail
{
class CloneRemap
{
public:
    /// Old object -> new object of the copy.
    void Map(Object* pOld, Object* pNew) { m_map[pOld] = pNew; }
    void Note(RefBase* pRef) { m_refs.insert(pRef); }
    void Forget(RefBase* pRef) { m_refs.erase(pRef); }
    /// Redirects every collected Ref whose object was copied.
    void Apply();

private:
    std::unordered_map<Object*, Object*> m_map;
    std::unordered_set<RefBase*> m_refs;
};

/// Collects Refs for `pRemap` while it lives.
class CloneRemapScope
{
public:
    explicit CloneRemapScope(CloneRemap& pRemap) : m_previous(g_cloneRemap) { g_cloneRemap = &pRemap; }
    ~CloneRemapScope() { g_cloneRemap = m_previous; }
    CloneRemapScope(const CloneRemapScope&) = delete;
    CloneRemapScope& operator=(const CloneRemapScope&) = delete;

private:
    CloneRemap* m_previous;
};
} // namespace engine::detail

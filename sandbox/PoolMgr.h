#pragma once
// The sandbox's pool of inactive scene objects, by template name, first in first out. The pooled copies
// hang under a root "ObjectPool" of the scene that used the pool first; a scene change takes them away and
// the next use starts afresh.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

class PoolMgr
{
public:
    static PoolMgr& Instance();

    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>, std::less<>> objectPool;
    engine::Ref<engine::GameObject> pool;

    /// An active copy of the template at that place, from the pool or newly made.
    engine::Ref<engine::GameObject> Get(const engine::Ref<engine::GameObject>& pTemplate,
                                        engine::Vector3 pPosition, engine::Quaternion pRotation);
    /// The same, keeping the copy's rotation.
    engine::Ref<engine::GameObject> Get(const engine::Ref<engine::GameObject>& pTemplate,
                                        engine::Vector3 pPosition);
    /// The same, keeping its place.
    engine::Ref<engine::GameObject> Get(const engine::Ref<engine::GameObject>& pTemplate);
    /// Files the object under its name without "(Clone)" and deactivates it; it keeps its parent. An object
    /// already waiting in the pool is refused, so it can never be handed out twice.
    void Push(const engine::Ref<engine::GameObject>& pObject);

    /// The name an object is pooled under: its name with every "(Clone)" removed.
    static std::string PoolKey(const std::string& pName);

private:
    engine::Ref<engine::GameObject> Take(const engine::Ref<engine::GameObject>& pTemplate);

    // Identities of the objects waiting in the queues.
    std::unordered_set<const void*> m_waiting;
};

/*
 * Reuses scene objects by keeping inactive ones in queues keyed by name. Push files an object and
 * switches it off; each Get has Take pull the front object, made on the spot if the queue is
 * empty, and then switches it on. The set m_waiting mirrors the queues, so an object has to enter
 * and leave both together.
 */
#include "sandbox/PoolMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"

namespace
{
std::unique_ptr<PoolMgr> gPool;
} // namespace

PoolMgr& PoolMgr::Instance()
{
    if (!gPool)
    {
        gPool = std::make_unique<PoolMgr>();
        static bool hooked = false;
        if (!hooked)
        {
            hooked = true;
            engine::AddResetHook([] { gPool.reset(); });
        }
    }
    return *gPool;
}

std::string PoolMgr::PoolKey(const std::string& pName)
{
    static const std::string clone = "(Clone)";
    std::string key = pName;
    // The search resumes where the text was cut, so repeated suffixes go too: "Box(Clone)(Clone)"
    // becomes "Box".
    for (size_t at = key.find(clone); at != std::string::npos; at = key.find(clone, at))
        key.erase(at, clone.size());
    return key;
}

void PoolMgr::Push(const engine::Ref<engine::GameObject>& pObject)
{
    if (!pObject) return;
    // The insert reports false for an identity already in the set, which stops a second push
    // before any queue is touched.
    if (!m_waiting.insert(pObject.identity()).second)
    {
        engine::log::Warning("PoolMgr: " + pObject->name() + " is already in the pool; not pushed again");
        return;
    }
    objectPool[PoolKey(pObject->name())].push_back(pObject);
    pObject->SetActive(false);
}

engine::Ref<engine::GameObject> PoolMgr::Take(const engine::Ref<engine::GameObject>& pTemplate)
{
    if (!pTemplate) return {};
    // The root is empty before the first use and after its scene has gone. Queues and set are
    // cleared together, because Push would refuse an identity left behind without its queue entry.
    if (!pool)
    {
        pool = engine::GameObject::Create("ObjectPool");
        objectPool.clear();
        m_waiting.clear();
    }
    const std::string key = pTemplate->name();
    auto& queue = objectPool[key];
    // Copies destroyed with their objects are never handed out.
    std::erase_if(queue,
                  [this](const engine::Ref<engine::GameObject>& pObject)
                  {
                      if (pObject) return false;
                      m_waiting.erase(pObject.identity());
                      return true;
                  });
    if (queue.empty())
    {
        engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(pTemplate);
        // The new copy takes the same way as a returned object: Push deactivates and queues it,
        // and the code below takes it out again. Copies of "Box" are grouped under "BoxPool".
        Push(copy);
        const std::string groupName = key + "Pool";
        engine::Ref<engine::GameObject> group = engine::GameObject::Find(groupName);
        if (!group) group = engine::GameObject::Create(groupName, pool->transform());
        copy->transform()->SetParent(group->transform());
    }
    engine::Ref<engine::GameObject> object = queue.front();
    queue.pop_front();
    m_waiting.erase(object.identity());
    return object;
}

engine::Ref<engine::GameObject> PoolMgr::Get(const engine::Ref<engine::GameObject>& pTemplate,
                                             engine::Vector3 pPosition, engine::Quaternion pRotation)
{
    engine::Ref<engine::GameObject> object = Take(pTemplate);
    if (!object) return {};
    // Rotation and position are set while the object is still inactive, so it does not become
    // active at its old place.
    object->transform()->SetRotation(pRotation);
    object->transform()->SetPosition(pPosition);
    object->SetActive(true);
    return object;
}

engine::Ref<engine::GameObject> PoolMgr::Get(const engine::Ref<engine::GameObject>& pTemplate,
                                             engine::Vector3 pPosition)
{
    engine::Ref<engine::GameObject> object = Take(pTemplate);
    if (!object) return {};
    object->transform()->SetPosition(pPosition);
    object->SetActive(true);
    return object;
}

engine::Ref<engine::GameObject> PoolMgr::Get(const engine::Ref<engine::GameObject>& pTemplate)
{
    engine::Ref<engine::GameObject> object = Take(pTemplate);
    if (object) object->SetActive(true);
    return object;
}

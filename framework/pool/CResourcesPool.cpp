/*
 * Keeps a stock of copies of one template, so that callers reuse objects instead of making and
 * destroying them. The constructor makes the holder and the first copies. Get, in the header,
 * calls Take and marks the copy as taken; Return puts it back at the end of freeObjects.
 * allObjects keeps the copies made by CreateResources whether they are out or not, which is how
 * Reset finds those still in use.
 */
#include "framework/pool/CResourcesPool.h"

#include "framework/utils/CUtils.h"

#include <algorithm>

namespace TolvarEngine
{

CResourcesPool::CResourcesPool(const engine::Ref<CPoolIdBase>& pTemplate, int pInitialCacheSize,
                               const engine::Ref<engine::Transform>& pParentSingleton)
    : templateObject(pTemplate), initialCacheSize(pInitialCacheSize), parentSingleton(pParentSingleton)
{
    const std::string holderName = pTemplate ? std::to_string(pTemplate->GetId()) : std::string("0");
    // The holder must exist before the first CreateResources call, because MakeCopy hangs its
    // copies under it.
    parentObject = engine::GameObject::Create(holderName, parentSingleton)->transform();
    if (initialCacheSize > 0) CreateResources(initialCacheSize);
}

// Only lets go of the references; destroying the holder object is the job of CleanupInstance.
CResourcesPool::~CResourcesPool()
{
    templateObject = nullptr;
    freeObjects.clear();
    allObjects.clear();
}

// Needs a template, which both callers test first. The result may be null, so they check that too.
engine::Ref<CPoolIdBase> CResourcesPool::MakeCopy()
{
    const engine::Ref<engine::GameObject> copy =
        engine::Object::Instantiate(templateObject->gameObject(), parentObject);
    if (!copy) return {};
    CUtils::SetActive(copy, false);
    return copy->GetComponent<CPoolIdBase>();
}

void CResourcesPool::CreateResources(int pNumberOfItems)
{
    if (!templateObject)
    {
        engine::log::Warning("The pool can not be initialised because its template is missing");
        return;
    }
    for (int i = 0; i < pNumberOfItems; ++i)
    {
        const engine::Ref<CPoolIdBase> copy = MakeCopy();
        if (!copy) continue;
        copy->Init();
        // The suffix is the free count at that moment: three copies made into an empty list get 0,
        // 1 and 2. Take also grows from an empty list, so suffixes repeat and a name does not
        // identify a copy.
        copy->gameObject()->SetName(copy->gameObject()->name() + std::to_string(freeObjects.size()));
        freeObjects.push_back(copy);
        allObjects.push_back(copy);
    }
}

void CResourcesPool::AddToPool(int pCount)
{
    if (!templateObject) return;
    for (int i = 0; i < pCount; ++i)
        if (const engine::Ref<CPoolIdBase> copy = MakeCopy()) freeObjects.push_back(copy);
}

engine::Ref<CPoolIdBase> CResourcesPool::Take(bool pSetActive)
{
    // An initial size of 5 grows the pool by 5 more copies; sizes 0 and 1 grow it by one.
    if (freeObjects.empty()) CreateResources(initialCacheSize >= 2 ? initialCacheSize : 1);
    // Copies destroyed with their scene cannot be handed out.
    while (!freeObjects.empty() && !freeObjects.front())
        freeObjects.pop_front();
    if (freeObjects.empty()) return {};
    engine::Ref<CPoolIdBase> copy = freeObjects.front();
    freeObjects.pop_front();
    if (pSetActive && !copy->gameObject()->activeSelf()) copy->gameObject()->SetActive(true);
    return copy;
}

bool CResourcesPool::IsFree(const engine::Ref<CPoolIdBase>& pObject) const
{
    return std::find(freeObjects.begin(), freeObjects.end(), pObject) != freeObjects.end();
}

void CResourcesPool::Return(const engine::Ref<CPoolIdBase>& pObject)
{
    if (!pObject)
    {
        engine::log::Warning("You are trying return null object");
        return;
    }
    // Without this test a second return would list the copy twice, and two callers could be handed
    // the same object.
    if (IsFree(pObject)) return;
    freeObjects.push_back(pObject);
    CUtils::SetActive(pObject->gameObject(), false);
    pObject->SetIsActive(false);
}

void CResourcesPool::Reset()
{
    for (const engine::Ref<CPoolIdBase>& copy : allObjects)
    {
        // The taken mark is set by Get and cleared by Return, so free copies are passed over, as
        // are copies whose object is gone.
        if (!copy || !copy->IsActive()) continue;
        Return(copy);
        // Return leaves the parent alone, so a copy that was hung elsewhere comes back to the
        // holder only here.
        copy->transform()->SetParent(parentObject, false);
    }
}

void CResourcesPool::CleanupInstance()
{
    templateObject = nullptr;
    freeObjects.clear();
    allObjects.clear();
    if (parentObject) engine::Object::Destroy(parentObject->gameObject());
}

} // namespace TolvarEngine

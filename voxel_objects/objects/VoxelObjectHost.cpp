/*
 * Passes the voxel objects' requests on to optional hooks kept in one process-wide instance. Each
 * method tests its hook before the call, since calling an empty std::function throws.
 */
#include "voxel_objects/objects/VoxelObjectHost.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Shardwork
{
VoxelObjectHost& VoxelObjectHost::Current()
{
    // Built on the first call, so it does not depend on the order of static initialisation.
    static VoxelObjectHost host;
    return host;
}

void VoxelObjectHost::PostMessage(const std::string& pText) const
{
    if (postMessage)
        postMessage(pText);
    else
        engine::log::Info(pText);
}

void VoxelObjectHost::AddDestroyScore(int pAdd) const
{
    if (addDestroyScore) addDestroyScore(pAdd);
}

engine::Ref<engine::GameObject> VoxelObjectHost::TakeFromPool(const engine::Ref<engine::GameObject>& pTemplate,
                                                              engine::Vector3 pPosition,
                                                              engine::Quaternion pRotation) const
{
    if (!pTemplate) return {};
    if (takeFromPool) return takeFromPool(pTemplate, pPosition, pRotation);
    return engine::Object::Instantiate(pTemplate, pPosition, pRotation);
}

bool VoxelObjectHost::RecycleUnit(const engine::Ref<engine::GameObject>& pObject) const
{
    // Evaluated left to right: the hook is never asked about a null object.
    return recycleUnit && pObject && recycleUnit(pObject);
}
} // namespace Shardwork

#pragma once
// What the voxel objects ask of the game that hosts them. The host fills the hooks at its start; a hook
// left empty falls back to plain engine behaviour, so the objects also work in scenes without a host.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

namespace Shardwork
{
/// Navigation obstacle refreshed after every new mesh of a voxel object.
class IVoxelObstacle
{
public:
    virtual ~IVoxelObstacle() = default;
    virtual void ResetObstacle() = 0;
};

struct VoxelObjectHost
{
    /// A toast for the player (a protected object refused a hit). Empty: the text goes to the log.
    std::function<void(const std::string& pText)> postMessage;
    /// Adds to the destruction score (fragments made by a hit). Empty: nothing is counted.
    std::function<void(int pAdd)> addDestroyScore;
    /// An active copy of the template from the host's pool at that place. Empty: a new instance.
    std::function<engine::Ref<engine::GameObject>(const engine::Ref<engine::GameObject>& pTemplate,
                                                  engine::Vector3 pPosition, engine::Quaternion pRotation)>
        takeFromPool;
    /// Ends the unit carried by a voxel object that ended as a whole; false when it carries none, and the
    /// object's own empty action follows. Empty: no object carries a unit.
    std::function<bool(const engine::Ref<engine::GameObject>& pObject)> recycleUnit;

    /// The process's hooks.
    static VoxelObjectHost& Current();

    void PostMessage(const std::string& pText) const;
    void AddDestroyScore(int pAdd) const;
    engine::Ref<engine::GameObject> TakeFromPool(const engine::Ref<engine::GameObject>& pTemplate,
                                                 engine::Vector3 pPosition, engine::Quaternion pRotation) const;
    bool RecycleUnit(const engine::Ref<engine::GameObject>& pObject) const;
};
} // namespace Shardwork

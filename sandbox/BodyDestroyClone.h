#pragma once
// A flying body piece of a dying unit: it takes the look and box of the part it replaces, jumps up and
// away, and goes back to the pool a few seconds later.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class BoxCollider;
class MeshFilter;
class MeshRenderer;
class Rigidbody;
} // namespace engine

class BodyDestroyClone : public engine::Behaviour
{
public:
    engine::Ref<engine::MeshFilter> filter;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Seconds of unscaled time from the jump to the return to the pool, drawn uniformly in [min, max].
    float minLife = 2.0f;
    float maxLife = 4.0f;

    void Awake() override;
    /// Becomes a copy of the given part at pScale, jumps off and schedules its return.
    void Init(const engine::MeshFilter* pFilter, const engine::MeshRenderer* pRenderer,
              const engine::BoxCollider* pCollider, engine::Vector3 pScale);
    /// An instant velocity change of (0, 4a, 8b) in world axes, a and b uniform in [0.2, 1].
    void AddRandomForce();
    /// After a random delay of unscaled time: no gravity, no collider, back to the pool.
    void Recycle();

private:
    // Each life's return belongs to that life only.
    int m_life = 0;
};

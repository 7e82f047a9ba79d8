#pragma once
// On a hidden child of a visible body piece of a unit: at death the piece is hidden and a flying copy of
// its mesh, taken from the pool, jumps off in its place.
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine
{
class BoxCollider;
class GameObject;
class MeshFilter;
class MeshRenderer;
class Rigidbody;
} // namespace engine

class BodyDestroyPart : public engine::Behaviour
{
public:
    /// Template of the flying piece (with a BodyDestroyClone).
    engine::Ref<engine::GameObject> bodyClone;
    /// The part's world scale when the unit was last made live.
    engine::Vector3 scale = engine::Vector3::one();
    engine::Ref<engine::MeshFilter> filter;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::BoxCollider> collider;

    /// Shows the visible piece and hides this part; fills the mesh, renderer and collider from this object
    /// where they are empty.
    void BodyInit();
    /// Hides the visible piece and sends a flying copy of it off from where it was.
    void BodyDestroy();
};

/*
 * Builds the drawn boxes of the sandbox: ColouredBox hangs a cube under a parent, sizes it by its
 * local scale and paints it with a new material from Flat.
 */
#include "scenes/sandbox/SandboxShapes.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace sandboxshapes
{
std::shared_ptr<engine::Material> Flat(engine::Color pColour)
{
    auto material = std::make_shared<engine::Material>("Unlit/Color");
    material->color(pColour);
    return material;
}

engine::Ref<engine::GameObject> ColouredBox(const engine::Ref<engine::Transform>& pParent, const char* pName,
                                            engine::Vector3 pOffset, engine::Vector3 pSize, engine::Color pColour)
{
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(pName, pParent);
    // Position and scale are local, so the box follows its parent and is stretched by the parent's
    // own scale too.
    go->transform()->SetLocalPosition(pOffset);
    go->transform()->SetLocalScale(pSize);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Cube());
    // The material belongs to this box alone, so recolouring it leaves the other boxes as they
    // are.
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Flat(pColour));
    return go;
}
} // namespace sandboxshapes

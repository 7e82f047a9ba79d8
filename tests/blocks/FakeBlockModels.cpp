/*
 * Supplies simple models under the prefab names the block registry asks for, so tests need no real
 * assets. Each template builder puts a model component on the root it is given and hangs a freshly
 * built quad below it.
 */
#include "FakeBlockModels.h"

#include <memory>
#include <string>

#include "blocks/CSceneObjectComponent.h"
#include "blocks/CSceneObjectDoor.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace blocktest
{

namespace
{

// Adds a child object with one quad to the root and returns its filter, which the caller must
// enter in meshParts itself.
engine::Ref<engine::MeshFilter> Quad(const engine::Ref<engine::GameObject>& pRoot)
{
    auto mesh = std::make_shared<engine::Mesh>("quad");
    mesh->SetVertices({{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}});
    // The coordinates span 1/16, exactly tile (0, 0) of a 16 x 16 atlas, so an offset in whole
    // tiles lands on another tile.
    mesh->SetUVs(0, {{0, 0}, {0, 0.0625f}, {0.0625f, 0.0625f}, {0.0625f, 0}});
    // Two triangles share the diagonal from corner 0 to corner 2, both in the same winding.
    mesh->triangles({0, 1, 2, 0, 2, 3});
    auto part = engine::GameObject::Create("part", pRoot->transform());
    auto filter = part->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    return filter;
}

} // namespace

void RegisterFakeBlockModels()
{
    for (const char* name :
         {"Flag", "Table", "Bed", "Fence01a", "Fence01b", "Fence01c", "Fence01d", "Fence01e", "Fence01f",
          "Spikes", "Torch", "Hammer", "PickAxe", "Shovel", "Axe", "Bow", "Knife", "Spear", "Sword"})
    {
        // The builder captures nothing and makes a new mesh on each run, so no two instances share
        // geometry.
        engine::Templates::Register(std::string("Prefabs/") + name,
                                    [](const engine::Ref<engine::GameObject>& pRoot)
                                    {
                                        auto model = pRoot->AddComponent<CSceneObjectComponent>();
                                        model->meshParts.push_back(Quad(pRoot));
                                        // One offset for the one part; the two lists are filled in
                                        // step.
                                        model->posOffset.push_back({0, 0.25f, 0});
                                    });
    }
    engine::Templates::Register("Prefabs/Door",
                                [](const engine::Ref<engine::GameObject>& pRoot)
                                {
                                    // The door uses its own component class, constructed with a
                                    // vector, and gets no entry in posOffset.
                                    auto model = pRoot->AddComponent<CSceneObjectDoor>(
                                        engine::Vector3(-0.5f, 0, -0.45f));
                                    model->meshParts.push_back(Quad(pRoot));
                                });
}

} // namespace blocktest

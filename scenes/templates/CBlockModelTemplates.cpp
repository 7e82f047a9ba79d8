#include "scenes/templates/CBlockModelTemplates.h"

#include <memory>

#include "blocks/CBlockTileMap.h"
#include "blocks/CSceneObjectComponent.h"
#include "blocks/CSceneObjectDoor.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace
{

using engine::Vector2;
using engine::Vector3;

// One box of a model part: its extent in cell units around the model origin (the main cell's
// centre) and the tiles of its top and bottom faces and of its four sides.
struct SBox
{
    Vector3 min, max;
    STile top, side, bottom;
};

SBox Box(Vector3 pMin, Vector3 pMax, STile pAll)
{
    return {pMin, pMax, pAll, pAll, pAll};
}
SBox Box(Vector3 pMin, Vector3 pMax, STile pTop, STile pSide)
{
    return {pMin, pMax, pTop, pSide, pSide};
}

// Every face shows its whole tile, with corners in the cycle the chunk faces use.
std::shared_ptr<engine::Mesh> BuildPart(const std::string& pName, const std::vector<SBox>& pBoxes)
{
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    const float s = 1.0f / 16.0f;
    auto face = [&](STile pTile, Vector3 pA, Vector3 pB, Vector3 pC, Vector3 pD)
    {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {pA, pB, pC, pD});
        const float x = pTile.x * s, y = pTile.y * s;
        uvs.insert(uvs.end(), {Vector2(x, y), Vector2(x, y + s), Vector2(x + s, y + s), Vector2(x + s, y)});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    for (const SBox& b : pBoxes)
    {
        const Vector3 lo = b.min, hi = b.max;
        face(b.top, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
        face(b.bottom, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
        face(b.side, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
        face(b.side, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z});
        face(b.side, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
        face(b.side, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z});
    }
    auto mesh = std::make_shared<engine::Mesh>(pName);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    mesh->triangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

using Parts = std::vector<std::vector<SBox>>;

template <typename TComponent = CSceneObjectComponent, typename... TArgs>
void RegisterModel(const std::string& pName, Parts pParts, TArgs... pArgs)
{
    engine::Templates::Register("Prefabs/" + pName,
                                [pName, pParts, pArgs...](const engine::Ref<engine::GameObject>& pRoot)
                                {
                                    engine::Ref<TComponent> model = pRoot->AddComponent<TComponent>(pArgs...);
                                    // One child per part, each drawn by its own renderer; the holder takes
                                    // the atlas material.
                                    for (std::size_t i = 0; i < pParts.size(); ++i)
                                    {
                                        const std::string partName = pName + "_" + std::to_string(i);
                                        engine::Ref<engine::GameObject> part =
                                            engine::GameObject::Create(partName, pRoot->transform());
                                        engine::Ref<engine::MeshFilter> filter =
                                            part->AddComponent<engine::MeshFilter>();
                                        filter->SetSharedMesh(BuildPart(partName, pParts[i]));
                                        part->AddComponent<engine::MeshRenderer>();
                                        model->meshParts.push_back(filter);
                                        model->posOffset.push_back(Vector3(0, 0, 0));
                                    }
                                });
}

// A fence post with rails toward the listed sides (-z, +z, +x, -x).
std::vector<SBox> Fence(bool pFront, bool pBack, bool pRight, bool pLeft)
{
    const STile wood = ModelTiles::kFenceWood;
    std::vector<SBox> boxes = {Box({-0.125f, -0.5f, -0.125f}, {0.125f, 0.5f, 0.125f}, wood)};
    for (float y : {-0.1f, 0.25f})
    {
        const float y0 = y, y1 = y + 0.12f;
        if (pFront) boxes.push_back(Box({-0.05f, y0, -0.5f}, {0.05f, y1, -0.125f}, wood));
        if (pBack) boxes.push_back(Box({-0.05f, y0, 0.125f}, {0.05f, y1, 0.5f}, wood));
        if (pRight) boxes.push_back(Box({0.125f, y0, -0.05f}, {0.5f, y1, 0.05f}, wood));
        if (pLeft) boxes.push_back(Box({-0.5f, y0, -0.05f}, {-0.125f, y1, 0.05f}, wood));
    }
    return boxes;
}

// Handle of a tool from the grip at the bottom to the head at the top.
SBox Handle(float pBottom, float pTop, float pHalf = 0.04f)
{
    return Box({-pHalf, pBottom, -pHalf}, {pHalf, pTop, pHalf}, ModelTiles::kToolHandle);
}
SBox Head(Vector3 pMin, Vector3 pMax)
{
    return Box(pMin, pMax, ModelTiles::kToolHead);
}

} // namespace

const std::vector<std::string>& CBlockModelTemplates::Names()
{
    static const std::vector<std::string> names = {"Flag",     "Table",    "Bed",      "Door",     "Fence01a",
                                                   "Fence01b", "Fence01c", "Fence01d", "Fence01e", "Fence01f",
                                                   "Spikes",   "Torch",    "Hammer",   "PickAxe",  "Shovel",
                                                   "Axe",      "Bow",      "Knife",    "Spear",    "Sword"};
    return names;
}

void CBlockModelTemplates::Register()
{
    using namespace ModelTiles;
    // The cloth is mapped onto tile (0, 0); the Flag's first atlas offset moves it to its own tile.
    RegisterModel("Flag", Parts{{Box({-0.02f, 0.55f, -1.45f}, {0.02f, 1.4f, -0.06f}, STile{0, 0})},
                                {Box({-0.06f, -0.5f, -0.06f}, {0.06f, 1.5f, 0.06f}, kFlagPole)}});
    RegisterModel("Table", Parts{{Box({-0.5f, 0.3f, -0.5f}, {0.5f, 0.42f, 0.5f}, kTableTop, kTableWood),
                                  Box({-0.45f, -0.5f, -0.45f}, {-0.33f, 0.3f, -0.33f}, kTableWood),
                                  Box({0.33f, -0.5f, -0.45f}, {0.45f, 0.3f, -0.33f}, kTableWood),
                                  Box({-0.45f, -0.5f, 0.33f}, {-0.33f, 0.3f, 0.45f}, kTableWood),
                                  Box({0.33f, -0.5f, 0.33f}, {0.45f, 0.3f, 0.45f}, kTableWood)}});
    // The bed covers its main cell and the cell at +z; the pillow lies at the far end.
    RegisterModel("Bed", Parts{{Box({-0.5f, -0.3f, -0.5f}, {0.5f, 0.05f, 1.5f}, kBedCover, kBedWood),
                                Box({-0.45f, 0.05f, 1.0f}, {0.45f, 0.18f, 1.45f}, kBedSheet),
                                Box({-0.5f, -0.5f, -0.5f}, {-0.38f, -0.3f, -0.38f}, kBedWood),
                                Box({0.38f, -0.5f, -0.5f}, {0.5f, -0.3f, -0.38f}, kBedWood),
                                Box({-0.5f, -0.5f, 1.38f}, {-0.38f, -0.3f, 1.5f}, kBedWood),
                                Box({0.38f, -0.5f, 1.38f}, {0.5f, -0.3f, 1.5f}, kBedWood)}});
    // A door leaf two cells high along the cell's -z side; it swings about its left edge.
    RegisterModel<CSceneObjectDoor>("Door",
                                    Parts{{Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.38f}, kDoorLower),
                                           Box({-0.5f, 0.5f, -0.5f}, {0.5f, 1.5f, -0.38f}, kDoorUpper)}},
                                    Vector3(-0.5f, 0.0f, -0.44f));
    RegisterModel("Fence01a", Parts{Fence(false, false, false, false)});
    RegisterModel("Fence01b", Parts{Fence(true, false, false, false)});
    RegisterModel("Fence01c", Parts{Fence(true, true, false, false)});
    RegisterModel("Fence01d", Parts{Fence(true, true, true, false)});
    RegisterModel("Fence01e", Parts{Fence(true, true, true, true)});
    RegisterModel("Fence01f", Parts{Fence(true, false, true, false)});
    {
        std::vector<SBox> spikes = {Box({-0.5f, -0.5f, -0.5f}, {0.5f, -0.42f, 0.5f}, kSpikes)};
        for (float sx : {-0.3f, 0.0f, 0.3f})
            for (float sz : {-0.3f, 0.0f, 0.3f})
                spikes.push_back(
                    Box({sx - 0.04f, -0.42f, sz - 0.04f}, {sx + 0.04f, 0.3f, sz + 0.04f}, kSpikes));
        RegisterModel("Spikes", Parts{spikes});
    }
    RegisterModel("Torch", Parts{{Box({-0.0625f, -0.5f, -0.0625f}, {0.0625f, 0.1f, 0.0625f}, kTorchStick),
                                  Box({-0.08f, 0.1f, -0.08f}, {0.08f, 0.26f, 0.08f}, kTorchFlame)}});
    // Tools and weapons: the wooden handle is part 0, the head or blade part 1, mapped onto the stone
    // head tile; a material's atlas offset on part 1 moves it to that material's tile.
    RegisterModel("Hammer", Parts{{Handle(-0.45f, 0.32f)}, {Head({-0.2f, 0.3f, -0.08f}, {0.2f, 0.46f, 0.08f})}});
    RegisterModel("PickAxe", Parts{{Handle(-0.45f, 0.34f)},
                                   {Head({-0.36f, 0.32f, -0.04f}, {0.36f, 0.42f, 0.04f}),
                                    Head({-0.42f, 0.24f, -0.03f}, {-0.32f, 0.34f, 0.03f}),
                                    Head({0.32f, 0.24f, -0.03f}, {0.42f, 0.34f, 0.03f})}});
    RegisterModel("Shovel", Parts{{Handle(-0.45f, 0.25f)}, {Head({-0.12f, 0.25f, -0.02f}, {0.12f, 0.55f, 0.02f})}});
    RegisterModel("Axe", Parts{{Handle(-0.45f, 0.45f)}, {Head({0.04f, 0.2f, -0.03f}, {0.26f, 0.45f, 0.03f})}});
    // The bow: wooden limbs and the string, then the tips and the grip's wrapping in the bow's material.
    RegisterModel("Bow", Parts{{Box({-0.04f, -0.42f, 0.12f}, {0.04f, 0.42f, 0.2f}, kToolHandle),
                                Box({-0.01f, -0.45f, -0.02f}, {0.01f, 0.45f, 0.0f}, kBowString)},
                               {Head({-0.04f, -0.5f, -0.02f}, {0.04f, -0.42f, 0.2f}),
                                Head({-0.04f, 0.42f, -0.02f}, {0.04f, 0.5f, 0.2f}),
                                Head({-0.05f, -0.08f, 0.11f}, {0.05f, 0.08f, 0.21f})}});
    RegisterModel("Knife", Parts{{Handle(-0.4f, -0.15f, 0.045f)},
                                 {Head({-0.05f, -0.15f, -0.012f}, {0.05f, 0.25f, 0.012f})}});
    RegisterModel("Spear", Parts{{Handle(-0.5f, 0.45f, 0.03f)}, {Head({-0.06f, 0.45f, -0.03f}, {0.06f, 0.68f, 0.03f})}});
    RegisterModel("Sword", Parts{{Handle(-0.45f, -0.25f, 0.035f)},
                                 {Head({-0.16f, -0.25f, -0.04f}, {0.16f, -0.19f, 0.04f}),
                                  Head({-0.06f, -0.19f, -0.015f}, {0.06f, 0.52f, 0.015f})}});
}

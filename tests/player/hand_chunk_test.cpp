// The held item drawn as one chunk cell: blocks emit their faces, model-drawn items show their model, a
// torch lights its light, and the use motion pushes the item out and back before the hand may act again.
#include <gtest/gtest.h>

#include "blocks/CConfigBlocks.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "player/CInHandChunk.h"

using engine::GameObject;
using engine::Ref;

namespace
{
// One hand object with a mesh filter and a torch light, wired while inactive. The rest position is
// away from zero, so a motion that forgot to add it would show.
struct HandFixture
{
    engine::TestRunner runner{0.01f};
    Ref<CInHandChunk> hand;
    Ref<GameObject> torchLight;
    int rearmed = 0;

    HandFixture()
    {
        CConfigBlocks::Init();
        Ref<GameObject> object = GameObject::Create("Hand");
        object->SetActive(false);
        object->transform()->SetLocalPosition({0.4f, -0.5f, 0.8f});
        hand = object->AddComponent<CInHandChunk>();
        hand->meshFilter = object->AddComponent<engine::MeshFilter>();
        torchLight = GameObject::Create("TorchLight", object->transform());
        torchLight->SetActive(false);
        hand->torchLightGO = torchLight;
        // Counts how often the hand reports a finished use, which tells one completed motion from
        // two.
        hand->onMotionEnd = [this] { ++rearmed; };
        object->SetActive(true);
    }
    int Vertices() const
    {
        const auto mesh = hand->meshFilter->sharedMesh();
        // A missing mesh counts as no vertices, so the tests accept either an empty mesh or none
        // after a removal.
        return mesh ? static_cast<int>(mesh->vertexCount()) : 0;
    }
};
} // namespace

TEST(InHandChunk, ABlockShowsItsSixFacesAndATorchLightsItsLight)
{
    HandFixture f;
    f.hand->SetBlock(CConfigBlocks::GetBlockData(EBlockType::PlankWood));
    EXPECT_EQ(f.Vertices(), 24) << "six faces of four corners";
    EXPECT_FALSE(f.torchLight->activeSelf());
    f.hand->SetBlock(CConfigBlocks::GetBlockData(EBlockType::Torch));
    EXPECT_TRUE(f.torchLight->activeSelf());
    f.hand->SetBlock(CConfigBlocks::GetBlockData(EBlockType::Stones));
    EXPECT_FALSE(f.torchLight->activeSelf());
    f.hand->SetBlock(CConfigBlocks::GetBlockData(EBlockType::GoldPickAxe));
    EXPECT_EQ(f.hand->blockData, nullptr) << "a weapon shows its own animated model instead";
    EXPECT_EQ(f.Vertices(), 0);
    f.hand->SetBlock(CConfigBlocks::GetBlockData(EBlockType::PlankWood));
    f.hand->RemoveBlock();
    EXPECT_EQ(f.Vertices(), 0);
}

TEST(InHandChunk, TheUseMotionGoesOutAndBackBeforeTheHandMayActAgain)
{
    struct Case
    {
        // An attack takes 0.2 s each way and any other use 0.05 s.
        bool attacking;
        float half;
    };
    for (const Case c : {Case{true, 0.2f}, Case{false, 0.05f}})
    {
        HandFixture f;
        const engine::Vector3 rest = f.hand->orig;
        f.hand->AnimateUsingObject(c.attacking);
        EXPECT_FALSE(f.hand->canAnimate);
        f.runner.RunSeconds(c.half);
        EXPECT_NEAR(f.hand->transform()->localPosition().z, rest.z + 0.3f, 0.02f) << "out by 0.3";
        EXPECT_EQ(f.rearmed, 0);
        // For an attack the checks fall at 0.2, 0.36 and 0.48 s, on both sides of the return at
        // 0.4 s. For the short use they fall at 0.05, 0.09 and 0.12 s around 0.1 s.
        f.runner.RunSeconds(c.half * 0.8f);
        EXPECT_EQ(f.rearmed, 0) << "not yet back";
        f.runner.RunSeconds(c.half * 0.6f);
        EXPECT_EQ(f.rearmed, 1) << "back after " << 2 * c.half << " s";
        EXPECT_TRUE(f.hand->canAnimate);
        EXPECT_NEAR(f.hand->transform()->localPosition().z, rest.z, 1e-4f);
    }
}

// The two motions move the same transform, so a use has priority: it cuts a running sway, and a
// sway asked for meanwhile must not disturb it.
TEST(InHandChunk, AUseInterruptsASwayAndASwayWaitsForAUse)
{
    HandFixture f;
    const engine::Vector3 rest = f.hand->orig;
    f.hand->AnimateMovingObject({0.0f, 0.02f, 0.1f}, 0.7f);
    f.runner.RunSeconds(0.3f);
    // Comes 0.3 s into a sway of 0.7 s, so the hand is away from rest. The use has to start from
    // the rest position, or its way back would end in the wrong place.
    f.hand->AnimateUsingObject(false);
    EXPECT_NEAR(f.hand->transform()->localPosition().y, rest.y, 1e-5f) << "snapped to rest";
    f.hand->AnimateMovingObject({0.0f, 0.0f, 0.3f}, 0.25f);
    // Long enough for the whole use of 0.1 s, but shorter than the 0.25 s sway asked for during
    // it.
    f.runner.RunSeconds(0.12f);
    EXPECT_EQ(f.rearmed, 1) << "only the use ran";
    EXPECT_NEAR(f.hand->transform()->localPosition().y, rest.y, 1e-5f) << "the sway was cut";
}

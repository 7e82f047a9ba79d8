/*
 * Checks the damage flash with its direction arrows and the crosshair with its spreading pieces.
 * Two rigs build the object trees by hand, keep the root inactive while the references are filled
 * in, and then switch it on. After that a test calls the HUD or the controller, steps the runner
 * and reads the public state along with the images and transforms that should follow it. Arrows
 * pass between the list of active inflictors and the list of free arrows, so the tests watch both
 * sizes and the number of children in the holder. Expected fades and positions come from the fixed
 * frame time of each rig.
 */
#include "framework/hud/CCrosshairBase.h"
#include "framework/hud/CCrosshairController.h"
#include "framework/hud/CCrosshairPart.h"
#include "framework/hud/CPainHudBase.h"

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

using namespace TolvarEngine;

namespace
{
class CTestPainHud : public CPainHudBase
{
public:
    engine::Ref<engine::Transform> cameraTransform;

protected:
    engine::Ref<engine::Transform> GetCameraTransform() override { return cameraTransform; }
};

// Holds a complete pain HUD with a camera at the origin, so a source's position is also its
// direction from the viewer. Passing false leaves the Image off the arrow template.
struct HudRig
{
    engine::TestRunner runner{0.05f};
    engine::Ref<engine::Transform> camera;
    engine::Ref<engine::Image> flash;
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<CTestPainHud> hud;

    explicit HudRig(bool pArrowHasImage = true)
    {
        camera = engine::GameObject::Create("camera")->transform(); // at the origin, looking along +z
        auto canvas = engine::GameObject::Create("hud");
        canvas->AddComponent<engine::RectTransform>();
        flash = engine::GameObject::Create("flash", canvas->transform())->AddComponent<engine::Image>();
        holder =
            engine::GameObject::Create("arrows", canvas->transform())->AddComponent<engine::RectTransform>();

        auto arrow = engine::GameObject::Create("arrowTemplate");
        // The template is inactive like a hidden prefab, and a copy takes over that state, so the
        // HUD has to switch on each arrow it shows.
        arrow->SetActive(false);
        arrow->AddComponent<engine::RectTransform>();
        auto sprite = engine::GameObject::Create("sprite", arrow->transform());
        sprite->AddComponent<engine::RectTransform>();
        if (pArrowHasImage) sprite->AddComponent<engine::Image>();

        // The canvas is off while the component is added and its fields are set, so its start-up
        // code finds all of them once the canvas is switched on. The pool of arrows then exists
        // before the first frame.
        canvas->SetActive(false);
        hud = canvas->AddComponent<CTestPainHud>();
        hud->cameraTransform = camera;
        hud->painImage = flash;
        hud->arrowPrefab = arrow;
        hud->arrowHolder = holder;
        canvas->SetActive(true);
    }

    engine::Ref<engine::Transform> Source(engine::Vector3 pPosition)
    {
        auto source = engine::GameObject::Create("zombie")->transform();
        source->SetPosition(pPosition);
        return source;
    }
    // Counts the arrows in use together with the free ones, as both stay under the holder.
    int ArrowsInHolder() const { return holder->childCount(); }
};
} // namespace

TEST(CPainHudBase, FlashAddsPerPointOfDamageAndFadesToNothing)
{
    HudRig rig;
    rig.hud->HudDamageApply({}, 10.0f);
    EXPECT_FLOAT_EQ(rig.hud->painColor.a, 2.0f) << "0.2 per point, no upper limit";
    rig.runner.Step();
    // One frame moves the colour 0.05 x 0.4 = 0.02 of the way to the invisible colour, so the
    // alpha goes from 2 to 1.96. Green goes from 0.8 to 0.804 on its way to 1.
    EXPECT_NEAR(rig.hud->painColor.a, 2.0f * (1.0f - 0.05f * 0.4f), 1e-5f);
    EXPECT_NEAR(rig.flash->color.a, rig.hud->painColor.a, 1e-6f);
    EXPECT_NEAR(rig.hud->painColor.g, 0.8f + 0.2f * 0.05f * 0.4f, 1e-5f)
        << "every channel moves towards the invisible colour";
    // Each frame keeps 98 percent of the alpha, so by itself it would never become 0. It falls
    // from 2 to below 0.01 after about 263 frames and is then set to 0; the frame limit only
    // guards against a fade that never ends.
    rig.runner.RunUntil([&] { return rig.hud->painColor.a == 0.0f; }, 20000);
    EXPECT_EQ(rig.hud->painColor.a, 0.0f) << "set to 0 once below 0.01";
    // The image may still show the last colour from before the jump to 0, so it is compared with a
    // value just above 0.01.
    EXPECT_LT(rig.flash->color.a, 0.0105f);
}

TEST(CPainHudBase, HitOfZeroChangesNothing)
{
    HudRig rig;
    const auto source = rig.Source({0.0f, 0.0f, 5.0f});
    rig.hud->HudDamageApply({}, 1.0f);
    rig.runner.Step();
    const float before = rig.hud->painColor.a;
    rig.hud->HudDamageApply(source, 0.0f);
    EXPECT_EQ(rig.hud->painColor.a, before);
    EXPECT_TRUE(rig.hud->inflictors.empty());
    rig.runner.Step();
    EXPECT_LT(rig.hud->painColor.a, before) << "the flash goes on fading";
    EXPECT_NEAR(rig.flash->color.a, rig.hud->painColor.a, 1e-6f) << "and the screen follows it";
}

TEST(CPainHudBase, ArrowAnglePointsToTheSource)
{
    struct Case
    {
        engine::Vector3 toSource;
        float angle;
    };
    const engine::Vector3 forward(0.0f, 0.0f, 1.0f);
    // Angles are turns about z, where positive is anticlockwise on the screen. A source on the
    // right therefore needs -90, one on the left 90. Directly behind gives -180, not 180, and a
    // source at the viewer's own position, which has no direction, gives 0.
    const std::vector<Case> cases = {
        {{0, 0, 1}, 0.0f},   {{0, 0, -1}, -180.0f}, {{1, 0, 0}, -90.0f}, {{-1, 0, 0}, 90.0f},
        {{1, 0, 1}, -45.0f}, {{-1, 0, -1}, 135.0f}, {{0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CPainHudBase::ArrowAngle(c.toSource.normalized(), forward), c.angle, 1e-3f)
            << c.toSource.x << "," << c.toSource.z;
}

TEST(CPainHudBase, OneArrowPerSourceVisibleUntilAfterItsLastHit)
{
    HudRig rig;
    const int pooled = rig.ArrowsInHolder();
    EXPECT_EQ(pooled, 5);
    EXPECT_EQ(rig.hud->freeArrows.size(), 5u);
    const auto ahead = rig.Source({0.0f, 0.0f, 5.0f});
    const auto right = rig.Source({5.0f, 0.0f, 0.0f});
    rig.hud->HudDamageApply(ahead, 2.0f);
    rig.hud->HudDamageApply(right, 2.0f);
    rig.runner.Step();
    ASSERT_EQ(rig.hud->inflictors.size(), 2u);
    // These refer into the inflictors list, so they are used up here, before later hits or frames
    // can change that list.
    const auto& first = rig.hud->inflictors[0].arrow;
    const auto& second = rig.hud->inflictors[1].arrow;
    // The shown rotation is the arrow angle less 45 degrees: 0 becomes -45 for the source ahead
    // and -90 becomes -135 for the one on the right. DeltaAngle compares across full turns, as the
    // transform may report -45 as 315.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(first.rect->localEulerAngles().z, -45.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(second.rect->localEulerAngles().z, -135.0f), 0.0f, 1e-3f);
    EXPECT_GT(first.img->transform()->localScale().x, 1.5f) << "pops right after a hit";

    rig.runner.RunSeconds(1.0f);
    rig.hud->HudDamageApply(ahead, 1.0f);
    EXPECT_EQ(rig.hud->inflictors.size(), 2u) << "the same source keeps its arrow";
    // About 1.75 s have now passed since the only hit from the right and 0.7 s since the second
    // hit from ahead. An arrow lasts 1.5 s, so just the first of these is gone. Another 0.9 s
    // brings the remaining one to 1.6 s.
    rig.runner.RunSeconds(0.7f);
    ASSERT_EQ(rig.hud->inflictors.size(), 1u) << "the other source's arrow faded out";
    EXPECT_EQ(rig.hud->inflictors[0].transform, ahead);
    EXPECT_NEAR(rig.hud->inflictors[0].arrow.img->transform()->localScale().x, 1.0f, 1e-6f);
    rig.runner.RunSeconds(0.9f);
    EXPECT_TRUE(rig.hud->inflictors.empty()) << "gone 1.5 s after its last hit";
    EXPECT_EQ(rig.hud->freeArrows.size(), 5u);
    EXPECT_EQ(rig.ArrowsInHolder(), pooled) << "arrows are reused, not made anew";
}

TEST(CPainHudBase, DestroyedSourceLosesItsArrowAndStopClearsEverything)
{
    HudRig rig;
    const auto source = rig.Source({0.0f, 0.0f, -5.0f});
    rig.hud->HudDamageApply(source, 1.0f);
    rig.runner.Step();
    ASSERT_EQ(rig.hud->inflictors.size(), 1u);
    engine::Object::Destroy(source->gameObject());
    // Only 0.15 s have passed since the hit, so the arrow goes because its source is gone and not
    // because its time ran out.
    rig.runner.RunFrames(2);
    EXPECT_TRUE(rig.hud->inflictors.empty());
    EXPECT_EQ(rig.hud->freeArrows.size(), 5u);

    // Seven sources against a pool of five force two new arrows. All seven are in the free list
    // after the stop, so arrows added later are kept for reuse as well.
    for (int i = 0; i < 7; ++i)
        rig.hud->HudDamageApply(rig.Source({static_cast<float>(i), 0.0f, 3.0f}), 1.0f);
    EXPECT_EQ(rig.hud->inflictors.size(), 7u) << "the pool grows past its first size";
    for (const auto& inflictor : rig.hud->inflictors)
        EXPECT_TRUE(inflictor.arrow.rect->gameObject()->activeSelf()) << "copies of a hidden template show too";
    // No frame runs after this call, so the lists, the flash and the arrows must all be reset
    // before it returns.
    rig.hud->HudDamageStop();
    EXPECT_TRUE(rig.hud->inflictors.empty());
    EXPECT_EQ(rig.hud->freeArrows.size(), 7u);
    EXPECT_EQ(rig.hud->painColor.a, 0.0f);
    EXPECT_EQ(rig.flash->color.a, 0.0f);
    for (const auto& arrow : rig.hud->freeArrows)
    {
        EXPECT_FALSE(arrow.rect->gameObject()->activeSelf());
        EXPECT_EQ(arrow.img->color.a, 0.0f);
    }
}

TEST(CPainHudBase, ArrowTemplateWithoutImageMakesNoLastingCopies)
{
    HudRig rig(false);
    // Ten hits of 1 point add 10 x 0.2 = 2 to the flash, although none of them gets an arrow.
    for (int i = 0; i < 10; ++i)
        rig.hud->HudDamageApply(rig.Source({static_cast<float>(i), 0.0f, 3.0f}), 1.0f);
    EXPECT_TRUE(rig.hud->inflictors.empty());
    EXPECT_FLOAT_EQ(rig.hud->painColor.a, 2.0f) << "the flash still shows";
    // The holder is counted after a frame has run, as the unusable copies need to be gone only by
    // then.
    rig.runner.Step();
    EXPECT_EQ(rig.ArrowsInHolder(), 0) << "copies without an image are not kept";
}

namespace
{
// The tests pass plain integers as crosshair types, so the type index given here is that of
// std::int32_t.
class CTestCrosshair : public CCrosshairBase
{
public:
    std::int32_t type = 0;
    std::int32_t GetCrosshairType() const override { return type; }
    std::type_index GetCrosshairEnumType() const override { return typeid(std::int32_t); }
};

// Two crosshairs of types 1 and 2 under one controller. Only the first has pieces, so all position
// checks are made on it.
struct CrosshairRig
{
    engine::TestRunner runner{0.02f};
    engine::Ref<CCrosshairController> controller;
    std::vector<engine::Ref<CTestCrosshair>> crosshairs;
    engine::Ref<CCrosshairPart> rightPart;
    engine::Ref<CCrosshairPart> topPart;

    CrosshairRig()
    {
        auto root = engine::GameObject::Create("crosshairs");
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        for (std::int32_t type : {1, 2})
        {
            auto object = engine::GameObject::Create("crosshair", root->transform());
            object->AddComponent<engine::RectTransform>();
            auto crosshair = object->AddComponent<CTestCrosshair>();
            crosshair->type = type;
            crosshairs.push_back(crosshair);
        }
        // pRest is the position a piece spreads from and pRoll its turn about z, which decides the
        // direction in which it moves.
        auto makePart = [&](float pRoll, engine::Vector3 pRest)
        {
            auto part = engine::GameObject::Create("part", crosshairs[0]->transform());
            part->AddComponent<engine::RectTransform>();
            part->transform()->SetLocalPosition(pRest);
            part->transform()->SetLocalEulerAngles({0.0f, 0.0f, pRoll});
            auto component = part->AddComponent<CCrosshairPart>();
            crosshairs[0]->parts.push_back(component);
            return component;
        };
        rightPart = makePart(0.0f, {10.0f, 0.0f, 0.0f});
        topPart = makePart(90.0f, {0.0f, 10.0f, 0.0f});
        controller = root->AddComponent<CCrosshairController>();
        controller->crosshairs = {crosshairs[0], crosshairs[1]};
        root->SetActive(true);
    }
};
} // namespace

TEST(CCrosshairController, ImpulsesClampBetweenZeroAndTheMaximumRecoil)
{
    CrosshairRig rig;
    struct Case
    {
        float target;
        float force;
        float after;
    };
    // The sum is kept between 0 and 25: 0 + 30 stops at 25 and 10 - 20 at 0, while 24 + 1 reaches
    // the upper limit exactly.
    const std::vector<Case> cases = {{0, 30, 25}, {10, 5, 15}, {10, -20, 0}, {24, 1, 25}, {25, -25, 0}};
    for (const Case& c : cases)
    {
        rig.controller->targetSize = c.target;
        // The shown spread differs from every target in the table, so the check on the returned
        // value cannot pass by mistaking one for the other.
        rig.controller->currentSize = 3.0f;
        EXPECT_EQ(rig.controller->AddImpulse(c.force), 3.0f) << "gives the shown spread before";
        EXPECT_EQ(rig.controller->targetSize, c.after) << c.target << " + " << c.force;
    }
}

TEST(CCrosshairController, PiecesSpreadOutwardAndSettleBack)
{
    CrosshairRig rig;
    rig.controller->EnableCrosshair(1);
    ASSERT_EQ(rig.controller->CurrentActive(), rig.crosshairs[0]);
    EXPECT_TRUE(rig.crosshairs[0]->gameObject()->activeSelf());
    rig.controller->SetMinimumSpread(0.1f);
    EXPECT_FLOAT_EQ(rig.crosshairs[0]->min, 5.0f);
    rig.controller->AddImpulse(10.0f);
    rig.runner.RunFrames(10);
    // The spread is read back, not worked out, because it follows the target gradually. A piece
    // should then sit at its rest distance of 10, plus the minimum of 5, plus 5 times the spread,
    // so a spread of 1 would put it at 20.
    const float spread = rig.controller->currentSize;
    EXPECT_GT(spread, 0.5f);
    // Each piece moves along its own x axis: right for the unturned one, up for the one turned 90 degrees.
    EXPECT_NEAR(rig.rightPart->transform()->localPosition().x, 10.0f + 5.0f + 5.0f * spread, 1e-3f);
    EXPECT_NEAR(rig.rightPart->transform()->localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(rig.topPart->transform()->localPosition().y, 10.0f + 5.0f + 5.0f * spread, 1e-3f);
    EXPECT_NEAR(rig.topPart->transform()->localPosition().x, 0.0f, 1e-3f);
    // A thousand frames are 20 s, long enough for the recoil to die away. What remains is the
    // minimum spread of 0.1, not 0.
    rig.runner.RunFrames(1000);
    EXPECT_NEAR(rig.controller->currentSize, 0.1f, 1e-3f) << "recoil settles to the minimum";
    EXPECT_EQ(rig.controller->GetCrosshairSpread(2), 5.0f);
    // A type without a crosshair gives an empty result, so it cannot be confused with a spread of
    // 0.
    EXPECT_FALSE(rig.controller->GetCrosshairSpread(9).has_value());
}

TEST(CCrosshairController, UnknownTypeHidesTheCurrentCrosshairWhichStaysCurrent)
{
    CrosshairRig rig;
    rig.controller->EnableCrosshair(1);
    rig.controller->EnableCrosshair(2);
    EXPECT_FALSE(rig.crosshairs[0]->gameObject()->activeSelf());
    EXPECT_TRUE(rig.crosshairs[1]->gameObject()->activeSelf());
    // No crosshair has type 7, so the one on screen is hidden and none takes its place. Since it
    // stays the current one, SetCrossharActive can bring it back without being told its type.
    rig.controller->EnableCrosshair(7);
    EXPECT_FALSE(rig.crosshairs[1]->gameObject()->activeSelf());
    EXPECT_EQ(rig.controller->CurrentActive(), rig.crosshairs[1]);
    rig.controller->SetCrossharActive(true);
    EXPECT_TRUE(rig.crosshairs[1]->gameObject()->activeSelf());
}

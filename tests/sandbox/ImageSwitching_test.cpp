// The launcher's slideshow: the shown picture grows, after 8 s the next fades in behind it while it fades
// out, and the switching goes round; a slideshow that is gone switches no more.
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/GlobalTool.h"
#include "sandbox/ImageSwitching.h"

#include <gtest/gtest.h>

namespace
{
// Builds a slideshow of three pictures and runs it on simulated time, 0.1 s a frame, reading
// scale, alpha, sibling order and currIndex between runs. Only the first picture starts visible,
// and the list is handed over before any frame runs. The second test destroys the slideshow and
// checks that GlobalTool, which holds the waiting calls, has none left.
struct SlideshowFixture : ::testing::Test
{
    engine::TestRunner runner{0.1f};
    engine::Ref<ImageSwitching> show;
    std::vector<engine::Ref<engine::Image>> images;

    void SetUp() override
    {
        engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("Background", canvas->transform());
        root->AddComponent<engine::RectTransform>();
        for (int i = 0; i < 3; ++i)
        {
            engine::Ref<engine::GameObject> go = engine::GameObject::Create("Picture", root->transform());
            go->AddComponent<engine::RectTransform>();
            images.push_back(go->AddComponent<engine::Image>());
            if (i > 0) images.back()->SetAlpha(0.0f);
        }
        show = root->AddComponent<ImageSwitching>();
        show->images = images;
    }
};
} // namespace

TEST_F(SlideshowFixture, EachPictureGrowsThenTheNextFadesIn)
{
    // Halfway through the first 8 s, so the scale must lie strictly between its start of 1 and
    // 1.25.
    runner.RunSeconds(4.0f);
    const float grown = images[0]->transform()->localScale().x;
    EXPECT_GT(grown, 1.0f);
    EXPECT_LT(grown, 1.25f);
    EXPECT_EQ(show->currIndex, 0);

    runner.RunSeconds(4.2f);
    EXPECT_EQ(show->currIndex, 1) << "switched after 8 s";
    EXPECT_EQ(images[1]->transform()->GetSiblingIndex(), 0) << "the next picture goes behind the others";
    // Brings the time to 9.4 s, by which the cross-fade begun at about 8 s is over.
    runner.RunSeconds(1.2f);
    EXPECT_NEAR(images[0]->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(images[1]->color.a, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(images[0]->transform()->localScale().x, 1.0f) << "the faded picture is back to its size";

    // At 25.4 s the switches near 8, 16 and 24 s have gone to pictures 1, 2 and back to 0.
    runner.RunSeconds(16.0f);
    EXPECT_EQ(show->currIndex, 0) << "after the last picture the first comes again";
}

TEST_F(SlideshowFixture, AGoneSlideshowSwitchesNoMore)
{
    engine::Object::Destroy(show->gameObject());
    // Runs past the 8 s mark, when the next switch would have been due.
    runner.RunSeconds(9.0f);
    EXPECT_EQ(GlobalTool::Instance().pendingCount(), 0u);
}

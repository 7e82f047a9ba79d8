/*
 * Checks that GUI passes reach the frame recorded by the null renderer, in depth order and only
 * while they are active. Each painter registers itself when enabled, draws with its own depth and
 * tint, and leaves when disabled. The test runs frames and then reads the GUI list of the last
 * one.
 */
#include "engine/render/Gui.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace
{
// Draws its texture once per frame at its depth while enabled.
class Painter : public Behaviour, public IGuiPass
{
public:
    // Each painter makes its own texture, so comparing pointers shows who drew an entry.
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(1, 1);
    int drawDepth = 0;
    Color tint{1, 1, 1, 1};
    int passes = 0;

    // A raw pointer is registered, so OnDisable has to take it out again before the object goes
    // away.
    void OnEnable() override { GUI::AddPass(this); }
    void OnDisable() override { GUI::RemovePass(this); }
    void OnGUI() override
    {
        ++passes;
        // Each pass starts from the default state.
        EXPECT_EQ(GUI::depth(), 0);
        EXPECT_EQ(GUI::color(), Color(1, 1, 1, 1));
        // Colour and depth apply to the draws that follow, so they are set first.
        GUI::SetColor(tint);
        GUI::SetDepth(drawDepth);
        GUI::DrawTexture(Rect(0, 0, 1280, 720), texture);
        GUI::DrawTexture(Rect(0, 0, 1, 1), nullptr); // nothing to draw
    }
};
} // namespace

TEST(Gui, PassesQueueTexturesEachFrameBackToFrontAndStopWhenRemoved)
{
    TestRunner runner;
    Ref<Painter> front, back;
    runner.LoadScene(
        [&]
        {
            // No camera: the passes still run and reach the backend.
            front = GameObject::Create("Front")->AddComponent<Painter>();
            // The front painter is created first but expected last, so creation order alone would
            // fail.
            front->drawDepth = -100;
            front->tint = Color(0.5f, 0.5f, 0.5f, 0.5f);
            back = GameObject::Create("Back")->AddComponent<Painter>();
            back->drawDepth = 10;
        });
    runner.RunFrames(2);
    EXPECT_EQ(front->passes, 2);
    const auto& gui = NullRenderer::Instance().lastFrame().gui;
    // Two entries and not four: the draws without a texture queue nothing.
    ASSERT_EQ(gui.size(), 2u);
    EXPECT_EQ(gui[0].texture, back->texture);
    EXPECT_EQ(gui[1].texture, front->texture);
    EXPECT_EQ(gui[1].depth, -100);
    EXPECT_EQ(gui[1].tint, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(gui[1].position.width, 1280.0f);

    back->gameObject()->SetActive(false);
    runner.Step();
    ASSERT_EQ(NullRenderer::Instance().lastFrame().gui.size(), 1u);
    Object::Destroy(front->gameObject());
    // Two frames leave room for a destroy that takes effect only at the end of a frame.
    runner.RunFrames(2);
    EXPECT_TRUE(NullRenderer::Instance().lastFrame().gui.empty());
}

// The placeholder scene: one camera that counts frames, for runs that need a scene without content.
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TestRunner.h"
#include "scenes/FrameCounter.h"
#include "scenes/SceneRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(EmptyScene, ItsCameraCountsEveryFrameAndEveryFixedStep)
{
    RegisterAllScenes();
    TestRunner runner(0.01f);
    ASSERT_TRUE(runner.LoadScene("Empty"));
    runner.RunFrames(10);
    Ref<GameObject> camera = GameObject::FindWithTag("MainCamera");
    ASSERT_TRUE(camera);
    Ref<FrameCounter> counter = camera->GetComponent<FrameCounter>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->frames(), 10);
    EXPECT_EQ(counter->fixedSteps(), 5); // 0.1 s of frames at 0.02 s per fixed step
    EXPECT_EQ(FrameLoop::objectCount(), 1u);
}

/*
 * A scene component passes work between the main thread and a background worker. InvokeMain and
 * InvokeAsync run an action at once when already on the right thread, while AddToMainThread and
 * AddToAsyncThread put it in a queue; the main queue is emptied during a runner step. The fixture
 * builds a controller with its worker started, and WaitForWorker lets a test read what the tasks
 * wrote. The remaining tests cover the ends of this path: no worker, the quit step, and
 * destruction of the controller.
 */
#include "framework/threading/CThreadController.h"

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TestRunner.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using engine::GameObject;
using engine::Ref;
using TolvarEngine::CAsyncThread;
using TolvarEngine::CThreadController;

class CThreadControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runner.LoadScene(
            [this] { controller = GameObject::Create("Root")->AddComponent<CThreadController>(); }, "Game");
        ASSERT_TRUE(controller);
        // The worker does not come with the component; without this call AddToAsyncThread throws.
        controller->StartAsyncThread();
    }

    // Blocks until the worker has run everything queued so far, and what those tasks queued in turn.
    void WaitForWorker()
    {
        // One marker is not enough. With A queued, the first marker goes behind A; if A then
        // queues B, B lands behind that marker, and only the second marker is sure to come after
        // B. Work that B queues in turn is not covered.
        for (int round = 0; round < 2; ++round)
        {
            std::promise<void> done;
            controller->AddToAsyncThread([&] { done.set_value(); });
            ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
        }
    }

    // Declared before controller, so the handle is destroyed first and the runner with its scene
    // after it.
    engine::TestRunner runner;
    Ref<CThreadController> controller;
};

TEST_F(CThreadControllerTest, InvokeMainRunsAtOnceOnTheMainThreadAndNextDrainFromTheWorker)
{
    std::vector<std::string> log;
    EXPECT_TRUE(controller->inMainThread());
    controller->InvokeMain([&] { log.push_back("main"); });
    EXPECT_EQ(log, (std::vector<std::string>{"main"}));

    // Starts as true so that a task that never ran fails the check below.
    bool onWorkerWasMain = true;
    controller->AddToAsyncThread(
        [&]
        {
            onWorkerWasMain = controller->inMainThread();
            controller->InvokeMain([&] { log.push_back("from worker"); });
        });
    WaitForWorker();
    EXPECT_FALSE(onWorkerWasMain);
    EXPECT_EQ(log.size(), 1u) << "queued, not run on the worker";
    // The step empties the main queue, so the action from the worker runs here, on the main
    // thread.
    runner.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"main", "from worker"}));
}

TEST_F(CThreadControllerTest, DrainRunsActionsQueuedDuringTheDrainAndSurvivesFailures)
{
    std::vector<int> ran;
    controller->AddToMainThread(
        [&]
        {
            ran.push_back(1);
            // Goes to the end of the queue, behind the failing action and the one that pushes 2,
            // which gives 1, 2, 3. The drain must therefore look at the queue again and not work
            // on a count taken at its start.
            controller->AddToMainThread([&] { ran.push_back(3); });
        });
    controller->AddToMainThread([] { throw std::runtime_error("broken action"); });
    controller->AddToMainThread([&] { ran.push_back(2); });
    runner.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "all in the same frame";
    // A second frame shows that the actions were removed from the queue when they ran.
    runner.Step();
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(CThreadControllerTest, InvokeAsyncInsideATaskRunsInlineAndAddToAsyncThreadRunsLast)
{
    // The first task waits until the second is queued, so "queued from task" really comes after it.
    std::promise<void> secondQueued;
    // A shared_future can be copied into the task, which a plain future cannot.
    std::shared_future<void> released = secondQueued.get_future().share();
    std::vector<std::string> order;
    controller->InvokeAsync(
        [&, released]
        {
            released.wait();
            order.push_back("task start");
            controller->AddToAsyncThread([&] { order.push_back("queued from task"); });
            // Already on the worker, so this runs before the call returns and lands between "task
            // start" and "task end".
            controller->InvokeAsync([&] { order.push_back("inline"); });
            order.push_back("task end");
        });
    controller->InvokeAsync([&] { order.push_back("second task"); });
    secondQueued.set_value();
    WaitForWorker();
    EXPECT_EQ(order, (std::vector<std::string>{"task start", "inline", "task end", "second task",
                                               "queued from task"}));
}

TEST_F(CThreadControllerTest, TaskFormsCarryTheirArgument)
{
    std::vector<int> got;
    // any_cast throws on any type but int, so the values show that the argument arrived with its
    // type unchanged.
    auto task = [&](const std::any& pArgs) { got.push_back(std::any_cast<int>(pArgs)); };
    controller->InvokeAsync(task, 1);
    controller->AddToAsyncThread(task, 2);
    WaitForWorker();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(CThreadControllerTest, InlineFailuresGoToTheCaller)
{
    // Run on the spot, the action throws straight through InvokeMain. A queued action has no
    // caller left to tell, and its failure does not stop the drain.
    EXPECT_THROW(controller->InvokeMain([] { throw std::runtime_error("x"); }), std::runtime_error);
    std::exception_ptr seen;
    controller->AddToAsyncThread(
        [&]
        {
            try
            {
                controller->InvokeAsync([] { throw std::runtime_error("inline on worker"); });
            }
            catch (...)
            {
                // Caught inside the task: let out of it, the failure would end up with the worker,
                // and the test could not tell that InvokeAsync had passed it on.
                seen = std::current_exception();
            }
        });
    WaitForWorker();
    EXPECT_TRUE(seen);
}

TEST(CThreadControllerWithoutWorker, QueueingWithoutAWorkerIsRefused)
{
    engine::TestRunner runner;
    Ref<CThreadController> controller;
    runner.LoadScene([&] { controller = GameObject::Create("Root")->AddComponent<CThreadController>(); },
                     "Game");
    EXPECT_EQ(controller->asyncThread(), nullptr);
    // Refused with an exception, because a task accepted here would have no worker to run it.
    EXPECT_THROW(controller->AddToAsyncThread([] {}), std::logic_error);
}

TEST_F(CThreadControllerTest, QuitFinishesQueuedWorkAndJoinsTheWorker)
{
    std::atomic<int> done{0};
    for (int i = 0; i < 5; ++i)
        controller->AddToAsyncThread(
            [&]
            {
                // The pauses make it likely that tasks are still waiting when the quit step
                // begins, so that step has to wait for them.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++done;
            });
    engine::FrameLoop::SendApplicationQuit();
    EXPECT_EQ(done.load(), 5) << "the queue ran to its end before the quit step returned";
}

TEST_F(CThreadControllerTest, WorkHandedOnAfterTheQuitStepRunsAtOnce)
{
    engine::FrameLoop::SendApplicationQuit();
    std::vector<std::string> ran;
    // A plain vector read without any waiting is enough here, since each call must have run its
    // action before it returned.
    controller->AddToAsyncThread([&] { ran.push_back("added"); });
    controller->InvokeAsync([&] { ran.push_back("invoked"); });
    controller->InvokeAsync([&](const std::any& pArgs) { ran.push_back(std::any_cast<std::string>(pArgs)); },
                            std::string("task"));
    EXPECT_EQ(ran, (std::vector<std::string>{"added", "invoked", "task"})) << "none accepted and left unrun";
}

TEST_F(CThreadControllerTest, TheWorkerIsNotReplacedFromItsOwnTask)
{
    CAsyncThread* const before = controller->asyncThread();
    // Replacing the worker from here would mean waiting for the very thread this task runs on, so
    // the call must leave it in place.
    controller->AddToAsyncThread([&] { controller->SetAsyncThread(nullptr); });
    WaitForWorker();
    EXPECT_EQ(controller->asyncThread(), before);
}

TEST(CThreadControllerWithoutWorker, DestroyingTheControllerFinishesQueuedWork)
{
    engine::TestRunner runner;
    Ref<CThreadController> controller;
    runner.LoadScene([&] { controller = GameObject::Create("Root")->AddComponent<CThreadController>(); },
                     "Game");
    controller->StartAsyncThread();
    std::atomic<int> done{0};
    for (int i = 0; i < 5; ++i)
        controller->AddToAsyncThread(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++done;
            });
    // The quit step is not sent here, so the controller's own destruction has to finish the queue.
    engine::Object::Destroy(controller->gameObject());
    runner.Step();
    EXPECT_FALSE(controller);
    // The tasks write to a local of this test, so none of them may still be waiting once the
    // controller is gone.
    EXPECT_EQ(done.load(), 5);
}
} // namespace

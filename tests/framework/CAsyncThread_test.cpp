/*
 * A worker that runs queued tasks on its own thread is driven here from the outside and from
 * inside its own tasks. The usual path is to queue work with Enqueue, call StartAsyncThread and
 * wait in ExpectEnds, which stops and joins the worker. Plain vectors filled by tasks or handlers
 * are read after that join, because the join is what makes the worker's writes visible to the test
 * thread. Where a test must meet the worker while it still runs, promises fix the order of events
 * and atomics carry the counts.
 */
#include "framework/threading/CAsyncThread.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace
{
using TolvarEngine::CAsyncThread;
using TolvarEngine::CErrorEventArgs;

// Fails the test instead of hanging the run when the worker does not end.
void ExpectEnds(CAsyncThread& pWorker)
{
    auto done = std::async(std::launch::async, [&] { pWorker.StopAndJoin(); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "worker did not end";
}

// On Linux the name comes from the system, so comparing it with "AsyncWorker" tells the worker
// from the calling thread. Elsewhere the expected name is returned as it is, and such a comparison
// holds on any thread.
std::string CurrentThreadName()
{
#if defined(__linux__)
    // Linux limits a thread name to 16 bytes with its terminator, so 32 is enough. The zero fill
    // leaves a terminated string even if the call writes nothing.
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
#else
    return "AsyncWorker";
#endif
}

TEST(CAsyncThread, RunsTasksOneAtATimeInQueueOrderOnTheWorker)
{
    CAsyncThread worker;
    std::mutex m;
    std::vector<int> order;
    std::vector<std::string> names;
    // Counts the tasks that are inside their body. A task that enters while another has not left
    // yet gets a non-zero value from fetch_add and sets overlapped.
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    // Queued before the start, so all three wait together.
    for (int i = 0; i < 3; ++i)
        worker.Enqueue(
            [&, i]
            {
                if (running.fetch_add(1) != 0) overlapped = true;
                // The pause keeps each task in its body long enough for a second one to run into
                // it, if the worker ever allowed that.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                {
                    // Needed for the very case the test looks for: if tasks did overlap, unguarded
                    // push_back calls would corrupt the vectors instead of giving a readable
                    // failure.
                    std::lock_guard lock(m);
                    order.push_back(i);
                    names.push_back(CurrentThreadName());
                }
                running.fetch_sub(1);
            });
    // Nothing may leave the queue before the start, so the count is exact here.
    EXPECT_EQ(worker.QueueSize(), 3.0);
    worker.StartAsyncThread();
    ExpectEnds(worker);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(names, (std::vector<std::string>(3, "AsyncWorker")));
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(worker.QueueSize(), 0.0);
}

// Tasks of different producers may mix in any way, but each producer's own numbers must arrive as
// 0 to 199.
TEST(CAsyncThread, KeepsEachProducersOrderAcrossThreads)
{
    CAsyncThread worker;
    worker.StartAsyncThread();
    constexpr int kProducers = 4;
    constexpr int kTasks = 200;
    // Sized before any thread starts and not resized later, so tasks can reach their own seen[p]
    // while other producers are still queueing.
    std::vector<std::vector<int>> seen(kProducers);
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back(
            [&, p]
            {
                // p and i are copied because the loops may have moved on by the time the task
                // runs; seen is taken by reference and outlives the join.
                for (int i = 0; i < kTasks; ++i)
                    worker.Enqueue([&seen, p, i] { seen[p].push_back(i); }); // only the worker writes
            });
    // The producers must be done before the stop is asked for, so that all 4 * 200 = 800 tasks are
    // in the queue ahead of it.
    for (auto& t : producers)
        t.join();
    ExpectEnds(worker);
    for (int p = 0; p < kProducers; ++p)
    {
        // The size is asserted first because the loop below indexes up to kTasks - 1.
        ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i)
            ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
}

TEST(CAsyncThread, FailingTaskIsReportedOnceAndTheNextTaskRuns)
{
    CAsyncThread worker;
    std::vector<std::string> failures;
    CAsyncThread* sender = nullptr;
    // The handler writes plain locals, which is fine because the test does not read them until the
    // worker has been joined.
    worker.ErrorEvent.Subscribe(
        [&](CAsyncThread& pSender, const CErrorEventArgs& pArgs)
        {
            sender = &pSender;
            try
            {
                // An exception_ptr cannot be looked into directly, so it is thrown again and
                // sorted by the catch clauses: the runtime_error gives "disk full", the int 42
                // falls through to "<other>".
                std::rethrow_exception(pArgs.exception);
            }
            catch (const std::exception& e)
            {
                failures.push_back(e.what());
            }
            catch (...)
            {
                failures.push_back("<other>");
            }
        });
    std::vector<int> ran;
    worker.Enqueue([&] { ran.push_back(1); });
    worker.Enqueue([] { throw std::runtime_error("disk full"); });
    worker.Enqueue([] { throw 42; }); // not even a std::exception
    worker.Enqueue([&] { ran.push_back(4); });
    worker.StartAsyncThread();
    ExpectEnds(worker);
    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    EXPECT_EQ(failures, (std::vector<std::string>{"disk full", "<other>"})) << "one report per failing task";
    EXPECT_EQ(sender, &worker);
}

// The test thread adds and removes handlers while the worker may be raising the same event. The
// permanent handler must be neither skipped nor called twice by that, which the exact count of 300
// shows.
TEST(CAsyncThread, HandlersMayComeAndGoWhileTheWorkerRaises)
{
    CAsyncThread worker;
    std::atomic<int> reports{0};
    const auto permanent = worker.ErrorEvent.Subscribe([&](CAsyncThread&, const CErrorEventArgs&) { ++reports; });
    constexpr int kFailures = 300;
    for (int i = 0; i < kFailures; ++i)
        worker.Enqueue([] { throw std::runtime_error("chunk write failed"); });
    worker.StartAsyncThread();
    for (int i = 0; i < 200; ++i)
    {
        const auto token = worker.ErrorEvent.Subscribe([](CAsyncThread&, const CErrorEventArgs&) {});
        worker.ErrorEvent.Unsubscribe(token);
    }
    ExpectEnds(worker);
    EXPECT_EQ(reports.load(), kFailures);
    worker.ErrorEvent.Unsubscribe(permanent);
    // Empty only if each of the 200 short-lived tokens removed its own handler and the permanent
    // one went last.
    EXPECT_FALSE(worker.ErrorEvent.HasSubscribers());
}

TEST(CAsyncThread, TaskReceivesItsArgument)
{
    CAsyncThread worker;
    std::vector<std::string> got;
    auto task = [&](const std::any& pArgs)
    { got.push_back(pArgs.has_value() ? std::any_cast<std::string>(pArgs) : std::string("<none>")); };
    // any_cast needs the exact stored type. A bare literal would be stored as a const char* and
    // make the cast in the task throw, hence the explicit std::string.
    worker.Enqueue(task, std::string("world.json"));
    worker.Enqueue(task, std::any{});
    worker.StartAsyncThread();
    ExpectEnds(worker);
    EXPECT_EQ(got, (std::vector<std::string>{"world.json", "<none>"}));
}

TEST(CAsyncThread, StopDuringARunningTaskStillEndsAfterTheQueue)
{
    CAsyncThread worker;
    std::promise<void> started;
    std::promise<void> release;
    auto releaseFuture = release.get_future().share();
    std::atomic<int> after{0};
    worker.Enqueue(
        [&]
        {
            started.set_value();
            releaseFuture.wait();
        });
    worker.Enqueue([&] { after = 1; });
    worker.StartAsyncThread();
    // Waiting here makes sure the first task is running and the second still queued when the stop
    // arrives.
    started.get_future().wait();
    worker.StopAsyncThread(); // arrives while the first task runs
    // Released only after the stop; the other way round the queue could be empty before the stop
    // came, and the test would prove nothing.
    release.set_value();
    ExpectEnds(worker);
    EXPECT_EQ(after.load(), 1) << "tasks queued before the stop still run";
}

TEST(CAsyncThread, QueueEmptyEventFiresOnceThenClears)
{
    CAsyncThread worker;
    std::atomic<int> fired{0};
    std::promise<void> firstEmpty;
    worker.queueEmptyEventOnce.Subscribe(
        [&]
        {
            // Setting a promise twice throws, so only the first firing sets it. A wrong second
            // firing is then counted and shows up in the final check.
            if (fired.fetch_add(1) == 0) firstEmpty.set_value();
        });
    worker.Enqueue([] {});
    worker.StartAsyncThread();
    // The queue must have run empty once before more work is added, otherwise the second task
    // could join the first run and there would be no second emptying to test.
    firstEmpty.get_future().wait();
    std::promise<void> secondDone;
    worker.Enqueue([&] { secondDone.set_value(); });
    secondDone.get_future().wait();
    ExpectEnds(worker);
    EXPECT_EQ(fired.load(), 1);
    EXPECT_FALSE(worker.queueEmptyEventOnce.HasSubscribers());
}

TEST(CAsyncThread, QueueEmptyHandlerMayQueueMoreWork)
{
    CAsyncThread worker;
    std::promise<void> ran;
    // The handler calls Enqueue while the event is being raised, so the worker must not hold a
    // lock at that point which Enqueue also needs.
    worker.queueEmptyEventOnce.Subscribe([&] { worker.Enqueue([&] { ran.set_value(); }); });
    worker.StartAsyncThread();
    // No task is queued beforehand, so the event has to come from the start and this pulse alone.
    worker.PulseThread();
    ASSERT_EQ(ran.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    ExpectEnds(worker);
}

TEST(CAsyncThread, DestroyingARunningWorkerFinishesItsQueue)
{
    // Declared outside the block because tasks still write to it while the worker's destructor
    // runs.
    std::atomic<int> done{0};
    {
        CAsyncThread worker;
        worker.StartAsyncThread();
        for (int i = 0; i < 10; ++i)
            worker.Enqueue(
                [&]
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    done.fetch_add(1);
                });
    } // a joinable thread left behind would terminate the program here
    EXPECT_EQ(done.load(), 10);
}
TEST(CAsyncThread, WorkQueuedAfterTheWorkerEndedRunsOnTheCallingThread)
{
    engine::log::ScopedCapture capture;
    CAsyncThread worker;
    worker.StartAsyncThread();
    worker.StopAndJoin();
    std::thread::id ranOn;
    worker.Enqueue([&] { ranOn = std::this_thread::get_id(); });
    // A default thread id equals that of no running thread, so this also fails if the task never
    // ran.
    EXPECT_EQ(ranOn, std::this_thread::get_id()) << "run before Enqueue returned, not lost";
    bool reported = false;
    worker.ErrorEvent.Subscribe([&](CAsyncThread&, const CErrorEventArgs&) { reported = true; });
    // With no worker left the task throws inside Enqueue itself, yet the failure must go to
    // ErrorEvent and not to the caller.
    EXPECT_NO_THROW(worker.Enqueue([] { throw std::runtime_error("late failure"); }));
    EXPECT_TRUE(reported) << "a failure is reported as on the worker";
    EXPECT_EQ(worker.QueueSize(), 0.0);
    // Two tasks came in after the end, but the warning is expected for the first of them alone.
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 1u) << "said once";
}

TEST(CAsyncThread, TasksQueuedBeforeTheFirstStartWaitForTheWorker)
{
    CAsyncThread worker;
    std::atomic<bool> ran{false};
    worker.Enqueue([&] { ran = true; });
    // Before the first start a task has to wait, unlike after the worker's end, when Enqueue runs
    // it on the spot.
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(worker.QueueSize(), 1.0);
    worker.StartAsyncThread();
    ExpectEnds(worker);
    EXPECT_TRUE(ran.load());
}

TEST(CAsyncThread, StopAndJoinFromItsOwnTaskIsRefusedAndTheWorkerEndsAfterIt)
{
    engine::log::ScopedCapture capture;
    CAsyncThread worker;
    // Stays 0 if the inner task never runs, becomes 1 on the worker and 2 on any other thread.
    std::atomic<int> after{0};
    std::promise<void> returned;
    worker.Enqueue(
        [&]
        {
            // A thread cannot join itself, so this call has to come back without waiting. The
            // refusal is logged as an error that names StopAndJoin.
            worker.StopAndJoin();
            // The worker is still whole: queueing from here is safe and still runs on the worker.
            worker.Enqueue([&] { after = CurrentThreadName() == "AsyncWorker" ? 1 : 2; });
            returned.set_value();
        });
    worker.StartAsyncThread();
    // The task has made all its calls by then, so the stop in ExpectEnds cannot get in between
    // them.
    returned.get_future().wait();
    ExpectEnds(worker);
    EXPECT_EQ(after.load(), 1);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "StopAndJoin"));
}
} // namespace

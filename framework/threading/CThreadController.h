#pragma once

#include "framework/threading/CAsyncThread.h"

#include "engine/scene/Behaviour.h"

#include <any>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace TolvarEngine
{

/// Owns the background worker and the main-thread action queue, and drains that queue every frame in every
/// scene. Lives on the persistent root object of the voxel game.
class CThreadController : public engine::Behaviour
{
public:
    using Action = CAsyncThread::Action;
    using TaskCallback = CAsyncThread::TaskCallback;

    CThreadController() = default;
    /// A copy starts with no worker and an empty queue.
    CThreadController(const CThreadController& pOther);
    ~CThreadController() override;

    /// The worker, or nullptr before the first StartAsyncThread.
    CAsyncThread* asyncThread() const { return asyncThreadPtr.get(); }
    /// Replaces the worker (the old one is stopped and joined); refused with an error line from a task
    /// on the worker itself.
    void SetAsyncThread(std::unique_ptr<CAsyncThread> pAsyncThread);
    /// True on the thread that woke this controller.
    bool inMainThread() const;

    /// Makes the worker when there is none and starts it.
    CThreadController& StartAsyncThread();
    /// Asks the worker to end once its queue is empty.
    CThreadController& StopAsyncThread();

    /// Runs at once on the main thread (a failure goes to the caller); elsewhere queues for the next drain.
    void InvokeMain(Action pAction);
    /// Queues for the main thread; runs in the next drain (or the current one while it is draining).
    void AddToMainThread(Action pAction);
    /// On the main thread queues on the worker; on any other thread runs at once, before returning.
    void InvokeAsync(Action pAction);
    void InvokeAsync(TaskCallback pTask, std::any pArgs);
    /// Always queues on the worker, behind everything already queued, from any thread.
    void AddToAsyncThread(Action pAction);
    void AddToAsyncThread(TaskCallback pTask, std::any pArgs);

    void Awake() override;
    /// Runs every queued main-thread action, also those queued while draining.
    void Update() override;
    void OnDestroy() override;
    /// The app is ending: the queued work (saves) still runs, then the worker thread is joined; work handed
    /// to the worker afterwards runs at once on the calling thread.
    void OnApplicationQuit() override;

private:
    CAsyncThread& RequireWorker();
    void ShutDownWorker();

    std::unique_ptr<CAsyncThread> asyncThreadPtr;
    std::deque<Action> mainThreadQueue;
    std::mutex mainThreadLock;
    std::atomic<std::thread::id> mainThreadId{};
};

} // namespace TolvarEngine

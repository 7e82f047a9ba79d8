#pragma once

#include "framework/threading/CEvent.h"

#include <any>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace TolvarEngine
{

class CAsyncThread;

/// The failure of one worker task.
struct CErrorEventArgs
{
    std::exception_ptr exception;
};

/// The background worker "AsyncWorker": runs queued tasks one at a time, first in first out, outside the
/// queue lock. A failing task is reported through ErrorEvent and dropped; the next task runs.
class CAsyncThread
{
public:
    using Action = std::function<void()>;
    /// A task taking one argument of any type (possibly empty).
    using TaskCallback = std::function<void(const std::any&)>;

    struct TaskInfo
    {
        TaskCallback callback;
        std::any args;
    };

    /// Raised on the worker when a task fails (sender, failure).
    CEvent<CAsyncThread&, const CErrorEventArgs&> ErrorEvent;
    /// Raised once, on the worker, when it next finds the queue empty; then its subscribers are cleared.
    CEvent<> queueEmptyEventOnce;

    CAsyncThread();
    /// Stops the worker and waits for it: the tasks already queued still run. Never destroy a worker
    /// from one of its own tasks.
    ~CAsyncThread();
    CAsyncThread(const CAsyncThread&) = delete;
    CAsyncThread& operator=(const CAsyncThread&) = delete;

    /// Starts one more worker thread named "AsyncWorker".
    void StartAsyncThread();
    /// Asks the worker to end once its queue is empty; returns at once.
    void StopAsyncThread();
    /// Wakes every thread waiting on the queue.
    void PulseThread();
    /// Stops the worker and waits until every worker thread has ended (the queue drained first). From a
    /// task on the worker itself it only asks for the stop, with an error line: the worker ends after
    /// that task and its queue, and a later call from another thread joins it.
    void StopAndJoin();

    /// True on one of this worker's own threads (inside a task).
    bool IsWorkerThread() const;

    /// Queues a plain action.
    void Enqueue(Action pAction);
    /// Queues a task with its argument; any thread may call it. Before the first start the task waits
    /// for the worker; after every worker has ended it runs at once on the calling thread (a failure is
    /// reported as a worker's would be).
    void Enqueue(TaskCallback pTask, std::any pArgs);

    /// Number of queued tasks (not counting a running one).
    double QueueSize() const;
    /// Task times are not measured: always -1.
    double AverageTaskTime() const { return -1.0; }
    /// Task times are not measured: always -1.
    double MaximumTaskTime() const { return -1.0; }
    void ResetStats() {}

private:
    void WorkerLoop();
    void RunTask(TaskInfo& pTask);

    TaskCallback actionInvoker;
    std::deque<TaskInfo> asyncThreadQueue;
    bool asyncThreadRunning = false; // guarded by queueLock
    bool started = false;            // guarded by queueLock
    int liveWorkers = 0;             // guarded by queueLock: loops started and not yet ended
    std::atomic<bool> warnedInline{false};
    std::vector<std::thread::id> workerIds; // guarded by queueLock
    mutable std::mutex queueLock;
    std::condition_variable queueSignal;
    std::vector<std::thread> threads;
};

} // namespace TolvarEngine

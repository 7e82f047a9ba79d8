#include "framework/threading/CAsyncThread.h"

#include "framework/debug/CDebug.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace TolvarEngine
{

namespace
{
std::string DescribeFailure(const std::exception_ptr& pError)
{
    try
    {
        std::rethrow_exception(pError);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown error";
    }
}
} // namespace

CAsyncThread::CAsyncThread()
    : actionInvoker(
          [](const std::any& pArgs)
          {
              if (const auto* action = std::any_cast<Action>(&pArgs); action != nullptr && *action)
                  (*action)();
          })
{
}

CAsyncThread::~CAsyncThread()
{
    StopAndJoin();
}

void CAsyncThread::StartAsyncThread()
{
    {
        std::lock_guard lock(queueLock);
        asyncThreadRunning = true;
        started = true;
        ++liveWorkers;
    }
    threads.emplace_back(
        [this]
        {
            {
                std::lock_guard lock(queueLock);
                workerIds.push_back(std::this_thread::get_id());
            }
            WorkerLoop();
        });
}

void CAsyncThread::StopAsyncThread()
{
    {
        // Written under the lock so the worker cannot miss it between its check and its wait.
        std::lock_guard lock(queueLock);
        asyncThreadRunning = false;
    }
    PulseThread();
}

void CAsyncThread::PulseThread()
{
    std::lock_guard lock(queueLock);
    queueSignal.notify_all();
}

void CAsyncThread::StopAndJoin()
{
    StopAsyncThread();
    if (IsWorkerThread())
    {
        // A thread cannot wait for itself, and one left running would outlive this object: the worker
        // ends after the running task and its queue; the join is left to another thread.
        engine::log::Error("CAsyncThread: StopAndJoin z ulohy workeru se odmita; worker skonci po uloze");
        return;
    }
    for (std::thread& thread : threads)
        if (thread.joinable()) thread.join();
    threads.clear();
}

bool CAsyncThread::IsWorkerThread() const
{
    std::lock_guard lock(queueLock);
    return std::find(workerIds.begin(), workerIds.end(), std::this_thread::get_id()) != workerIds.end();
}

void CAsyncThread::Enqueue(Action pAction)
{
    Enqueue(actionInvoker, std::any(std::move(pAction)));
}

void CAsyncThread::Enqueue(TaskCallback pTask, std::any pArgs)
{
    TaskInfo task{std::move(pTask), std::move(pArgs)};
    {
        std::lock_guard lock(queueLock);
        // Before the first start tasks wait for the worker; once every worker has ended nothing would
        // ever take them, so they run here instead of being lost (saves queued after the quit step).
        if (!started || liveWorkers > 0)
        {
            asyncThreadQueue.push_back(std::move(task));
            queueSignal.notify_all();
            return;
        }
    }
    if (!warnedInline.exchange(true))
        engine::log::Warning("CAsyncThread: worker uz nebezi, ulohy se provadi ve volajicim vlakne");
    RunTask(task);
}

double CAsyncThread::QueueSize() const
{
    std::lock_guard lock(queueLock);
    return static_cast<double>(asyncThreadQueue.size());
}

void CAsyncThread::WorkerLoop()
{
#if defined(__linux__)
    pthread_setname_np(pthread_self(), "AsyncWorker");
#endif
    for (;;)
    {
        TaskInfo task;
        {
            std::unique_lock lock(queueLock);
            for (;;)
            {
                if (!asyncThreadQueue.empty())
                {
                    task = std::move(asyncThreadQueue.front());
                    asyncThreadQueue.pop_front();
                    break;
                }
                if (queueEmptyEventOnce.HasSubscribers())
                {
                    // Raised without the lock, so a handler may queue more work; then look at the queue
                    // again.
                    lock.unlock();
                    queueEmptyEventOnce.ClearAndRaise();
                    lock.lock();
                    continue;
                }
                // The stop flag is checked before every wait: a stop that came while a task ran is not lost.
                // The count drops under the lock, so a producer either queued before or runs its own task.
                if (!asyncThreadRunning)
                {
                    --liveWorkers;
                    std::erase(workerIds, std::this_thread::get_id());
                    return;
                }
                queueSignal.wait(lock);
            }
        }
        RunTask(task);
    }
}

void CAsyncThread::RunTask(TaskInfo& pTask)
{
    try
    {
        if (pTask.callback) pTask.callback(pTask.args);
    }
    catch (...)
    {
        const std::exception_ptr error = std::current_exception();
        // The facade is silent, so no stack trace is gathered for it.
        CDebug::LogError(DescribeFailure(error));
        try
        {
            if (ErrorEvent.HasSubscribers()) ErrorEvent.Raise(*this, CErrorEventArgs{error});
        }
        catch (...)
        {
            // A failing error handler must not end the worker either.
        }
    }
}

} // namespace TolvarEngine

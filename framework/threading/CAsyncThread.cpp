#include "framework/threading/CAsyncThread.h"

#include "framework/debug/CDebug.h"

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
    }
    threads.emplace_back([this] { WorkerLoop(); });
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
    for (std::thread& thread : threads)
    {
        if (!thread.joinable()) continue;
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach(); // a task that tears the worker down cannot wait for itself
        else
            thread.join();
    }
    threads.clear();
}

void CAsyncThread::Enqueue(Action pAction)
{
    Enqueue(actionInvoker, std::any(std::move(pAction)));
}

void CAsyncThread::Enqueue(TaskCallback pTask, std::any pArgs)
{
    std::lock_guard lock(queueLock);
    asyncThreadQueue.push_back(TaskInfo{std::move(pTask), std::move(pArgs)});
    queueSignal.notify_all();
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
                if (!asyncThreadRunning) return;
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

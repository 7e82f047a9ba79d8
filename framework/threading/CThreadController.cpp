/*
 * Routes work between the main thread and a background worker. Awake records its calling thread as
 * the main one, and the Invoke methods compare against that to choose between running an action at
 * once and queueing it. Main-thread work waits in a locked queue until Update drains it; worker
 * work goes to CAsyncThread, which must have been created first. Quit, destroy and the destructor
 * share one shutdown.
 */
#include "framework/threading/CThreadController.h"

#include "framework/debug/CDebug.h"

#include "engine/core/Log.h"

#include <stdexcept>
#include <utility>

namespace TolvarEngine
{

CThreadController::CThreadController(const CThreadController& pOther) : engine::Behaviour(pOther) {}

CThreadController::~CThreadController()
{
    ShutDownWorker();
}

void CThreadController::SetAsyncThread(std::unique_ptr<CAsyncThread> pAsyncThread)
{
    if (asyncThreadPtr && asyncThreadPtr->IsWorkerThread())
    {
        // Replacing it would free the worker under the task that runs on it.
        engine::log::Error("CThreadController: worker nelze vymenit z jeho vlastni ulohy");
        return;
    }
    // Runs before the assignment, so tasks still queued on the old worker finish before it is
    // freed.
    ShutDownWorker();
    asyncThreadPtr = std::move(pAsyncThread);
}

bool CThreadController::inMainThread() const
{
    // Before Awake the stored id is the default one, which equals no running thread, so this is
    // false everywhere: InvokeMain then queues and InvokeAsync runs its action inline.
    return mainThreadId.load() == std::this_thread::get_id();
}

CThreadController& CThreadController::StartAsyncThread()
{
    if (!asyncThreadPtr) asyncThreadPtr = std::make_unique<CAsyncThread>();
    asyncThreadPtr->StartAsyncThread();
    return *this;
}

CThreadController& CThreadController::StopAsyncThread()
{
    if (asyncThreadPtr) asyncThreadPtr->StopAsyncThread();
    return *this;
}

void CThreadController::InvokeMain(Action pAction)
{
    if (inMainThread())
        pAction();
    else
        AddToMainThread(std::move(pAction));
}

void CThreadController::AddToMainThread(Action pAction)
{
    std::lock_guard lock(mainThreadLock);
    mainThreadQueue.push_back(std::move(pAction));
}

void CThreadController::InvokeAsync(Action pAction)
{
    if (inMainThread())
        RequireWorker().Enqueue(std::move(pAction));
    else
        pAction();
}

void CThreadController::InvokeAsync(TaskCallback pTask, std::any pArgs)
{
    if (inMainThread())
        RequireWorker().Enqueue(std::move(pTask), std::move(pArgs));
    else
        pTask(pArgs);
}

void CThreadController::AddToAsyncThread(Action pAction)
{
    RequireWorker().Enqueue(std::move(pAction));
}

void CThreadController::AddToAsyncThread(TaskCallback pTask, std::any pArgs)
{
    RequireWorker().Enqueue(std::move(pTask), std::move(pArgs));
}

void CThreadController::Awake()
{
    mainThreadId.store(std::this_thread::get_id());
}

void CThreadController::Update()
{
    for (;;)
    {
        Action action;
        {
            // The lock covers only taking the action out. Running it under the lock would deadlock
            // as soon as the action called AddToMainThread, since the mutex is not recursive.
            std::lock_guard lock(mainThreadLock);
            if (mainThreadQueue.empty()) return;
            action = std::move(mainThreadQueue.front());
            mainThreadQueue.pop_front();
        }
        try
        {
            if (action) action();
        }
        catch (const std::exception& e)
        {
            CDebug::LogError(e.what());
        }
        catch (...)
        {
            CDebug::LogError("unknown error");
        }
    }
}

void CThreadController::OnDestroy()
{
    ShutDownWorker();
}

void CThreadController::OnApplicationQuit()
{
    ShutDownWorker();
}

CAsyncThread& CThreadController::RequireWorker()
{
    if (!asyncThreadPtr) throw std::logic_error("CThreadController: the worker thread has not been started");
    return *asyncThreadPtr;
}

// May run several times: StopAndJoin clears its thread list, so a later call finds nothing left to
// join.
void CThreadController::ShutDownWorker()
{
    // The queued saves still run; then the thread is joined so none is left running at exit.
    if (asyncThreadPtr) asyncThreadPtr->StopAndJoin();
}

} // namespace TolvarEngine

/*
 * Implements the coroutine side of tasks: how they suspend, await one another and pass on
 * exceptions. `Wait::Begin` records in the shared `TaskRun` what to wait for and which coroutine
 * to resume, and the scheduler later acts on that record.
 */
#include "engine/scene/Task.h"

#include "engine/scene/TaskScheduler.h"
#include "engine/scene/Time.h"

namespace engine
{
void Wait::Begin(TaskRun& run, std::coroutine_handle<> waiter)
{
    run.Waiter = waiter;
    run.Waiting = std::move(*this);
    run.WaitingSinceFrame = Time::FrameCount();
}

std::coroutine_handle<> Task::ReturnToCaller::await_suspend(Handle finished) noexcept
{
    const promise_type& promise = finished.promise();
    // Control goes straight back to the awaiting task. An outermost task, or one whose run was
    // stopped, returns to `TaskRun::Resume` instead.
    return promise.Caller && !promise.Run->IsOver ? promise.Caller : std::noop_coroutine();
}

Task::~Task()
{
    if (_handle)
        _handle.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle caller)
{
    // Sharing the run lets a wait deep inside nested tasks suspend the whole chain.
    _handle.promise().Run = caller.promise().Run;
    _handle.promise().Caller = caller;
    return _handle;
}

void Task::await_resume() const
{
    if (_handle && _handle.promise().Fault)
        std::rethrow_exception(_handle.promise().Fault);
}

bool TaskHandle::IsRunning() const
{
    const auto run = _run.lock();
    return run && !run->IsOver;
}

void TaskHandle::Stop() const
{
    if (const auto run = _run.lock())
        run->Stop();
}

Wait TaskHandle::operator co_await() const
{
    return While([task = *this] { return task.IsRunning(); });
}

Wait NextFrame()
{
    return {Wait::For::NextFrame};
}

Wait EndOfFrame()
{
    return {Wait::For::EndOfFrame};
}

Wait Seconds(float seconds)
{
    return {Wait::For::Seconds, seconds};
}

Wait Until(std::function<bool()> condition)
{
    return {Wait::For::Condition, 0, std::move(condition)};
}

Wait While(std::function<bool()> condition)
{
    return Until([condition = std::move(condition)] { return !condition(); });
}
} // namespace engine

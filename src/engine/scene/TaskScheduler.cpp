/*
 * Holds the started tasks and resumes those whose wait is over, in one pass after the updates and
 * one at the frame's end. Each pass asks its own test which runs are due, then drops the finished
 * ones. `TaskRun` owns the outermost coroutine and resumes whichever nested one is waiting.
 */
#include "engine/scene/TaskScheduler.h"

#include "engine/scene/Time.h"

#include <vector>

namespace engine
{
namespace task_scheduler_detail
{
std::vector<std::shared_ptr<TaskRun>>& Runs()
{
    static auto& runs = *new std::vector<std::shared_ptr<TaskRun>>;
    return runs;
}

bool IsDueAfterUpdates(TaskRun& run)
{
    Wait& wait = run.Waiting;
    // A wait begun in this frame is not due before the next one.
    if (run.WaitingSinceFrame == Time::FrameCount())
        return false;
    switch (wait.What)
    {
    case Wait::For::NextFrame: return true;
    case Wait::For::EndOfFrame: return false;
    // With steps of 0.1, a wait of 0.25 seconds leaves 0.15, 0.05 and then -0.05, so the third
    // counted frame resumes it.
    case Wait::For::Seconds: return (wait.SecondsLeft -= Time::Delta()) <= 0;
    case Wait::For::Condition: break;
    }
    return wait.IsOver();
}

bool IsDueAtEndOfFrame(TaskRun& run)
{
    return run.Waiting.What == Wait::For::EndOfFrame;
}

void ResumeDue(bool (*isDue)(TaskRun&))
{
    auto& runs = Runs();
    // Tasks started during this pass have had their turn.
    for (size_t i = 0, count = runs.size(); i < count; ++i)
    {
        // This reference survives growth of the list, because the list holds pointers to the runs.
        TaskRun& run = *runs[i];
        try
        {
            if (!run.IsOver && isDue(run))
                run.Resume();
        }
        catch (const std::exception& fault)
        {
            ReportFault(run.OwnerType, "task condition " + run.Name, fault);
            run.Stop();
        }
    }
    std::erase_if(runs, [](const auto& run) { return run->IsOver; });
}
} // namespace task_scheduler_detail

TaskRun::TaskRun(Task body, const std::type_info& ownerType, std::string name)
    : Body(std::move(body)), OwnerType(ownerType), Name(std::move(name)), Waiter(Body._handle), IsOver(!Waiter)
{
    if (Waiter)
        Body._handle.promise().Run = this;
}

void TaskRun::Resume()
{
    if (IsOver)
        return;
    IsExecuting = true;
    Waiter.resume();
    IsExecuting = false;
    // `await_resume` rethrows what the body threw, here inside `Guarded`.
    if (Body._handle.done())
        Guarded(OwnerType, "task " + Name, [this] { Body.await_resume(); });
    if (Body._handle.done() || IsOver)
        Stop();
}

void TaskRun::Stop()
{
    IsOver = true;
    // A coroutine must not be destroyed while it executes; `Resume` calls `Stop` again once it has
    // suspended.
    if (!IsExecuting)
        Body = {};
}

void TaskScheduler::Add(std::shared_ptr<TaskRun> run)
{
    task_scheduler_detail::Runs().push_back(std::move(run));
}

void TaskScheduler::ResumeAfterUpdates()
{
    task_scheduler_detail::ResumeDue(&task_scheduler_detail::IsDueAfterUpdates);
}

void TaskScheduler::ResumeAtEndOfFrame()
{
    task_scheduler_detail::ResumeDue(&task_scheduler_detail::IsDueAtEndOfFrame);
}
} // namespace engine

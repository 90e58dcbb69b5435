#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Task.h"

#include <string>

namespace engine
{
/// One started task, together with the tasks that it is awaiting.
struct TaskRun
{
    TaskRun(Task body, const std::type_info& ownerType, std::string name);

    void Resume();
    void Stop();

    Task Body;
    const std::type_info& OwnerType;
    std::string Name;
    std::coroutine_handle<> Waiter; ///< the innermost task, which goes on next
    Wait Waiting;
    int64_t WaitingSinceFrame = 0;
    bool IsExecuting = false;
    bool IsOver = false;
};

/// Resumes waiting tasks, in the order in which they were started.
namespace TaskScheduler
{
void Add(std::shared_ptr<TaskRun> run);
void ResumeAfterUpdates();
void ResumeAtEndOfFrame();
} // namespace TaskScheduler
} // namespace engine

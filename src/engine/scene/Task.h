#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine
{
struct TaskRun;

/// What a task can `co_await`; made by the functions at the end of this file.
struct Wait
{
    enum class For : uint8_t
    {
        NextFrame,
        EndOfFrame,
        Seconds,
        Condition
    };

    For What = For::NextFrame;
    float SecondsLeft = 0;
    std::function<bool()> IsOver;

    bool await_ready() const { return What == For::Condition && IsOver(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter)
    {
        Begin(*waiter.promise().Run, waiter);
    }
    void await_resume() const {}

private:
    void Begin(TaskRun& run, std::coroutine_handle<> waiter);
};

/// Work that spans frames. It does nothing until a component starts it or another task awaits it. Its arguments go by
/// value, and a capturing lambda is never a task: references would dangle at the first wait.
class [[nodiscard]] Task
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ReturnToCaller : std::suspend_always
    {
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    };

    struct promise_type
    {
        TaskRun* Run = nullptr;
        std::coroutine_handle<> Caller;
        std::exception_ptr Fault;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Fault = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task other) noexcept
    {
        std::swap(_handle, other._handle);
        return *this;
    }
    ~Task();

    // Awaiting a task runs it as a part of the caller: they stop together, and what it throws reaches the caller.
    bool await_ready() const { return !_handle; }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const;

private:
    friend struct TaskRun;
    explicit Task(Handle handle) : _handle(handle) {}

    Handle _handle;
};

/// Names a started task. Awaiting it waits until that task has ended or been stopped.
class TaskHandle
{
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRun> run) : _run(std::move(run)) {}

    bool IsRunning() const;
    /// A task that stops itself runs on to its next wait.
    void Stop() const;
    Wait operator co_await() const;

private:
    std::weak_ptr<TaskRun> _run;
};

Wait NextFrame();
/// After drawing, before this frame's destructions.
Wait EndOfFrame();
/// Waits at least one frame.
Wait Seconds(float seconds);
/// Both test at once, and then once a frame.
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);
} // namespace engine

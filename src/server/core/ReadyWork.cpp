#include "server/core/ReadyWork.h"

#include <boost/asio/post.hpp>

namespace server
{

ReadyWork::ReadyWork(boost::asio::io_context& context, int threadCount)
    : _Context(context), _MostTurns(std::max(1, threadCount)), _Known(std::make_unique<FairQueue>(0)),
      _Newcomers(std::make_unique<FairQueue>(0))
{
}

ReadyWork::Executor ReadyWork::ExecutorFor(std::shared_ptr<Standing> standing)
{
    return {*this, std::move(standing)};
}

// A newcomer's step, run by whichever comes first: its turn in the line or a hurry.
struct ReadyWork::Standing::Step
{
    explicit Step(std::function<void()> step) : run(std::move(step)) {}
    void operator()()
    {
        if (!isTaken.exchange(true))
            run();
    }
    std::function<void()> run;
    std::atomic<bool> isTaken = false;
};

void ReadyWork::Post(const Standing& standing, std::function<void()> step)
{
    // A client gone before it could be named has nothing left but to be closed.
    static const Party nobody = Party::Of(boost::asio::ip::address_v4());
    const Party& party = standing.party ? *standing.party : nobody;
    const int rank = standing.rank;
    if (standing.isKnown || rank > 0)
        _Known->Post(party, std::move(step), rank);
    else
    {
        auto held = std::make_shared<Standing::Step>(std::move(step));
        {
            const std::scoped_lock lock(standing.waitingMutex);
            // Hurried since its executor looked at it, on another thread: it goes where what it had waiting went.
            if (standing.isServed)
                return boost::asio::post(_Context, [held] { (*held)(); });
            std::erase_if(standing.waiting, [](const std::weak_ptr<Standing::Step>& one) { return one.expired(); });
            standing.waiting.push_back(held);
        }
        _Newcomers->Post(party, [held] { (*held)(); });
    }
    ++_Waiting;
    Wake();
}

// What it had in the line stays there, counted, and does nothing in its turn.
void ReadyWork::Hurry(Standing& standing)
{
    std::vector<std::weak_ptr<Standing::Step>> waiting;
    {
        // Marked under the lock that a newcomer's step is posted under, so that each step either waits among those
        // taken out here or sees the mark.
        const std::scoped_lock lock(standing.waitingMutex);
        standing.isServed = true;
        waiting.swap(standing.waiting);
    }
    for (const auto& one : waiting)
        if (auto held = one.lock())
            boost::asio::post(_Context, [held] { (*held)(); });
}

void ReadyWork::Unhurry(Standing& standing)
{
    const std::scoped_lock lock(standing.waitingMutex);
    standing.isServed = false;
}

void ReadyWork::Wake()
{
    int turns = _Turns;
    while (turns < _MostTurns)
        if (_Turns.compare_exchange_weak(turns, turns + 1))
            return boost::asio::post(_Context, [this] { Turn(); });
}

// A turn runs one step, then goes to the back of the I/O context's queue again while steps wait, so that what has
// become ready meanwhile joins its line before the next step is chosen.
void ReadyWork::Turn()
{
    // Also when its step throws.
    struct Next
    {
        ReadyWork& work;
        ~Next()
        {
            if (work._Waiting != 0)
            {
                boost::asio::post(work._Context, [&work = work] { work.Turn(); });
                return;
            }
            --work._Turns;
            // A step posted as this turn ended may have found every turn taken.
            if (work._Waiting != 0)
                work.Wake();
        }
    } next{*this};
    size_t waiting = _Waiting;
    while (waiting != 0 && !_Waiting.compare_exchange_weak(waiting, waiting - 1))
    {
    }
    // Every step counted is in a line already, so one is there for each turn that took a count.
    if (waiting == 0)
        return;
    // But not always in the line that this turn looks at: between its looks at the two, another turn may take the
    // step of the second, while the step counted last goes into the first, where it would wait with no count and no
    // turn until some other step came. So this turn looks again until it has run one.
    for (;;)
    {
        // Now and then a newcomer goes first, so that known work that never lets up holds none of them for ever: a
        // refused or displaced connection waiting there to close may be holding its acceptor back.
        if (++_KnownInARow > MostKnownInARow && _Newcomers->RunNext())
        {
            _KnownInARow = 0;
            return;
        }
        if (_Known->RunNext())
            return;
        _KnownInARow = 0;
        if (_Newcomers->RunNext())
            return;
    }
}

void ReadyWork::Drop()
{
    _Known = std::make_unique<FairQueue>(0);
    _Newcomers = std::make_unique<FairQueue>(0);
    _Waiting = 0;
}

} // namespace server

#pragma once

#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

// Threads that loop until they are asked to stop, which are all asked before any is waited for, once they are let go
// of or go out of scope (also when an assertion returns early): so that leaving waits for the slowest of them, not for
// each of them in turn while the others go on.
class StoppedTogether
{
public:
    template <class Work>
    void Start(Work&& work)
    {
        _Threads.emplace_back(std::forward<Work>(work));
    }
    void Stop()
    {
        for (std::jthread& thread : _Threads)
            thread.request_stop();
        _Threads.clear();
    }
    ~StoppedTogether() { Stop(); }

private:
    std::vector<std::jthread> _Threads;
};

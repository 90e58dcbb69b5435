/*
 * Turns the process's open-file limit into a share for each listener, first raising the soft limit
 * when it falls short.
 */
#include "server/core/DescriptorBudget.h"

#include <algorithm>

#include <sys/resource.h>

namespace server
{

DescriptorBudget DescriptorBudget::Of(uint64_t limit)
{
    if (limit >= Wanted())
        return {};
    // Each listener keeps at least one connection, so that it still serves something on a tiny allowance.
    const size_t reserved = Spare + WantedStore;
    // With a limit of 1024, 640 are usable: Api gets 320, Matching 106 and Session 214.
    const size_t usable = limit > reserved ? static_cast<size_t>(limit) - reserved : 0;
    DescriptorBudget budget;
    budget.Api = std::clamp<size_t>(usable / 2, 2, WantedApi);
    const size_t rest = usable > budget.Api ? usable - budget.Api : 2;
    budget.Matching = std::clamp<size_t>(rest / 3, 1, WantedMatching);
    budget.Session = std::clamp<size_t>(rest - budget.Matching, 1, WantedSession);
    return budget;
}

DescriptorBudget DescriptorBudget::TakeForProcess()
{
    rlimit limit = {};
    // An unreadable limit counts as zero, which yields the floors: 2, 1 and 1.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return Of(0);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < Wanted() && limit.rlim_cur < limit.rlim_max)
    {
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, Wanted());
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read back, so that after a refused raise the old limit is shared out.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return Of(limit.rlim_cur == RLIM_INFINITY ? Wanted() : limit.rlim_cur);
}

} // namespace server

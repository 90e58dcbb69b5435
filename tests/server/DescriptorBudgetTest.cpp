#include "server/core/DescriptorBudget.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

// However few descriptors the process may open, the listeners' shares and what it keeps for itself fit in them, and
// the game API keeps half of what is left to share, room for its refusals among it.
TEST(DescriptorBudget, TheSharesFitWhatTheProcessMayOpen)
{
    using server::DescriptorBudget;
    const DescriptorBudget full = DescriptorBudget::Of(DescriptorBudget::Wanted());
    EXPECT_EQ(full.Api, DescriptorBudget::WantedApi);
    EXPECT_EQ(full.Matching, DescriptorBudget::WantedMatching);
    EXPECT_EQ(full.Session, DescriptorBudget::WantedSession);
    EXPECT_EQ(full.ApiConnections() + full.ApiRefusals(), full.Api);

    const size_t kept = DescriptorBudget::Spare + DescriptorBudget::WantedStore;
    for (const uint64_t limit : {uint64_t{1024}, uint64_t{4064}, uint64_t{4096}, DescriptorBudget::Wanted() - 1})
    {
        const DescriptorBudget budget = DescriptorBudget::Of(limit);
        EXPECT_LE(budget.Api + budget.Matching + budget.Session + kept, limit) << limit;
        EXPECT_EQ(budget.Api, std::min<size_t>(DescriptorBudget::WantedApi, (limit - kept) / 2)) << limit;
        EXPECT_GT(budget.Matching, 0u) << limit;
        EXPECT_GT(budget.Session, budget.Matching) << limit;
    }
}

// The API's pool and the allowance for its refusals still closing fit its share together on every descriptor count: on
// a share too small for the whole allowance beside a pool, each takes half.
TEST(DescriptorBudget, TheApisPoolAndItsRefusalsFitItsShare)
{
    using server::DescriptorBudget;
    struct Case
    {
        uint64_t limit;
        size_t api, connections, refusals;
    };
    for (const Case& expected : {
             Case{0, 2, 1, 1},
             Case{385, 2, 1, 1},
             Case{391, 3, 2, 1},
             Case{400, 8, 4, 4},
             Case{640, 128, 64, 64},
             Case{894, 255, 128, 127},
             Case{896, 256, 128, 128},
             Case{1024, 320, 192, 128},
             Case{4096, 1856, 1728, 128},
             Case{DescriptorBudget::Wanted() - 1, DescriptorBudget::WantedApi, 4000, 128},
             Case{DescriptorBudget::Wanted(), DescriptorBudget::WantedApi, 4000, 128},
         })
    {
        const DescriptorBudget budget = DescriptorBudget::Of(expected.limit);
        EXPECT_EQ(budget.Api, expected.api) << expected.limit;
        EXPECT_EQ(budget.ApiConnections(), expected.connections) << expected.limit;
        EXPECT_EQ(budget.ApiRefusals(), expected.refusals) << expected.limit;
    }
    for (uint64_t limit = 0; limit <= DescriptorBudget::Wanted(); limit += 7)
    {
        const DescriptorBudget budget = DescriptorBudget::Of(limit);
        EXPECT_LE(budget.ApiConnections() + budget.ApiRefusals(), budget.Api) << limit;
        EXPECT_GE(budget.ApiConnections(), 1u) << limit;
        EXPECT_GE(budget.ApiRefusals(), 1u) << limit;
    }
    // The listeners' shares on a common limit are what they were.
    EXPECT_EQ(DescriptorBudget::Of(4096).Matching, 618u);
    EXPECT_EQ(DescriptorBudget::Of(4096).Session, 1238u);
}

// A process started with a low soft limit raises it as far as its hard limit lets it, and shares what it then has.
TEST(DescriptorBudget, TheProcessRaisesItsSoftLimitTowardsWhatItWants)
{
    using server::DescriptorBudget;
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlim_t hard = limit.rlim_max;
    if (hard != RLIM_INFINITY && hard <= 1024)
        GTEST_SKIP() << "the hard limit leaves nothing to raise";
    limit.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

    const DescriptorBudget budget = DescriptorBudget::TakeForProcess();
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlim_t wanted =
        hard == RLIM_INFINITY ? DescriptorBudget::Wanted() : std::min<rlim_t>(hard, DescriptorBudget::Wanted());
    EXPECT_EQ(limit.rlim_cur, wanted);
    const DescriptorBudget expected = DescriptorBudget::Of(wanted);
    EXPECT_EQ(budget.Api, expected.Api);
    EXPECT_EQ(budget.Matching, expected.Matching);
    EXPECT_EQ(budget.Session, expected.Session);
}

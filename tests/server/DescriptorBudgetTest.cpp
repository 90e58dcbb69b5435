#include "server/core/DescriptorBudget.h"

#include <gtest/gtest.h>

// However few descriptors the process may open, the listeners' shares and what it keeps for itself fit in them, and
// the game API keeps half of what is left to share.
TEST(DescriptorBudget, TheSharesFitWhatTheProcessMayOpen)
{
    using server::DescriptorBudget;
    const DescriptorBudget full = DescriptorBudget::Of(DescriptorBudget::Wanted());
    EXPECT_EQ(full.Api, DescriptorBudget::WantedApi);
    EXPECT_EQ(full.Matching, DescriptorBudget::WantedMatching);
    EXPECT_EQ(full.Session, DescriptorBudget::WantedSession);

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

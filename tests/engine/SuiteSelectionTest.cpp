#include "support/engine/EngineTest.h"

namespace suite_selection_test
{
// The tables of cases that are read from the packed content are built only where the filter may pick one of them: a
// wrong "no" would leave a listed test with nothing to run, and that passes silently.
TEST(SuiteSelection, AFilterSkipsASuiteOnlyWhenNoneOfItsPatternsCanReachIt)
{
    const std::string kept = GTEST_FLAG_GET(filter);
    const struct
    {
        const char* Filter;
        bool IsSelected;
    } rows[] = {
        {"", true},
        {"*", true},
        {"Authored/SkillSweepTest.Casts/Skill101", true},
        {"Authored/SkillSweepTest.*", true},
        {"Authored/*", true},
        {"*SkillSweep*", true},
        {"Auth?red/SkillSweepTest.X", true},
        {"CastTest.AmbushHidesTheThief", false},
        {"Authored/SkillSweepTestMore.X", false},
        {"Authored/AutoBattleSkillSweep.PlaysOnWithTheSkill/Skill101", false},
        {"CastTest.*:Authored/SkillSweepTest.X", true},
        {"CastTest.*:Other.*", false},
        {"-CastTest.*", true},
        {"CastTest.*-Authored/SkillSweepTest.*", false},
    };
    for (const auto& row : rows)
    {
        GTEST_FLAG_SET(filter, row.Filter);
        EXPECT_EQ(support::MaySelectSuite("Authored/SkillSweepTest"), row.IsSelected) << row.Filter;
    }
    GTEST_FLAG_SET(filter, kept);
}
} // namespace suite_selection_test

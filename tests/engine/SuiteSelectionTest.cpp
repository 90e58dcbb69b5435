#include "support/engine/EngineTest.h"

namespace suite_selection_test
{
struct FilterRow
{
    const char* Filter;
    bool IsSelected;
};

/// Sets each row's filter in turn and holds the choice to the row's, then gives the run its own filter back.
template <std::size_t N, class Choice>
void ExpectChoices(const FilterRow (&rows)[N], Choice choose)
{
    const std::string kept = GTEST_FLAG_GET(filter);
    for (const FilterRow& row : rows)
    {
        GTEST_FLAG_SET(filter, row.Filter);
        EXPECT_EQ(choose(), row.IsSelected) << row.Filter;
    }
    GTEST_FLAG_SET(filter, kept);
}

// The tables of cases that are read from the packed content are built only where the filter may pick one of them: a
// wrong "no" would leave a listed test with nothing to run, and that passes silently.
TEST(SuiteSelection, AFilterSkipsASuiteOnlyWhenNoneOfItsPatternsCanReachIt)
{
    const FilterRow rows[] = {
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
    ExpectChoices(rows, [] { return support::MaySelectSuite("Authored/SkillSweepTest"); });
}

// A case's own costly records are read only where the filter may pick it: a pattern that names one test names its
// parameter; any wildcard may reach every parameter of the suite.
TEST(SuiteSelection, AFilterSkipsAParameterOnlyWhenNoPatternCanNameIt)
{
    const FilterRow rows[] = {
        {"", true},
        {"*", true},
        {"Authored/SkillSweepTest.Casts/Skill1003", true},
        {"Authored/SkillSweepTest.Casts/Skill1003_Legendary_ByRival", true},
        {"Authored/SkillSweepTest.Casts/Skill1004", false},
        {"Authored/SkillSweepTest.Casts/Skill100", false},
        {"Authored/SkillSweepTest.Casts/Skill10?3", true},
        {"Authored/SkillSweepTest.*", true},
        {"Authored/AutoBattleSkillSweep.PlaysOnWithTheSkill/Skill1003", false},
        {"Authored/AutoBattleSkillSweep.*", false},
        {"CastTest.*:Authored/SkillSweepTest.Casts/Skill1003", true},
        {"Authored/SkillSweepTest.Casts/Skill1004:Authored/SkillSweepTest.Casts/Skill1005", false},
        {"-Authored/SkillSweepTest.Casts/Skill1004", true},
        {"Authored/SkillSweepTest.Casts/Skill1004-Authored/SkillSweepTest.Casts/Skill1003", false},
    };
    ExpectChoices(rows, [] { return support::MaySelectParameter("Authored/SkillSweepTest", "Skill1003"); });
}
} // namespace suite_selection_test

#include "engine/ui/Image.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/QuestTables.h"
#include "support/GameTest.h"
#include "support/MasterRows.h"
#include "ui/quest/confirmation/HudHomeQuestRestriction.h"

#include <gmock/gmock.h>

namespace quest_restriction_test
{

// The trial of swords and magic lets swordsmen, knights, magicians and priests go, whatever their race.
class QuestRestrictionTest : public support::GameTest
{
protected:
    static constexpr int Trial = 1004;
    static constexpr int Swordsman = 1, Warrior = 3, Archer = 6;

    static Shared<UserDataCharacter> OfJob(int job)
    {
        const auto& rows = MasterDataSystem::Instance()->Character();
        const auto row =
            std::ranges::find_if(rows, [job](const auto& character) { return character->job_type_id() == job; });
        if (row == rows.end())
            return nullptr;
        auto character = New<UserDataCharacter>();
        character->character_id = (*row)->id;
        return character;
    }

    // A party of four whose first members are of the jobs given, and swordsmen after them.
    static UserDataCharacters Party(std::vector<int> jobs)
    {
        jobs.resize(4, Swordsman);
        UserDataCharacters party;
        for (const int job : jobs)
            party.push_back(OfJob(job));
        return party;
    }

    static HudHomeQuestRestriction Restriction() { return {QUEST_CATEGORY::EVENT, Trial}; }
};

// Alone, one member that the quest turns away keeps the party home; in a shared room up to two may be among it.
TEST_F(QuestRestrictionTest, APartyMayStartAloneWithNoneTurnedAwayAndInARoomWithUpToTwo)
{
    ASSERT_TRUE(OfJob(Warrior) && OfJob(Archer));
    const struct
    {
        std::vector<int> Jobs;
        bool Alone;
        bool InARoom;
    } cases[] = {
        {{}, true, true},
        {{Warrior}, false, true},
        {{Warrior, Archer}, false, true},
        {{Warrior, Archer, Warrior}, false, false},
    };
    for (const auto& test : cases)
    {
        const UserDataCharacters party = Party(test.Jobs);
        EXPECT_EQ(Restriction().CheckQuestStartRestriction(party, false), test.Alone) << test.Jobs.size();
        EXPECT_EQ(Restriction().CheckQuestStartRestriction(party, true), test.InARoom) << test.Jobs.size();
    }
    // An empty place counts as nobody turned away.
    UserDataCharacters short_party = Party({Warrior, Archer});
    short_party[2] = nullptr;
    EXPECT_TRUE(Restriction().CheckQuestStartRestriction(short_party, true));
}

// The warning lists the jobs allowed and no race, since any race may go; the job icons of the others are dimmed.
TEST_F(QuestRestrictionTest, TheWarningAndTheIconsShowTheJobsThatMayGo)
{
    EXPECT_EQ(Restriction().ViableJobRaceNames(), "【出撃可能な職業】\n剣士\n騎士\n魔法使い\n僧侶\n");

    HudHomeQuestRestriction::Icons jobs, races;
    for (int i = 0; i < 7; ++i)
        jobs.push_back(support::Spawn<engine::Image>());
    for (int i = 0; i < 3; ++i)
        races.push_back(support::Spawn<engine::Image>());
    Restriction().SetRestrictionJobAndRaceIcons(jobs, races);
    std::vector<bool> lit;
    for (const auto& icon : jobs)
        lit.push_back(icon->Color == engine::Color::White);
    EXPECT_THAT(lit, testing::ElementsAre(true, true, false, true, true, false, false));
    for (const auto& icon : races)
        EXPECT_EQ(icon->Color, engine::Color::White);

    // A quest without a restriction lets everybody go and dims nothing.
    const HudHomeQuestRestriction open(QUEST_CATEGORY::STORY, 1);
    EXPECT_TRUE(open.CheckQuestStartRestriction(Party({Warrior, Archer, Warrior, Archer}), false));
    EXPECT_EQ(open.ViableJobRaceNames(), "");
    open.SetRestrictionJobAndRaceIcons(jobs, races);
    for (const auto& icon : jobs)
        EXPECT_EQ(icon->Color, engine::Color::White);
}

// A restricted kind whose group has no rows lets nobody of that kind go, but names nobody either: its icons stay white
// and the warning has no heading for it.
TEST_F(QuestRestrictionTest, AnEmptyGroupTurnsEverybodyAwayAndDimsNoIcon)
{
    const auto& master = *MasterDataSystem::Instance();
    const int restrictionId = master.QuestEventQuestData().GetData(Trial)->restriction_id;
    constexpr int NoRows = 999;
    ASSERT_TRUE(master.GetQuestJobRestrictionListByJobGroupId(NoRows).empty());
    ASSERT_TRUE(master.GetQuestRaceRestrictionListByJobGroupId(NoRows).empty());
    const struct
    {
        int JobGroup, RaceGroup;
        bool JobsLit, RacesLit;
        std::string Warning;
    } cases[] = {
        {NoRows, 0, true, true, ""},
        {NoRows, NoRows, true, true, ""},
        // Beside a group that has rows, only that kind's icons are dimmed.
        {0, NoRows, true, true, ""},
        {1, NoRows, false, true, "【出撃可能な職業】\n剣士\n騎士\n魔法使い\n僧侶\n"},
    };
    for (const auto& test : cases)
    {
        support::FillMasterRows(MasterDataSystem::Instance()->QuestRestrictionData(),
                                {fmt::format(R"("id":{},"job_restriction_group_id":{},"race_restriction_group_id":{})",
                                             restrictionId, test.JobGroup, test.RaceGroup)});
        const auto restriction = Restriction();
        EXPECT_FALSE(restriction.CheckQuestStartRestriction(Party({}), true)) << test.JobGroup << test.RaceGroup;
        EXPECT_EQ(restriction.ViableJobRaceNames(), test.Warning);

        HudHomeQuestRestriction::Icons jobs, races;
        for (int i = 0; i < 7; ++i)
            jobs.push_back(support::Spawn<engine::Image>());
        for (int i = 0; i < 3; ++i)
            races.push_back(support::Spawn<engine::Image>());
        restriction.SetRestrictionJobAndRaceIcons(jobs, races);
        const auto allWhite = [](const HudHomeQuestRestriction::Icons& icons) {
            return std::ranges::all_of(icons, [](const auto& icon) { return icon->Color == engine::Color::White; });
        };
        EXPECT_EQ(allWhite(jobs), test.JobsLit) << test.JobGroup << test.RaceGroup;
        EXPECT_EQ(allWhite(races), test.RacesLit) << test.JobGroup << test.RaceGroup;
    }
}

} // namespace quest_restriction_test

#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "support/GameTest.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"

namespace event_banner_status_test
{

class EventBannerStatusTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHomeIcons());
    }

    // The words written on a banner's picture.
    static std::vector<std::string> Words(const Shared<engine::Sprite>& sprite)
    {
        std::vector<std::string> words;
        if (const Shared<engine::Picture> picture =
                sprite ? sprite->GetTexture().As<engine::Picture>() : Shared<engine::Picture>())
            for (const engine::PictureLayer& layer : picture->Layers)
                if (!layer.Text.empty())
                    words.push_back(layer.Text);
        return words;
    }
};

// Each dungeon's banner in the dungeon list bears its own name: a new dungeon's is the picture of its number, and every
// old dungeon shows the first picture.
TEST_F(EventBannerStatusTest, EachDungeonBannerBearsItsDungeonsName)
{
    const Ref<IconHolderDungeonBannerS> banners = IconHolderSystem::Instance()->DungeonBannerS;
    ASSERT_TRUE(banners);
    for (const auto& world : MasterDataSystem::Instance()->DungeonWorld())
        EXPECT_THAT(Words(banners->GetIcon(world->id)), testing::Contains(world->name));
    bool hasOldDungeon = false;
    for (const auto& world : MasterDataSystem::Instance()->QuestEventWorld())
        if (world->QuestType() == QUEST_CATEGORY::DUNGEON_OLD)
        {
            hasOldDungeon = true;
            EXPECT_THAT(Words(banners->GetIcon(0)), testing::Contains(world->name));
        }
    EXPECT_TRUE(hasOldDungeon);
}

// The weekly events' banners carry, after their emblem, the event's name as the tables call it and its kind beneath,
// and still name it once finished;
// their quests' level banners, after the emblem, carry the level alone.
TEST_F(EventBannerStatusTest, WeeklyEventBannersBearTheEventsNameOverItsKind)
{
    const IconHolderSystem& icons = *IconHolderSystem::Instance();
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    ASSERT_FALSE(master.RaidWorld().empty());
    ASSERT_FALSE(master.RankingWorld().empty());
    ASSERT_FALSE(master.DefenceRaidWorld().empty());
    const struct
    {
        const char* Kind;
        const EventBannerPairHolder* Banners;
        std::string Name;
    } weeklies[] = {
        {"レイドバトル", icons.RaidEventBannerS.Get(), master.RaidWorld().front()->name},
        {"ランキングバトル", icons.RankingEventBannerS.Get(), master.RankingWorld().front()->name},
        {"防衛レイド", icons.DefenceRaidBannerS.Get(), master.DefenceRaidWorld().front()->name},
    };
    for (const auto& weekly : weeklies)
    {
        SCOPED_TRACE(weekly.Kind);
        ASSERT_TRUE(weekly.Banners);
        EXPECT_THAT(Words(weekly.Banners->GetIcon()), testing::ElementsAre(testing::_, weekly.Name, weekly.Kind));
        EXPECT_THAT(Words(weekly.Banners->GetFinishedIcon()), testing::Contains(weekly.Name));
    }
    const char* const Levels[] = {"初級", "中級", "上級", "超級"};
    for (const Ref<IconHolderRaidQuest>& quests : {icons.RaidQuest, icons.RankingQuest})
    {
        ASSERT_TRUE(quests);
        ASSERT_EQ(quests->Icons.size(), std::size(Levels));
        for (size_t level = 0; level < std::size(Levels); ++level)
            EXPECT_THAT(Words(quests->Icons[level]), testing::ElementsAre(testing::_, Levels[level]));
    }
}

// A weekly event's finished picture shows through its reward period, beside the countdown to that period's end: it says
// that the rewards are still to be received, not that the event is over.
TEST_F(EventBannerStatusTest, AFinishedEventsBannerSaysItsRewardsAreStillToBeReceived)
{
    const IconHolderSystem& icons = *IconHolderSystem::Instance();
    ASSERT_TRUE(icons.RaidEventBannerS && icons.RankingEventBannerS && icons.DefenceRaidBannerS && icons.ArenaBannerS);
    for (const Shared<engine::Sprite>& finished :
         {icons.RaidEventBannerS->GetFinishedIcon(), icons.RankingEventBannerS->GetFinishedIcon(),
          icons.DefenceRaidBannerS->GetFinishedIcon(), icons.ArenaBannerS->GetFinishedIconSpecial()})
    {
        EXPECT_THAT(Words(finished), testing::Contains("報酬受け取り期間"));
        EXPECT_THAT(Words(finished), testing::Not(testing::Contains(testing::HasSubstr("終了"))));
    }
}

} // namespace event_banner_status_test

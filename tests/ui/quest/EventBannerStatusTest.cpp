#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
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

} // namespace event_banner_status_test

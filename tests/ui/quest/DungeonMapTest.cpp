#include "app/overlay/AllButtonMasking.h"
#include "core/Defines.h"
#include "engine/assets/PackedContent.h"
#include "net/api/UserDataSystem.h"
#include "support/GameTest.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/quest/dungeon/DungeonMenu.h"
#include "ui/quest/dungeon/NewDungeonMap.h"

namespace dungeon_map_test
{
constexpr int DungeonWorld = 1;

class DungeonMapTest : public support::GameTest
{
};

// A dungeon opened while its world list was lost has no floors to show: the map says so and lets the screen go, rather
// than leave every button masked.
TEST_F(DungeonMapTest, AMapWithoutItsWorldListLetsTheScreenGo)
{
    engine::MountPackedContent(engine::PackedContentFolder(), {});
    const Ref<DungeonMenu> menu =
        engine::Instantiate(engine::Assets::Load<engine::Template>("hud/prefab/dungeon_menu_root.prefab"))
            ->GetComponentInChildren<DungeonMenu>(true);
    ASSERT_TRUE(menu);
    ASSERT_FALSE(UserDataSystem::Instance()->GetDungeonWorldChunkData());
    menu->GetNode()->SetActive(true);
    menu->Map->Show(DungeonWorld, 0, nullptr, DEFINES::UNINITIALIZE_BEFORE_RANK);
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    EXPECT_TRUE(Await([&] { return !mask->IsBusy(); }));
}
} // namespace dungeon_map_test

/*
 * Runs the character sort window's choices against four members and compares the ids that come
 * out. SetUp fills the master rows before the menu is spawned and initialized; Sorted then picks a
 * key and a direction and passes the box through ExecSort. The menu keeps its switches between
 * calls, so later steps in a test build on earlier ones. The last test follows which choices reach
 * PersistSort and which are dropped by a cancel or a new Initialize.
 */
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "support/MasterRows.h"
#include "support/SortWindowTest.h"
#include "ui/character/sort/CharacterSortMenu.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/persist/PersistSort.h"

namespace character_sort_test
{

using Type = CharacterSortMenu::SortType;
using Order = SortDataBase::OrderType;

// The character sort window on a small table: fencers and knights of rarities 3 to 5, and one of a job and a rarity
// that no switch names.
class CharacterSort : public support::SortWindowTest
{
protected:
    void SetUp() override
    {
        SortWindowTest::SetUp();
        support::FillMasterRows(
            Tables.CharacterIdentityData(),
            {R"("id":1,"job_type_id":1)", R"("id":2,"job_type_id":2)", R"("id":8,"job_type_id":8)"});
        support::FillMasterRows(Tables.CharacterData(),
                                {R"("id":11,"identity_id":1,"rare":3)", R"("id":12,"identity_id":1,"rare":5)",
                                 R"("id":21,"identity_id":2,"rare":4)", R"("id":81,"identity_id":8,"rare":6)"});
        menu = support::Spawn<CharacterSortMenu>();
        menu->Initialize();
    }

    // Holds only what the player owns. Job and rarity come from the master rows: master 12 leads
    // to identity 1, hence job 1, and has rarity 5.
    static Shared<UserDataCharacter> Member(std::string id, int master, int64_t tick, int level, int luck)
    {
        auto character = New<UserDataCharacter>();
        character->id = std::move(id);
        character->character_id = master;
        character->CreatedAtTick = tick;
        character->level = level;
        character->luck = luck;
        return character;
    }

    // Leaves the chosen key and order set on the menu, which GetCurrentSortValue and the saving
    // test rely on after the call.
    std::vector<std::string> Sorted(Type type, Order order)
    {
        menu->OnSortType(static_cast<int>(type));
        menu->OnSortOrder(static_cast<int>(order));
        std::vector<std::string> ids;
        for (const auto& character : menu->ExecSort(box))
            ids.push_back(character->id);
        return ids;
    }

    MasterDataTables Tables;
    Ref<CharacterSortMenu> menu;
    // b and c share a level; a and d have luck above the cap.
    std::vector<Shared<UserDataCharacter>> box{
        Member("a", 11, 3, 10, 150),
        Member("b", 21, 1, 20, 5),
        Member("c", 12, 4, 20, 0),
        Member("d", 81, 2, 1, 120),
    };
};

TEST_F(CharacterSort, EachKeyAndOrderSortsAndTheBaseOrderBreaksTies)
{
    struct Case
    {
        Type Key;
        Order Direction;
        std::vector<std::string> Expected;
    };
    // By tick the box runs b 1, d 2, a 3, c 4, which gives the first row as it stands and the
    // second reversed. By rarity it is d 6, c 5, b 4, a 3.
    const Case cases[] = {
        {Type::GET_SORT, Order::ORDER_UP, {"b", "d", "a", "c"}},
        {Type::GET_SORT, Order::ORDER_DOWN, {"c", "a", "d", "b"}},
        // Equal levels go by job, then by master id, whichever the direction.
        {Type::LEVEL_SORT, Order::ORDER_DOWN, {"c", "b", "a", "d"}},
        {Type::LEVEL_SORT, Order::ORDER_UP, {"d", "a", "c", "b"}},
        {Type::RARE_SORT, Order::ORDER_DOWN, {"d", "c", "b", "a"}},
        // Luck sorts uncapped, though both show the cap.
        {Type::LUCK_SORT, Order::ORDER_DOWN, {"a", "d", "b", "c"}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Sorted(each.Key, each.Direction), each.Expected) << static_cast<int>(each.Key);
    // The shown value follows the last key sorted by, so the luck case has to stay last in the
    // table. Members a and d have 150 and 120, and both read 100.
    EXPECT_EQ(menu->GetCurrentSortValue(*box[0]), "100");
    EXPECT_EQ(menu->GetCurrentSortValue(*box[3]), "100");
}

TEST_F(CharacterSort, FiltersKeepWhatNoSwitchNamesAndAnUnknownKeyKeepsTheGivenOrder)
{
    // Only fencers: the knight goes, the one of job 8 stays.
    menu->OnJob(0);
    // Ticks order the three that are left: d 2, a 3, c 4.
    EXPECT_EQ(Sorted(Type::GET_SORT, Order::ORDER_UP), (std::vector<std::string>{"d", "a", "c"}));
    // And only rarity 5: rarity 6 is outside the switches and stays.
    menu->OnRare(3);
    // The job switch is still on, so both filters apply: a has rarity 3 and goes, c has rarity 5
    // and stays.
    EXPECT_EQ(Sorted(Type::GET_SORT, Order::ORDER_UP), (std::vector<std::string>{"d", "c"}));
    // A second tap on a switch turns it off again. With both off, all four members are back for
    // the unknown key, which must leave them as the box lists them.
    menu->OnJob(0);
    menu->OnRare(3);
    EXPECT_EQ(Sorted(static_cast<Type>(12), Order::ORDER_DOWN), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(CharacterSort, KeyAndOrderAreSavedButFiltersAndCancelledChoicesAreNot)
{
    menu->OnJob(1);
    Sorted(Type::HP_SORT, Order::ORDER_DOWN);
    EXPECT_EQ(PersistSort::sortdatas.Data().CharaType, static_cast<int>(Type::HP_SORT));
    EXPECT_EQ(PersistSort::sortdatas.Data().CharaOrder, static_cast<int>(Order::ORDER_DOWN));

    // Opening the window marks the point that a cancel returns to. The key and the rarity switch
    // are changed after it and go back; the job switch was set before it and survives.
    menu->RequestStart(nullptr, nullptr);
    menu->OnSortType(static_cast<int>(Type::LEVEL_SORT));
    menu->OnRare(2);
    menu->OnCancel();
    EXPECT_EQ(menu->Settings().SortType, static_cast<int>(Type::HP_SORT));
    EXPECT_FALSE(menu->Settings().RareFilter[2]);
    EXPECT_TRUE(menu->Settings().JobFilter[1]);

    // Initializing again stands for a new session: key and order come back from the saved data,
    // while the job switch that outlived the cancel is cleared.
    menu->Initialize();
    EXPECT_EQ(menu->Settings().SortType, static_cast<int>(Type::HP_SORT));
    EXPECT_EQ(menu->Settings().SortOrder, Order::ORDER_DOWN);
    EXPECT_FALSE(menu->Settings().JobFilter[1]);
}

} // namespace character_sort_test

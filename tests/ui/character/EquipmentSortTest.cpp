/*
 * Runs the equipment sort window over four weapons and two ornaments and compares the ids that
 * come out. SetUp fills equipment and skill rows, and the box adds what belongs to each single
 * piece: rarity, tick and passive values. Sorted sets a key and a direction, then lets ExecSort
 * filter and order the box. Switches stay set from one call to the next, and the last test shows
 * that key and order outlive an Initialize while filters do not.
 */
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "support/MasterRows.h"
#include "support/SortWindowTest.h"
#include "ui/character/sort/EquipmentSortMenu.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/persist/PersistSort.h"

namespace equipment_sort_test
{

using Type = EquipmentSortMenu::SortType;
using Order = SortDataBase::OrderType;

// The equipment sort window on a small table: five weapons of two jobs, one of a job the filters do not name, and
// two ornaments, with passive skills that add attack points and attack percentages.
class EquipmentSort : public support::SortWindowTest
{
protected:
    void SetUp() override
    {
        SortWindowTest::SetUp();
        support::FillMasterRows(Tables.EquipmentData(),
                                {
                                    R"("id":101,"equipment_type":1,"job_type_id":1,"rare":2,"atk":100)",
                                    R"("id":102,"equipment_type":1,"job_type_id":1,"rare":3,"atk":120)",
                                    R"("id":201,"equipment_type":1,"job_type_id":2,"rare":4,"atk":120)",
                                    R"("id":801,"equipment_type":1,"job_type_id":8,"rare":5,"atk":10)",
                                    R"("id":901,"equipment_type":2,"rare":2,"hp":120)",
                                    R"("id":902,"equipment_type":2,"rare":3,"hp":200)",
                                });
        support::FillMasterRows(Tables.PassiveSkillData(),
                                {R"("id":1,"effect_id":3)", R"("id":2,"effect_id":4)", R"("id":3,"effect_id":1)"});
        menu = support::Spawn<EquipmentSortMenu>();
        // Set before Initialize, because the kind of window decides which saved fields are used;
        // the last test looks for the EquipmentChange ones.
        menu->SortWindowType = EquipmentSortMenu::SortWindow::EQUIPMENT_CHANGE;
        menu->Initialize();
    }

    // A piece named by its id, owned since `tick`, with passive skills of (skill id, value).
    static Shared<UserDataEquipment> Piece(std::string id, int master, int64_t tick,
                                           std::vector<std::pair<int, int>> passives = {})
    {
        auto piece = New<UserDataEquipment>();
        piece->id = std::move(id);
        piece->equipment_id = master;
        // The piece has a rarity of its own: 5 for 801, 2 for ids ending in 01 and 3 for those
        // ending in 02. For 201 that gives 2, although its master row says 4.
        piece->rare = master == 801 ? 5 : (master % 100 == 1 ? 2 : 3);
        piece->CreatedAtTick = tick;
        for (const auto& [skill, value] : passives)
            piece->passive_skills.push_back({.skill_id = skill, .effect_value = value});
        return piece;
    }

    // Returns ids only, so the expected lists can be written as plain names; pieces removed by a
    // filter are simply absent.
    std::vector<std::string> Sorted(Type type, Order order)
    {
        menu->OnSortType(static_cast<int>(type));
        menu->OnSortOrder(static_cast<int>(order));
        std::vector<std::string> ids;
        for (const auto& piece : menu->ExecSort(box))
            ids.push_back(piece->id);
        return ids;
    }

    MasterDataTables Tables;
    Ref<EquipmentSortMenu> menu;
    // Pieces a and b have the same attack, b by its percentage passive; c gains 30 points from a passive.
    std::vector<Shared<UserDataEquipment>> box{
        Piece("a", 102, 5), Piece("b", 201, 4, {{2, 10}}),         Piece("c", 101, 3, {{1, 30}}),
        Piece("d", 801, 2), Piece("e", 901, 1, {{3, 50}, {1, 1}}), Piece("f", 902, 6),
    };
};

TEST_F(EquipmentSort, EachKeyAndOrderSortsWithPassivesAndTheBaseOrderBreaksTies)
{
    struct Case
    {
        Type Key;
        Order Direction;
        std::vector<std::string> Expected;
    };
    // Attack is 100 + 30 for c, 120 for a and b, 10 for d, 0 + 1 for e and 0 for f. The percentage
    // that parts a and b follows the direction, so they change places when ascending. For HP, the
    // rows of c, a, b and d give none: c and a share job 1 and go by master id, 101 before 102,
    // then come jobs 2 and 8. By rarity b stands with the 2s, so the piece's own value counts and
    // not the 4 of its row.
    const Case cases[] = {
        {Type::GET_SORT, Order::ORDER_UP, {"e", "d", "c", "b", "a", "f"}},
        {Type::GET_SORT, Order::ORDER_DOWN, {"f", "a", "b", "c", "d", "e"}},
        // Attack 130 beats 120; of the two at 120 the one with the attack percentage comes first when descending.
        {Type::ATTAK_SORT, Order::ORDER_DOWN, {"c", "b", "a", "d", "e", "f"}},
        {Type::ATTAK_SORT, Order::ORDER_UP, {"f", "e", "d", "a", "b", "c"}},
        // Equal keys go by job, then by master id, in both directions.
        {Type::ABLITY_SORT, Order::ORDER_DOWN, {"e", "c", "b", "f", "a", "d"}},
        {Type::HP_SORT, Order::ORDER_DOWN, {"f", "e", "c", "a", "b", "d"}},
        {Type::RARE_SORT, Order::ORDER_UP, {"e", "c", "b", "f", "a", "d"}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Sorted(each.Key, each.Direction), each.Expected) << static_cast<int>(each.Key);
}

TEST_F(EquipmentSort, FiltersNameClassesAndRaritiesAndAnUnknownKeyKeepsTheGivenOrder)
{
    menu->OnEquipment(7);
    // What stays is both ornaments and d, whose job 8 has no switch; by tick they run e 1, d 2, f
    // 6.
    EXPECT_EQ(Sorted(Type::GET_SORT, Order::ORDER_UP), (std::vector<std::string>{"e", "d", "f"}));
    // Switches of one group add up: job 1 joins the ornaments, so a and c are back, while b of job
    // 2 stays out.
    menu->OnEquipment(0);
    // The rarity switch then narrows that set to rarity 3, which only a and f have; their ticks 5
    // and 6 put f first when descending.
    menu->OnRare(1);
    EXPECT_EQ(Sorted(Type::GET_SORT, Order::ORDER_DOWN), (std::vector<std::string>{"f", "a"}));
    // An unknown key stops the ordering but not the filters: the same two pieces come out, now in
    // the order of the box.
    EXPECT_EQ(Sorted(static_cast<Type>(9), Order::ORDER_DOWN), (std::vector<std::string>{"a", "f"}));
}

TEST_F(EquipmentSort, KeyAndOrderAreSavedButFiltersAndCancelledChoicesAreNot)
{
    menu->OnRare(0);
    Sorted(Type::MAGIC_SORT, Order::ORDER_DOWN);
    EXPECT_EQ(PersistSort::sortdatas.Data().EquipmentChangeType, static_cast<int>(Type::MAGIC_SORT));
    EXPECT_EQ(PersistSort::sortdatas.Data().EquipmentChangeOrder, static_cast<int>(Order::ORDER_DOWN));
    // Saving for this kind of window leaves the item type's saved field at 0.
    EXPECT_EQ(PersistSort::sortdatas.Data().EquipmentItemType, 0);

    // The cancel goes back to the state at this point, so the rarity switch set earlier stays on,
    // while the key and the class switch chosen below are undone.
    menu->RequestStart(nullptr, nullptr);
    menu->OnSortType(static_cast<int>(Type::HP_SORT));
    menu->OnEquipment(3);
    menu->OnCancel();
    EXPECT_EQ(menu->SortData().SortType, static_cast<int>(Type::MAGIC_SORT));
    EXPECT_FALSE(menu->SortData().EquipmentFilter[3]);
    EXPECT_TRUE(menu->SortData().RareFilter[0]);

    // Initializing again reads back key and order, and clears the rarity switch that the cancel
    // had kept.
    menu->Initialize();
    EXPECT_EQ(menu->SortData().SortType, static_cast<int>(Type::MAGIC_SORT));
    EXPECT_EQ(menu->SortData().SortOrder, Order::ORDER_DOWN);
    EXPECT_FALSE(menu->SortData().RareFilter[0]);
}

} // namespace equipment_sort_test

/*
 * Runs ten kinds of growth, one per test, and checks that the record the game keeps by itself
 * equals what the server then reports. SetUp stocks the account, the test copies the local record,
 * runs the row of Growths() that its parameter names, copies again, refreshes and hands both sides
 * to ExpectSame. Most rows go through Edit, which changes a copy of the user data and sends the
 * change on; the secret note and the exchange ask the server first and then take the price off the
 * live record by hand. The copies must be taken before the Refresh, which brings the server's
 * values into the live record.
 */
#include "core/Defines.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "net/api/requests/ShopRequests.h"
#include "support/GameTest.h"
#include "userdata/UserDataUser.h"

namespace growth_agrees_with_server_test
{

// Material ids. They are sent together with one of the two types below, and the luck medal goes as
// an Orb, unlike the other three.
constexpr int StarFragment = 44;
constexpr int HeroMedal = 43;
constexpr int LuckMedal = 42;
constexpr int SecretNote = 46;
// Item types, not ids: the second field of the debug packet that adds items.
constexpr int Item = 1;
constexpr int Orb = 7;
constexpr int TopLevel = 50;
// An equipment id, which the sale both adds and looks for.
constexpr int PlainSword = 101;

// A hero ready for every kind of growth: at its top level, with its growth board open and materials for all.
class GrowthAgreesWithServerTest : public support::GameTest, public testing::WithParamInterface<const char*>
{
public:
    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameTest::SetUp();
        // The user data has to be loaded before the first hero's id can be read from it.
        Refresh();
        hero = Live()->characters.front()->id;
        Debug<PacketObjectDebugChangeGold>({500000});
        Debug<PacketObjectDebugLevelUp>({hero, TopLevel});
        // The tuples hold type, id and count, while the packet takes id, type and count, so the
        // fields change places in the call below.
        for (const auto& [type, id, count] : std::initializer_list<std::tuple<int, int, int>>{
                 {Item, StarFragment, 100}, {Item, HeroMedal, 50}, {Orb, LuckMedal, 80}, {Item, SecretNote, 10}})
            Debug<PacketObjectDebugAddItem>({id, type, count});
        // The exchange accepts orbs up to id 10 because these are the ones stocked here; change
        // both together.
        for (int orb = 1; orb <= 10; ++orb)
            Debug<PacketObjectDebugAddItem>({orb, Orb, 50});
        // The packets above changed the server's account, so a second read is needed before the
        // edits can count on the stock.
        Refresh();
    }

    // Public, as are the other helpers, because the rows in Growths() are lambdas outside the
    // class.
    static Shared<UserDataUser> Live() { return UserDataSystem::Instance()->GetUserData(); }
    Shared<UserDataCharacter> Hero() const { return Live()->GetCharacter(hero); }

    static void Refresh()
    {
        UserDataSystem::Instance()->RequestUpdateUserData();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    }

    // Passes a condition on to Await for the rows in Growths(), which are not members of the
    // fixture.
    template <class Condition>
    static bool Until(Condition condition)
    {
        return Await(std::move(condition));
    }

    template <class TPacket>
    static void Debug(typename TPacket::SendDataFormat send)
    {
        const Ref<TPacket> packet = PacketSystem::Instance()->CreatePacket<TPacket>();
        *packet->SendData = std::move(send);
        // Waits for the end of the exchange with the server and does not check its outcome. A
        // Refresh must follow where the local record has to know of the change.
        packet->Send();
        ASSERT_TRUE(Await([&] { return packet->IsDone(); }));
    }

    // One local edit of that kind, made as its menu makes it and replayed to the server.
    template <class Rule>
    static void Edit(UserDataTag tag, Rule rule)
    {
        const Ref<UserDataSystem> users = UserDataSystem::Instance();
        // An edit that cannot be opened, for instance while one of the same kind is still open,
        // ends the helper here, before the rule touches anything.
        ASSERT_TRUE(users->StartUserDataEdit(tag));
        // The rule works on the copy that belongs to this tag, not on the live record; ApplyEdit
        // takes the change over.
        rule(*users->GetUserData(tag));
        users->ApplyEdit();
        // Waiting here keeps the edits in order: the next one, or the final Refresh, starts after
        // the server has had this one.
        ASSERT_TRUE(Await([&] { return !users->IsUpdating(); }));
    }

    // Gives the ids of the closed cells on the way up to the position, so on an untouched board
    // position 3 yields three cells. The flag chooses between the growth board and the brave
    // board.
    static std::vector<int> PathTo(int position, const std::string& id, bool isBraveBoard)
    {
        return isBraveBoard ? UserDataUser::FindAllUnreleasedLimitBreakSphereIdsToPosition(position, id)
                            : UserDataUser::FindAllUnreleasedSphereIdsToPosition(position, id);
    }

    std::string hero;
};

// Checks the two stored parts as well as the total, since equal totals alone would not prove that
// the parts agree. The name tells the four calls apart in a failure message.
void ExpectSameStatus(const UserDataCharacterStatus& local, const UserDataCharacterStatus& fresh, const char* name)
{
    EXPECT_EQ(local.rune_add, fresh.rune_add) << name;
    EXPECT_EQ(local.foundation, fresh.foundation) << name;
    EXPECT_EQ(local.Total(), fresh.Total()) << name;
}

// Reduces skills or abilities to sorted pairs of position and id, so that the order in which
// either side lists them does not matter. The key is a pointer to the member that holds the id.
template <class Entry, class Key>
std::vector<std::pair<int, int>> Pairs(const std::vector<Entry>& entries, Key key)
{
    std::vector<std::pair<int, int>> pairs;
    for (const Entry& entry : entries)
        pairs.emplace_back(entry.position, entry.*key);
    std::ranges::sort(pairs);
    return pairs;
}

// What the game believes after its own edits, against what the server tells a fresh home answer.
void ExpectSame(const UserDataUser& local, const UserDataUser& fresh)
{
    const UserDataPlayer& a = *local.player;
    const UserDataPlayer& b = *fresh.player;
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.free_coin, b.free_coin);
    EXPECT_EQ(a.coin, b.coin);
    EXPECT_EQ(a.total_evolve_count, b.total_evolve_count);
    EXPECT_EQ(a.total_sphere_count, b.total_sphere_count);
    EXPECT_EQ(a.total_gold, b.total_gold);

    // Counts are summed by material id, so two entries of 3 and 4 equal a single entry of 7.
    std::map<int, int> localItems, freshItems;
    for (const UserDataItem& item : local.items)
        localItems[item.material_id] += item.count;
    for (const UserDataItem& item : fresh.items)
        freshItems[item.material_id] += item.count;
    // A material used up may remain with a count of 0 on one side and be absent on the other; both
    // mean that none is left, so zeros are dropped before comparing.
    std::erase_if(localItems, [](const auto& entry) { return entry.second == 0; });
    std::erase_if(freshItems, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(localItems, freshItems);

    // Pieces are matched by their own id and their equipment_id, and sorted because the two lists
    // may differ in order.
    std::vector<std::pair<std::string, int>> localPieces, freshPieces;
    for (const auto& piece : local.equipments)
        localPieces.emplace_back(piece->id, piece->equipment_id);
    for (const auto& piece : fresh.equipments)
        freshPieces.emplace_back(piece->id, piece->equipment_id);
    std::ranges::sort(localPieces);
    std::ranges::sort(freshPieces);
    EXPECT_EQ(localPieces, freshPieces);

    // The loop walks the local characters, so one that the server alone knows would be noticed
    // just by this size check.
    ASSERT_EQ(local.characters.size(), fresh.characters.size());
    for (const auto& mine : local.characters)
    {
        // Adds the character's id to the failures reported in this pass, those from
        // ExpectSameStatus included.
        SCOPED_TRACE(mine->id);
        const auto theirs = fresh.GetCharacter(mine->id);
        // Stops before a missing character would be dereferenced.
        ASSERT_TRUE(theirs);
        EXPECT_EQ(mine->character_id, theirs->character_id);
        EXPECT_EQ(mine->level, theirs->level);
        EXPECT_EQ(mine->luck, theirs->luck);
        EXPECT_EQ(mine->hero_point, theirs->hero_point);
        EXPECT_EQ(mine->duplicate_point_current, theirs->duplicate_point_current);
        EXPECT_EQ(mine->duplicate_point_total, theirs->duplicate_point_total);
        EXPECT_EQ(mine->is_break, theirs->is_break);
        EXPECT_EQ(mine->spheres, theirs->spheres);
        EXPECT_EQ(mine->limitbreak_spheres, theirs->limitbreak_spheres);
        ExpectSameStatus(mine->hp, theirs->hp, "hp");
        ExpectSameStatus(mine->atk, theirs->atk, "atk");
        ExpectSameStatus(mine->defence, theirs->defence, "defence");
        ExpectSameStatus(mine->magic, theirs->magic, "magic");
        EXPECT_EQ(Pairs(mine->active_skills, &UserDataActiveSkill::skill_id),
                  Pairs(theirs->active_skills, &UserDataActiveSkill::skill_id));
        EXPECT_EQ(Pairs(mine->abilities, &UserDataAbility::ability_id),
                  Pairs(theirs->abilities, &UserDataAbility::ability_id));
    }
}

// Each kind of growth, as a name and the edits that it makes on the hero. A new kind is a new row.
using Growth = std::function<void(GrowthAgreesWithServerTest&, const std::string& hero)>;

// The map is built at the first call and shared afterwards. Its keys must match the names given to
// INSTANTIATE_TEST_SUITE_P: a row that is not listed there does not run, and a listed name without
// a row makes at() throw.
const std::map<std::string, Growth>& Growths()
{
    static const std::map<std::string, Growth> growths = {
        {"GrowthBoard",
         [](auto& test, const std::string& hero) {
             // Opens cells 1 to 3 in one edit, so the summed price is compared as well as the
             // cells.
             test.Edit(UserDataTag::CHARACTER_SPHERE, [&](UserDataUser& copy) {
                 copy.SetSphereOpen(hero, GrowthAgreesWithServerTest::PathTo(3, hero, false), false);
             });
         }},
        {"BravePoints",
         [](auto& test, const std::string& hero) {
             // Adds three points, paid from the star fragments that SetUp handed out.
             test.Edit(UserDataTag::CHARACTER_DUPLICATE_POINT,
                       [&](UserDataUser& copy) { copy.SetDuplicatePoint(hero, 3, 1); });
         }},
        {"BraveBoard",
         [](auto& test, const std::string& hero) {
             // The hero is evolved and its growth board opened on the server first; the Refresh
             // then tells the local record, on which the edits below build.
             GrowthAgreesWithServerTest::Debug<PacketObjectDebugEvolve>({hero});
             GrowthAgreesWithServerTest::Debug<PacketObjectDebugOpenAllSphere>({hero});
             GrowthAgreesWithServerTest::Refresh();
             // The points must be there before the cells are opened, and three points pay for
             // exactly three cells.
             test.Edit(UserDataTag::CHARACTER_DUPLICATE_POINT,
                       [&](UserDataUser& copy) { copy.SetDuplicatePoint(hero, 3, 1); });
             // Three cells ahead: the whole way is opened and paid at once.
             test.Edit(UserDataTag::CHARACTER_LIMIT_BREAK_SPHERE, [&](UserDataUser& copy) {
                 copy.SetLimitBreakSphereOpen(hero, GrowthAgreesWithServerTest::PathTo(3, hero, true), false);
             });
         }},
        {"Evolution",
         [](auto& test, const std::string& hero) {
             const MasterDataSystem& master = *MasterDataSystem::Instance();
             const int form = GrowthAgreesWithServerTest::Live()->GetCharacter(hero)->character_id;
             // Takes the id of the first required material; front() needs a form that lists at
             // least one.
             const int orb = master.GetCharacterEvolveRequiredMaterials(form).front()->material_id;
             test.Edit(UserDataTag::CHARACTER_EVOLVE, [&](UserDataUser& copy) { copy.SetEvolve(hero, orb); });
         }},
        {"HeroPoints",
         [](auto& test, const std::string& hero) {
             test.Edit(UserDataTag::CHARACTER_HEROPOINT, [&](UserDataUser& copy) { copy.SetHeroPoint(hero, 7); });
         }},
        {"Luck",
         [](auto& test, const std::string& hero) {
             // Far enough for the price of a level to rise on the way.
             test.Edit(UserDataTag::CHARACTER_LUCK, [&](UserDataUser& copy) { copy.SetLuck(hero, 30); });
         }},
        {"Awakening",
         [](auto& test, const std::string& hero) {
             // The brave board's four point cells first, then the awakening that they allow.
             test.Edit(UserDataTag::CHARACTER_DUPLICATE_POINT,
                       [&](UserDataUser& copy) { copy.SetDuplicatePoint(hero, 4, 1); });
             // Uses up the four points just added, one for each of the four cells.
             test.Edit(UserDataTag::CHARACTER_LIMIT_BREAK_SPHERE, [&](UserDataUser& copy) {
                 copy.SetLimitBreakSphereOpen(hero, GrowthAgreesWithServerTest::PathTo(4, hero, true), false);
             });
             test.Edit(UserDataTag::CHARACTER_BREAK_LIMIT, [&](UserDataUser& copy) { copy.SetBreakLimit(hero); });
             // The points edit alone would satisfy the test's check that something changed, so the
             // awakening is verified here by itself.
             EXPECT_TRUE(GrowthAgreesWithServerTest::Live()->GetCharacter(hero)->is_break);
         }},
        {"SecretNote",
         [](auto&, const std::string& hero) {
             // Learnt by the server, then paid here by the lot's materials, as the note's page does it.
             const Ref<UserDataSystem> users = UserDataSystem::Instance();
             const MasterDataSystem& master = *MasterDataSystem::Instance();
             const auto character = GrowthAgreesWithServerTest::Live()->GetCharacter(hero);
             const auto lots = master.GetCharacterSecretNoteLots(character->character_id);
             // Guards front() below. The assertion leaves just this lambda, while the failure is
             // still recorded for the test.
             ASSERT_FALSE(lots.empty());
             const auto lot = lots.front();
             users->RequestCharacterSecretNoteOpen(hero, lot->position, lot->level);
             ASSERT_TRUE(GrowthAgreesWithServerTest::Until([&] { return !users->IsUpdating(); }));
             // Learning and reading the list are two requests; the page is looked up after the
             // second has finished.
             users->RequestUpdateCharacterSecretNoteList(hero);
             ASSERT_TRUE(GrowthAgreesWithServerTest::Until([&] { return !users->IsUpdating(); }));
             const UserDataSecretNote* page = GrowthAgreesWithServerTest::Live()->GetSecretNote(hero, lot->position);
             ASSERT_TRUE(page && page->level == lot->level);
             // The price is taken straight off the live record, without an edit, since the server
             // has already charged it when it taught the note.
             for (const auto& material : master.GetCharacterSecretNoteMaterialList(lot->id))
             {
                 if (material->MaterialType() == MATERIAL_TYPE::GOLD)
                     GrowthAgreesWithServerTest::Live()->AddGold(-material->count);
                 else
                     GrowthAgreesWithServerTest::Live()->AddItemCount(material->material_type, material->material_id,
                                                                      -material->count);
             }
         }},
        {"Sale",
         [](auto& test, const std::string&) {
             // Makes sure that there is a piece to sell; the Refresh brings it into the local list
             // together with the id that the server gave it.
             GrowthAgreesWithServerTest::Debug<PacketObjectDebugAddEquipment>({PlainSword});
             GrowthAgreesWithServerTest::Refresh();
             std::vector<std::string> sold;
             for (const auto& piece : GrowthAgreesWithServerTest::Live()->equipments)
             {
                 // Collects the swords that are neither worn nor bookmarked, which may be more
                 // than the one just added.
                 if (!piece->is_equiped && !piece->is_bookmark && piece->equipment_id == PlainSword)
                     sold.push_back(piece->id);
             }
             ASSERT_FALSE(sold.empty());
             test.Edit(UserDataTag::EQUIPMENT_SELL, [&](UserDataUser& copy) { copy.SetSell(sold); });
         }},
        {"Exchange",
         [](auto&, const std::string&) {
             // The first stock that gold and orbs pay for, exchanged twice in one go; the goods go to the present
             // box, and the price is paid here, as the exchange's page does it.
             const MasterDataSystem& master = *MasterDataSystem::Instance();
             // 0 stands for nothing found. The loop runs on after a match, but the check for 0
             // keeps the first.
             int chosen = 0;
             for (const auto& row : master.ChangeItemChangeItemData().LDatas)
             {
                 const auto materials = master.GetChangeItemRequireMaterials(row->id);
                 // The test for an empty list is needed because all_of is true on an empty range,
                 // and a stock without a price would be chosen.
                 const bool payable = !materials.empty() && std::ranges::all_of(materials, [](const auto& material) {
                     return material->MaterialType() == MATERIAL_TYPE::GOLD ||
                            (material->MaterialType() == MATERIAL_TYPE::ORB && material->material_id <= 10);
                 });
                 if (payable && chosen == 0)
                     chosen = row->id;
             }
             ASSERT_NE(chosen, 0);
             const Ref<PacketObjectChangeItemChange> request =
                 PacketSystem::Instance()->CreatePacket<PacketObjectChangeItemChange>();
             request->SendData->change_item_id = chosen;
             request->SendData->time = 2;
             // The wait ends on success or on an error, so a refusal is reported by the next
             // assertion at once instead of by a wait running out.
             request->Send();
             ASSERT_TRUE(
                 GrowthAgreesWithServerTest::Until([&] { return request->IsSuccess || request->IsProcessError; }));
             ASSERT_TRUE(request->IsSuccess);
             for (const auto& material : master.GetChangeItemRequireMaterials(chosen))
             {
                 // The server was asked for two exchanges, so a material with a count of 3 is
                 // booked as -6.
                 const int spent = -(material->count * 2);
                 if (material->MaterialType() == MATERIAL_TYPE::GOLD)
                     GrowthAgreesWithServerTest::Live()->AddGold(spent);
                 else
                     GrowthAgreesWithServerTest::Live()->AddItemCount(material->material_type, material->material_id,
                                                                      spent);
             }
         }},
    };
    return growths;
}

// A rough measure for the check that something changed: it adds up the counts of different
// materials, so swapping one kind for as many of another would not show.
int ItemTotal(const UserDataUser& user)
{
    int total = 0;
    for (const UserDataItem& item : user.items)
        total += item.count;
    return total;
}

TEST_P(GrowthAgreesWithServerTest, AFreshHomeAnswerEqualsTheLocalRecord)
{
    // Copies, not references to the live record, which the growth and the later Refresh both
    // change.
    const auto before = Live()->Copy();
    // An unknown name throws here instead of passing as a growth that did nothing.
    Growths().at(GetParam())(*this, hero);
    const auto local = Live()->Copy();
    // The growth really changed something, or the comparison would prove nothing.
    EXPECT_FALSE(local->player->gold == before->player->gold &&
                 local->GetCharacter(hero)->character_id == before->GetCharacter(hero)->character_id &&
                 local->GetCharacter(hero)->hp.Total() == before->GetCharacter(hero)->hp.Total() &&
                 local->GetCharacter(hero)->luck == before->GetCharacter(hero)->luck &&
                 local->GetCharacter(hero)->duplicate_point_total ==
                     before->GetCharacter(hero)->duplicate_point_total &&
                 ItemTotal(*local) == ItemTotal(*before));
    // From here the live record holds the server's view, and the copy above holds the game's.
    Refresh();
    ExpectSame(*local, *Live());
}

// The last argument uses the parameter as the test's name suffix, so the names have to be distinct
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Growth, GrowthAgreesWithServerTest,
                         testing::Values("GrowthBoard", "BravePoints", "BraveBoard", "Evolution", "HeroPoints", "Luck",
                                         "Awakening", "SecretNote", "Sale", "Exchange"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace growth_agrees_with_server_test

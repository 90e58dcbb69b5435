/*
 * Changes player data through local edits and checks that the result equals what the server
 * reports afterwards. The fixture stocks an account by debug requests; a test then opens an edit
 * with Begin, changes the returned data and ends it with ApplyEdit or CancelEdit. Summary turns
 * the live data into text, which is compared before the edit, right after it, and again once
 * Refresh has fetched the server's state.
 */
#include "masterdata/MasterDataSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "support/OnlineFixture.h"
#include "userdata/UserDataUser.h"

class Edits : public support::OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        LogIn();
        Exchange<PacketObjectDebugChangeGold>({100000});
        for (const auto& [id, type] : {std::pair(1, 7), {2, 7}, {6, 7}, {42, 7}, {43, 1}, {44, 1}})
            Exchange<PacketObjectDebugAddItem>({id, type, 100});
        // As Spare counts from the newest, Spare(2) is the SilverSword and Spare(0) and Spare(1)
        // are the two 101s. The tests rely on this order.
        for (const int id : {SilverSword, 101, 101})
            Exchange<PacketObjectDebugAddEquipment>({id});
        // Hero() in the next request reads its id from the live data, so that data is brought up
        // to date first; the second Refresh fetches the new level.
        Refresh();
        // Only a character at its top level evolves.
        Exchange<PacketObjectDebugLevelUp>({Hero(), TopLevel});
        Refresh();
    }

    static Shared<UserDataUser> Live() { return UserDataSystem::Instance()->GetUserData(); }
    static std::string Hero() { return Live()->characters.front()->id; }
    // Counted from the newest.
    static Shared<UserDataEquipment> Spare(int index) { return Live()->equipments.rbegin()[index]; }

    void Refresh()
    {
        UserDataSystem::Instance()->RequestUpdateUserData();
        Settle();
    }

    // Expects that no edit of this kind is open, since a second start of the same kind returns
    // false. Each call needs its own ApplyEdit or CancelEdit.
    static UserDataUser& Begin(UserDataTag kind)
    {
        EXPECT_TRUE(UserDataSystem::Instance()->StartUserDataEdit(kind));
        return *UserDataSystem::Instance()->GetUserData(kind);
    }

    // All that an edit can change.
    static std::string Summary()
    {
        // Tests compare only this text, so a field left out here can differ from the server
        // unnoticed. Lists are written in their own order, so a mere reordering counts as a
        // difference too.
        const UserDataPlayer& player = *Live()->player;
        std::string text =
            engine::Format("{} {} {} {} {} {} {}\n", player.gold, player.total_gold, player.free_coin, player.coin,
                           player.total_evolve_count, player.party_number, player.helper_character_player_character_id);
        // Spheres are counted, not named: opening a different sphere of the same number would read
        // alike.
        for (const auto& one : Live()->characters)
            text += engine::Format("{} {} {} {} {} {} {} {} {} {} {} {}\n", one->character_id, one->hp.Total(),
                                   one->atk.Total(), one->defence.Total(), one->magic.Total(), one->luck,
                                   one->hero_point, one->is_break, one->duplicate_point_current,
                                   one->duplicate_point_total, std::ranges::count(one->spheres, true),
                                   std::ranges::count(one->limitbreak_spheres, true));
        // at(0) throws for a piece without a passive skill, so every piece held must have one.
        for (const auto& piece : Live()->equipments)
            text += engine::Format("{} {} {} {} {}\n", piece->id, piece->character_player_character_id,
                                   static_cast<int>(piece->position), piece->is_bookmark,
                                   piece->passive_skills.at(0).effect_value);
        // A count of 100 of material 1 reads "1x100 "; the material's type is not written.
        for (const auto& item : Live()->items)
            text += engine::Format("{}x{} ", item.material_id, item.count);
        for (const auto& slot : Live()->parties)
            text += engine::Format("{}/{}={} ", slot.number, slot.position, slot.character_player_character_id);
        return text;
    }

    static int BravePoints()
    {
        return MasterDataSystem::Instance()->CalculateDuplicatePointMax(Live()->characters.front()->character_id);
    }

    static constexpr int SilverSword = 102;
    static constexpr int TopLevel = 50;
};

TEST_F(Edits, EveryKindShowsAtOnceAndAgreesWithTheServer)
{
    using enum UserDataTag;
    // The entries run in order on one account, and later ones build on earlier ones. Spare() is
    // evaluated when an entry runs: synthesis uses up one 101, the sale then takes the other, and
    // the bookmark falls on the SilverSword.
    const std::pair<UserDataTag, std::function<void(UserDataUser&)>> edits[] = {
        {EQUIPMENT_SET,
         [](auto& edit) {
             // Weapon lookups are dereferenced unchecked, so the hero and the second character
             // must each hold a weapon at that point.
             edit.SetEquipment(edit.GetCharacterWeapon(Hero())->id, "", 0);
             edit.SetEquipment(Spare(2)->id, Hero(), 10);
             edit.SetEquipment(edit.GetCharacterWeapon(edit.characters[1]->id)->id, "", 0);
         }},
        {EQUIPMENT_SYNTHESIS,
         [](auto& edit) { edit.SetSynthesis(Spare(2)->id, Spare(2)->passive_skills[0].skill_id, {Spare(0)->id}); }},
        {EQUIPMENT_SELL, [](auto& edit) { edit.SetSell({Spare(0)->id}); }},
        {EQUIPMENT_BOOKMARK, [](auto& edit) { edit.SetBookmark(Spare(0)->id); }},
        {CHARACTER_SPHERE,
         [](auto& edit) { edit.SetSphereOpen(Hero(), edit.FindAllUnreleasedSphereIdsToPosition(3, Hero()), false); }},
        {CHARACTER_SPHERE,
         [](auto& edit) { edit.SetSphereOpen(Hero(), edit.FindAllUnreleasedSphereIdsToPosition(5, Hero()), true); }},
        {CHARACTER_EVOLVE, [](auto& edit) { edit.SetEvolve(Hero(), 6); }},
        {CHARACTER_LUCK, [](auto& edit) { edit.SetLuck(Hero(), 26); }},
        {CHARACTER_HEROPOINT, [](auto& edit) { edit.SetHeroPoint(Hero(), 3); }},
        {CHARACTER_DUPLICATE_POINT, [](auto& edit) { edit.SetDuplicatePoint(Hero(), BravePoints(), 1); }},
        // The brave points open the board up to the sphere that only the awakened may open.
        {CHARACTER_LIMIT_BREAK_SPHERE,
         [](auto& edit) {
             edit.SetLimitBreakSphereOpen(Hero(), edit.FindAllUnreleasedLimitBreakSphereIdsToPosition(4, Hero()),
                                          false);
         }},
        {CHARACTER_BREAK_LIMIT, [](auto& edit) { edit.SetBreakLimit(Hero()); }},
        {CHARACTER_LIMIT_BREAK_SPHERE,
         [](auto& edit) {
             // Must stay after the CHARACTER_BREAK_LIMIT entry, while position 4 is opened before
             // it.
             edit.SetLimitBreakSphereOpen(Hero(), edit.FindAllUnreleasedLimitBreakSphereIdsToPosition(5, Hero()),
                                          false);
         }},
        {PARTY_SET,
         [](auto& edit) {
             // Position 1 takes characters[1] and position 4 takes characters[4], so the account
             // needs at least five characters; the hero at index 0 is left out.
             for (int position = 1; position <= 4; ++position)
                 edit.SetPartyCharacter(2, position, edit.characters[position]->id);
             EXPECT_TRUE(edit.ValidateParty());
         }},
        {PARTY_NUMBER_SET, [](auto& edit) { edit.player->party_number = 2; }},
        {HELPER_SET, [](auto& edit) { edit.SetHelperCharacter(edit.characters[2]->id); }},
    };
    for (const auto& [kind, change] : edits)
    {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string before = Summary();
        change(Begin(kind));
        UserDataSystem::Instance()->ApplyEdit();
        const std::string local = Summary();
        // Without this, an edit that did nothing would pass the comparison with the server below.
        EXPECT_NE(local, before);

        // A fatal failure ends the test here, as the remaining entries would start from a wrong
        // state.
        ASSERT_NO_FATAL_FAILURE(Settle());
        Refresh();
        EXPECT_EQ(Summary(), local);
    }
}

TEST_F(Edits, ASynthesisThatCannotHappenSpendsNothingHereOrOnTheServer)
{
    // The ids are copied once and serve every row, which works because no row may use up a piece.
    const std::string target = Spare(2)->id;
    const int skill = Spare(2)->passive_skills[0].skill_id;
    const std::string material = Spare(0)->id;
    // Each row breaks one condition. Where a bad material is paired with a good one, the good one
    // must survive as well, so a partly executed synthesis is caught.
    const struct
    {
        const char* name;
        std::string target;
        int skill;
        std::vector<std::string> materials;
    } refused[] = {
        {"no such target", "none", skill, {material}},
        {"no such skill on the target", target, skill + 100000, {material}},
        {"a material not held", target, skill, {material, "none"}},
        {"the target as its own material", target, skill, {material, target}},
        {"a worn material", target, skill, {material, Live()->GetCharacterWeapon(Hero())->id}},
        {"a locked material", target, skill, {Spare(1)->id}},
    };
    // Bookmarking is what locks the material of the last row; it is settled first so that the
    // server knows of it too.
    Begin(UserDataTag::EQUIPMENT_BOOKMARK).SetBookmark(Spare(1)->id);
    UserDataSystem::Instance()->ApplyEdit();
    ASSERT_NO_FATAL_FAILURE(Settle());
    for (const auto& one : refused)
    {
        SCOPED_TRACE(one.name);
        const std::string before = Summary();
        // Declared ahead of the edit so that it is already in place when the warning is logged.
        const support::ExpectedLog warning("nothing was spent");
        Begin(UserDataTag::EQUIPMENT_SYNTHESIS).SetSynthesis(one.target, one.skill, one.materials);
        UserDataSystem::Instance()->ApplyEdit();
        // Checks the local data before the server's answer is fetched; the same comparison after
        // Refresh checks the server's.
        EXPECT_EQ(Summary(), before);
        ASSERT_NO_FATAL_FAILURE(Settle());
        Refresh();
        EXPECT_EQ(Summary(), before);
    }
}

TEST_F(Edits, ACancelledEditLeavesNothingEvenAfterAnotherWasMergedIntoIt)
{
    UserDataUser& outer = Begin(UserDataTag::EQUIPMENT_SET);
    // The outer edit is still open, so a second one of its kind is refused, while one of another
    // kind may open inside it.
    EXPECT_FALSE(UserDataSystem::Instance()->StartUserDataEdit(UserDataTag::EQUIPMENT_SET));
    Begin(UserDataTag::EQUIPMENT_BOOKMARK).SetBookmark(Spare(2)->id);
    // Ends the inner bookmark edit only; the outer one stays open and now shows the bookmark.
    UserDataSystem::Instance()->ApplyEdit();
    EXPECT_TRUE(outer.GetEquipment(Spare(2)->id)->is_bookmark);

    // Taken after the bookmark was applied, so cancelling must undo the equipment change alone and
    // keep the bookmark.
    const std::string before = Summary();
    outer.SetEquipment(Spare(2)->id, Hero(), 10);
    UserDataSystem::Instance()->CancelEdit();
    EXPECT_EQ(Summary(), before);
    Settle();
    Refresh();
    EXPECT_EQ(Summary(), before);
}

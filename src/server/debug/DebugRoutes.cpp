/*
 * Puts the server or the calling player straight into a wanted state, without the play that would
 * lead there. The handlers are free functions without state of their own, which AddDebugRoutes
 * ties to their paths. Three of them change the server itself, its clock or its `Operation`
 * settings; the others change `call.Me()`. Much of the work goes through shared helpers such as
 * Grant, AddRankExp and SetCharacterLevel, and a refusal thrown half-way undoes what the request
 * had already changed in the player.
 */
#include "core/Defines.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/records/DebugRecords.h"
#include "server/characters/SphereBoards.h"
#include "server/core/Router.h"
#include "server/friends/OtherPlayers.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/quests/Progress.h"
#include "server/shops/Sales.h"

namespace server
{
namespace debug_routes
{

constexpr int LargeBoxLimit = 5000;
// Levels above a form's cap stop at the cap.
constexpr int LevelSpread = 99;
// Shares no factor with the spread of 99, so 99 characters made in a row are asked for at 99
// different levels before the sequence repeats.
constexpr int LevelStride = 7;

void SetClock(Call&, const api::DebugClock& send)
{
    const auto now = engine::DateTime::Parse(send.now);
    Require(now.has_value(), code::BadRequest, "That is no time.");
    // The time sent is game time, which runs ahead of UTC by `AheadOfUtc`, while the wall clock is
    // set in UTC; without the subtraction the game would land that much too late.
    engine::WallClock::Set(*now - Call::AheadOfUtc);
}

void SetMaintenance(Call& call, const api::DebugMaintenance& send)
{
    call.Operation.MaintenanceMessage = send.message;
}

void RequireVersion(Call& call, const api::DebugRequiredVersion& send)
{
    call.Operation.RequiredAppVersion = send.version;
}

// Equipment and characters are made one by one, so a single request may ask for no more of them
// than the account's equipment limit: at a limit of 200, 200 pass and 201 are refused. What the
// box already holds is not counted here. Other types go to Grant without this check.
void Give(Call& call, MATERIAL_TYPE type, int materialId, int count = 1)
{
    const bool isMadeOneByOne = type == MATERIAL_TYPE::EQUIPMENT || type == MATERIAL_TYPE::CHARACTER;
    Require(!isMadeOneByOne || count <= call.Me().Account.max_equipment, code::NotAllowed, "That is too many.");
    Grant(call, {static_cast<int>(type), materialId, count});
}

void AddFreeCoins(Call& call, const api::DebugQuantity& send)
{
    Give(call, MATERIAL_TYPE::FREE_COIN, 0, send.quantity);
}

void AddPaidCoins(Call& call, const api::DebugQuantity& send)
{
    AddUpTo(call.Me().Account.paid_coin, send.quantity);
}

void SetGold(Call& call, const api::DebugAmount& send)
{
    // Sets the gold rather than adding to it; a negative amount becomes 0 and one above the
    // maximum becomes the maximum.
    call.Me().Account.gold = std::clamp(send.amount, 0, DEFINES::PLAYER_MAX_GOLD);
}

void GiveItem(Call& call, const api::DebugItem& send)
{
    Give(call, static_cast<MATERIAL_TYPE>(send.material_type), send.material_id, send.count);
}

void GiveEquipment(Call& call, const api::DebugEquipment& send)
{
    Give(call, MATERIAL_TYPE::EQUIPMENT, send.equipment_id);
}

void GiveCharacter(Call& call, const api::DebugCharacter& send)
{
    Give(call, MATERIAL_TYPE::CHARACTER, send.character_id);
}

void GiveAllCharacters(Call& call)
{
    // Rows with an `evolved_count` of 0 are the forms that nothing has evolved yet, so no
    // character is given a second time as its own evolved form.
    for (const auto& form : RowsWhere(Master().Character(), [](const auto& row) { return row.evolved_count == 0; }))
        Give(call, MATERIAL_TYPE::CHARACTER, form->id);
}

// A box as large as a long-time player's, to show what the lists do with it. Characters are made one by one, so
// that copies stand beside each other as they would if the player kept them, at levels spread over the form's range.
void FillBox(Call& call, const api::DebugLargeBox& send)
{
    Require(send.characters >= 0 && send.characters <= LargeBoxLimit && send.equipments >= 0 &&
                send.equipments <= LargeBoxLimit,
            code::NotAllowed, "That is too many.");
    Player& player = call.Me();
    const auto forms = RowsWhere(Master().Character(), [](const auto& row) { return row.evolved_count == 0; });
    const auto& pieces = Master().Equipment();
    // Both lists are indexed below by a remainder of their size, which an empty list would turn
    // into a division by zero.
    Require(!forms.empty() && !pieces.empty(), code::NotFound, "There is nothing to give.");
    for (int made = 0; made < send.characters; ++made)
    {
        const auto& form = *forms[static_cast<size_t>(made) % forms.size()];
        // Walks the forms in turn and starts over at the end. The level runs from 1 to 99:
        // character 15 gets 1 + 105 % 99 = 7.
        AddCharacter(call, player, {.character_id = form.id, .level = 1 + made * LevelStride % LevelSpread});
    }
    for (int made = 0; made < send.equipments; ++made)
        AddEquipment(player, pieces[static_cast<size_t>(made) % pieces.size()]->id, call.Now);
    // The limit rises with the box, as no quest may be started while the box holds more than its
    // limit. It is never lowered here.
    player.Account.max_equipment = std::max(player.Account.max_equipment, static_cast<int>(player.Equipments.size()));
}

// A party that the game's editor would not make, such as a leader alone, for tests that need a weak party.
void SetAnyParty(Call& call, const api::PartySetSend& send)
{
    // The result is dropped, as the lookup is made for its check of each character before the
    // party list is replaced as a whole.
    for (const PacketObjectDataParty& slot : send.member)
        OwnedCharacter(call.Me(), slot.character_player_character_id);
    call.Me().Parties = send.member;
    call.Me().Account.party_number = send.party_number;
}

void GivePresent(Call& call, const api::DebugPresent& send)
{
    // A `delta_time` of zero or less stands for the usual lifetime of a present.
    const auto lifetime = send.delta_time > 0 ? engine::TimeSpan::FromSeconds(send.delta_time) : PresentLifetime;
    AddPresent(call.Me(), {send.material_type, send.material_id, send.count}, "デバッグ", call.Now, lifetime);
}

void GiveExp(Call& call, const api::DebugExp& send)
{
    AddRankExp(call.Me(), send.add_exp);
    OpenRankPackSales(call, call.Me());
}

void SetRank(Call& call, const api::DebugRank& send)
{
    // The total becomes exactly what the rank begins at, so this can lower a player as well as
    // raise one. Adding 0 afterwards sends the new total through the same step as GiveExp.
    call.Me().Account.total_rank_exp =
        Found(Master().GetRankByRank(send.rank, true), "There is no such rank.").total_exp;
    AddRankExp(call.Me(), 0);
    OpenRankPackSales(call, call.Me());
}

void SetLevel(Call& call, const api::DebugCharacterLevel& send)
{
    SetCharacterLevel(call.Tables, OwnedCharacter(call.Me(), send.character_player_character_id), send.level);
}

void Evolve(Call& call, const api::CharacterId& send)
{
    // A reference into the player's own character, so the assignment below changes the form in
    // place. The level is left as it is.
    int& formId = OwnedCharacter(call.Me(), send.character_player_character_id).character.character_id;
    formId = Found(Master().GetEvolvedCharacter(formId), "The character does not evolve.").id;
}

void Degenerate(Call& call, const api::CharacterId& send)
{
    PacketObjectDataCharacter& character = OwnedCharacter(call.Me(), send.character_player_character_id);
    int& formId = character.character.character_id;
    // Looks for the row that evolves into the current form, the reverse of Evolve. `formId` refers
    // into the character, so the new form is in place before the level is set again.
    formId = Found(records::Find(Master().Character(), &MasterDataCharacterRow::evolve_character_id, formId),
                   "The character has not evolved.")
                 .id;
    // The earlier form may have a lower cap, so the same level is applied once more under it.
    SetCharacterLevel(call.Tables, character, character.character.level);
}

void OpenSpheres(Call& call, const api::CharacterId& send)
{
    OpenAllSpheres(call, OwnedCharacter(call.Me(), send.character_player_character_id));
}

template <QuestKind Kind>
void ClearQuest(Call& call, const api::QuestId& send)
{
    Require(call.Tables.FindQuest(Kind, send.quest_id), code::NotFound, "There is no such quest.");
    // Each call counts one more clear, whereas an event quest enters `PassedFloors` once, however
    // often it is cleared.
    ++ClearsOf(call.Me(), Kind)[send.quest_id];
    if (Kind == QuestKind::Event && !records::Contains(call.Me().PassedFloors, send.quest_id))
        call.Me().PassedFloors.push_back(send.quest_id);
}

void ClearStory(Call& call)
{
    for (const auto& quest : Master().QuestQuest())
        ClearQuest<QuestKind::Story>(call, {quest->id});
}

void SetLoginBonusDay(Call& call, const api::DebugLoginBonusDay& send)
{
    // Replaces whatever was kept for this bonus; a negative day counts as 0.
    call.Me().LoginBonuses[send.login_bonus_id] = {std::max(send.day_count, 0)};
}

void FollowEveryone(Call& call)
{
    // Replaces the list, so a followed player who is not among those around is dropped.
    call.Me().Follows = PlayersAround(call);
}

} // namespace debug_routes

void AddDebugRoutes(Router& router)
{
    using namespace debug_routes;
    // These act on the server itself, also before any device has a token.
    router.Add("/api/debug/set_clock", SetClock, Access::Anyone);
    router.Add("/api/debug/set_maintenance", SetMaintenance, Access::Anyone);
    router.Add("/api/debug/require_version", RequireVersion, Access::Anyone);

    // From here on the default access applies, Access::Player, as these handlers work on
    // `call.Me()`.
    router.Add("/api/debug/money", AddFreeCoins);
    router.Add("/api/debug/add_paid_coin", AddPaidCoins);
    router.Add("/api/debug/change_gold", SetGold);
    router.Add("/api/debug/add_item", GiveItem);
    router.Add("/api/debug/add_equipment", GiveEquipment);
    router.Add("/api/debug/add_character", GiveCharacter);
    router.Add("/api/debug/add_all_character", GiveAllCharacters);
    router.Add("/api/debug/large_box", FillBox);
    router.Add("/api/debug/set_party", SetAnyParty);
    router.Add("/api/debug/add_present", GivePresent);
    router.Add("/api/debug/add_player_exp", GiveExp);
    router.Add("/api/debug/change_rank", SetRank);
    router.Add("/api/debug/level_up", SetLevel);
    router.Add("/api/debug/evolve", Evolve);
    router.Add("/api/debug/degenerate", Degenerate);
    router.Add("/api/debug/open_all_sphere", OpenSpheres);
    router.Add("/api/debug/clear_quest", ClearQuest<QuestKind::Story>);
    router.Add("/api/debug/clear_event_quest", ClearQuest<QuestKind::Event>);
    router.Add("/api/debug/clear_dungeon", ClearQuest<QuestKind::Dungeon>);
    router.Add("/api/debug/all_quest_clear", ClearStory);
    router.Add("/api/debug/change_login_bonus", SetLoginBonusDay);
    router.Add("/api/debug/max_follow", FollowEveryone);
}

} // namespace server

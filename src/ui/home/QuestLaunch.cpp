/*
 * Turns a quest or arena decision, or a saved record, into the one `BattleContext` that a battle
 * runs from. `Start` and `Resume` take the same path: replace the context, fill its party, call
 * `InitUserData`, then create the requests that belong to the quest's category. `Start` sends the
 * start request, while `Resume` restores that request and its answer from the record. `Confirm`
 * then follows a sent start, as `BridgeRequests` does inside `Resume`: the category's own requests
 * are turned into the generic pair in `PacketQuestStart` and `PacketQuestFinish`.
 */
#include "ui/home/QuestLaunch.h"

#include "battle/stage/BattleContext.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/ArenaRequests.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "userdata/UserDataCharacterTacticsList.h"
#include "userdata/UserDataFixedPartyList.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/boxes/UserDataSharedPlayer.h"
#include "userdata/persist/PersistGame.h"
#include "userdata/persist/PersistNewInfo.h"

namespace quest_launch
{
using Member = BattleContext::PartyMemberInfo;

// Copies only what the context itself keeps of the order. The guest is left to `PartyOf`, and the
// guest and boost item fields of the requests to `RequestFor`.
static Ref<BattleContext> NewContext(const QuestOrder& order)
{
    if (const Ref<BattleContext> previous = BattleContext::Instance())
        previous->GetNode()->Destroy();
    // Cleared before the new component is added: clearing it afterwards would also wipe an
    // instance that the new context had set.
    BattleContext::SetInstance(nullptr);

    const Ref<BattleContext> battle = engine::Node::Create("BattleContext")->AddComponent<BattleContext>();
    battle->QuestCategory = order.QuestCategory;
    battle->WorldId = order.WorldId;
    battle->AreaId = order.AreaId;
    battle->QuestId = order.QuestId;
    battle->PartyNumber = order.PartyNumber;
    battle->IsFixedParty = order.IsFixedParty;
    return battle;
}

static Member OwnMember(const Shared<UserDataCharacter>& character, UserDataEquipments equipments)
{
    const Shared<UserDataPlayer> player = UserDataSystem::Instance()->GetUserData()->player;
    return {player->id, player->name, character, std::move(equipments)};
}

// The lender's short id goes in as a fifth value, which `OwnMember` does not give. The equipment
// is looked up on the lender too, since the helper character belongs to that player.
static Member BorrowedMember(const UserDataSharedPlayer& lender)
{
    return {lender.Player->id, lender.Player->name, lender.HelperCharacter,
            lender.GetCharacterEquipments(lender.HelperCharacter->id), lender.Player->short_id};
}

// A fixed party ignores both the party number and the guest. Otherwise the guest takes the exact
// place of the member that goes out: with characters 11, 12 and 13 and 12 going out, the result is
// 11, the lender's helper, 13.
static std::vector<Member> PartyOf(const QuestOrder& order)
{
    const Ref<UserDataSystem> data = UserDataSystem::Instance();
    std::vector<Member> party;
    if (order.IsFixedParty)
    {
        const Shared<UserDataFixedPartyList> fixed = data->GetFixedPartyList();
        for (const Shared<UserDataCharacter>& character : fixed->GetFixedPartyCharacters())
            party.push_back(OwnMember(character, fixed->GetCharacterEquipments(character->id)));
        return party;
    }
    for (const Shared<UserDataCharacter>& character : data->GetUserData()->GetPartyCharacters(order.PartyNumber))
    {
        // Empty places are dropped, not kept as gaps, so an index in the result is not a party
        // slot: A, empty, C gives A at 0 and C at 1.
        if (!character)
            continue;
        // The shared player is dereferenced at once, so the lender's data has to be loaded before
        // a battle with a guest is set up.
        if (!order.GuestPlayerId.empty() && character->id == order.GuestOutCharacterId)
            party.push_back(BorrowedMember(*data->GetSharedPlayer(order.GuestPlayerId)));
        else
            party.push_back(OwnMember(character, data->GetUserData()->GetCharacterEquipments(character->id)));
    }
    return party;
}

/// A new request, with as much of the order as its send record has fields for.
template <class Request>
static Ref<Request> RequestFor(const QuestOrder& order)
{
    const Ref<Request> request = PacketSystem::Instance()->CreatePacket<Request>();
    auto& send = *request->SendData;
    using Send = std::remove_reference_t<decltype(send)>;
    send.quest_id = order.QuestId;
    // The test is made at compile time on the send record's own fields. One template thus serves
    // start, finish and lose requests, and a record without the field simply skips the assignment.
    if constexpr (requires { send.party_number; })
        send.party_number = order.PartyNumber;
    if constexpr (requires { send.with_player_id; })
        send.with_player_id = order.GuestPlayerId;
    // Matches any send record derived from `QuestStartSend`; other records skip the two character
    // ids.
    if constexpr (std::is_base_of_v<api::QuestStartSend, Send>)
    {
        send.add_character_player_character_id = order.GuestCharacterId;
        send.out_character_player_character_id = order.GuestOutCharacterId;
    }
    // An exact type match, so the boss id and boost items go into the boss fight's start and not
    // into its finish or lose request.
    if constexpr (std::is_same_v<api::DefenceRaidBossStartSend, Send>)
    {
        send.defence_raid_boss_id = order.DefenceRaidBossId;
        send.use_attack_item = order.UseItemAttack;
        send.use_defence_item = order.UseItemDefence;
        send.use_mana_item = order.UseItemMana;
    }
    return request;
}

// The type of each request is deduced from the field that receives it, so adding a field to the
// call is enough to have the right request made for it.
template <class... Requests>
static void Create(const QuestOrder& order, Ref<Requests>&... requests)
{
    ((requests = RequestFor<Requests>(order)), ...);
}

static void CreateRequests(BattleContext& battle, const QuestOrder& order)
{
    switch (order.QuestCategory)
    {
    case QUEST_CATEGORY::STORY: Create(order, battle.PacketQuestStart, battle.PacketQuestFinish); break;
    case QUEST_CATEGORY::EVENT:
    case QUEST_CATEGORY::DUNGEON_OLD:
        // The types are named here because `Create` would deduce them from the two fields, which
        // gives the requests that `STORY` uses.
        battle.PacketQuestStart = RequestFor<PacketObjectEventquestStart>(order);
        battle.PacketQuestFinish = RequestFor<PacketObjectEventquestFinish>(order);
        break;
    case QUEST_CATEGORY::RAID: Create(order, battle.PacketRaidStart, battle.PacketRaidFinish); break;
    case QUEST_CATEGORY::RANKING: Create(order, battle.PacketRankingStart, battle.PacketRankingFinish); break;
    case QUEST_CATEGORY::DUNGEON: Create(order, battle.PacketDungeonStart, battle.PacketDungeonFinish); break;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
        Create(order, battle.PacketDefenceRaidQuestStart, battle.PacketDefenceRaidQuestFinish);
        break;
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS:
        Create(order, battle.PacketDefenceRaidBossStart, battle.PacketDefenceRaidBossFinish,
               battle.PacketDefenceRaidBossLose);
        break;
    default: break; // the arena and the multiplayer room make their own
    }
}

/// Gives the battle its one pair of generic requests in place of a category's own.
static void BridgeRequests(BattleContext& battle)
{
    // Only the generic pair is written. The category's own requests stay in their fields, so
    // `StartRequestOf` still finds the original start afterwards. Both arguments are dereferenced,
    // so the category's requests must have been created.
    const auto bridge = [&battle](const auto& start, const auto& finish) {
        battle.PacketQuestStart = start->CreateEventquestStart();
        battle.PacketQuestFinish = finish->CreateEventquestFinish();
    };
    switch (battle.QuestCategory)
    {
    case QUEST_CATEGORY::RAID: bridge(battle.PacketRaidStart, battle.PacketRaidFinish); break;
    case QUEST_CATEGORY::RANKING: bridge(battle.PacketRankingStart, battle.PacketRankingFinish); break;
    case QUEST_CATEGORY::DUNGEON: bridge(battle.PacketDungeonStart, battle.PacketDungeonFinish); break;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
        bridge(battle.PacketDefenceRaidQuestStart, battle.PacketDefenceRaidQuestFinish);
        break;
    // The lose request has no generic counterpart here and stays available in
    // `PacketDefenceRaidBossLose`.
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS:
        bridge(battle.PacketDefenceRaidBossStart, battle.PacketDefenceRaidBossFinish);
        break;
    case QUEST_CATEGORY::PVP: bridge(battle.PacketArenaStart, battle.PacketArenaFinish); break;
    // `STORY`, `EVENT` and `DUNGEON_OLD` already have their requests in the generic fields, so
    // there is nothing to convert.
    default: break;
    }
}

// Each id is noted once, however often the quest is played. Raids, rankings and dungeons are
// remembered by world, a story quest by its own id.
static void MarkAsSeen(const BattleContext& battle)
{
    const auto note = [](std::vector<int>& seen, int id) {
        if (std::ranges::count(seen, id) == 0)
            seen.push_back(id);
    };
    PersistNewInfo::NewInfo& seen = PersistNewInfo::info.Data();
    switch (battle.QuestCategory)
    {
    // Leaves the function, not just the switch, so an arena battle notes nothing and does not
    // reach the flush.
    case QUEST_CATEGORY::PVP: return;
    case QUEST_CATEGORY::STORY: note(seen.OldQuests, battle.QuestId); break;
    case QUEST_CATEGORY::RAID: note(seen.OldRaidWorlds, battle.WorldId); break;
    case QUEST_CATEGORY::RANKING: note(seen.OldRankingWorlds, battle.WorldId); break;
    case QUEST_CATEGORY::DUNGEON:
        PersistGame::info.Data().LastDungeonQuestId = battle.QuestId;
        note(seen.OldDungeonWorlds, battle.WorldId);
        break;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: note(seen.OldDefenceRaidWorlds, battle.WorldId); break;
    // After its own entry an old dungeon falls through to the event lists, which also take every
    // category without a case, such as `EVENT`.
    case QUEST_CATEGORY::DUNGEON_OLD: PersistGame::info.Data().LastOldDungeonQuestId = battle.QuestId; [[fallthrough]];
    default:
        note(seen.OldEventWorlds, battle.WorldId);
        // Area 0 means that the quest has no area: world 7, area 0, quest 70 adds 7 and 70 to
        // their lists and leaves the areas alone.
        if (battle.AreaId != 0)
            note(seen.OldEventAreas, battle.AreaId);
        note(seen.OldEventQuests, battle.QuestId);
    }
    PersistNewInfo::info.Flush();
}

// A character without a tactics set gets 0 for both command and skill, so the caller can still add
// one entry per member.
static BattleContext::AiSettingInfo AiSettingOf(const Shared<UserDataCharacterTacticsSet>& tactics)
{
    return {tactics ? tactics->selected_command : 0, tactics ? tactics->selected_skill : 0};
}

// Both lists grow by one entry per character, so the AI setting at an index belongs to the party
// member at the same index. The arena data must already hold this opponent, whose entry is used
// without a check.
static void AddArenaOpponent(BattleContext& battle, const std::string& opponentId)
{
    const Shared<UserDataArenaArena> arena = UserDataSystem::Instance()->GetArenaArenaData();
    const auto opponent = arena->GetPlayer(opponentId);
    battle.NpcPlayerName = opponent->name;
    for (const Shared<UserDataCharacter>& character : opponent->GetCharactersSortedPosition())
    {
        battle.NpcPartyMember.push_back(
            {opponent->player_id, opponent->name, character, opponent->GetCharacterEquipments(character->id)});
        battle.NpcAiSettingList.push_back(AiSettingOf(arena->GetMatchingCharacter(opponentId, character->id)->tactics));
    }
}

void Start(const QuestOrder& order)
{
    const Ref<BattleContext> battle = NewContext(order);
    battle->PartyMember = PartyOf(order);
    // Comes after the party is assigned, here as in the arena's `Start` and in `Resume`, where the
    // borrowed member is put in first as well.
    battle->InitUserData();
    CreateRequests(*battle, order);
    // Empty for a category that `CreateRequests` makes nothing for, such as `MULTI`; then the
    // context is set up and nothing is sent.
    if (const Ref<PacketObject> start = StartRequestOf(*battle))
        start->Send();
}

void Start(const ArenaOrder& order)
{
    // An arena battle has no area, guest or fixed party, so the area is 0 and the remaining fields
    // keep their defaults.
    const QuestOrder quest{QUEST_CATEGORY::PVP, order.WorldId, 0, order.QuestId, order.PartyNumber};
    const Ref<BattleContext> battle = NewContext(quest);
    battle->PartyMember = PartyOf(quest);
    // One setting is added per member, in party order, so the party has to be filled first.
    // Without a tactics list every member gets the 0, 0 setting.
    const Shared<UserDataCharacterTacticsList> tactics = UserDataSystem::Instance()->GetCharacterTacticsList();
    for (const Member& member : battle->PartyMember)
        battle->AiSettingList.push_back(
            AiSettingOf(tactics ? tactics->GetTacticsSetById(member.Character->id) : nullptr));
    AddArenaOpponent(*battle, order.SelectedOpponentPartyId);
    battle->InitUserData();

    Create(quest, battle->PacketArenaStart, battle->PacketArenaFinish);
    // `RequestFor` knows nothing of opponents, so their ids are added here, before the send. The
    // finish request carries the same `vsplayer_id` as the start; the target goes into the start
    // alone.
    battle->PacketArenaStart->SendData->vsplayer_id = order.VsPlayerId;
    battle->PacketArenaStart->SendData->target_player_id = order.SelectedOpponentPartyId;
    battle->PacketArenaFinish->SendData->vsplayer_id = order.VsPlayerId;
    battle->PacketArenaStart->Send();
}

bool Resume(const ResumeRecord& record, bool isFixedParty)
{
    // No guest is named yet, so `PartyOf` returns the player's own characters in all places, and
    // the loop below swaps the borrowed one in.
    QuestOrder order{record.QuestCategory, record.WorldId,     record.AreaId,
                     record.QuestId,       record.PartyNumber, isFixedParty};
    const Ref<BattleContext> battle = NewContext(order);
    battle->ResumeDataExist = true;
    battle->PartyMember = PartyOf(order);
    // Compares owners by position and stops at the shorter of the two lists. With own id 5 and
    // recorded owners 5, 9, 5, only index 1 is replaced. A fixed party skips the loop.
    for (size_t i = 0; i < battle->PartyMember.size() && i < record.CharData.size() && !isFixedParty; ++i)
    {
        const auto& slot = record.CharData[i];
        if (!slot || slot->PlayerId == battle->PartyMember[i].PlayerId)
            continue;
        battle->PartyMember[i] = BorrowedMember(*UserDataSystem::Instance()->GetSharedPlayer(slot->ShortId));
        // Set before `CreateRequests`, which copies it into `with_player_id`; any later and the
        // recreated requests would go without the guest.
        order.GuestPlayerId = slot->PlayerId;
    }
    battle->InitUserData();

    CreateRequests(*battle, order);
    if (const Ref<PacketObject> start = StartRequestOf(*battle))
    {
        // Without its start answer the battle would wait for a request that is never sent.
        const bool isLoaded = start->JsonLoad(record.QuestStartJSON);
        if (isLoaded)
            start->ReParseFromJson();
        // `IsSuccess` is looked at only after the stored answer has been parsed again, so an
        // answer that reads well but reports a failure also ends the resume.
        if (!isLoaded || !start->IsSuccess)
        {
            // Destroys the node and clears the instance, as `NewContext` does, so that no later
            // caller picks up the abandoned battle.
            battle->GetNode()->Destroy();
            BattleContext::SetInstance(nullptr);
            return false;
        }
        // Waits until the answer is in place, because the generic requests are created from the
        // category's own ones.
        BridgeRequests(*battle);
    }
    return true;
}

std::string BoostItemNames(const BattleContext& battle)
{
    const auto& start = battle.PacketDefenceRaidBossStart;
    if (battle.QuestCategory != QUEST_CATEGORY::DEFENCE_RAID_BOSS || !start || !start->SendData)
        return "";
    const auto& master = *MasterDataSystem::Instance();
    const auto event = master.GetDefenceRaidDefenceRaidByWorldId(battle.WorldId);
    if (!event)
        return "";
    const api::DefenceRaidBossStartSend& send = *start->SendData;
    std::string names;
    // Pairs each flag with its item id. The first row names the pair type and the other two take
    // theirs from it. With attack and mana chosen, the result is the attack item's name, "、" and
    // the mana item's name.
    for (const auto& [isUsed, itemId] : {std::pair{send.use_attack_item, event->attack_up_item_id},
                                         {send.use_defence_item, event->defence_up_item_id},
                                         {send.use_mana_item, event->mana_full_item_id}})
    {
        // An unused item is not looked up, and one that is missing from master data is skipped
        // without leaving a separator behind.
        const auto item = isUsed ? master.ItemData().GetData(itemId) : nullptr;
        if (item)
            names += (names.empty() ? "" : "、") + item->name;
    }
    return names;
}

Ref<PacketObject> StartRequestOf(const BattleContext& battle)
{
    switch (battle.QuestCategory)
    {
    case QUEST_CATEGORY::MULTI: return battle.PacketMultiStart;
    case QUEST_CATEGORY::RAID: return battle.PacketRaidStart;
    case QUEST_CATEGORY::RANKING: return battle.PacketRankingStart;
    case QUEST_CATEGORY::DUNGEON: return battle.PacketDungeonStart;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST: return battle.PacketDefenceRaidQuestStart;
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return battle.PacketDefenceRaidBossStart;
    case QUEST_CATEGORY::PVP: return battle.PacketArenaStart;
    // `STORY`, `EVENT` and `DUNGEON_OLD` share this field.
    default: return battle.PacketQuestStart;
    }
}

void Confirm(BattleContext& battle)
{
    BridgeRequests(battle);
    MarkAsSeen(battle);
    // Read before a record is created below, so the flag stays false on a first start and tells
    // only whether a record was there beforehand.
    battle.ResumeDataExist = PersistBattleResumeData::CheckResumeData(battle.QuestCategory, battle.QuestId);
    const bool canBeResumed =
        battle.QuestCategory != QUEST_CATEGORY::MULTI && battle.QuestCategory != QUEST_CATEGORY::PVP;
    // An existing record is kept as it is. Multiplayer and arena battles do not get one.
    if (!battle.ResumeDataExist && canBeResumed)
        PersistBattleResumeData::CreateResumeData();
}
} // namespace quest_launch

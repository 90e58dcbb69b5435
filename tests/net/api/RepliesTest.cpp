#include "battle/stage/BattleContext.h"
#include "engine/object/Serialization.h"
#include "engine/platform/Strings.h"
#include "masterdata/enums/QuestCategory.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "net/api/requests/ArenaRequests.h"
#include "net/api/requests/CollectionRequests.h"
#include "net/api/requests/DebugRequests.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/EditRequests.h"
#include "net/api/requests/FriendRequests.h"
#include "net/api/requests/MissionRequests.h"
#include "net/api/requests/QuestListRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "net/api/requests/ShopRequests.h"
#include "support/OnlineFixture.h"
#include "ui/home/QuestLaunch.h"

namespace replies_test
{
template <class... Packets>
struct PacketList
{
};

// Every request that the game can send.
using EveryPacket = PacketList<
    PacketObjectArenaBeforeRankingList, PacketObjectArenaBeforeRankingPointDetail, PacketObjectArenaBeforeRewardCount,
    PacketObjectArenaBeforeRewardList, PacketObjectArenaBeforeRewardReceive, PacketObjectArenaFinish,
    PacketObjectArenaList, PacketObjectArenaNowRankingList, PacketObjectArenaNowRankingPointDetail,
    PacketObjectArenaRewardCheck, PacketObjectArenaRewardCount, PacketObjectArenaRewardList,
    PacketObjectArenaRewardReceive, PacketObjectArenaStaminaRecovery, PacketObjectArenaStart,
    PacketObjectArenaWorldList, PacketObjectAuthAccessToken, PacketObjectAuthEmailMigrate,
    PacketObjectAuthEmailRegister, PacketObjectAuthRegister, PacketObjectAuthVelmarMembersMigrate,
    PacketObjectBookLimitbreakCharacterList, PacketObjectBookList, PacketObjectChangeItemChange,
    PacketObjectChangeItemList, PacketObjectCharacterBreakLimit, PacketObjectCharacterEvolve,
    PacketObjectCharacterHeroPoint, PacketObjectCharacterIncrementDuplicatePoint, PacketObjectCharacterLimitbreakSphere,
    PacketObjectCharacterList, PacketObjectCharacterLuck, PacketObjectCharacterSecretNoteChangeEquipment,
    PacketObjectCharacterSecretNoteList, PacketObjectCharacterSecretNoteOpen, PacketObjectCharacterSphere,
    PacketObjectCharacterTacticsChange, PacketObjectCharacterTacticsList, PacketObjectConversationDetail,
    PacketObjectConversationOpenList, PacketObjectDailyMissionCheck, PacketObjectDailyMissionClear,
    PacketObjectDailyMissionList, PacketObjectDailyMissionReceive, PacketObjectDebugAddAllBook,
    PacketObjectDebugAddAllCharacter, PacketObjectDebugAddCharacter, PacketObjectDebugAddDefenceRaidSelfBeatCount,
    PacketObjectDebugAddEquipment, PacketObjectDebugAddItem, PacketObjectDebugAddPaidCoin,
    PacketObjectDebugAddPlayerExp, PacketObjectDebugAddPresent, PacketObjectDebugAllQuestClear,
    PacketObjectDebugAppearDefenceRaidBoss, PacketObjectDebugArenaChangeRankPoint, PacketObjectDebugArenaForceMatching,
    PacketObjectDebugArenaForceStaminaRecovery, PacketObjectDebugChangeDefenceRaidPoint, PacketObjectDebugChangeGold,
    PacketObjectDebugChangeHeroPoint, PacketObjectDebugChangeRank, PacketObjectDebugCharacterMaxmize,
    PacketObjectDebugClearPanelMission, PacketObjectDebugDefenceRaidBeatCountChange,
    PacketObjectDebugDefenceRaidBossAppearTime, PacketObjectDebugDungeonClear, PacketObjectDebugEventQuestClear,
    PacketObjectDebugEvolve, PacketObjectDebugLevelUp, PacketObjectDebugLevelUpPassive, PacketObjectDebugLoginBonus,
    PacketObjectDebugLoginBonusVIP, PacketObjectDebugMaxFollow, PacketObjectDebugMaxFollowed, PacketObjectDebugMoney,
    PacketObjectDebugMultiQuestClear, PacketObjectDebugOpenAllSphere, PacketObjectDebugQuestClear,
    PacketObjectDebugRaidFeverPointChange, PacketObjectDebugRaidPointChange, PacketObjectDebugRaidPointClear,
    PacketObjectDebugRankingChangeLeague, PacketObjectDebugRankingChangePoint, PacketObjectDebugRankingReward,
    PacketObjectDebugUnEvolve, PacketObjectDebugVIPRemainTime, PacketObjectDebugVipChangeLoginBonusAt,
    PacketObjectDefenceRaidBossBeatCountRewardCheck, PacketObjectDefenceRaidBossBeatCountRewardCount,
    PacketObjectDefenceRaidBossBeatCountRewardList, PacketObjectDefenceRaidBossBeatCountRewardReceive,
    PacketObjectDefenceRaidBossEntryList, PacketObjectDefenceRaidBossFinish, PacketObjectDefenceRaidBossLose,
    PacketObjectDefenceRaidBossRewardList, PacketObjectDefenceRaidBossRewardReceive, PacketObjectDefenceRaidBossStart,
    PacketObjectDefenceRaidBoxExecute, PacketObjectDefenceRaidBoxList, PacketObjectDefenceRaidBoxReset,
    PacketObjectDefenceRaidOpenList, PacketObjectDefenceRaidQuestFinish, PacketObjectDefenceRaidQuestList,
    PacketObjectDefenceRaidQuestLose, PacketObjectDefenceRaidQuestStart, PacketObjectDefenceRaidRescueList,
    PacketObjectDefenceRaidRescueRequest, PacketObjectDefenceRaidStaminaRecovery, PacketObjectDefenceRaidWorldList,
    PacketObjectDlcLocations, PacketObjectDungeonFinish, PacketObjectDungeonList, PacketObjectDungeonLoseQuest,
    PacketObjectDungeonStaminaRecovery, PacketObjectDungeonStart, PacketObjectDungeonWorldList,
    PacketObjectEquipmentBookmark, PacketObjectEquipmentReset, PacketObjectEquipmentSell, PacketObjectEquipmentSet,
    PacketObjectEquipmentSynthesis, PacketObjectEventquestAreaList, PacketObjectEventquestFinish,
    PacketObjectEventquestList, PacketObjectEventquestLoseQuest, PacketObjectEventquestMultiFinish,
    PacketObjectEventquestMultiStart, PacketObjectEventquestOpenQuest, PacketObjectEventquestStart,
    PacketObjectEventquestWorldList, PacketObjectFixedPartyList, PacketObjectFriendFollow, PacketObjectFriendList,
    PacketObjectFriendRecommend, PacketObjectFriendRemove, PacketObjectGachaShopV2List, PacketObjectGachaV2Execute,
    PacketObjectHomeEachTimeHome, PacketObjectHomeHome, PacketObjectInfoList, PacketObjectItemUse,
    PacketObjectLargeScaleEventOpenList, PacketObjectLoginBonusReceived, PacketObjectLotteryList,
    PacketObjectMissionCheck, PacketObjectMissionClear, PacketObjectMissionList, PacketObjectMissionReceive,
    PacketObjectMultiServerActiveMatchingHost, PacketObjectOpenLimitbreakList, PacketObjectOpenPanelIDs,
    PacketObjectPanelMissionCheck, PacketObjectPanelMissionList, PacketObjectPanelMissionReceive, PacketObjectPartyList,
    PacketObjectPartyNumberSet, PacketObjectPartySet, PacketObjectPartySetHelper, PacketObjectPlayerRealTimeInfo,
    PacketObjectPlayerSearch, PacketObjectPlayerSignin, PacketObjectPlayerSignup, PacketObjectPlayerSuddenlyMultiSearch,
    PacketObjectPresentList, PacketObjectPresentReceive, PacketObjectQuestAreaList, PacketObjectQuestContinue,
    PacketObjectQuestDungeonStaminaRecovery, PacketObjectQuestFinish, PacketObjectQuestList,
    PacketObjectQuestRecommendList, PacketObjectQuestStart, PacketObjectQuestTop, PacketObjectQuestWorldList,
    PacketObjectRaidContinue, PacketObjectRaidFever, PacketObjectRaidFeverPointRecovery, PacketObjectRaidFinish,
    PacketObjectRaidList, PacketObjectRaidLose, PacketObjectRaidOpenList, PacketObjectRaidRecommend,
    PacketObjectRaidRewardCheck, PacketObjectRaidRewardCount, PacketObjectRaidRewardList, PacketObjectRaidRewardReceive,
    PacketObjectRaidStaminaRecovery, PacketObjectRaidStart, PacketObjectRaidWorldList, PacketObjectRankingFever,
    PacketObjectRankingFeverPointRecovery, PacketObjectRankingList, PacketObjectRankingOpenList,
    PacketObjectRankingPointRewardCheck, PacketObjectRankingPointRewardCount, PacketObjectRankingPointRewardList,
    PacketObjectRankingPointRewardReceive, PacketObjectRankingQuestContinue, PacketObjectRankingQuestFinish,
    PacketObjectRankingQuestLose, PacketObjectRankingQuestStart, PacketObjectRankingRanking,
    PacketObjectRankingRankingRewardCheck, PacketObjectRankingRecommend, PacketObjectRankingStaminaRecovery,
    PacketObjectRankingTotalRanking, PacketObjectRankingWorldList, PacketObjectShopBuy, PacketObjectSuddenlyMultiFinish,
    PacketObjectSuddenlyMultiHome, PacketObjectTutorialHome, PacketObjectTutorialQuestStart,
    PacketObjectVelmarMembersConnect, PacketObjectVelmarMembersStatus>;

// The reply once more with one member, at any depth, given a value of a kind that it cannot hold.
void AddWrongKinds(const engine::Json& reply, const std::function<engine::Json(engine::Json)>& rebuild,
                   std::vector<std::string>& bodies)
{
    for (const std::string& key : reply.Keys())
    {
        const engine::Json& value = reply[key];
        const auto put = [&](engine::Json replacement) {
            engine::Json changed = reply;
            changed.Set(key, std::move(replacement));
            return rebuild(std::move(changed));
        };
        if (value.IsObject())
        {
            bodies.push_back(put(7).Dump());
            AddWrongKinds(value, put, bodies);
        }
        else if (value.IsArray())
            bodies.push_back(put("[]").Dump());
        else if (value.IsString())
            bodies.push_back(put(engine::Json::Array({1})).Dump());
        else if (!value.IsNull())
            bodies.push_back(put("x").Dump());
    }
}

// Where a member stands in an answer: the keys on the way to it, with "[]" for the first element of a list.
using Place = std::vector<std::string>;

void CollectPlaces(const engine::Json& value, Place& at, std::vector<Place>& places)
{
    if (value.IsObject())
    {
        for (size_t index = 0; index < value.Size(); ++index)
        {
            at.push_back(value.Keys()[index]);
            places.push_back(at);
            CollectPlaces(value.Items()[index], at, places);
            at.pop_back();
        }
    }
    else if (value.IsArray() && value.Size() > 0)
    {
        at.emplace_back("[]");
        CollectPlaces(value.Items()[0], at, places);
        at.pop_back();
    }
}

std::vector<Place> PlacesIn(const engine::Json& value)
{
    std::vector<Place> places;
    Place at;
    CollectPlaces(value, at, places);
    return places;
}

// The answer with the member at that place given another value, or left out when there is none.
engine::Json Changed(const engine::Json& value, const Place& place, const std::optional<engine::Json>& replacement,
                     size_t step = 0)
{
    if (value.IsArray())
    {
        engine::Json items = value;
        if (place[step] == "[]" && value.Size() > 0)
        {
            items = engine::Json::Array({Changed(value.Items()[0], place, replacement, step + 1)});
            for (size_t index = 1; index < value.Size(); ++index)
                items.Append(value.Items()[index]);
        }
        return items;
    }
    engine::Json members = engine::Json::Object();
    for (size_t index = 0; index < value.Size(); ++index)
    {
        const std::string& key = value.Keys()[index];
        if (key != place[step])
            members.AddNew(key, value.Items()[index]);
        else if (step + 1 < place.size())
            members.AddNew(key, Changed(value.Items()[index], place, replacement, step + 1));
        else if (replacement)
            members.AddNew(key, *replacement);
    }
    return members;
}

std::string Describe(const Place& place)
{
    std::string text;
    for (const std::string& step : place)
        text += step == "[]" ? step : (text.empty() ? "" : ".") + step;
    return text;
}

// The members without which an answer is none, by request; any other may be left out. They are named here from what
// the game does with each answer, never read from the records under test, so that a record which stops asking for one
// of them turns this red. A home answer replaces the player and what they hold; a present, an exchange, a mission, a
// draw, an article or an event's world without these would show as something else than it is, or as long over; a
// matching server needs every member of its answer to be reached.
const std::set<std::string> Player = {"player.id",        "player.rank",      "player.total_rank_exp", "player.gold",
                                      "player.paid_coin", "player.free_coin", "player.party_number"};
std::set<std::string> With(std::set<std::string> members, const std::set<std::string>& more)
{
    members.insert(more.begin(), more.end());
    return members;
}
// The members under `at`.
std::set<std::string> Under(const std::string& at, const std::set<std::string>& members)
{
    std::set<std::string> placed;
    for (const std::string& member : members)
        placed.insert(at + member);
    return placed;
}
// With every member on the way to one of them: an answer without a record lacks all that the record holds.
std::set<std::string> WithWays(const std::set<std::string>& members)
{
    std::set<std::string> all = members;
    for (const std::string& member : members)
    {
        for (size_t end = member.find_first_of(".["); end != std::string::npos;
             end = member.find_first_of(".[", end + 1))
        {
            if (member[end - 1] != ']')
                all.insert(member.substr(0, end));
        }
    }
    return all;
}
// A character as it fights: which it is, its level, its statistics as growth leaves them, its luck, whether it is
// brave, its skills and abilities. The player's own also with what it has grown by and may grow by.
const std::set<std::string> Fighter = {
    "id",
    "is_break",
    "character.character_id",
    "character.level",
    "character.add_luck",
    "character.hp.add",
    "character.hp.foundation",
    "character.atk.add",
    "character.atk.foundation",
    "character.defence.add",
    "character.defence.foundation",
    "character.magic.add",
    "character.magic.foundation",
    "skill[].skill_id",
    "skill[].position",
    "ability[].ability_id",
    "ability[].position",
};
const std::set<std::string> OwnCharacter =
    With(Fighter, {"character.total_exp", "character.add_hero_point", "character.duplicate_point.current",
                   "character.duplicate_point.total", "sphere.sphere_status", "limitbreak_sphere.sphere_status"});
// A piece as it adds to its wearer.
const std::set<std::string> Piece = {"equipment.equipment_id", "equipment.character_player_character_id",
                                     "skills[].skill_id", "skills[].effect_value"};
const std::set<std::string> HomeMembers =
    WithWays(With(With(With(Player, {"characters[].id", "equipments[].id", "items[].material_type",
                                     "items[].material_id", "items[].count", "active_vips[].id", "parties[].number",
                                     "parties[].position", "parties[].character_player_character_id"}),
                       Under("characters[].", OwnCharacter)),
                  Under("equipments[].", Piece)));
// Where a unit stands and faces, and when it acts: the facing decides whom an enemy goes for first and the waits how
// often it acts, which a battle has from no one else.
const std::set<std::string> Standing = {"position.position_id", "position.PosX", "position.PosZ", "position.AngleY",
                                        "position.unit_appear_type"};
// What a unit drops; in a shared battle no device sends it to another, so each must read it alike.
const std::set<std::string> Drops = {"orb.count", "orb.material_id", "treasure.treasure_type"};
// A battle's start: which quest and what it pays, the boost items, each stage's ground, conversations, number, kind,
// turns and fruit, each enemy and stage object with its hit points, gold, model, variant, boss mark, place, waits and
// drops, and each hero's place.
const std::set<std::string> StartMembers = WithWays(With(
    With(With(With(With(With({"quest.quest_id", "quest.base_gold", "use_attack_item", "use_defence_item",
                              "use_mana_item", "stage_infos[].quest_stage.bg_set_id", "stage_infos[].quest_stage.id",
                              "stage_infos[].quest_stage.stage_number", "stage_infos[].quest_stage.battle_type",
                              "stage_infos[].quest_stage.clear_turn", "stage_infos[].quest_stage.fruit_flag",
                              "stage_infos[].character_list[].position.PosX",
                              "stage_infos[].character_list[].position.PosZ",
                              "stage_infos[].character_list[].position.unit_type"},
                             Under("stage_infos[].enemy_list[].",
                                   {"enemy.id", "enemy.hp", "enemy.base_gold", "enemy.model_id", "is_boss",
                                    "position.initial_wait_time", "position.reset_wait_time",
                                    "enemy_rewards.reward.material_type", "enemy_rewards.reward.material_id"})),
                        Under("stage_infos[].enemy_list[].", Standing)),
                   Under("stage_infos[].enemy_list[].enemy_rewards.", Drops)),
              Under("stage_infos[].om_list[].", {"om.id", "om.base_gold", "om.model_id"})),
         Under("stage_infos[].om_list[].", Standing)),
    Under("stage_infos[].om_list[].om_rewards.", Drops)));
// A raid's start also says whether a fever keeps the heroes' mana full and which bonus order the battle is set to
// reach; a ranking quest's, which bonus orders.
const std::set<std::string> FeverStartMembers = WithWays(With(StartMembers, {"is_fever", "raid_bonus_order_id"}));
const std::set<std::string> RankingStartMembers = WithWays(With(StartMembers, {"is_fever", "vsraid_bonus_order_ids"}));
// The results show the player and each hero before and after, the totals, and every reward as what it is.
const std::set<std::string> Summary = {"rank", "exp", "total_rank_exp", "gold", "max_equipment"};
const std::set<std::string> Result = {"id",
                                      "is_break",
                                      "character.character_id",
                                      "character.level",
                                      "character.total_exp",
                                      "character.add_luck",
                                      "character.add_hero_point",
                                      "character.hp.total",
                                      "character.atk.total",
                                      "character.defence.total",
                                      "character.magic.total"};
const std::set<std::string> Reward = {"material_type", "material_id", "count"};
std::set<std::string> FinishMembersOf()
{
    std::set<std::string> members = {"other_info.total_player_exp",
                                     "other_info.total_character_exp",
                                     "other_info.total_gold",
                                     "response_enemy_rewards[].treasure.treasure_type",
                                     "luck_bonus_treasure[].character_player_character_id",
                                     "luck_bonus_treasure[].treasure_type",
                                     "mach_clear_rewards[].character_player_character_id",
                                     "mach_clear_rewards[].treasure_type"};
    for (const std::string side : {"before", "after"})
    {
        members = With(members, Under("response_player." + side + ".", Summary));
        members = With(members, Under("response_characters." + side + "[].", Result));
    }
    for (const char* at :
         {"quest_rewards[].", "quest_first_rewards[].", "response_enemy_orbs[].", "response_enemy_rewards[].reward.",
          "luck_bonus_treasure[].reward.", "mach_clear_rewards[].reward."})
        members = With(members, Under(at, Reward));
    return WithWays(members);
}
const std::set<std::string> FinishMembers = FinishMembersOf();
// A player who lends a helper, with the characters and pieces that the helper fights by.
std::set<std::string> Lent(const std::string& list)
{
    return WithWays(With(With({list + "[].player_id", list + "[].helper_character_player_character_id"},
                              Under(list + "[].characters[].", Fighter)),
                         Under(list + "[].equipments[].", Piece)));
}
const std::map<std::string, std::set<std::string>, std::less<>> RequiredMembers = {
    {"/api/home/home", HomeMembers},
    {"/api/tutorial/home", HomeMembers},
    {"/api/suddenly_multi/home", HomeMembers},
    {"/api/player/real_time_info", Player},
    {"/api/multi_server/active_matching_host", {"value", "host", "port", "first", "second"}},
    {"/api/present/list",
     {"presents", "presents[].id", "presents[].material_type", "presents[].material_id", "presents[].count",
      "presents[].closed_at"}},
    {"/api/change_item/list",
     {"change_items", "change_items[].change_item_id", "change_items[].remain_count", "change_items[].can_exec",
      "change_items[].closed_at"}},
    {"/api/mission/list", {"master_missions", "master_missions[].closed_at"}},
    {"/api/mission/receive", {"master_missions", "master_missions[].closed_at"}},
    // A panel list that lacks its panels would retire every panel held, and a panel without its id would be looked for
    // in the master table as panel 0.
    {"/api/panel_mission/open_panel_ids", {"open_panel_ids", "open_panel_ids[].id"}},
    {"/api/panel_mission/receive", {"new_open_panel_ids", "new_open_panel_ids[].id"}},
    {"/api/gacha_shop/v2/list", {"gachas", "gachas[].closed_at", "shops", "shops[].closed_at"}},
    // An event list's group without its kind would be merged into the story's tree.
    {"/api/eventquest/world_list", {"worlds", "worlds[].quest_type", "worlds[].worlds", "worlds[].worlds[].closed_at"}},
    {"/api/eventquest/area_list", {"areas", "areas[].quest_type"}},
    {"/api/eventquest/list", {"event_quests", "event_quests[].quest_type"}},
    {"/api/quest/start", StartMembers},
    {"/api/eventquest/start", StartMembers},
    {"/api/eventquest/multistart", StartMembers},
    {"/api/dungeon/start", StartMembers},
    {"/api/tutorial/quest_start", StartMembers},
    {"/api/defence_raid/quest_start", StartMembers},
    {"/api/defence_raid/boss_start", StartMembers},
    {"/api/vsplayer/start", StartMembers},
    {"/api/raid/start", FeverStartMembers},
    {"/api/vsraid/start", RankingStartMembers},
    {"/api/quest/finish", FinishMembers},
    {"/api/eventquest/finish", FinishMembers},
    {"/api/eventquest/multifinish", FinishMembers},
    {"/api/dungeon/finish", FinishMembers},
    {"/api/raid/finish", FinishMembers},
    {"/api/vsraid/finish", FinishMembers},
    {"/api/defence_raid/quest_finish", FinishMembers},
    {"/api/defence_raid/boss_finish", FinishMembers},
    {"/api/vsplayer/finish", FinishMembers},
    // A draw shows each character drawn and the orbs that it turned into.
    {"/api/gacha/v2/execute", WithWays({"result[].character_id", "result[].orb[].material_type",
                                        "result[].orb[].material_id", "result[].orb[].count"})},
    {"/api/character/list", WithWays(Under("characters[].", OwnCharacter))},
    // A character evolved or past its limit is known again by what it has become.
    {"/api/character/evolve", WithWays({"character.character.character_id"})},
    {"/api/character/break_limit", WithWays({"character.character.character_id"})},
    {"/api/eventquest/fixed_party_list",
     WithWays(
         With(With({"party_info[].position"}, Under("party_info[].detail.", Fighter)), Under("equipment[].", Piece)))},
    // An arena opponent fights by its tactics too.
    {"/api/vsplayer/list", WithWays(With(With({"matching_list[].player_id", "matching_list[].party_info[].position",
                                               "matching_list[].party_info[].detail.tactics.selected_command",
                                               "matching_list[].party_info[].detail.tactics.selected_skill"},
                                              Under("matching_list[].party_info[].detail.", Fighter)),
                                         Under("matching_list[].equipment[].", Piece)))},
    {"/api/friend/list", Lent("friend_list")},
    {"/api/player/search", Lent("friend_list")},
    {"/api/player/suddenly_multi_search", Lent("friend_list")},
    {"/api/friend/recommend", Lent("recommend_list")},
    {"/api/quest/recommend", Lent("recommend_list")},
    {"/api/raid/recommend", Lent("recommend_list")},
    {"/api/vsraid/recommend", Lent("recommend_list")},
};

// The members that an answer of the request cannot do without, if any.
const std::set<std::string>* RequiredOf(std::string_view name)
{
    const auto found = RequiredMembers.find(name);
    return found == RequiredMembers.end() ? nullptr : &found->second;
}

// Besides, no answer can do without a numbered id, by which the game finds a row of a master table, nor without a
// record on the way to one: left out, it would be taken as row 0. A list may still be left out, as it is then empty,
// and so may the real-time answer's player, which says that nothing has changed.
bool IsIdOrWayToOne(const Place& place, const engine::Json& answer, const std::vector<Place>& places,
                    std::string_view name)
{
    const auto isId = [&answer](const Place& at) {
        const engine::Json* value = &answer;
        for (const std::string& step : at)
            value = step == "[]" ? &value->Items()[0] : &(*value)[step];
        return (at.back() == "id" || at.back().ends_with("_id")) && value->IsNumber();
    };
    if (isId(place))
        return true;
    if (name == "/api/player/real_time_info" && place == Place{"player"})
        return false;
    return std::ranges::any_of(places, [&](const Place& other) {
        return other.size() > place.size() && std::equal(place.begin(), place.end(), other.begin()) && isId(other) &&
               std::find(other.begin() + place.size(), other.end(), "[]") == other.end();
    });
}

class Replies : public support::OnlineFixture
{
protected:
    // What the request makes of a saved answer: whether it takes it, and whether it then holds a record.
    template <class Packet>
    static std::pair<bool, bool> Read(const std::string& body)
    {
        PacketState saved;
        saved.IsSuccess = true;
        saved.ResultJson = body;
        const auto packet = PacketSystem::Instance()->CreatePacket<Packet>();
        EXPECT_TRUE(packet->JsonLoad(engine::ToJson(saved).Dump()));
        packet->ReParseFromJson();
        packet->IsUsed = true;
        return {packet->IsSuccess, static_cast<bool>(packet->ReceiveData)};
    }

    // The record that the request makes of an answer, as JSON; none when it refuses the answer.
    template <class Packet>
    static std::optional<engine::Json> RecordOf(const std::string& body)
    {
        const auto packet = PacketSystem::Instance()->CreatePacket<Packet>();
        packet->IsUsed = true;
        PacketState saved;
        saved.IsSuccess = true;
        saved.ResultJson = body;
        packet->JsonLoad(engine::ToJson(saved).Dump());
        packet->ReParseFromJson();
        if (!packet->IsSuccess || !packet->ReceiveData)
            return std::nullopt;
        return engine::ToJson(*packet->ReceiveData);
    }

    // What the reply's record makes of an answer, as JSON, whether or not the request would take it; none when it does
    // not fit the record.
    template <class Packet>
    static std::optional<engine::Json> ShapeOf(const engine::Json& body)
    {
        using Reply = typename Packet::ReceiveDataFormat;
        const Shared<Reply> record = New<Reply>();
        bool fits = true;
        engine::JsonReader reader;
        reader.OnProblem = [&fits](const engine::JsonProblem& problem) {
            fits = fits && problem.Kind == engine::JsonProblemKind::UnknownField;
        };
        reader.Read(body, engine::TypeOf<Reply>(), &*record);
        if (!fits)
            return std::nullopt;
        return engine::ToJson(*record);
    }

    // The answer grown until each of its lists has an element and each of its optional members a value, as far as the
    // record takes them, so that members at every depth are there to be left out. It grows by the record's shape and
    // not by what the request takes, so that a list whose elements have required members grows too. Three rounds
    // reach deep enough, and end on records that hold themselves.
    template <class Packet>
    static engine::Json Grown(engine::Json whole)
    {
        const std::vector<engine::Json> elements = {engine::Json::Object(), 0, "", false};
        for (int round = 0; round < 3; ++round)
        {
            for (const Place& place : PlacesIn(whole))
            {
                const engine::Json* value = &whole;
                for (const std::string& step : place)
                    value = step == "[]" ? &value->Items()[0] : &(*value)[step];
                if (!value->IsNull() && !(value->IsArray() && value->Size() == 0))
                    continue;
                for (const engine::Json& element : elements)
                {
                    const engine::Json candidate = value->IsNull() ? element : engine::Json::Array({element});
                    if (const auto record = ShapeOf<Packet>(Changed(whole, place, candidate)))
                    {
                        whole = *record;
                        break;
                    }
                }
            }
        }
        return whole;
    }

    // An answer with a member left out, at any depth, is either refused whole, for a member without which it is no
    // answer, or taken with that member at its default and every other as it came.
    template <class Packet>
    static void ExpectTakesWhatIsLeft(const engine::Json& whole, const std::string& name)
    {
        const std::set<std::string>* required = RequiredOf(name);
        const engine::Json grown = Grown<Packet>(whole);
        const std::vector<Place> places = PlacesIn(grown);
        const auto isRequired = [&](const Place& place) {
            return (required && required->contains(Describe(place))) || IsIdOrWayToOne(place, grown, places, name);
        };
        // The real-time answer may come without its player.
        const bool needsAMember =
            (required && name != "/api/player/real_time_info") ||
            std::ranges::any_of(places, [&](const Place& place) { return place.size() == 1 && isRequired(place); });
        EXPECT_EQ(RecordOf<Packet>("{}").has_value(), !needsAMember) << name;
        for (const Place& place : places)
        {
            const std::string body = Changed(grown, place, std::nullopt).Dump();
            const auto record = RecordOf<Packet>(body);
            const std::string what = name + " without " + Describe(place);
            if (isRequired(place))
                EXPECT_FALSE(record) << what;
            else if (!record)
                ADD_FAILURE() << what << " is refused";
            else
                EXPECT_EQ(Changed(*record, place, std::nullopt).Dump(), body) << what;
        }
    }

    template <class Packet>
    static void ExpectRefusesDamage()
    {
        const auto named = PacketSystem::Instance()->CreatePacket<Packet>();
        named->IsUsed = true;
        const std::string name = named->ApiName();
        // A debug command's answer is its text, whatever it holds.
        if (named->RawResponse())
            return;
        auto whole = engine::ToJson(*New<typename Packet::ReceiveDataFormat>());
        // The home answer is worthless without its player.
        if constexpr (std::is_base_of_v<PacketObjectHomeHome, Packet>)
            whole.Set("player", engine::ToJson(PacketObjectDataPlayer()));
        ASSERT_EQ(Read<Packet>(whole.Dump()), std::pair(true, true)) << name;

        std::vector<std::string> bodies = {"{", "[1,", "\"", "<html>", "{\x01}", "[\"x\"]"};
        const std::string text = whole.Dump();
        for (size_t length = 1; length < text.size(); length += 1 + text.size() / 8)
            bodies.push_back(text.substr(0, length));
        AddWrongKinds(whole, [](engine::Json changed) { return changed; }, bodies);
        for (const std::string& body : bodies)
            EXPECT_EQ(Read<Packet>(body), std::pair(false, false)) << name << ": " << body;
        ExpectTakesWhatIsLeft<Packet>(whole, name);
    }

    template <class... Packets>
    static void ExpectEachRefusesDamage(PacketList<Packets...>)
    {
        (ExpectRefusesDamage<Packets>(), ...);
    }

    // Whether the request refuses the whole answer when it comes without the member at `place` ("a[].b.c").
    template <class Packet>
    static bool IsRefusedWithout(const engine::Json& whole, const std::string& place)
    {
        EXPECT_TRUE(RecordOf<Packet>(whole.Dump())) << place;
        Place at;
        for (std::string step : engine::Split(place, '.'))
        {
            const bool isList = step.ends_with("[]");
            at.push_back(isList ? step.substr(0, step.size() - 2) : step);
            if (isList)
                at.emplace_back("[]");
        }
        return !RecordOf<Packet>(Changed(whole, at, std::nullopt).Dump());
    }
};

TEST_F(Replies, EveryRequestRefusesACutGarbledOrWronglyTypedAnswerAndTakesOneWithMembersLeftOut)
{
    ExpectEachRefusesDamage(EveryPacket());
}

// An exchange list whose entries lack the offer they name, or what limits it, is asked for again: an entry without
// its offer would be looked for in the master table as offer 0.
TEST_F(Replies, AnExchangeListWhoseEntriesLackTheirOfferIsRefused)
{
    api::ChangeItemListReply offers;
    offers.change_items.push_back({.change_item_id = 1, .closed_at = api::NoTime, .remain_count = 3, .can_exec = true});
    const engine::Json whole = engine::ToJson(offers);
    for (const char* place : {"change_items[].change_item_id", "change_items[].remain_count", "change_items[].can_exec",
                              "change_items[].closed_at"})
        EXPECT_TRUE(IsRefusedWithout<PacketObjectChangeItemList>(whole, place)) << place;
}

// The event lists come in groups, each of one kind of quest, which says which of the game's trees it fills: a group
// whose kind is left out would be taken as the story's, and its worlds, areas or quests would replace the story's own
// or be dropped as worlds that the story does not hold. Such an answer is asked for again.
TEST_F(Replies, AnEventListGroupWithoutItsKindIsRefused)
{
    constexpr int Multi = static_cast<int>(QUEST_CATEGORY::MULTI);
    api::EventWorldListReply worlds;
    worlds.worlds.push_back({Multi, {{.id = 20, .closed_at = api::NoTime}, {.id = 28, .closed_at = api::NoTime}}});
    EXPECT_TRUE(IsRefusedWithout<PacketObjectEventquestWorldList>(engine::ToJson(worlds), "worlds[].quest_type"));

    api::EventAreaListReply areas;
    areas.areas.push_back({Multi, 20, {2001, 2002}});
    areas.areas.push_back({Multi, 28, {2801}});
    EXPECT_TRUE(IsRefusedWithout<PacketObjectEventquestAreaList>(engine::ToJson(areas), "areas[].quest_type"));

    api::EventQuestListReply quests;
    quests.event_quests.push_back({Multi, 20, 2001, {{.quest_id = 5001, .world_id = 20, .area_id = 2001}}});
    EXPECT_TRUE(IsRefusedWithout<PacketObjectEventquestList>(engine::ToJson(quests), "event_quests[].quest_type"));
}

// A list whose entries the game looks up by their id is refused, and so asked for again, when an entry's id is left
// out or of another kind, or the entry is null: it would be taken as row 0 of the master table.
TEST_F(Replies, AListWhoseEntriesLackTheirIdOrGiveItInAnotherKindIsRefused)
{
    const struct
    {
        const char* Entry;
        bool IsTaken;
    } cases[] = {
        {R"({"id":3,"closed_at":"2030-01-01 00:00:00"})", true},
        {R"({"closed_at":"2030-01-01 00:00:00"})", false},
        {R"({"id":"3","closed_at":"2030-01-01 00:00:00"})", false},
        {R"({"id":3.5,"closed_at":"2030-01-01 00:00:00"})", false},
        {R"({"id":null,"closed_at":"2030-01-01 00:00:00"})", false},
        {R"({"id":true,"closed_at":"2030-01-01 00:00:00"})", false},
        {"null", false},
    };
    for (const auto& entry : cases)
    {
        const std::string worlds = engine::Format(R"({{"worlds":[{{"id":1,"closed_at":""}},{}]}})", entry.Entry);
        EXPECT_EQ(RecordOf<PacketObjectDungeonWorldList>(worlds).has_value(), entry.IsTaken) << worlds;
        // The same entry in the picture book, whose entries name the character they show.
        const std::string book =
            engine::Format(R"({{"book_list":[{}]}})", engine::ReplaceAll(entry.Entry, "\"id\"", "\"book_id\""));
        EXPECT_EQ(RecordOf<PacketObjectBookList>(book).has_value(), entry.IsTaken) << book;
    }
    // An empty list names nothing to look up.
    EXPECT_TRUE(RecordOf<PacketObjectDungeonWorldList>(R"({"worlds":[]})"));
}

// A battle alone has from its start answer alone how often each enemy acts and whom it faces first, which stage's
// conversations it plays, and whether a fever keeps its heroes' mana full and which bonus orders it is set: an answer
// that lacks one is asked for again.
TEST_F(Replies, AStartAnswerWithoutWhatTheBattlePlaysByIsRefused)
{
    LogIn();
    const engine::Json story = engine::ToJson(*Exchange<PacketObjectQuestStart>({1, 1})->ReceiveData);
    ASSERT_FALSE(story["stage_infos"].Items()[0]["enemy_list"].Items().empty());
    for (const char* place : {"stage_infos[].enemy_list[].position.reset_wait_time",
                              "stage_infos[].enemy_list[].position.AngleY", "stage_infos[].quest_stage.id"})
    {
        EXPECT_TRUE(IsRefusedWithout<PacketObjectQuestStart>(story, place)) << place;
        EXPECT_TRUE(IsRefusedWithout<PacketObjectEventquestMultiStart>(story, place)) << place;
    }
    const auto emptyOf = [](auto reply) { return engine::ToJson(reply); };
    for (const char* place : {"is_fever", "raid_bonus_order_id"})
        EXPECT_TRUE(IsRefusedWithout<PacketObjectRaidStart>(emptyOf(api::FeverStartReply()), place)) << place;
    for (const char* place : {"is_fever", "vsraid_bonus_order_ids"})
        EXPECT_TRUE(IsRefusedWithout<PacketObjectRankingQuestStart>(emptyOf(api::RankingStartReply()), place)) << place;
}

// A battle taken up again has its start answer from the snapshot; without a readable one it would wait for ever.
TEST_F(Replies, AResumeWithoutAReadableStartAnswerMakesNoBattle)
{
    LogIn();
    const std::string whole = Exchange<PacketObjectQuestStart>({1, 1})->JsonSave();
    auto cut = *engine::Json::Parse(whole);
    cut.Set("ResultJson", cut["ResultJson"].AsString().substr(0, 50));
    auto failed = *engine::Json::Parse(whole);
    failed.Set("IsSuccess", false);
    quest_launch::ResumeRecord record;
    record.QuestId = 1;
    record.PartyNumber = 1;
    for (const std::string& saved : {std::string(), whole.substr(0, whole.size() / 2), cut.Dump(), failed.Dump()})
    {
        record.QuestStartJSON = saved;
        EXPECT_FALSE(quest_launch::Resume(record, false)) << saved;
        EXPECT_FALSE(BattleContext::Instance()) << saved;
    }
    record.QuestStartJSON = whole;
    ASSERT_TRUE(quest_launch::Resume(record, false));
    EXPECT_EQ(BattleContext::Instance()->PacketQuestStart->ReceiveData->stage_infos.size(), 3u);
}
} // namespace replies_test

/*
 * Answers the game's requests for story, event and dungeon quest lists, and two requests that
 * change the player: paying to open an event quest and refilling dungeon stamina.
 * AddQuestListRoutes ties each path to a handler. Most handlers ask a Progress made from the call
 * what is open, listed or clear, then join that with master rows and the server's quest designs.
 * The story lists go down from worlds to areas to quests, and each step checks anew what is open,
 * so the ids in a request only narrow the answer and never widen it.
 */
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/records/QuestListRecords.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"
#include "server/players/Stamina.h"
#include "server/quests/Progress.h"

namespace server
{
namespace quest_list_routes
{

constexpr int SecondsPerMinute = 60;

// The result refers to the call's player and does not copy it, so it must not outlive that player.
Progress ProgressOf(Call& call)
{
    return {call.Me(), call.Seconds()};
}

const QuestRow& DesignOf(const Call& call, QuestKind kind, int questId)
{
    return Found(call.Tables.FindQuest(kind, questId), "The quest has no stages.");
}

// Periods follow one another without a gap, counted in whole days from the start of the calendar.
PacketObjectDataEventWorld WorldWithPeriod(const Call& call, QuestKind kind, int worldId)
{
    const auto period = std::ranges::find_if(
        call.Tables.Periods, [&](const auto& row) { return row.kind == kind && row.world_id == worldId; });
    // A period of no days counts as none, which also keeps the division below from dividing by
    // zero.
    if (period == call.Tables.Periods.end() || period->days <= 0)
        return {worldId, api::NoTime};
    const int64_t length = period->days * engine::TimeSpan::TicksPerDay;
    // Rounds down to the start of the current period, goes on to the next and steps back one
    // second. With 7 days and today as day 10, counted from 0, 10 / 7 is 1, the next period starts
    // on day 14, and the end shown is the last second of day 13.
    return {worldId, engine::DateTime((call.Now.Ticks / length + 1) * length).AddSeconds(-1).ToString()};
}

api::StoryWorldListReply StoryWorlds(Call& call)
{
    const Progress progress = ProgressOf(call);
    const std::vector<int> open = progress.OpenStoryWorldIds();
    // Clear worlds are picked from the open ones, so the second list never names a world that the
    // first lacks.
    return {open, records::Where(open, [&](int id) { return progress.IsStoryWorldClear(id); }, true)};
}

api::StoryAreaListReply StoryAreas(Call& call, const api::WorldIds& send)
{
    const Progress progress = ProgressOf(call);
    api::StoryAreaListReply reply;
    // Walks the open worlds and not the ids sent, so a closed or unknown id is passed over without
    // an error and a repeated one makes no second group.
    for (const int worldId : progress.OpenStoryWorldIds())
    {
        if (!records::Contains(send.world_ids, worldId))
            continue;
        api::StoryAreas& group = reply.area_list.emplace_back();
        for (const auto& area : Master().QuestArea())
        {
            if (area->world_id == worldId && progress.IsAreaOpen(*area))
                group.areas.push_back({area->pre_area_id, area->id, worldId, progress.IsAreaClear(area->id)});
        }
    }
    return reply;
}

api::StoryQuestListReply StoryQuests(Call& call, const api::AreaIds& send)
{
    const Progress progress = ProgressOf(call);
    api::StoryQuestListReply reply;
    for (const auto& area : Master().QuestArea())
    {
        if (!records::Contains(send.area_ids, area->id) || !progress.IsAreaOpen(*area))
            continue;
        // The area is reported even if none of its quests passes the test below. Quests go into
        // one flat list and are tied to their area by area_id alone.
        reply.areas.push_back({area->pre_area_id, area->id, area->world_id});
        for (const auto& quest : RowsWhere(Master().QuestQuest(), [&](const auto& row) {
                 return row.area_id == area->id && progress.IsListed(row);
             }))
        {
            const QuestRow& design = DesignOf(call, QuestKind::Story, quest->id);
            reply.quests.push_back({
                .base_character_exp = design.base_character_exp,
                .base_exp = design.base_exp,
                .base_gold = design.base_gold,
                .cource = Master().QuestWorldData().GetData(area->world_id)->cource,
                .first_reward_group_id = quest->first_reward_group_id,
                .clear_count = progress.ClearCount(QuestKind::Story, quest->id),
                .name = quest->name,
                .pre_quest_id = quest->pre_quest_id,
                .quest_id = quest->id,
                .area_id = area->id,
            });
        }
    }
    return reply;
}

api::EventWorldListReply EventWorlds(Call& call, const api::EventWorldListSend& send)
{
    // A kind without worlds still gets its group, from which the game makes an empty tree.
    api::EventWorldListReply reply;
    for (const auto category : {QUEST_CATEGORY::EVENT, QUEST_CATEGORY::DUNGEON_OLD, QUEST_CATEGORY::MULTI})
    {
        const int questType = static_cast<int>(category);
        // A quest_type of 0 asks for all three kinds. Another value keeps the one group it
        // matches, or leaves the reply empty if it matches none.
        if (send.quest_type != 0 && send.quest_type != questType)
            continue;
        api::EventWorldGroup& group = reply.worlds.emplace_back(api::EventWorldGroup{questType});
        for (const auto& world :
             RowsWhere(Master().QuestEventWorld(), [&](const auto& row) { return row.quest_type == questType; }))
        {
            group.worlds.push_back(WorldWithPeriod(call, QuestKind::Event, world->id));
            // The clear worlds of all groups share one list, apart from the groups themselves.
            if (ProgressOf(call).IsEventWorldClear(world->id))
                reply.clear_world_ids.push_back(world->id);
        }
    }
    return reply;
}

// Serves event and dungeon worlds alike. It starts from the table, so unknown ids in the request
// drop out and repeated ones count once.
template <class Row>
MasterRows<Row> WorldsAskedFor(const MasterRows<Row>& worlds, const api::WorldIds& send)
{
    return RowsWhere(worlds, [&](const Row& world) { return records::Contains(send.world_ids, world.id); });
}

// Reads master tables only, so the answer does not depend on the player and the call goes unused.
// A world without areas still gets its group, with an empty list.
api::EventAreaListReply EventAreas(Call&, const api::WorldIds& send)
{
    return {records::Map(WorldsAskedFor(Master().QuestEventWorld(), send), [](const auto& world) {
        const auto areas =
            RowsWhere(Master().EventQuestArea(), [&](const auto& area) { return area.world_id == world->id; });
        return api::EventAreaGroup{world->quest_type, world->id, records::Map(areas, &MasterDataEventQuestAreaRow::id)};
    })};
}

api::EventQuest Listed(Call& call, const MasterDataQuestEventQuestRow& quest)
{
    const Progress progress = ProgressOf(call);
    const QuestRow& design = DesignOf(call, QuestKind::Event, quest.id);
    const bool isOpened = progress.IsOpened(quest.id);
    // An opening that has run out is shown as zeros. If its time has passed with 2 plays left, the
    // game would otherwise be told of 2 plays that cannot be used.
    const QuestOpening opening = isOpened ? progress.OpeningOf(quest.id) : QuestOpening();
    // The three flags are the checks that CanStart demands together, kept apart here. The seconds
    // left stop at 0, since an opening limited by plays alone closes at the very second it was
    // bought and the difference soon turns negative; with closes_at 1900 and the time 1000 they
    // are 900.
    return {
        .base_character_exp = design.base_character_exp,
        .base_exp = design.base_exp,
        .base_gold = design.base_gold,
        .first_reward_group_id = quest.first_reward_group_id,
        .clear_count = progress.ClearCount(QuestKind::Event, quest.id),
        .quest_id = quest.id,
        .world_id = quest.world_id,
        .area_id = quest.area_id,
        .can_go = progress.IsWithinReach(quest),
        .can_go_in_condition = progress.MeetsConditions(quest),
        .is_open_in_open_condition = isOpened,
        .remain_count = opening.remain_count,
        .remain_seconds = static_cast<int>(std::max<int64_t>(opening.closes_at - call.Seconds(), 0)),
    };
}

api::EventQuestListReply EventQuests(Call& call, const api::WorldIds& send)
{
    // One unknown world refuses the whole request, where the other lists merely leave such an id
    // out. The test is only that the world exists in the master table.
    for (const int worldId : send.world_ids)
        Require(Master().QuestEventWorldData().Contains(worldId), code::NotOpen, "The event is not open.");

    api::EventQuestListReply reply;
    for (const auto& quest : Master().QuestEventQuest())
    {
        if (!records::Contains(send.world_ids, quest->world_id) || !ProgressOf(call).IsListed(*quest))
            continue;
        const auto place = [](const auto& entry) { return std::pair(entry.world_id, entry.area_id); };
        // Groups go by world and area together and start with their first listed quest, so none is
        // empty. The group is looked up afresh for each quest because adding another may move the
        // vector's elements and leave an older pointer dangling.
        auto* group = records::Locate(reply.event_quests, place, place(*quest));
        if (!group)
            group = &reply.event_quests.emplace_back(
                api::EventQuestGroup{static_cast<int>(CategoryOf(*quest)), quest->world_id, quest->area_id});
        group->quests.push_back(Listed(call, *quest));
    }
    return reply;
}

api::OpenQuestReply OpenQuest(Call& call, const api::OpenQuestSend& send)
{
    const auto& price =
        Found(Master().EventTimeConditionData().GetData(send.quest_id, true), "The quest needs no opening.");
    // Must come before the payment, so that nobody pays for an opening that still runs. An opening
    // with either of its limits used up counts as closed and can be bought again.
    Require(!ProgressOf(call).IsOpened(send.quest_id), code::NotAllowed, "The quest is open already.");
    if (send.is_coin)
        PayCoins(call.Me(), price.coin_count);
    else
        Pay(call.Me(), price);

    // For an open_time of 30 and an open_count of 3, type 1 gives 1800 seconds and 3 plays. Type 3
    // gives 0 seconds and 3 plays, and type 2 gives 1800 seconds and 0 plays; IsOpened ignores the
    // figure that the type does not limit.
    const int seconds = LimitsTime(price) ? price.open_time * SecondsPerMinute : 0;
    // Replaces the former entry whole, so plays or time left over from a lapsed opening are not
    // carried into the new one.
    call.Me().Openings[send.quest_id] = {call.Seconds() + seconds, LimitsPlays(price) ? price.open_count : 0};
    return {send.quest_id, seconds};
}

api::DungeonWorldListReply DungeonWorlds(Call& call)
{
    // Lists every world whatever the player's rank. The release rank shows only in the floors'
    // can_go_in_condition.
    return {records::Map(Master().DungeonWorld(),
                         [&](const auto& world) { return WorldWithPeriod(call, QuestKind::Dungeon, world->id); })};
}

api::DungeonListReply DungeonFloors(Call& call, const api::WorldIds& send)
{
    const Progress progress = ProgressOf(call);
    api::DungeonListReply reply;
    for (const auto& world : WorldsAskedFor(Master().DungeonWorld(), send))
    {
        api::DungeonQuestGroup& group = reply.event_quests.emplace_back(api::DungeonQuestGroup{world->id});
        for (const auto& floor : RowsWhere(Master().DungeonQuest(), [&](const auto& row) {
                 return row.world_id == world->id && progress.IsListed(row);
             }))
        {
            // Two flags are fixed because floors here have neither a paid opening nor a rule of
            // reach; CanStart likewise asks only whether a floor is listed and its conditions are
            // met.
            group.quests.push_back({
                .quest_id = floor->id,
                .clear_count = progress.ClearCount(QuestKind::Dungeon, floor->id),
                .is_open_in_open_condition = true,
                .can_go_in_condition = progress.MeetsConditions(*floor),
                .can_go = true,
            });
        }
    }
    return reply;
}

api::StaminaReply RecoverStamina(Call& call)
{
    // Has to be read before the refill, which changes the same field.
    const int before = call.Me().Account.dungeon_stamina;
    RefillStamina(call.Me(), call.Seconds());
    return {before, call.Me().Account.dungeon_stamina};
}

} // namespace quest_list_routes

void AddQuestListRoutes(Router& router)
{
    using namespace quest_list_routes;
    // Without banners of its own, the quest top shows its default pictures.
    router.AddEmpty<api::QuestTopReply>("/api/quest_top/list");
    router.Add("/api/quest/world_list", StoryWorlds);
    router.Add("/api/quest/area_list", StoryAreas);
    router.Add("/api/quest/list", StoryQuests);
    router.Add("/api/eventquest/world_list", EventWorlds);
    router.Add("/api/eventquest/area_list", EventAreas);
    router.Add("/api/eventquest/list", EventQuests);
    router.Add("/api/eventquest/open_quest", OpenQuest);
    // This path and the dungeon's own below run one handler, so both refill the same stamina.
    router.Add("/api/eventquest/recovery_dungeon_stamina", RecoverStamina);
    router.Add("/api/dungeon/world_list", DungeonWorlds);
    router.Add("/api/dungeon/list", DungeonFloors);
    router.Add("/api/dungeon/stamina_recovery", RecoverStamina);
}

} // namespace server

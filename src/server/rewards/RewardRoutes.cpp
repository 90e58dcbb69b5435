/*
 * Works out which login bonuses a player is due, turns them into presents and empties the present
 * box on request. IsBonusDue only asks, while ReceiveBonuses gives, and both rest on DayDue for
 * ordinary bonuses and on the course functions of Sales for VIP ones. The shared state is the
 * player's LoginBonuses, which holds the last day given and its date, and Presents, which is
 * cleared of expired entries before it is listed or received from.
 */
#include "core/Defines.h"
#include "masterdata/tables/MissionTables.h"
#include "net/api/records/AccountRecords.h"
#include "net/api/records/CollectionRecords.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/shops/Sales.h"

// Login bonuses, and the present box that they are delivered to.
namespace server
{
namespace reward_routes
{

std::string Today(const Call& call)
{
    // Year first and padded with zeros, so comparing two of these texts as strings also compares
    // them as dates. GiveCourseDay stores the same format in the same records, so the two must
    // change together.
    return call.Now.ToString("yyyy-MM-dd");
}

// The highest day among the rewards, whatever their order; 0 when the group has none.
int LastDayOf(const MasterDataLoginBonusLoginBonusRow& bonus)
{
    int lastDay = 0;
    for (const auto& reward : Master().GetLoginBonusRewardList(bonus.reward_group_id))
        lastDay = std::max(lastDay, reward->day);
    return lastDay;
}

// The day that a login now would earn, or 0. The normal bonus starts over when it ends; the others run once. A VIP
// bonus is given by its course instead.
int DayDue(Call& call, const MasterDataLoginBonusLoginBonusRow& bonus)
{
    const bool isRunning = api::TimeOrEarliest(bonus._start_at) <= call.Now && call.Now <= bonus.ClosedAt();
    const LoginBonusProgress& progress = call.Me().LoginBonuses[bonus.id];
    if (!isRunning || bonus.LoginBonusType() == LOGIN_BONUS_TYPE::VIP || progress.date >= Today(call))
        return 0;
    // With a last day of 7, a progress of 6 gives day 7. At 7 a normal bonus gives day 1 again and
    // any other gives 0.
    if (progress.day < LastDayOf(bonus))
        return progress.day + 1;
    return bonus.LoginBonusType() == LOGIN_BONUS_TYPE::NORMAL ? 1 : 0;
}

// Tests the same conditions as GiveCourseDay, but gives nothing and counts nothing down.
bool IsCourseDayDue(Call& call, const MasterDataLoginBonusLoginBonusRow& bonus)
{
    return bonus.LoginBonusType() == LOGIN_BONUS_TYPE::VIP && GivingCourse(call, bonus) &&
           call.Me().LoginBonuses[bonus.id].date < Today(call);
}

api::EachTimeHomeReply IsBonusDue(Call& call)
{
    return {std::ranges::any_of(Master().LoginBonusLoginBonus(), [&](const auto& bonus) {
        return DayDue(call, *bonus) != 0 || IsCourseDayDue(call, *bonus);
    })};
}

// Lists all of today's bonuses but gives each only once; the client celebrates only those given now.
api::LoginBonusReply ReceiveBonuses(Call& call)
{
    api::LoginBonusReply reply;
    for (const auto& bonus : Master().LoginBonusLoginBonus())
    {
        // A reference, so the check of the date below sees what GiveCourseDay or the assignment
        // has just written.
        const LoginBonusProgress& progress = call.Me().LoginBonuses[bonus->id];
        bool isGiven = false;
        if (bonus->LoginBonusType() == LOGIN_BONUS_TYPE::VIP)
            isGiven = GiveCourseDay(call, *bonus);
        else if (const int day = DayDue(call, *bonus); day != 0)
        {
            call.Me().LoginBonuses[bonus->id] = {day, Today(call)};
            for (const auto& reward : Master().GetLoginBonusRewardListByDay(bonus->reward_group_id, day))
                AddPresent(call.Me(), RewardOf(*reward), bonus->name, call.Now, PresentLifetime);
            isGiven = true;
        }
        // True for a bonus given now and for one given earlier today; isGiven tells the two apart.
        if (progress.date == Today(call))
            reply.login_bonuses.push_back({bonus->id, progress.day, isGiven});
    }
    return reply;
}

// Returns the player's own box, not a copy, so erasing from the result takes the present from the
// player. A present that closes exactly now is already gone.
std::vector<PacketObjectDataPresent>& ValidPresents(Call& call)
{
    std::erase_if(call.Me().Presents, [&](const auto& present) { return present.CloseAt() <= call.Now; });
    return call.Me().Presents;
}

api::PresentListReply Presents(Call& call)
{
    return {ValidPresents(call)};
}

bool HasRoomFor(const Player& player, const PacketObjectDataPresent& present)
{
    switch (static_cast<MATERIAL_TYPE>(present.material_type))
    {
    // The whole count must fit: with room for 10 gold, a present of 10 passes and one of 11 stays.
    case MATERIAL_TYPE::GOLD: return present.count <= DEFINES::PLAYER_MAX_GOLD - player.Account.gold;
    case MATERIAL_TYPE::EQUIPMENT: return std::ssize(player.Equipments) + present.count <= player.Account.max_equipment;
    default: return true;
    }
}

// A present that the player has no room for stays in the box.
api::PresentReceiveReply ReceivePresents(Call& call, const api::PresentReceiveSend& send)
{
    auto& presents = ValidPresents(call);
    api::PresentReceiveReply reply;
    for (const std::string& id : send.present_ids)
    {
        // An unknown id is skipped, and so is a repeated one, since its present was erased the
        // first time.
        const auto present = std::ranges::find(presents, id, &PacketObjectDataPresent::id);
        if (present == presents.end() || !HasRoomFor(call.Me(), *present))
            continue;
        // The grant comes before the erase, which invalidates `present`.
        Grant(call, {present->material_type, present->material_id, present->count});
        presents.erase(present);
        reply.received_present_ids.push_back(id);
    }
    return reply;
}

} // namespace reward_routes

void AddRewardRoutes(Router& router)
{
    using namespace reward_routes;
    router.Add("/api/home/each_time_home", IsBonusDue);
    router.Add("/api/login_bonus/received", ReceiveBonuses);
    router.Add("/api/present/list", Presents);
    router.Add("/api/present/receive", ReceivePresents);
}

} // namespace server

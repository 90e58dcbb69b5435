/*
 * Runs the defence raid's prize box, from which event points buy random chests. What a player has
 * drawn is kept in two counts per lot: one for the current loop, which Reset clears, and one over
 * all loops, which it leaves alone. LeftOf combines both into the pieces still to be had, and
 * List, Draw and CanReset all build on it. Each entry point gets its progress through ProgressOf,
 * so counts from an earlier edition are gone before they are used.
 */
#include "server/events/DefenceRaidBox.h"

#include "masterdata/tables/DefenceRaidTables.h"
#include "server/events/DefenceRaidBosses.h"
#include "server/players/Belongings.h"

namespace server
{
namespace defence_raid_box
{
namespace defence_raid_box_detail
{

const MasterDataBoxBoxRow& BoxOfGroup(const EventTerms& terms, int groupId)
{
    for (const auto& box : Master().GetBoxBoxByDefenceRaidId(terms.Id))
        if (box->box_group_group_id == groupId)
            return *box;
    throw Refusal{code::NotOpen, "The defence raid has no such box."};
}

// A box whose group is missing from the tables has no lots, so Draw refuses it as holding too few
// chests.
MasterRows<MasterDataBoxBoxLotRow> LotsOf(const MasterDataBoxBoxRow& box)
{
    const auto group = Master().GetBoxBoxGroupByGroupId(box.box_group_group_id);
    return group ? Master().GetBoxBoxLotListByLotId(group->box_lot_lot_id) : MasterRows<MasterDataBoxBoxLotRow>();
}

int DrawnOf(const std::map<int, int>& drawn, int lotId)
{
    const auto found = drawn.find(lotId);
    return found == drawn.end() ? 0 : found->second;
}

// Pieces of the lot that can still be drawn in this loop.
int LeftOf(const DefenceRaidProgress& progress, const MasterDataBoxBoxLotRow& lot)
{
    // With 10 per loop, a cap of 25 and 23 drawn in all, 3 of them in this loop, the loop leaves 7
    // but the cap only 2. A total of 0 means no cap.
    int left = lot.lot_count_in_one_loop - DrawnOf(progress.box_drawn, lot.id);
    if (lot.lot_count_in_total > 0)
        left = std::min(left, lot.lot_count_in_total - DrawnOf(progress.box_drawn_total, lot.id));
    return std::max(0, left);
}

bool IsUsedUp(const DefenceRaidProgress& progress, const MasterDataBoxBoxLotRow& lot)
{
    return lot.lot_count_in_total > 0 && DrawnOf(progress.box_drawn_total, lot.id) >= lot.lot_count_in_total;
}

bool CanReset(const DefenceRaidProgress& progress, const MasterRows<MasterDataBoxBoxLotRow>& lots)
{
    bool anyFeatured = false;
    int left = 0;
    for (const auto& lot : lots)
    {
        left += LeftOf(progress, *lot);
        // Featured lots at their cap are ignored, as they could never be drawn again and should
        // not decide a reset.
        if (lot->is_featured && !IsUsedUp(progress, *lot))
        {
            anyFeatured = true;
            if (LeftOf(progress, *lot) > 0)
                return false;
        }
    }
    // Drawn at all in this loop, and with the featured prizes (or everything) gone.
    return !progress.box_drawn.empty() && (anyFeatured || left == 0);
}

} // namespace defence_raid_box_detail

// The lot_count sent is the loop's size less what is left, not the pieces drawn. With 10 per loop,
// a cap of 25 and 20 drawn in earlier loops, it starts at 5, so the difference still shows the 5
// to be had.
api::BoxListReply List(Call& call, const EventTerms& terms, int groupId)
{
    using namespace defence_raid_box_detail;
    const DefenceRaidProgress& progress = defence_raid_bosses::ProgressOf(call, terms);
    const auto lots = LotsOf(BoxOfGroup(terms, groupId));
    api::BoxListReply reply = {.can_reset = CanReset(progress, lots)};
    for (const auto& lot : lots)
    {
        // A prize drawn to its cap over all loops is no longer listed.
        if (IsUsedUp(progress, *lot))
            continue;
        reply.now_list.push_back({
            .master_box_lot_id = lot->id,
            .material_type = lot->material_type,
            .material_id = lot->material_id,
            .lot_count = lot->lot_count_in_one_loop - LeftOf(progress, *lot),
            .lot_count_in_one_loop = lot->lot_count_in_one_loop,
            .lot_count_in_total = lot->lot_count_in_total,
            .total_lot_count = DrawnOf(progress.box_drawn_total, lot->id),
        });
    }
    return reply;
}

api::BoxExecuteReply Draw(Call& call, const EventTerms& terms, const api::BoxExecuteSend& send)
{
    using namespace defence_raid_box_detail;
    // The lower bound matters as well: a negative count would make the price negative and add
    // points.
    Require(send.time >= 1 && send.time <= MostChestsPerDraw, code::BadRequest, "A draw opens 1 to 10 chests.");
    DefenceRaidProgress& progress = defence_raid_bosses::ProgressOf(call, terms);
    const auto box = Master().BoxBoxData().GetData(send.box_id, true);
    Require(box && box->defence_raid_id == terms.Id, code::NotOpen, "The defence raid has no such box.");
    const auto lots = LotsOf(*box);

    struct Piece
    {
        const MasterDataBoxBoxLotRow* Lot = nullptr;
        int Left = 0;
    };
    std::vector<Piece> pieces;
    int left = 0;
    for (const auto& lot : lots)
    {
        pieces.push_back({lot.Get(), LeftOf(progress, *lot)});
        left += pieces.back().Left;
    }
    // Checked before paying, so that every chest below finds a piece to draw and no points are
    // taken for a refused draw.
    Require(left >= send.time, code::NotAllowed, "The box holds fewer chests.");
    EventStanding& standing = StandingOf(call.Me(), QuestKind::DefenceRaid);
    // Widened before multiplying, so that the product cannot overflow an int.
    const int64_t price = static_cast<int64_t>(box->point) * send.time;
    Require(standing.point >= price, code::CannotPay, "Not enough points for the draw.");
    standing.point -= price;

    api::BoxExecuteReply reply;
    for (int chest = 0; chest < send.time; ++chest)
    {
        // Pick's result less the start of `pieces` is an index, which gives the entry to change.
        // Lowering Left makes the next chest draw from what remains.
        Piece& won = pieces[static_cast<size_t>(call.Dice.Pick(pieces, &Piece::Left) - pieces.data())];
        --won.Left;
        ++progress.box_drawn[won.Lot->id];
        ++progress.box_drawn_total[won.Lot->id];
        Grant(call, RewardOf(*won.Lot));
        reply.rewards.push_back({won.Lot->material_type, won.Lot->material_id, won.Lot->count, won.Lot->is_featured});
    }
    return reply;
}

void Reset(Call& call, const EventTerms& terms, int groupId)
{
    using namespace defence_raid_box_detail;
    DefenceRaidProgress& progress = defence_raid_bosses::ProgressOf(call, terms);
    Require(CanReset(progress, LotsOf(BoxOfGroup(terms, groupId))), code::NotAllowed, "The box cannot be reset yet.");
    ++progress.box_loop;
    // The totals over all loops stay, so capped prizes do not come back. With this map empty,
    // CanReset refuses another reset until something is drawn.
    progress.box_drawn.clear();
}

} // namespace defence_raid_box
} // namespace server

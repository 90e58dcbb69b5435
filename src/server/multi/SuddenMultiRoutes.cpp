#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "net/api/records/AccountRecords.h"
#include "net/api/records/FriendRecords.h"
#include "server/accounts/Home.h"
#include "server/core/Router.h"
#include "server/friends/OtherPlayers.h"
#include "server/multi/Rooms.h"
#include "server/multi/SuddenParty.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"

#include <limits>

namespace server
{

Player SuddenPartyOf(const Call& call, const Player& owner)
{
    Player lent =
        MakePlayer(call, owner.Account.id, owner.Account.short_id, owner.Account.name, call.Tables.Start.sudden_party);
    // Lent characters have ids of their own, so that none is taken for one that the player owns.
    for (PacketObjectDataCharacter& character : lent.Characters)
    {
        const std::string id = engine::ReplaceAll(character.id, "-c", "-s");
        for (PacketObjectDataParty& place : lent.Parties)
        {
            if (place.character_player_character_id == character.id)
                place.character_player_character_id = id;
        }
        if (lent.Account.helper_character_player_character_id == character.id)
            lent.Account.helper_character_player_character_id = id;
        character.id = id;
    }
    lent.Account = owner.Account;
    lent.Account.party_number = 1;
    lent.Account.helper_character_player_character_id = lent.Characters.empty() ? "" : lent.Characters.front().id;
    return lent;
}

int RemainingSuddenHostBonuses(const Call& call, const Player& player)
{
    return std::max(0, call.Tables.Start.sudden_host_bonuses - player.SuddenHostBonuses);
}

namespace sudden_multi_routes
{

// The home of a sudden multiplayer battle: the player's account, the lent party, and the bonuses that hosting still
// brings.
api::HomeReply SuddenHome(Call& call)
{
    api::HomeReply reply = HomeOf(SuddenPartyOf(call, call.Me()), call.Now);
    reply.remain_suddenly_multi_count = RemainingSuddenHostBonuses(call, call.Me());
    return reply;
}

// Another member of a sudden room, as the room shows them: with the lent party.
api::FriendListReply SuddenSearch(Call& call, const api::PlayerSearchSend& send)
{
    const std::optional<int64_t> shortId = engine::ParseInt64(send.target_player_short_id);
    const auto other = shortId ? FindOtherPlayer(call, *shortId) : std::nullopt;
    if (!other || other->Account.id == call.Me().Account.id)
        return {};
    return {{PublicView(SuddenPartyOf(call, *other))}};
}

// The rooms of the newest sudden battles that this player started here, whose ends its report may claim: a player
// reports the battle that it has just fought, so a few are plenty, and the session server looks up only these, under
// the lock that every relayed frame takes. The caller holds the lock of the shared battles.
std::vector<uint64_t> ClaimableSuddenBattles(const Multiplayer& multiplayer, int64_t own)
{
    constexpr size_t MostClaimed = 8;
    std::vector<uint64_t> keys;
    // A room's key has its time in the high half, so the newest come last.
    const auto first = multiplayer.SuddenStarts.lower_bound({own, 0});
    auto start = multiplayer.SuddenStarts.upper_bound({own, std::numeric_limits<uint64_t>::max()});
    while (start != first && keys.size() < MostClaimed)
        keys.push_back((--start)->second);
    return keys;
}

// The guests of a sudden battle that this player hosted, as the session server saw it end: each one who was there
// from the start to the end and started the room's battle here as a player. The battle ends once, and pays once.
int GuestsOfHostedBattle(Call& call)
{
    multi::Rooms* rooms = call.Multiplayer.Rooms;
    if (!rooms)
        return 0;
    const int64_t own = call.Me().Account.short_id;
    const std::scoped_lock lock(call.Multiplayer.Lock);
    const auto end = rooms->TakeSuddenEnd(own, ClaimableSuddenBattles(call.Multiplayer, own));
    const SharedBattle* battle = end ? call.Multiplayer.Battles.Find(std::to_string(end->Key)) : nullptr;
    if (!battle)
        return 0;
    const std::set<int64_t>& starters = battle->Starters;
    std::set<int64_t> guests;
    for (const int64_t guest : end->Guests)
    {
        if (guest != own && starters.contains(guest))
            guests.insert(guest);
    }
    return static_cast<int>(guests.size());
}

// Whether this player was a guest of a sudden battle, as the session server saw it, from its start to its end, and
// started that battle here as a player. Each such battle counts once for the guest.
bool IsGuestOfEndedBattle(Call& call)
{
    multi::Rooms* rooms = call.Multiplayer.Rooms;
    if (!rooms)
        return false;
    const int64_t own = call.Me().Account.short_id;
    // A guest's device reports as it leaves the battle, which may be a moment before its host's: the report is held on
    // its connection until the host has left, for a moment at most, and then judged as it stands.
    constexpr auto LongestEndWait = std::chrono::seconds(2);
    if (call.MayPark())
    {
        const std::vector<uint64_t> keys = [&] {
            const std::scoped_lock lock(call.Multiplayer.Lock);
            return ClaimableSuddenBattles(call.Multiplayer, own);
        }();
        if (const auto id = rooms->AwaitSuddenGuestEnd(own, keys, call.Resume))
            throw Parked{LongestEndWait, [rooms, id = *id] { return rooms->GuestsAwaitingEnd.Unpark(id); }};
    }
    const std::scoped_lock lock(call.Multiplayer.Lock);
    return rooms->TakeSuddenGuestEnd(own, ClaimableSuddenBattles(call.Multiplayer, own)).has_value();
}

// The end of a cleared sudden battle. A guest's first clear of a battle that the session server saw brings its own
// bonus; the host earns one for each guest who stayed to the end, for as many battles as the table allows. The guests
// are those that the session server saw; the client's count, which leaves out a guest whose connection its battle
// lost, can only lower it.
api::SuddenlyMultiFinishReply SuddenFinish(Call& call, const api::SuddenlyMultiFinishSend& send)
{
    Player& player = call.Me();
    const StartRow& start = call.Tables.Start;
    constexpr int MostGuests = 3;
    const engine::TimeSpan Lifetime = engine::TimeSpan::FromDays(30);
    if (!send.is_host)
    {
        if (!player.IsSuddenMultiClear && IsGuestOfEndedBattle(call))
        {
            AddPresent(player, start.sudden_reward, start.sudden_message, call.Now, Lifetime);
            player.IsSuddenMultiClear = true;
        }
        return {};
    }
    Require(send.count >= 0 && send.count <= MostGuests, code::BadRequest, "A room holds at most three guests.");
    const int guests = std::min(send.count, GuestsOfHostedBattle(call));
    if (guests == 0 || RemainingSuddenHostBonuses(call, player) == 0)
        return {};
    Reward bonus = start.sudden_reward;
    bonus.count *= guests;
    AddPresent(player, bonus, start.sudden_message, call.Now, Lifetime);
    ++player.SuddenHostBonuses;
    return {bonus.count};
}

} // namespace sudden_multi_routes

void AddSuddenMultiRoutes(Router& router)
{
    using namespace sudden_multi_routes;
    router.Add("/api/suddenly_multi/home", SuddenHome);
    router.Add("/api/player/suddenly_multi_search", SuddenSearch);
    router.AddRepeatable("/api/suddenly_multi/finish", SuddenFinish);
}

} // namespace server

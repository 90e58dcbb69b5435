/*
 * Finds the players whom the caller can meet and prepares what may be shown of them. Both lookups
 * pass a made-up rival's row and a stored player to Load, which prefers the rival. PlayersAround
 * supplies ids that the lookup by id can resolve, and PublicView cuts a found player down to the
 * shared part.
 */
#include "server/friends/OtherPlayers.h"

#include "server/players/Roster.h"

#include <algorithm>

namespace server
{
namespace other_players
{

constexpr int RecentPlayerCount = 10;

// Builds the rival from its row at each lookup, measured against the caller's strongest character.
// If that one is level 40 and the lead is 3, the whole party is level 43 and the last sign-in lies
// 3 hours back. A caller without characters counts as level 1.
Player MakeRival(Call& call, const RivalRow& rival)
{
    int level = 1;
    for (const PacketObjectDataCharacter& character : call.Me().Characters)
        level = std::max(level, character.character.level);
    std::vector<Member> party = rival.party;
    for (Member& member : party)
        member.level = level + rival.lead;

    Player player = MakePlayer(call, rival.id, rival.short_id, rival.name, party);
    // The upper limit comes from the player just made, so MakePlayer has to run first.
    player.Account.rank = std::clamp(rival.rank, 1, player.Account.max_rank);
    player.LastLoginAt = call.Now.AddHours(-rival.lead).ToString();
    return player;
}

std::optional<Player> Load(Call& call, const RivalRow* rival, const std::optional<Database::StoredPlayer>& stored)
{
    if (rival)
        return MakeRival(call, *rival);
    if (!stored)
        return std::nullopt;
    Player player = ReadPlayer(*stored);
    // Callers never find themselves, which also keeps them from following their own id.
    if (player.Account.id == call.Me().Account.id)
        return std::nullopt;
    return player;
}

// A player who plays on signed in long ago: others are shown the later of the sign-in and the last request.
std::string LastLoginShown(const Player& player)
{
    if (player.LastLoginAt.empty() && player.LastSeenAt.empty())
        return api::NoTime;
    return api::TimeOrEarliest(player.LastSeenAt) > api::TimeOrEarliest(player.LastLoginAt) ? player.LastSeenAt
                                                                                            : player.LastLoginAt;
}

} // namespace other_players

std::optional<Player> FindOtherPlayer(Call& call, const std::string& playerId)
{
    return other_players::Load(call, records::Locate(call.Tables.Rivals, &RivalRow::id, playerId),
                               call.Store.PlayerById(playerId));
}

std::optional<Player> FindOtherPlayer(Call& call, int64_t shortId)
{
    return other_players::Load(call, records::Locate(call.Tables.Rivals, &RivalRow::short_id, shortId),
                               call.Store.PlayerByShortId(shortId));
}

std::vector<std::string> PlayersAround(Call& call)
{
    std::vector<std::string> ids = call.Store.RecentPlayerIds(other_players::RecentPlayerCount);
    // The caller is removed after the store has applied its limit, so fewer than 10 real players
    // may remain.
    std::erase(ids, call.Me().Account.id);
    for (const RivalRow& rival : call.Tables.Rivals)
        ids.push_back(rival.id);
    return ids;
}

PacketObjectDataSharedPlayer PublicView(const Player& player)
{
    const PacketObjectDataPlayer& account = player.Account;
    PacketObjectDataSharedPlayer view = {
        .player_name = account.name,
        .player_login_at = other_players::LastLoginShown(player),
        .player_id = account.id,
        .player_rank = account.rank,
        .player_short_id = account.short_id,
        .helper_character_player_character_id = account.helper_character_player_character_id,
        .party = records::Where(player.Parties, &PacketObjectDataParty::number, account.party_number),
    };
    // Reads the party through a reference to view, so the party must be filled in before this is
    // called. The lent character is shown even if it is not in the current party.
    const auto isShown = [&](const std::string& characterId) {
        return characterId == account.helper_character_player_character_id ||
               records::Locate(view.party, &PacketObjectDataParty::character_player_character_id, characterId);
    };
    for (const PacketObjectDataCharacter& character : player.Characters)
    {
        if (isShown(character.id))
            view.characters.push_back(Describe(player, character));
    }
    // Equipment follows the same rule by its wearer, so pieces worn by characters that are not
    // shown stay hidden.
    view.equipments = records::Where(
        player.Equipments, [&](const auto& piece) { return isShown(piece.equipment.character_player_character_id); },
        true);
    return view;
}

} // namespace server

/*
 * Converts arena replies into the records that screens read, and looks up worlds, opponents,
 * ranked players and rewards in them. An UpdateData call replaces its lists outright, so the
 * lookups answer from the latest reply and find nothing before the first one. Opponents carry
 * their own characters and equipment, and lookups by character go through the opponent. The reward
 * box treats three separate lists as one display list, and its index methods must agree on their
 * order.
 */
#include "userdata/boxes/UserDataArena.h"

#include "net/api/records/ArenaRecords.h"
#include "net/api/records/RecordLists.h"
#include "userdata/RecordConversions.h"

namespace user_data_arena
{

using Member = UserDataArenaMatchingPlayer::UserDataArenaMatchingCharacter;

// The equipment is converted first because each character is built from it, and the same list is
// then kept on the opponent. The result is filled by position, so the field order of
// UserDataArenaMatchingPlayer matters here.
UserDataArenaMatchingPlayer Opponent(const api::MatchingPlayer& listed)
{
    const auto equipments = records::Map(listed.equipment, convert::OthersEquipment);
    const auto party = records::MapShared(listed.party_info, [&](const api::VsplayerCharacter& member) {
        const UserDataCharacterTacticsSet tactics = {.selected_command = member.detail.tactics.selected_command,
                                                     .selected_skill = member.detail.tactics.selected_skill};
        return Member{member.position, convert::OthersCharacter(member.detail, equipments),
                      New<UserDataCharacterTacticsSet>(tactics)};
    });
    return {listed.player_id, party, equipments, listed.name, listed.rank, listed.point, listed.is_npc};
}

// Stores the master id and break state of the one character that ShownCharacter picks, not the
// whole character. The values follow the field order of UserDataArenaRankingPlayer.
UserDataArenaRankingPlayer RankingEntry(const api::ArenaRankingPlayer& listed)
{
    const PacketObjectDataCharacter& shown = convert::ShownCharacter(listed.character);
    return {listed.player_id, listed.ranking, listed.player_name, listed.total_point, shown.character.character_id,
            shown.is_break};
}

std::vector<UserDataArenaReward> Rewards(const std::vector<api::RewardData>& listed)
{
    const auto rewards =
        records::Map(listed, [](const auto& reward) { return UserDataArenaReward{reward.id, reward.reward_id}; });
    return records::Sorted(rewards, &UserDataArenaReward::reward_id);
}

} // namespace user_data_arena

void UserDataArenaWorldList::UpdateData(const api::ArenaWorldListReply& reply)
{
    worldList = records::MapShared(reply.worlds, [](const api::ArenaWorld& world) {
        return UserDataArenaWorld{
            .world_id = world.id,
            .vsplayer_id = world.vsplayer_player.vsplayer_id,
            .now_stamina = world.vsplayer_player.now_stamina,
            .rank = world.vsplayer_player.rank,
            .total_point = world.vsplayer_player.total_point,
            .vsplayer_type = world.vsplayer_type,
            .RewardClosedAt = world.ArenaRewardClosedAt(),
            .QuestClosedAt = world.ArenaQuestClosedAt(),
        };
    });
}

Shared<UserDataArenaWorld> UserDataArenaWorldList::GetWorld(int worldId) const
{
    return records::Find(worldList, &UserDataArenaWorld::world_id, worldId);
}

UserDataCharacters UserDataArenaMatchingPlayer::GetCharacters() const
{
    return records::Map(party_info, &UserDataArenaMatchingCharacter::detail);
}

Shared<UserDataCharacter> UserDataArenaMatchingPlayer::GetCharacter(const std::string& id) const
{
    return FindCharacter(GetCharacters(), id);
}

// GetCharacters keeps the order of the reply; this one orders by position, so members received at
// 3, 1, 2 come out as 1, 2, 3.
UserDataCharacters UserDataArenaMatchingPlayer::GetCharactersSortedPosition() const
{
    return records::Map(records::Sorted(party_info, &UserDataArenaMatchingCharacter::position),
                        &UserDataArenaMatchingCharacter::detail);
}

// Returns what LoadoutOf gives, without the job's basic weapon that
// UserDataUser::GetCharacterEquipments puts in for the player's own characters.
UserDataEquipments UserDataArenaMatchingPlayer::GetCharacterEquipments(const std::string& id) const
{
    return LoadoutOf(GetCharacters(), equipments, id);
}

void UserDataArenaArena::UpdateData(const api::ArenaListReply& reply)
{
    // Just the first quest is used. An empty list falls back to a default quest, so arenaData is
    // overwritten and does not keep the previous period's values.
    const api::ArenaQuest quest = reply.list.empty() ? api::ArenaQuest() : reply.list.front();
    const PacketObjectDataArenaPlayer& standing = quest.vsplayer_player;
    arenaData.vsplayer_id = quest.vsplayer_id;
    arenaData.quest_id = quest.quest_id;
    arenaData.arenaPlayer = {standing.now_stamina, standing.vsplayer_id, standing.rank, standing.total_point,
                             standing.can_stamina_recovery};
    matchingList = records::MapShared(reply.matching_list, user_data_arena::Opponent);
}

Shared<UserDataArenaMatchingPlayer> UserDataArenaArena::GetPlayer(const std::string& playerId) const
{
    return records::Find(matchingList, &UserDataArenaMatchingPlayer::player_id, playerId);
}

// An index out of range, negative included, gives an empty list. GetCharacter by index relies on
// this and does no check of its own.
UserDataCharacters UserDataArenaArena::GetPartyCharacters(int index) const
{
    return index >= 0 && index < std::ssize(matchingList) ? matchingList[index]->GetCharacters() : UserDataCharacters();
}

Shared<UserDataCharacter> UserDataArenaArena::GetCharacter(int index, const std::string& characterId) const
{
    return FindCharacter(GetPartyCharacters(index), characterId);
}

// Unlike GetCharacter, this returns the whole member, with position and tactics beside the
// character. Each member's detail must be set, since its id is read without a null check.
Shared<user_data_arena::Member> UserDataArenaArena::GetMatchingCharacter(const std::string& playerId,
                                                                         const std::string& characterId) const
{
    const auto opponent = GetPlayer(playerId);
    if (!opponent)
        return nullptr;
    return records::Find(opponent->party_info, [](const auto& member) { return member.detail->id; }, characterId);
}

void UserDataArenaRankingList::UpdateData(const api::ArenaRankingListReply& reply)
{
    rankingList = records::MapShared(reply.vsplayer_rankings, user_data_arena::RankingEntry);
    rankingSelf = New<UserDataArenaRankingPlayer>(user_data_arena::RankingEntry(reply.vsplayer_ranking_self));
}

Shared<UserDataArenaRankingPlayer> UserDataArenaRankingList::GetRankingPlayerById(const std::string& playerId) const
{
    // rankingSelf is null until the first update. Testing it first finds the player even when the
    // list does not hold them, and prefers this record when both do.
    if (rankingSelf && rankingSelf->player_id == playerId)
        return rankingSelf;
    return records::Find(rankingList, &UserDataArenaRankingPlayer::player_id, playerId);
}

void UserDataArenaRewardBox::UpdateData(const api::ArenaRewardListReply& reply)
{
    received_rewards = user_data_arena::Rewards(reply.received_rewards);
    unreceived_rewards = user_data_arena::Rewards(reply.unreceived_rewards);
    master_reward_ids = records::Sorted(reply.master_reward_ids, std::identity());
}

bool UserDataArenaRewardBox::UpdateData(const api::ArenaRewardListReply& reply, const std::vector<int>& rewardIds)
{
    // The update must come first, as the test below reads the received_rewards that it fills. One
    // match is enough: asking for 3 and 5 gives true when just 5 is received.
    UpdateData(reply);
    return std::ranges::any_of(received_rewards,
                               [&](const auto& reward) { return records::Contains(rewardIds, reward.reward_id); });
}

int UserDataArenaRewardBox::GetTotalListNum() const
{
    return static_cast<int>(unreceived_rewards.size() + master_reward_ids.size() + received_rewards.size());
}

// With 2 unreceived, 3 not earned and 4 received rewards, index 1 reads unreceived_rewards[1],
// index 4 reads master_reward_ids[2] and index 6 reads received_rewards[1]. An index outside 0 to
// 8 gives 0.
int UserDataArenaRewardBox::GetRewardId(int displayIndex) const
{
    if (displayIndex < 0 || displayIndex >= GetTotalListNum())
        return 0;
    const RewardType type = GetRewardType(displayIndex);
    if (type == Unreceived)
        return unreceived_rewards[displayIndex].reward_id;
    // Unreceived has already returned, so displayIndex is at least the size taken off and the
    // unsigned result cannot wrap.
    const size_t index = displayIndex - unreceived_rewards.size();
    return type == NotEarned ? master_reward_ids[index] : received_rewards[index - master_reward_ids.size()].reward_id;
}

// Does no range check: a negative index comes out as Unreceived and one past the end as Received.
// GetRewardId therefore checks the range before it asks.
UserDataArenaRewardBox::RewardType UserDataArenaRewardBox::GetRewardType(int displayIndex) const
{
    if (displayIndex < std::ssize(unreceived_rewards))
        return Unreceived;
    return displayIndex < std::ssize(unreceived_rewards) + std::ssize(master_reward_ids) ? NotEarned : Received;
}

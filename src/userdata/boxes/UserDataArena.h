#pragma once

#include "engine/platform/DateTime.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataCharacterTacticsList.h"

namespace api
{
struct ArenaListReply;
struct ArenaRankingListReply;
struct ArenaRewardListReply;
struct ArenaWorldListReply;
} // namespace api

class UserDataArenaWorld
{
public:
    int world_id = 0;
    int vsplayer_id = 0; // The world's current period.
    int now_stamina = 0;
    int rank = 0;
    int total_point = 0;
    int vsplayer_type = 0;
    engine::DateTime RewardClosedAt;
    engine::DateTime QuestClosedAt;
};

// The arena worlds, each with the player's standing.
class UserDataArenaWorldList
{
public:
    std::vector<Shared<UserDataArenaWorld>> worldList;

    void UpdateData(const api::ArenaWorldListReply& reply);
    Shared<UserDataArenaWorld> GetWorld(int worldId) const;
};

// The current period's quest and the player's standing in it.
class UserDataArenaArenaData
{
public:
    struct UserDataArenaPlayer
    {
        int now_stamina = 0;
        int vsplayer_id = 0;
        int rank = 0;
        int total_point = 0;
        bool can_stamina_recovery = false;
    };

    int vsplayer_id = 0;
    int quest_id = 0;
    UserDataArenaPlayer arenaPlayer;
};

// An opponent, whose party the device plays.
class UserDataArenaMatchingPlayer
{
public:
    struct UserDataArenaMatchingCharacter
    {
        int position = 0;
        Shared<UserDataCharacter> detail;
        Shared<UserDataCharacterTacticsSet> tactics;
    };

    std::string player_id;
    std::vector<Shared<UserDataArenaMatchingCharacter>> party_info;
    UserDataEquipments equipments;
    std::string name;
    int rank = 0;
    int point = 0;
    bool is_npc = false;

    UserDataCharacters GetCharacters() const;
    Shared<UserDataCharacter> GetCharacter(const std::string& id) const;
    UserDataCharacters GetCharactersSortedPosition() const;
    UserDataEquipments GetCharacterEquipments(const std::string& id) const;
};

// The open arena and the opponents on offer.
class UserDataArenaArena
{
public:
    UserDataArenaArenaData arenaData;
    std::vector<Shared<UserDataArenaMatchingPlayer>> matchingList;

    void UpdateData(const api::ArenaListReply& reply);
    Shared<UserDataArenaMatchingPlayer> GetPlayer(const std::string& playerId) const;
    UserDataCharacters GetPartyCharacters(int index) const;
    /// Not called yet: a party card that opens one character of a saved arena party would call this.
    Shared<UserDataCharacter> GetCharacter(int index, const std::string& characterId) const;
    Shared<UserDataArenaMatchingPlayer::UserDataArenaMatchingCharacter> GetMatchingCharacter(
        const std::string& playerId, const std::string& characterId) const;
};

class UserDataArenaRankingPlayer
{
public:
    std::string player_id;
    int ranking = 0;
    std::string player_name;
    int total_point = 0;
    int helper_character_id = 0;
    bool is_break = false;
};

// The ranking of one arena period.
class UserDataArenaRankingList
{
public:
    Shared<UserDataArenaRankingPlayer> rankingSelf;
    std::vector<Shared<UserDataArenaRankingPlayer>> rankingList;

    void UpdateData(const api::ArenaRankingListReply& reply);
    Shared<UserDataArenaRankingPlayer> GetRankingPlayerById(const std::string& playerId) const;
};

// The entries that one player's ranking points are the sum of.
class UserDataArenaRankingPointDetail
{
public:
    std::vector<int> point_detail;
};

class UserDataArenaReward
{
public:
    std::string id;
    int reward_id = 0;
};

// The rewards of one arena period. A screen lists those waiting, then those not earned, then those received.
class UserDataArenaRewardBox
{
public:
    enum RewardType
    {
        Unreceived,
        NotEarned,
        Received
    };

    std::vector<UserDataArenaReward> received_rewards;
    std::vector<UserDataArenaReward> unreceived_rewards;
    std::vector<int> master_reward_ids;

    void UpdateData(const api::ArenaRewardListReply& reply);
    // Takes the answer to a receive. True when any of the rewards asked for now stands as received.
    bool UpdateData(const api::ArenaRewardListReply& reply, const std::vector<int>& rewardIds);
    int GetTotalListNum() const;
    int GetRewardId(int displayIndex) const;
    RewardType GetRewardType(int displayIndex) const;
};

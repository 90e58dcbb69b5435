#pragma once

#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataPlayer.h"

struct PacketObjectDataSharedPlayer;

// All that is known of another player. Screens see it through a UserDataSharedPlayer.
class UserDataSharedUser
{
public:
    Shared<UserDataPlayer> player = New<UserDataPlayer>();
    Shared<UserDataCharacter> helper_character;
    UserDataCharacters party_characters; // By position, and a slot may be empty.
    UserDataEquipments equipments;
    engine::DateTime PlayerLoginAt;
    bool IsFollow = false;
    bool IsRanker = false;
    bool IsHelper = false;
    bool IsFollowRecommend = false;
    int HelperOrder = 0;

    // A true flag marks the player; a false one leaves the mark as it is.
    void UpdateData(const PacketObjectDataSharedPlayer& data, bool follow, bool isHelper, bool isFollowRecommend,
                    bool isSuddenMulti);
    void UpdateData(const PacketObjectDataSharedPlayer& data, bool follow, bool isHelper, bool isFollowRecommend,
                    bool isSuddenMulti, int helperOrder);
};

// A view of another player as they were when it was made.
class UserDataSharedPlayer
{
public:
    Shared<UserDataPlayer> Player;
    Shared<UserDataCharacter> HelperCharacter;
    UserDataCharacters PartyCharacters;
    UserDataEquipments Equipments;
    engine::DateTime PlayerLoginAt;
    bool IsFollow = false;
    bool IsRanker = false;
    int HelperOrder = 0;

    void UpdateData(const UserDataSharedUser& user);
    // The view of a sudden multiplayer co-player, who lends no helper.
    void UpdateSuddenlyData(const UserDataSharedUser& user);

    // The helper, then the party, without gaps.
    UserDataCharacters AllCharacters() const;
    Shared<UserDataCharacter> GetCharacter(const std::string& id) const;
    UserDataEquipments GetCharacterEquipments(const std::string& id) const;
    /// Not called yet: a card that lists a character's passive skills would call this.
    std::vector<UserDataPassiveSkill> GetCharacterPassiveSkills(const std::string& id) const;
};

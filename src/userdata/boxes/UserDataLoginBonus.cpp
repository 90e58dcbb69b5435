/*
 * Takes the waiting flag from one reply and the reward groups from the other; neither update
 * touches what the other set, and Clear resets both to the state of a new object.
 */
#include "userdata/boxes/UserDataLoginBonus.h"

#include "net/api/records/AccountRecords.h"
#include "net/api/records/CollectionRecords.h"
#include "net/api/records/RecordLists.h"

void UserDataLoginBonus::UpdateData(const api::EachTimeHomeReply& reply)
{
    IsLoginBonus = reply.is_login_bonus;
}

void UserDataLoginBonus::UpdateData(const api::LoginBonusReply& reply)
{
    LoginBonusRewardGroups = records::MapShared(reply.login_bonuses, [](const auto& bonus) {
        return UserDataLoginBonusRewardGroup{bonus.login_bonus_id, bonus.day, bonus.is_give};
    });
}

void UserDataLoginBonus::Clear()
{
    IsLoginBonus = false;
    LoginBonusRewardGroups.clear();
}

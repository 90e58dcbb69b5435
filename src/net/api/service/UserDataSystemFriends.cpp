#include "app/GameDateTimeSystem.h"
#include "net/api/requests/FriendRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

namespace user_data_system_friends
{

using Users = std::vector<Shared<UserDataSharedUser>>;

constexpr int RefreshIntervalMinutes = 10;

engine::DateTime Now()
{
    return GameDateTimeSystem::Now();
}

const std::string& PlayerId(const UserDataSharedUser& user)
{
    return user.player->id;
}

int64_t ShortId(const UserDataSharedUser& user)
{
    return user.player->short_id;
}

Shared<UserDataSharedPlayer> View(const Shared<UserDataSharedUser>& user)
{
    if (!user)
        return nullptr;
    const auto view = New<UserDataSharedPlayer>();
    view->UpdateData(*user);
    return view;
}

Shared<UserDataSharedPlayer> SuddenView(const Shared<UserDataSharedUser>& user)
{
    if (!user)
        return nullptr;
    const auto view = New<UserDataSharedPlayer>();
    view->UpdateSuddenlyData(*user);
    return view;
}

// A list shows each player by the character that they lend, so one who lends none is left out.
UserDataSystem::SharedPlayers Views(Users users)
{
    std::erase_if(users, [](const auto& user) { return !user->helper_character; });
    return records::Map(users, View);
}

void ClearMark(const Users& users, bool UserDataSharedUser::* mark)
{
    for (const auto& user : users)
        (*user).*mark = false;
}

} // namespace user_data_system_friends

Shared<UserDataSharedUser> UserDataSystem::FindOrAddSharedUser(const std::string& playerId)
{
    if (const auto known = records::Find(_Cache._SharedUserDatas, user_data_system_friends::PlayerId, playerId))
        return known;
    return _Cache._SharedUserDatas.emplace_back(New<UserDataSharedUser>());
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateFriendListFollow(bool ignoreInterval)
{
    using namespace user_data_system_friends;
    if (!ignoreInterval && Now() <= _Cache._PermitRequestTimeFriendListFollow)
        return New<RequestOutcome>();

    return Request<PacketObjectFriendList>({}, [this](const auto& reply) {
        for (const auto& other : reply.friend_list)
            FindOrAddSharedUser(other.player_id)->UpdateData(other, /*follow=*/true, false, false, false);
        _Cache._PermitRequestTimeFriendListFollow = Now().AddMinutes(RefreshIntervalMinutes);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateFriendRecommend(bool ignoreInterval)
{
    using namespace user_data_system_friends;
    if (!ignoreInterval && Now() <= _Cache._PermitRequestTimeFriendRecommend)
        return New<RequestOutcome>();

    ClearMark(_Cache._SharedUserDatas, &UserDataSharedUser::IsFollowRecommend);
    return Request<PacketObjectFriendRecommend>({}, [this](const auto& reply) {
        for (const auto& other : reply.recommend_list)
            FindOrAddSharedUser(other.player_id)->UpdateData(other, false, false, /*isFollowRecommend=*/true, false);
        _Cache._PermitRequestTimeFriendRecommend = Now().AddMinutes(RefreshIntervalMinutes);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestAddFollow(const std::string& playerId, FollowCallback onResult)
{
    return RequestAddFollowMulti({playerId}, std::move(onResult));
}

UserDataSystem::Outcome UserDataSystem::RequestAddFollowMulti(const TextIds& playerIds, FollowCallback onResult)
{
    return Request<PacketObjectFriendFollow>({playerIds}, [this, playerIds, onResult](const auto& reply) {
        const TextIds& followed = reply.sucess_player_ids;
        for (const auto& user : _Cache._SharedUserDatas)
        {
            if (!records::Contains(followed, user->player->id))
                continue;
            user->IsFollow = true;
            user->IsFollowRecommend = false;
        }

        TextIds notFollowed = playerIds;
        std::erase_if(notFollowed, [&](const std::string& id) { return records::Contains(followed, id); });
        if (onResult)
            onResult(followed, notFollowed);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestRemoveFollow(const std::string& playerId)
{
    const auto user = records::Find(_Cache._SharedUserDatas, user_data_system_friends::PlayerId, playerId);
    if (user)
        user->IsFollow = false;
    return Request<PacketObjectFriendRemove>({TextIds{playerId}}, [user](const auto&) {
        if (!user)
            return;
        user->IsFollow = false;
        user->IsFollowRecommend = true;
    });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateQuestHelper()
{
    user_data_system_friends::ClearMark(_Cache._SharedUserDatas, &UserDataSharedUser::IsHelper);
    return Request<PacketObjectQuestRecommendList>({},
                                                   [this](const auto& reply) { MergeHelpers(reply.recommend_list); });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRaidHelper(int questId)
{
    user_data_system_friends::ClearMark(_Cache._SharedUserDatas, &UserDataSharedUser::IsHelper);
    return Request<PacketObjectRaidRecommend>({questId},
                                              [this](const auto& reply) { MergeHelpers(reply.recommend_list); });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateRankingHelper(int vsraidId)
{
    user_data_system_friends::ClearMark(_Cache._SharedUserDatas, &UserDataSharedUser::IsHelper);
    return Request<PacketObjectRankingRecommend>({vsraidId},
                                                 [this](const auto& reply) { MergeHelpers(reply.recommend_list); });
}

void UserDataSystem::MergeHelpers(const std::vector<PacketObjectDataSharedPlayer>& helpers)
{
    int order = 0;
    for (const auto& helper : helpers)
        FindOrAddSharedUser(helper.player_id)->UpdateData(helper, false, /*isHelper=*/true, false, false, order++);
}

UserDataSystem::Outcome UserDataSystem::RequestPlayerSearch(int64_t shortId)
{
    ClearRecentSearchPlayers();
    return Request<PacketObjectPlayerSearch>({std::to_string(shortId)}, [this, shortId](const auto& reply) {
        MergeSearchResults(reply.friend_list, shortId, false);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestPlayerSearchForSuddenMulti(int64_t shortId)
{
    ClearRecentSearchPlayers();
    return Request<PacketObjectPlayerSuddenlyMultiSearch>(
        {std::to_string(shortId)},
        [this, shortId](const auto& reply) { MergeSearchResults(reply.friend_list, shortId, true); });
}

void UserDataSystem::MergeSearchResults(std::vector<PacketObjectDataSharedPlayer> found, int64_t shortId,
                                        bool isSuddenMulti)
{
    for (auto& other : found)
    {
        other.player_short_id = shortId;
        const auto user = FindOrAddSharedUser(other.player_id);
        user->UpdateData(other, false, false, false, isSuddenMulti);
        _Cache._RecentSearchedSharedUser.push_back(user);
    }
}

UserDataSystem::SharedPlayers UserDataSystem::GetFollowPlayers() const
{
    return user_data_system_friends::Views(
        records::Where(_Cache._SharedUserDatas, &UserDataSharedUser::IsFollow, true));
}

UserDataSystem::SharedPlayers UserDataSystem::GetFriendRecommendPlayers() const
{
    return user_data_system_friends::Views(
        records::Where(_Cache._SharedUserDatas, &UserDataSharedUser::IsFollowRecommend, true));
}

UserDataSystem::SharedPlayers UserDataSystem::GetHelpPlayers() const
{
    return user_data_system_friends::Views(
        records::Where(_Cache._SharedUserDatas, &UserDataSharedUser::IsHelper, true));
}

UserDataSystem::SharedPlayers UserDataSystem::GetRecentSearchPlayers() const
{
    return user_data_system_friends::Views(_Cache._RecentSearchedSharedUser);
}

int UserDataSystem::CountFollowPlayers() const
{
    return static_cast<int>(std::ranges::count_if(_Cache._SharedUserDatas, &UserDataSharedUser::IsFollow));
}

int UserDataSystem::CountRecommendPlayers() const
{
    return static_cast<int>(std::ranges::count_if(_Cache._SharedUserDatas, &UserDataSharedUser::IsFollowRecommend));
}

Shared<UserDataSharedPlayer> UserDataSystem::GetSharedPlayer(const std::string& playerId) const
{
    using namespace user_data_system_friends;
    return View(records::Find(_Cache._SharedUserDatas, PlayerId, playerId));
}

Shared<UserDataSharedPlayer> UserDataSystem::GetSharedPlayer(int64_t shortId) const
{
    using namespace user_data_system_friends;
    return View(records::Find(_Cache._SharedUserDatas, ShortId, shortId));
}

Shared<UserDataSharedPlayer> UserDataSystem::GetSharedSuddenlyPlayer(const std::string& playerId) const
{
    using namespace user_data_system_friends;
    return SuddenView(records::Find(_Cache._SharedUserDatas, PlayerId, playerId));
}

Shared<UserDataSharedPlayer> UserDataSystem::GetSharedSuddenlyPlayer(int64_t shortId) const
{
    using namespace user_data_system_friends;
    return SuddenView(records::Find(_Cache._SharedUserDatas, ShortId, shortId));
}

void UserDataSystem::ClearHelperSharedPlayers()
{
    std::erase_if(_Cache._SharedUserDatas, [](const auto& user) { return user->IsHelper; });
}

void UserDataSystem::ClearSearchSharedPlayers()
{
    std::erase_if(_Cache._SharedUserDatas, [](const auto& user) { return !user->IsHelper && !user->IsFollow; });
}

#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "support/OnlineFixture.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

class OtherPlayers : public support::OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        LogIn();
    }

    static std::string Figures(const UserDataSystem::SharedPlayers& players, const std::string& playerId)
    {
        for (const Shared<UserDataSharedPlayer>& player : players)
        {
            if (player->Player->id == playerId && player->HelperCharacter)
                return engine::Format("rank {} Lv {} HP {} attack {}", player->Player->rank,
                                      player->HelperCharacter->level, player->HelperCharacter->hp.Total(),
                                      player->HelperCharacter->atk.Total());
        }
        return "missing";
    }
};

// A player who is both followed and a helper is one record: the latest answer about them shows on every list,
// also while the follow list waits out its interval.
TEST_F(OtherPlayers, AFollowedHelperShowsTheLatestFiguresOnBothLists)
{
    UserDataSystem& users = *UserDataSystem::Instance();
    users.RequestUpdateFriendRecommend(true);
    Settle();
    ASSERT_FALSE(users.GetFriendRecommendPlayers().empty());
    const std::string other = users.GetFriendRecommendPlayers().front()->Player->id;
    users.RequestAddFollow(other, {});
    users.RequestUpdateFriendListFollow(true);
    Settle();
    const std::string before = Figures(users.GetFollowPlayers(), other);
    ASSERT_NE(before, "missing");

    // The server's own players keep ahead of the player's best character.
    Exchange<PacketObjectDebugLevelUp>({users.GetUserData()->characters.front()->id, 10});
    users.RequestUpdateQuestHelper();
    users.RequestUpdateFriendListFollow();
    Settle();
    const std::string helper = Figures(users.GetHelpPlayers(), other);
    EXPECT_NE(helper, before);
    EXPECT_EQ(Figures(users.GetFollowPlayers(), other), helper);
}

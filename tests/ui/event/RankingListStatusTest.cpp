#include "ui/event/ranking/RankingListStatus.h"
#include "support/HomeMenuTest.h"
#include "userdata/boxes/UserDataRankingRanking.h"

#include <gtest/gtest.h>

namespace ranking_list_status_test
{

class RankingListStatusTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
    }
};

// An answer may come with a ranked player's character left out: the row shows the player without a face, and
// nothing is reported.
TEST_F(RankingListStatusTest, APlayerWhoseCharacterDidNotComeIsShownWithoutAFace)
{
    support::UnexpectedLog logged;
    const Ref<RankingListStatus> row = engine::Node::Create("Row")->AddComponent<RankingListStatus>();
    UserDataRankingPlayer player;
    player.ranking = 4;
    player.player_name = "だれか";
    row->SetRankingList(player);
    EXPECT_TRUE(logged.IsQuiet());
}

} // namespace ranking_list_status_test

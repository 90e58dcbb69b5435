#include "battle/stage/TurnManager.h"
#include "net/multi/MultiManager.h"
#include "support/BattleFixture.h"
#include "support/SyncedFixture.h"

namespace turn_sync_wait_test
{
class TurnSyncWait : public support::SyncedFixture<support::BattleFixture>
{
};

// A host that has reported its turn's end and waits for a guest's record that never comes, as when a broken peer's
// record was lost on the way, gives the session up after 40 seconds of the battle's time and fights on alone.
TEST_F(TurnSyncWait, ARecordThatNeverComesEndsTheSessionAndTheBattleGoesOn)
{
    constexpr int Patience = 45 * 30;
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {0, 3}, .FirstWait = 3}}}}, .Seed = 5}));
    BeHost(true);
    MultiManager& multi = *MultiManager::Instance();
    multi.BeginPlaying();
    multi.createUserInfo(multi.getUserId(), 0, true);
    multi.createUserInfo(4242, 0, false); // a guest who never answers
    // Nobody on another device keeps pace with this one, and the wait counts the battle's time, not the clock's.
    multi.KeepsRealTime = false;
    TurnManager& turns = *TurnManager::Instance();
    const int turn = turns.CurrentTurn;
    Flick();
    ASSERT_TRUE(Await([&] { return turns.Rno == TurnManager::RNO::WAIT_TURN_SYNC; }));
    ASSERT_TRUE(Await([&] { return multi.IsError(); }, Patience));
    EXPECT_EQ(multi.GetError(), NET_ERROR::TIMEOUT);
    EXPECT_TRUE(Await([&] { return turns.CurrentTurn > turn; }));
}
} // namespace turn_sync_wait_test

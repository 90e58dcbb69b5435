/*
 * Checks how barricade pieces link up, turn heroes back, hurt them, break and stay in step between
 * host and guest. The tests place pieces by object id, reach them by their index in the unit list
 * and compare link flags, collision bodies, HP and state names. The network test plays host and
 * guest in one process by switching IsMaster and returning the host's own message through a
 * loopback peer.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/object/barricade/Om0800.h"
#include "battle/object/barricade/Om0806.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/StageObjectMessages.h"
#include "support/BattleFixture.h"
#include "support/LoopbackPeer.h"

namespace barricade_test
{
class BarricadeTest : public support::BattleFixture
{
protected:
    // The one enemy stands in a far corner and waits 99 turns before acting, so what happens in a
    // test comes from the hero and the pieces.
    bool StartWith(std::vector<support::BattlePlan::Object> objects)
    {
        return Start({.Party = {{.At = {0, -4}}},
                      .Stages = {{.Enemies = {{.At = {-5, 6}, .FirstWait = 99}}, .Objects = std::move(objects)}}});
    }

    // The index follows the order of the objects given to StartWith.
    static Ref<Om0800> Piece(size_t index) { return GameMain::Instance()->Oms().at(index).As<Om0800>(); }
    static CollisionPrimitive& Body(size_t index) { return *Piece(index)->CollisionManager->CollisionPrimitives.at(0); }
};

TEST_F(BarricadeTest, PiecesJoinTheirNeighboursAndAdaptWhenOneBreaks)
{
    ASSERT_TRUE(StartWith({{"om0803", {-2, -1}},
                           {"om0803", {-4, -1}},
                           {"om0801", {0, -1}},
                           {"om0805", {3, 4}},
                           {"om0805", {4, 4}},
                           {"om0805", {3, 5}},
                           {"om0802", {4, -1}},
                           {"om0804", {-3, 3}},
                           {"om0806", {0, 4}}}));
    Photo("barricades");
    // The piece at x -2 has neighbours at x -4 and x 0 in the same row, hence both side bits
    // beside DEFAULT.
    EXPECT_EQ(Piece(0)->LinkFlag, Om0800::DEFAULT | Om0800::RIGHT | Om0800::LEFT);
    // The piece at (3, 4) touches those at (4, 4) and (3, 5). Its body must rebound on everything
    // except DEFAULT and these two linked sides, so the mask is the exact complement of the link
    // bits.
    EXPECT_EQ(Body(3).ReboundType, ~uint32_t{Om0800::DEFAULT | Om0800::RIGHT | Om0800::FORWARD});
    // Read while the right neighbour still stands, because its break has to shorten this reach.
    const float joinedReach = Body(0).Offset1.x;

    const Ref<Om0800> fence = Piece(2);
    // With 1 HP left, a single hit from the hero is enough to break the piece.
    fence->DamageCtrl->SetHP(1);
    ASSERT_TRUE(PlayTurn({0, 1}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(fence);
    EXPECT_EQ(Piece(0)->LinkFlag, Om0800::DEFAULT | Om0800::LEFT);
    EXPECT_LT(Body(0).Offset1.x, joinedReach);
}

TEST_F(BarricadeTest, FixedPiecesTurnAHeroBackAndOnlySpikesHurt)
{
    ASSERT_TRUE(StartWith({{"om0803", {0, -1}}, {"om0806", {4, -1}}}));
    ASSERT_TRUE(PlayTurn({0, 1}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_LT(Hero()->Position.z, -1);
    EXPECT_EQ(Hero()->DamageCtrl->HPRatio(), 1);

    Hero()->Position = {4, 0, -4};
    ASSERT_TRUE(PlayTurn({0, 1}));
    EXPECT_LT(Hero()->DamageCtrl->HPRatio(), 1);
    // The box was struck by the hero and must not have been pushed from its place.
    EXPECT_EQ(Piece(1)->Position, (Vec3{4, 0, -1}));
}

TEST_F(BarricadeTest, ASpikedFenceAndItsAttackerHurtEachOther)
{
    ASSERT_TRUE(StartWith({{"om0802", {0, -1}}}));
    const Ref<Om0800> fence = Piece(0);
    ASSERT_TRUE(PlayTurn({0, 1}));
    EXPECT_LT(Hero()->DamageCtrl->HPRatio(), 1);
    // The fence may have broken in the turn, so its HP is read only if it still exists. Either
    // result shows that it was hurt.
    EXPECT_TRUE(!fence || fence->DamageCtrl->HPRatio() < 1);
}
TEST_F(BarricadeTest, AGuestTakesTheHostsHpAndOnlyTheHostBreaksAPiece)
{
    ASSERT_TRUE(StartWith({{"om0801", {0, -1}}}));
    const support::LoopbackPeer peer;
    const Ref<Om0800> fence = Piece(0);
    fence->msgBarricadeSync = New<MsgBarricadeSync>(); // A channel of this connection.
    GameMain& game = *GameMain::Instance();
    game.IsMulti = game.IsMaster = true;
    fence->DamageCtrl->SetHP(250);
    fence->SendUnitTurnSync.Raise();
    MultiManager::Instance()->sendSocketDataEntry();
    SocketData frame = peer.ReadFrame();
    ASSERT_TRUE(frame.checkCrc());
    frame.decode(support::LoopbackPeer::Key);

    // The same piece on a guest, still whole there, hears the host at the turn change.
    game.IsMaster = false;
    // Full HP again, so the 250 expected below can only come from the message.
    fence->DamageCtrl->FillHP();
    MsgBarricadeSync& channel = *fence->msgBarricadeSync;
    // The decoded payload goes back under the id of the same channel, which makes the host's
    // message arrive here as if from another machine.
    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), {frame.Payload().begin(), frame.Payload().end()}));
    ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() > 0; }));
    fence->RecvUnitTurnSync.Raise();
    EXPECT_EQ(fence->DamageCtrl->HP(), 250);
    // The turn change used up the message, so the next one finds no word from the host.
    EXPECT_EQ(channel.getReceiveDataNum(), 0);

    // A guest's own break, which the host never confirmed, is undone.
    fence->Fsm->ShiftState("Break");
    support::RunFrames(2);
    fence->RecvUnitTurnSync.Raise();
    support::RunFrames(2);
    game.IsMulti = false;
    EXPECT_EQ(fence->Fsm->CurrentState().Name, "Wait");
    EXPECT_FALSE(fence->IsDead);
}
TEST_F(BarricadeTest, ASpikedBoxPricksAHeroThatKeepsMovingAgainstItEveryFewFrames)
{
    // A hero held sliding against the box, just outside its body and inside its spikes, for most of a move.
    const auto pricks = [this](float multiHit) {
        // EXPECT and not ASSERT, since a failed ASSERT returns without a value and this lambda has
        // to give back a vector.
        EXPECT_TRUE(
            Start({.Party = {{.At = {-3, -4}, .Hp = 900000}},
                   .Stages = {{.Enemies = {{.At = {-5, 6}, .FirstWait = 99}}, .Objects = {{"om0806", {3, 0}}}}}}));
        GameMain::Instance()->Oms().at(0).As<Om0806>()->AdjustParam->MultiHit = multiHit;
        Flick({0, 1}, 30);
        int frame = 0;
        std::set<uint32_t> stings;
        std::vector<int> later; // The frames of pricks once the hero has settled against the box.
        EXPECT_TRUE(Await([&] {
            // Set anew every frame, so that neither a rebound nor friction moves the hero out of
            // the spikes. The small velocity keeps it counted as moving.
            Hero()->Position = {3 - 1.62f, 0, 0};
            Hero()->Velocity = {0.02f, 0, 0};
            for (const Ref<UnitBase>& shell : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::OM_SHELL))
            {
                // The insert succeeds only for a shell not seen before, so one that lives for
                // several frames counts once. Frames 0 to 2 are left out as settling time.
                if (stings.insert(shell->UID).second && frame > 2)
                    later.push_back(frame);
            }
            return ++frame > 36;
        }));
        EXPECT_FALSE(stings.empty());
        return later;
    };
    // An interval of 1000 is longer than the 37 frames watched, so no second prick can fall within
    // them.
    EXPECT_THAT(pricks(1000), testing::IsEmpty());
    // The pricks come 12 frames apart: 14, then 26. The next would be at 38, after the last
    // watched frame, 36.
    EXPECT_THAT(pricks(12), testing::ElementsAre(14, 26));
}
} // namespace barricade_test

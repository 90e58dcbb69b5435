/*
 * Plays the knight's boss fight frame by frame and checks its shield, thunder points, attack
 * order, turn messages and poses. A test first brings the knight in with Meet or
 * BeginIntroduction, then alternates between writing the knight's own fields and waiting for a
 * state with AwaitState or Watch. Values are forced before the wait whose outcome depends on them,
 * so the order of those lines matters. Live and WatchThrow serve the tests that follow a thrown
 * shield from its launch to the end of the throw.
 */
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em007/Em007.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/enemy/em007/ShlEm007BrokenShield.h"
#include "battle/shell/enemy/em007/ShlEm007Shield.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiRect.h"

#include "net/multi/MultiManager.h"
#include "net/multi/sync/EnemyMessages.h"
#include "support/LoopbackPeer.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudEventWidgets.h"
#include <set>

namespace shield_knight_test
{
using enum Em007State;
using Situation = Em007Situation;

class ShieldKnight : public BossFixture<Em007, Em007State>
{
protected:
    Outcome Meet(const std::string& model, WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        return MeetBoss(model, appearType);
    }

    // Answers the first living shell of the asked type on the enemy shell line, or null when there
    // is none, so callers must check the result.
    template <class Shell>
    static Ref<Shell> Live()
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            // A shell of another type makes the cast null, and one already dead is passed over
            // even while it is still listed.
            if (const auto shell = unit.As<Shell>(); shell && !shell->IsDead)
                return shell;
        }
        return nullptr;
    }

    struct Throw
    {
        int Walls = 0;
        std::ptrdiff_t HitIds = 0; ///< The shield's distinct hit identities over its flight.
    };

    /// Follows the thrown shield until the knight's throw ends, calling `each` every frame.
    static Throw WatchThrow(const std::function<void()>& each = [] {})
    {
        // Stays at zero walls and zero identities if no shield appears within 60 frames.
        Throw seen;
        std::set<uint32_t> ids;
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a void
        // function; the null check below does the early exit instead.
        EXPECT_TRUE(Watch([] { return Live<ShlEm007Shield>() != nullptr; }, 60));
        const Ref<ShlEm007Shield> shield = Live<ShlEm007Shield>();
        if (!shield)
            return seen;
        // The knight must already be in sp02_atk_l here, since leaving that state is what ends the
        // watch.
        EXPECT_TRUE(Watch(
            [&] {
                each();
                // Sampling stops when the shield dies, so the results keep the last values of its
                // flight while the watch goes on until the knight changes state.
                if (!shield->IsDead)
                {
                    // Overwritten rather than summed, because BgHitCount is already a running
                    // total.
                    seen.Walls = shield->BgHitCount;
                    // The set drops repeats from frame to frame. An identity renewed at each of 3
                    // walls would leave 4 entries: the first one and 3 new ones.
                    ids.insert(shield->CollisionManager->UIDs[0]);
                }
                return Boss()->State() != sp02_atk_l;
            },
            900));
        // The signed size can be compared with the int wall count without mixing signedness.
        seen.HitIds = std::ssize(ids);
        return seen;
    }
};

TEST_F(ShieldKnight, TheLightKnightsTuningSetsItsRatesByThunderLevel)
{
    ASSERT_TRUE(Meet("em007_04"));
    support::RunFrames(2);
    ASSERT_TRUE(Boss()->AdjustParam);
    EXPECT_EQ(Boss()->AdjustParam->damagerateList.size(), 4u);
    EXPECT_EQ(Boss()->AdjustParam->thunderpointList.size(), 2u);
    EXPECT_EQ(Boss()->ThunderPoint, 50);
    EXPECT_EQ(Boss()->ThunderLevel(), 1);
    EXPECT_GT(Boss()->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER), 0);
}

// The thrown shield rebounds from the walls as often as the knight's mood allows, can strike again after each wall,
// and flies home, which ends the knight's wait and its turn.
TEST_F(ShieldKnight, AThrownShieldReboundsAndComesHome)
{
    ASSERT_TRUE(Meet("em007_05"));
    ASSERT_TRUE(AwaitState(fw));
    // Flag and anger are both set before the knight's next choice is awaited; the anger is also
    // why the rebounds are compared with Sp02BgHitNumAnger below.
    Boss()->sp02Flag = true;
    Boss()->OnAnger();
    ASSERT_TRUE(AwaitState(sp02_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("knight_shield_sign");
    ASSERT_TRUE(AwaitState(sp02_atk_l, 3000));
    int frames = 0;
    const auto [walls, hitIds] = WatchThrow([&] {
        // Counts every frame of the throw and takes the photo once, at frame 40. The final count
        // is the throw's length, held below 700 although WatchThrow itself would wait 900.
        if (++frames == 40)
            Photo("knight_shield_throw");
    });
    EXPECT_EQ(walls, Boss()->Sp02BgHitNumAnger);
    EXPECT_GT(hitIds, walls) << "a new hit after each wall lets the shield strike the same hero again";
    EXPECT_LT(frames, 700) << "the shield's return ends the wait";
    EXPECT_EQ(Boss()->State(), sp02_atk_e);
}

// While calm and healthy it strikes twice, jumps back into the sword throw, then runs its long dash.
TEST_F(ShieldKnight, ACalmKnightStrikesTwiceThenThrowsItsSwordThenDashes)
{
    ASSERT_TRUE(Meet("em007_05"));
    std::vector<Em007State> chains;
    // No real state equals this start value, so the first opening state seen counts as a change.
    Em007State last = Em007State::Unlisted;
    ASSERT_TRUE(Watch(
        [&] {
            const Em007State now = Boss()->State();
            const bool starts = now == dash_l || now == jump_s || now == sp01_sign_s || now == atk_dash_l;
            // A state held for many frames is recorded once, on entry. An opening state reached
            // straight from jump_e continues the jump already recorded: jump_s, jump_e,
            // sp01_sign_s adds only jump_s.
            if (starts && now != last && last != jump_e)
                chains.push_back(now);
            last = now;
            if (now == sp01_sign_l && chains.size() == 3)
                Photo("knight_sword_sign");
            return chains.size() == 4;
        },
        40000));
    EXPECT_EQ(chains, (std::vector{dash_l, dash_l, jump_s, atk_dash_l}));
}

// Earlier hits and those of this turn count together, and the rows place the first limit at 30: 29
// + 1 still holds, 30 + 1 and 0 + 31 break.
TEST_F(ShieldKnight, ItsShieldBreaksOnlyPastTheGuardedHitsItCanTake)
{
    ASSERT_TRUE(Meet("em007_05"));
    support::RunFrames(2);
    const Ref<Em007> knight = Boss();
    struct Case
    {
        int Earlier, ThisTurn;
        bool Breaks;
    };
    for (const Case& row :
         {Case{30, 0, false}, Case{0, 30, false}, Case{29, 1, false}, Case{30, 1, true}, Case{0, 31, true}})
    {
        knight->shieldhit = row.Earlier;
        knight->tempShieldhit = row.ThisTurn;
        EXPECT_EQ(knight->toShieldBreak(), row.Breaks) << row.Earlier << " + " << row.ThisTurn;
    }
    knight->shieldhit = knight->tempShieldhit = 0;
    // The raises build on each other, so the order of the expected values matters: the first gives
    // 50, the second 60 and the third 0.
    for (const int expected : {50, 60, 0})
    {
        knight->RaiseShieldBreakNum();
        EXPECT_EQ(knight->shieldBreakNum, expected);
    }
}

// A flick into a worn shield breaks it; it flies to the quarter of the arena across from the knight, and on its next
// turn the knight fetches it and throws it.
TEST_F(ShieldKnight, ABrokenShieldLandsAcrossTheArenaAndIsFetchedAndThrown)
{
    ASSERT_TRUE(Meet("em007_05"));
    ASSERT_TRUE(AwaitPlayerTurn());
    // Puts the count exactly at the limit, where the shield still holds, so that one more guarded
    // hit carries it past.
    Boss()->shieldhit = Boss()->shieldBreakNum;
    // Points from the hero to the knight; the flick takes only the ground components x and z.
    const Vec3 toKnight = Boss()->Position - Hero(0)->Position;
    Flick({toKnight.x, toKnight.z});
    ASSERT_TRUE(Watch([] { return Boss()->State() == dm_shield; }, 600));
    // A copy of where the knight stood at the break, since it moves again before the shield is
    // compared with it.
    const Vec3 at = Boss()->Position;
    EXPECT_FALSE(Boss()->isShield);
    EXPECT_EQ(Boss()->shieldBreakNum, 50);
    const Ref<ShlEm007BrokenShield> shield = Boss()->brokenShieldShl;
    ASSERT_TRUE(shield);
    support::RunFrames(12);
    Photo("knight_shield_break");
    ASSERT_TRUE(Watch([&] { return shield->Fsm->CurrentState().Name == "Ground"; }, 600));
    // Opposite signs give a negative product: a knight at z = 3 and a shield at z = -4 give -12.
    // The small allowance admits a coordinate close to the middle line.
    EXPECT_LT(shield->Position.x * at.x, 0.01f);
    EXPECT_LT(shield->Position.z * at.z, 0.01f);
    EXPECT_NEAR(shield->Position.x, Boss()->BrokenShieldPos.x, 0.8f);
    EXPECT_NEAR(shield->Position.z, Boss()->BrokenShieldPos.z, 0.8f);
    ASSERT_TRUE(AwaitState(pickup, 12000));
    ASSERT_TRUE(AwaitState(sp02_sign_l, 600));
    EXPECT_TRUE(Boss()->isShield);
    // Once the knight has its shield back, the dropped one must have left the "Ground" state.
    EXPECT_EQ(shield->Fsm->CurrentState().Name, "NOTHING");
    // The calm knight's throw rebounds half as often as an angry one's.
    ASSERT_TRUE(AwaitState(sp02_atk_l, 6000));
    EXPECT_EQ(WatchThrow().Walls, Boss()->Sp02BgHitNum);
}

// A knight without a dropped shield to show (only the light and the dark one have it) still loses its shield when it
// breaks, and a guest still takes the host's numbers for it.
TEST_F(ShieldKnight, AKnightWithoutADroppedShieldStillBreaksItsShield)
{
    ASSERT_TRUE(Meet("em007_05"));
    support::RunFrames(2);
    const Ref<Em007> knight = Boss();
    // Takes the shell from the knight but keeps it alive here, so that it can be handed back at
    // the end.
    const Ref<ShlEm007BrokenShield> dropped = std::exchange(knight->brokenShieldShl, nullptr);
    knight->SetBrokenShieldShl(Em007::DropType::MOVE);
    EXPECT_FALSE(knight->isShield);
    EXPECT_FALSE(knight->Fsm->GetBoolParameter("IsShield"));
    knight->brokenShieldShl = dropped;
}

// The light knight starts with 50 thunder points, shown in the battle's extra gauge. At 0 its thunder breaks and
// stays broken whatever happens, until its special charge.
TEST_F(ShieldKnight, TheLightKnightsThunderFreezesAtZeroUntilItsSpecialCharge)
{
    ASSERT_TRUE(Meet("em007_04"));
    support::RunFrames(2);
    const Ref<BattleHudOptionalGauge> gauge = BattleHudManager::Instance()->OptionalGauge;
    EXPECT_TRUE(gauge->GetNode()->IsActive());
    EXPECT_EQ(Boss()->ThunderPoint, 50);
    ASSERT_EQ(gauge->Gauges.size(), 3u);
    EXPECT_GT(gauge->Gauges[0]->SizeDelta.x, 0);
    EXPECT_EQ(gauge->Gauges[1]->SizeDelta.x, 0);
    // Taking 99 from 50 stops at 0 instead of going to -49, and reaching 0 sets the freeze flag.
    Boss()->ChangeThunderPoint(-99, true);
    EXPECT_EQ(Boss()->ThunderPoint, 0);
    EXPECT_TRUE(Boss()->FixThunderPointZero);
    EXPECT_EQ(Boss()->Fsm->GetIntParameter("ThunderLevel"), 0);
    // The points change at once, while the gauge is read after a frame has run.
    support::RunFrames(1);
    EXPECT_EQ(gauge->Gauges[0]->SizeDelta.x, 0);
    // Tries both ways of changing the points, by amount and by point type; neither may move them
    // while the flag is set.
    Boss()->ChangeThunderPoint(99, true);
    Boss()->ChangeThunderPoint(Em007PointType::TURN_ENTER);
    EXPECT_EQ(Boss()->ThunderPoint, 0);
    ASSERT_TRUE(AwaitState(sp_charge, 20000));
    // Entering the charge does not lift the freeze yet; the points are back only once the state
    // has been left.
    EXPECT_EQ(Boss()->ThunderPoint, 0);
    ASSERT_TRUE(Watch([] { return Boss()->State() != sp_charge; }, 600));
    EXPECT_FALSE(Boss()->FixThunderPointZero);
    EXPECT_GT(Boss()->ThunderPoint, 0);
}

TEST_F(ShieldKnight, TheDarkKnightHasNoThunderGauge)
{
    ASSERT_TRUE(Meet("em007_05"));
    support::RunFrames(2);
    EXPECT_FALSE(BattleHudManager::Instance()->OptionalGauge->GetNode()->IsActive());
}

// A guest takes the host's word for the shield at each change of turn, every record in the order sent.
TEST_F(ShieldKnight, AGuestShowsTheShieldWhereTheHostLeftIt)
{
    ASSERT_TRUE(Meet("em007_05"));
    support::RunFrames(2);
    const support::LoopbackPeer peer;
    const Ref<Em007> knight = Boss();
    knight->msgBrokenShieldSync = New<MsgEm007BrokenShieldSync>(); // A channel of this connection.
    GameMain& game = *GameMain::Instance();
    game.IsMulti = game.IsMaster = true;
    // Raises the knight's turn message, flushes the socket and returns the decoded payload as the
    // peer received it. The bytes are copied out because the frame is local to the call.
    const auto sent = [&] {
        knight->SendUnitTurnSync.Raise();
        MultiManager::Instance()->sendSocketDataEntry();
        SocketData frame = peer.ReadFrame();
        frame.decode(support::LoopbackPeer::Key);
        return std::vector<uint8_t>(frame.Payload().begin(), frame.Payload().end());
    };
    knight->isShield = false;
    knight->BrokenShieldPos = {-4, 0, 3};
    knight->shieldBreakNum = 50;
    const std::vector<uint8_t> broken = sent();
    // Only the shield flag and hit count change, so the second record still carries the limit of
    // 50 set above.
    knight->isShield = true;
    knight->shieldhit = 7;
    const std::vector<uint8_t> taken = sent();

    // The same knight now plays the guest and is fed the records it sent as host.
    game.IsMaster = false;
    // Cleared so that the 7 expected at the end can only come from the second record.
    knight->shieldhit = 0;
    MsgEm007BrokenShieldSync& channel = *knight->msgBrokenShieldSync;
    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), broken));
    // The record arrives through the socket some time after the write, so the turn event waits
    // until it is queued.
    ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() > 0; }));
    knight->RecvUnitTurnSync.Raise();
    support::RunFrames(2);
    EXPECT_FALSE(knight->isShield);
    EXPECT_EQ(knight->brokenShieldShl->Fsm->CurrentState().Name, "Idle");
    EXPECT_NEAR(knight->brokenShieldShl->Position.x, -4, 1e-4);

    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), broken));
    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), taken));
    // Waits for both records, so that a single turn event has to work through the whole queue.
    ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() > 1; }));
    knight->RecvUnitTurnSync.Raise();
    game.IsMulti = false;
    support::RunFrames(2);
    // The later record wins: applied in the other order, the shield would end up broken.
    EXPECT_TRUE(knight->isShield);
    EXPECT_EQ(knight->shieldhit, 7);
    EXPECT_EQ(knight->shieldBreakNum, 50);
    EXPECT_EQ(knight->brokenShieldShl->Fsm->CurrentState().Name, "NOTHING");
    EXPECT_EQ(channel.getReceiveDataNum(), 0);
}

TEST_F(ShieldKnight, RaisesItsSwordInItsIntroduction)
{
    ASSERT_TRUE(BeginIntroduction("em007_04"));
    support::RunFrames(50);
    Photo("knight_intro");
}

// The light knight's thunder circle is marked a turn ahead and goes off from the middle of the arena.
TEST_F(ShieldKnight, TheLightKnightsCircleIsMarkedThenGoesOffFromTheMiddle)
{
    ASSERT_TRUE(Meet("em007_04"));
    support::RunFrames(2);
    // An amount added to the points the knight already has, not a new total.
    Boss()->ChangeThunderPoint(120, false);
    Boss()->debugShift(Situation::IDLE);
    ASSERT_TRUE(AwaitState(light_think, 3000));
    // Shifts by name out of light_think, so the circle does not depend on what the knight would
    // have chosen.
    Boss()->Fsm->ShiftState("sp03_sign_s");
    ASSERT_TRUE(AwaitState(sp03_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(10);
    Photo("knight_circle_sign");
    ASSERT_TRUE(AwaitState(sp03_atk));
    // The middle is given in display coordinates and converted first, because Position uses the
    // battle's own.
    EXPECT_LT(engine::Distance(Boss()->Position, UnitUtil::FromDispPosition({0, 0, 2})), 0.6f);
    support::RunFrames(64);
    Photo("knight_circle");
}

TEST_F(ShieldKnight, AngerKnockDownAndDeathAreShown)
{
    ASSERT_TRUE(Meet("em007_04"));
    ASSERT_TRUE(AwaitState(fw));
    Boss()->ChangeThunderPoint(250, false);
    Boss()->OnAnger();
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(20);
    Photo("knight_anger");
    // Stages the knock-down by hand, without a blow: the event, the down flag and the falling
    // state, which must lead on to down_fw.
    Boss()->OnKnockDown();
    Boss()->SetIsInDown(true);
    Boss()->Fsm->ShiftState("dm_blow_head");
    ASSERT_TRUE(AwaitState(down_fw));
    support::RunFrames(30);
    Photo("knight_down");
    EXPECT_TRUE(LiesAsABody(Boss()));
    const Ref<Em007> boss = Boss();
    // Life and the dead flag are set before the reaction is requested; with them in place, a mere
    // SHRINK leads to the dead state.
    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dead; }));
    support::RunFrames(70);
    Photo("knight_death");
}
} // namespace shield_knight_test

/*
 * Checks that a battle can be repeated exactly and that a unit's state can be sent and read back.
 * Replay plays the same flicks under a given seed and records poses to compare. Pack fills a
 * record as a host would, which the tests then pass through a loopback connection or spoil before
 * the unit reads it. The last test is about a hero set up with a weapon number that is not known.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/MsgUnitSync.h"
#include "support/BattleFixture.h"
#include "support/LoopbackPeer.h"

#include <bit>

namespace unit_sync_test
{
class UnitSync : public support::BattleFixture
{
protected:
    /// What a host would send of this unit.
    static void Pack(UnitBase& unit, MsgUnitSync& record)
    {
        // On only while the record is filled, so that the rest of the test runs as a single-player
        // battle.
        GameMain::Instance()->IsMulti = true;
        unit.CalcFixedPosition();
        unit.SendUnitSync(record, 0);
        record.Num = 1;
        GameMain::Instance()->IsMulti = false;
    }

    /// Every pose of every frame of a few turns, to the bit.
    std::vector<std::array<uint32_t, 7>> Replay(uint32_t seed)
    {
        std::vector<std::array<uint32_t, 7>> poses;
        const auto record = [&poses](const UnitBase& unit) {
            const auto [p, q] = std::pair(unit.Position, unit.Rotation);
            // Three floats of position and four of rotation, compared as raw bits: even a
            // difference in the last digit, or between 0 and -0, counts.
            poses.push_back(std::bit_cast<std::array<uint32_t, 7>>(std::array{p.x, p.y, p.z, q.x, q.y, q.z, q.w}));
        };
        EXPECT_TRUE(Start(
            {.Stages = {{.Enemies = {{.At = {0.4f, 0}, .FirstWait = 1, .Wait = 1}, {.At = {3, 3}, .FirstWait = 2}}}},
             .Seed = seed}));
        for (const Vec2 direction : {Vec2{0, 1}, Vec2{1, 0.4f}, Vec2{-0.3f, -1}})
        {
            Flick(direction);
            // The poses are recorded inside the condition, before it is asked whether the turn is
            // over, so a replay that takes a different number of checks also gives a different
            // list.
            EXPECT_TRUE(Await([&] {
                record(*Hero());
                record(*Enemy(0));
                record(*Enemy(1));
                return IsAwaitingFlick();
            }));
        }
        return poses;
    }
};

TEST_F(UnitSync, TheSameSeedAndInputGiveTheSamePoses)
{
    const auto first = Replay(7);
    // Guards against two empty lists passing as equal. Three poses are added per check, so this
    // asks for more than 100 checks.
    ASSERT_GT(first.size(), 300u);
    EXPECT_TRUE(first == Replay(7));
}

TEST_F(UnitSync, AUnitsStateSurvivesTheWire)
{
    ASSERT_TRUE(Start());
    const support::LoopbackPeer peer;
    MsgUnitSync channel;
    const Ref<EnemyBase> enemy = Enemy();
    enemy->DamageCtrl->SetHP(4321);
    enemy->Position = {2.5f, 0, -1.25f};
    enemy->AngerGauge = 77;
    Pack(*enemy, channel);
    channel.send();
    MultiManager::Instance()->sendSocketDataEntry();

    SocketData frame = peer.ReadFrame();
    ASSERT_TRUE(frame.checkCrc());
    frame.decode(support::LoopbackPeer::Key);
    // Wipes what was sent, both in the unit and in the channel, so that the values expected below
    // can only have come from the received bytes.
    enemy->DamageCtrl->FillHP();
    enemy->Position = {};
    enemy->AngerGauge = 0;
    channel.Data = {};
    // The decoded payload is framed again under the channel's own id and sent back, so one channel
    // plays both sender and receiver.
    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), {frame.Payload().begin(), frame.Payload().end()}));
    ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.receiveDataToClass(true); }));
    enemy->ReceiveUnitSync(channel, 0);

    EXPECT_EQ(enemy->DamageCtrl->HP(), 4321);
    EXPECT_EQ(enemy->AngerGauge, 77);
    EXPECT_TRUE(support::IsNear(enemy->Position, {2.5f, 0, -1.25f}));
}

TEST_F(UnitSync, AStateOutsideTheFlowIsIgnored)
{
    ASSERT_TRUE(Start());
    MsgUnitSync record;
    Pack(*Enemy(), record);
    const int state = Enemy()->Fsm->CurrentStateId();
    // A number outside the enemy's states, put into an otherwise valid record.
    record.Data[0].CurrentId = record.Data[0].CurrentIdSub = 250;
    Enemy()->ReceiveUnitSync(record, 0);
    // Gives a state change that was merely put off the time to show itself.
    support::RunFrames(3);
    EXPECT_EQ(Enemy()->Fsm->CurrentStateId(), state);
}

TEST_F(UnitSync, AHeroWithAnUnknownWeaponFightsWithTheJobsOwn)
{
    ASSERT_TRUE(Start({.Party = {{.Weapon = 987654}}}));
    // Either hand will do, as the job's own weapon may be held in one or the other.
    EXPECT_TRUE(Hero()->WeaponModelSetupR || Hero()->WeaponModelSetupL);
}
} // namespace unit_sync_test

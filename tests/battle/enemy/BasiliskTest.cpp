#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/CountPlates.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/object/bomber_rock/Om0903.h"
#include "battle/object/mushroom/Om0901.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/math/MathExt.h"
#include "engine/scene/Scenes.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/StageObjectMessages.h"
#include "support/LoopbackPeer.h"

namespace basilisk_test
{
using enum Em036State;

class Basilisk : public BossFixture<Em036, Em036State, 12000>
{
protected:
    Outcome Meet(const std::string& model, WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        return MeetBoss(model, appearType);
    }

    /// A hit on the boss by the first hero, with an attack of that name.
    struct Blow
    {
        explicit Blow(const std::string& attackName = "")
        {
            const auto attack = New<AttackParam>();
            attack->AttackName = attackName;
            striker.SetAttackParam(attack);
            striker.Unit = Hero(0);
            victim.Unit = Boss();
        }

        HitInfo victim;
        HitInfo striker;
    };
};

// Its first think plants four mushrooms, which grow before each players' turn; once one has turned to poison it
// inhales them all and goes berserk, and its berserk thinks run at the poisoned twice, circle the arena and breathe.
TEST_F(Basilisk, WoodPlantsInhalesThenRunsMoveMoveCircuitBreath)
{
    ASSERT_TRUE(Meet("em036_03"));
    ASSERT_TRUE(AwaitState(set_mushroom));
    ASSERT_TRUE(Watch([] { return Boss()->GetMushroomCount() == 4; }, 400));
    EXPECT_EQ(Boss()->SetMushroomCountDown, 3);
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("basilisk_mushrooms");

    ASSERT_TRUE(AwaitState(mode_change, 30000));
    EXPECT_GE(Boss()->GetPoisonCount(), 1);
    support::RunFrames(50);
    EXPECT_TRUE(Boss()->IsBreath);
    Photo("basilisk_inhale");
    ASSERT_TRUE(Watch([] { return Boss()->Mode() == Em036::MODE::BERSERK; }, 400));
    EXPECT_EQ(Boss()->GetPoisonCount(), 0);
    EXPECT_EQ(Boss()->PoisonLevel, Em036::POISON_LEVEL::LEVEL_3);
    ASSERT_TRUE(AwaitState(sp01_atk_1, 600));
    support::RunFrames(40);
    Photo("basilisk_berserk_balls");

    // Each berserk think counts itself as it chooses.
    std::vector<Em036Situation> chosen;
    int counted = Boss()->BerserkModeCounter;
    ASSERT_TRUE(Watch(
        [&] {
            if (Boss()->BerserkModeCounter != counted)
            {
                counted = Boss()->BerserkModeCounter;
                chosen.push_back(Boss()->NowSituation);
            }
            return chosen.size() >= 4 && Boss()->State() == sp03_atk;
        },
        60000));
    support::RunFrames(36);
    Photo("basilisk_breath");
    using enum Em036Situation;
    ASSERT_EQ(chosen.size(), 4u);
    for (size_t run = 0; run < 2; ++run)
        EXPECT_TRUE(chosen[run] == ATTACK_MOVE || chosen[run] == ATTACK_MOVE_ROLL) << static_cast<int>(chosen[run]);
    EXPECT_EQ(chosen[2], DASH_AROUND_STAGE);
    EXPECT_EQ(chosen[3], POISON_BREATH);
    ASSERT_TRUE(Watch([] { return Boss()->Mode() == Em036::MODE::NORMAL; }, 600));
}

// The barrier takes all but a tenth of every blow and keeps the knock-down gauge still, except against the boss's own
// rocks: three of them fill it, and the knock-down takes the barrier and every rock away.
TEST_F(Basilisk, FireBarrierCutsDamageToATenthAndFallsToItsOwnRocks)
{
    ASSERT_TRUE(Meet("em036_01"));
    ASSERT_TRUE(
        Watch([] { return Boss()->isBarrier && Boss()->GetBomberRockNum() == 5 && !Boss()->IsBomberRockBusy(); }));
    Photo("basilisk_barrier");

    Blow plain;
    Boss()->DamageCtrl->EveryDamage = 1000;
    Boss()->OnPreDamage(plain.victim, plain.striker);
    EXPECT_FLOAT_EQ(Boss()->DamageCtrl->EveryDamage, 100);
    Blow rock("bomber_rock");
    Boss()->DamageCtrl->EveryDamage = 1000;
    Boss()->OnPreDamage(rock.victim, rock.striker);
    EXPECT_FLOAT_EQ(Boss()->DamageCtrl->EveryDamage, 1000);

    const int max = Boss()->KnockDownGaugeMax;
    ASSERT_GT(max, 0);
    Boss()->AddKnockDownGauge(max, plain.victim, plain.striker);
    EXPECT_EQ(Boss()->KnockDownGauge, 0);
    for (int hit = 0; hit < 3; ++hit)
        Boss()->AddKnockDownGauge(1, rock.victim, rock.striker);
    EXPECT_EQ(Boss()->KnockDownGauge, max / 3 * 3);
    Boss()->AddKnockDownGauge(1, rock.victim, rock.striker);
    EXPECT_TRUE(Boss()->CheckKnockDown());
    Boss()->OnKnockDown();
    EXPECT_FALSE(Boss()->isBarrier);
    ASSERT_TRUE(Watch([] { return Boss()->GetBomberRockNum() == 0; }, 200));
    support::RunFrames(10);
    Photo("basilisk_barrier_break");
}

// A guest's rock stays or breaks as the host's record says, and takes no record whose action is neither.
// The counts of its rocks and of its mushrooms stand over them in the players' turn: none hides a quarter of its own.
TEST_F(Basilisk, TheCountsOfItsRocksAndMushroomsLeaveThemInSight)
{
    ASSERT_TRUE(Meet("em036_01"));
    ASSERT_TRUE(
        Watch([] { return Boss()->isBarrier && Boss()->GetBomberRockNum() == 5 && !Boss()->IsBomberRockBusy(); }));
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(30);
    for (const Ref<Om0903>& rock : Boss()->GetBomberRockList())
        EXPECT_LT(support::ShareHiddenByItsCount(rock), 0.25f)
            << "a rock at " << rock->Position.x << ", " << rock->Position.z << " lies under its count";

    ASSERT_TRUE(Meet("em036_03"));
    ASSERT_TRUE(Watch([] { return Boss()->GetMushroomCount() == 4; }, 3000));
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(30);
    for (const Ref<Om0901>& mushroom : Boss()->GetMushroomList())
        EXPECT_LT(support::ShareHiddenByItsCount(mushroom), 0.25f)
            << "a mushroom at " << mushroom->Position.x << ", " << mushroom->Position.z << " lies under its count";
}

TEST_F(Basilisk, AGuestsRockTakesOnlyAStayOrABreak)
{
    ASSERT_TRUE(Meet("em036_01"));
    ASSERT_TRUE(Watch([] { return Boss()->GetBomberRockNum() == 5 && !Boss()->IsBomberRockBusy(); }));
    const support::LoopbackPeer peer;
    const Ref<Om0903> rock = Boss()->GetBomberRockList().front();
    rock->msgBomberRockSync = New<MsgBomberRockSync>();
    GameMain& game = *GameMain::Instance();
    game.IsMulti = game.IsMaster = true;
    rock->SendUnitTurnSync.Raise();
    MultiManager::Instance()->sendSocketDataEntry();
    SocketData frame = peer.ReadFrame();
    frame.decode(support::LoopbackPeer::Key);
    std::vector<uint8_t> record(frame.Payload().begin(), frame.Payload().end());
    ASSERT_FALSE(record.empty());

    game.IsMaster = false;
    MsgBomberRockSync& channel = *rock->msgBomberRockSync;
    const auto receive = [&](uint8_t action) {
        record.front() = action;
        peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), record));
        ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() == 1; }));
        rock->RecvUnitTurnSync.Raise();
        support::RunFrames(5);
    };
    for (const uint8_t action : {2, 0x9C})
    {
        receive(action);
        EXPECT_FALSE(rock->IsDead) << int{action};
        EXPECT_EQ(Boss()->GetBomberRockNum(), 5) << int{action};
    }
    receive(MsgBomberRockSync::BREAK);
    game.IsMulti = false;
    EXPECT_TRUE(Watch([] { return Boss()->GetBomberRockNum() == 4; }, 60));
}

// A fire basilisk low behind its barrier runs to the wall, lays an arc of rocks before it, marks and launches them, and
// sweeps the arena with hell fire.
TEST_F(Basilisk, FireFrenzyLaunchesItsMarkedRocksAndSweepsWithHellFire)
{
    ASSERT_TRUE(Meet("em036_01", WaveUnitAppearType::Em036FireFrensyMax));
    ASSERT_TRUE(Watch([] { return Boss()->isBarrier && !Boss()->IsBomberRockBusy(); }));
    SetHpRatio(Boss(), 0.25);
    ASSERT_TRUE(AwaitState(frensy_mode_set));
    ASSERT_TRUE(AwaitState(frensy_mode_sign_l, 3000));
    size_t marked = 0;
    for (const Ref<Om0903>& rock : Boss()->GetBomberRockList())
        marked += rock->ToSign ? 1 : 0;
    EXPECT_EQ(marked, 6u);
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("basilisk_frenzy_sign");
    ASSERT_TRUE(AwaitState(hell_fire));
    support::RunFrames(140);
    Photo("basilisk_hell_fire");
    ASSERT_TRUE(AwaitState(rush_l, 3000));
}

// The position search and the added mushrooms read the players there are, one to three of them, and the middle of the
// arena once the corners are used up; a sixth added mushroom goes by the players again.
TEST_F(Basilisk, FindsPlacesAndAddsMushroomsWithOneToThreePlayers)
{
    for (const size_t heroes : {1, 2, 3})
    {
        std::vector<support::BattlePlan::Hero> party = {{.At = {-2, -3}, .Hp = HeroHp},
                                                        {.Model = "pl0003", .At = {2, -3}, .Hp = HeroHp},
                                                        {.At = {0, -5}, .Hp = HeroHp}};
        party.resize(heroes);
        ASSERT_TRUE(
            Start({.Party = party,
                   .Stages = {{.Enemies = {{.Model = "em036_03",
                                            .At = {0, 3},
                                            .Hp = BossHp,
                                            .FirstWait = 2,
                                            .IsBoss = true,
                                            .AppearType = static_cast<int>(WaveUnitAppearType::Em036VeryHard)}}}}}));
        const Ref<Em036> boss = Boss();
        for (const int count : {1, 4, 6})
        {
            const std::vector<Vec3> places = boss->CreateRandomPosision(count, 2, 1.5f, true, true, false);
            ASSERT_EQ(places.size(), static_cast<size_t>(count)) << heroes << " heroes";
            for (const Vec3& place : places)
            {
                EXPECT_TRUE(std::isfinite(place.x) && std::isfinite(place.z)) << heroes << " heroes";
                EXPECT_LE(std::abs(place.x), 6) << heroes << " heroes";
                EXPECT_LE(std::abs(place.z), 6) << heroes << " heroes";
            }
        }
        const int before = boss->GetMushroomCount();
        boss->CreateMushroomAdd(6);
        EXPECT_EQ(boss->GetMushroomCount(), before + 6) << heroes << " heroes";
    }
}

// Angry, knocked down out of its berserk mode, and dead: the mushrooms stop, the mode ends, and the boss falls.
TEST_F(Basilisk, AKnockDownEndsItsBerserkModeAndItDies)
{
    ASSERT_TRUE(Meet("em036_03"));
    ASSERT_TRUE(AwaitState(mode_change, 30000));
    ASSERT_TRUE(Watch([] { return Boss()->Mode() == Em036::MODE::BERSERK; }, 400));
    ASSERT_TRUE(AwaitState(fw, 3000));
    Boss()->OnAnger();
    support::RunFrames(30);
    Photo("basilisk_anger");
    Boss()->OnKnockDown();
    EXPECT_EQ(Boss()->Mode(), Em036::MODE::NORMAL);
    EXPECT_FALSE(Boss()->IsAnger);
    Boss()->SetIsInDown(true);
    Boss()->Fsm->ShiftState("dm_blow_head");
    ASSERT_TRUE(AwaitState(down_fw));
    support::RunFrames(30);
    Photo("basilisk_down");
    Boss()->DamageCtrl->SetHP(0);
    Boss()->IsDead = true;
    Boss()->SetDamageReaction();
    ASSERT_TRUE(Watch(
        [] { return Boss()->State() == dead_fw || Boss()->State() == getup_to_die || Boss()->State() == dead; }, 600));
    support::RunFrames(80);
    Photo("basilisk_death");
}

// A frenzy sign with fewer than six rocks on the arena marks those there are.
TEST_F(Basilisk, AFrenzySignWithFewRocksMarksThoseThereAre)
{
    ASSERT_TRUE(Meet("em036_01", WaveUnitAppearType::Em036FireHard));
    ASSERT_TRUE(Watch([] { return Boss()->GetBomberRockNum() == 5 && !Boss()->IsBomberRockBusy(); }));
    const Ref<Em036> boss = Boss();
    boss->BomberRockDisappearAll(false);
    ASSERT_TRUE(Watch([&] { return boss->GetBomberRockNum() == 0; }, 200));
    boss->CreateBomberRockAround(2, 5);
    boss->SetFrensyBomberRockSign();
    size_t marked = 0;
    for (const Ref<Om0903>& rock : boss->GetBomberRockList())
        marked += rock->ToSign ? 1 : 0;
    EXPECT_EQ(marked, 2u);
}

// A round arena's asset, as the game packs it, has a radius and no square size. Every rock is laid inside the wall,
// clear of it by the search's margin, and apart from the others, wherever the heroes stand, also where the stage's
// model scales the arena.
TEST_F(Basilisk, LaysItsRocksInsideARoundArena)
{
    constexpr float Margin = 2;   // the rocks' margin from the wall
    constexpr float Apart = 1.5f; // well over a rock's width, less than the search's spacing of 2.5
    ASSERT_TRUE(Meet("em036_01"));
    const Ref<Em036> boss = Boss();
    struct Case
    {
        float Radius;
        float Scale;
    };
    for (const Case& arena : {Case{7.5f, 1}, Case{10, 0.7f}})
    {
        const auto round = New<BgCollisionAsset>();
        round->BgCollisionType = BgCollisionAsset::TYPE::CIRCLE;
        round->CircleRadius = arena.Radius;
        BgCollision::Instance()->BgCollisionAsset = round;
        BgCollision::Instance()->Scale = arena.Scale;
        const float wall = arena.Radius * arena.Scale;
        const Vec2 stands[] = {{0.64f, 0.64f}, {-0.64f, 0.64f}, {0.64f, -0.64f}, {-0.64f, -0.64f}, {0, -0.7f}};
        const std::vector<Ref<PlayerBase>>& heroes = GameMain::Instance()->Players;
        for (int layout = 0; layout < 20; ++layout)
        {
            for (size_t index = 0; index < heroes.size(); ++index)
            {
                const Vec2 at = stands[(index + static_cast<size_t>(layout)) % std::size(stands)] * wall;
                heroes[index]->Position = {at.x, 0, at.y};
            }
            const std::vector<Vec3> rocks = boss->CreateRandomPosision(5, 2.5f, Margin, true, true, false);
            for (size_t index = 0; index < rocks.size(); ++index)
            {
                const Vec3 at = rocks[index];
                EXPECT_LE(std::hypot(at.x, at.z), wall - Margin + 1e-3f)
                    << "scale " << arena.Scale << ", layout " << layout << ": " << at.x << ", " << at.z;
                for (size_t other = 0; other < index; ++other)
                    EXPECT_GE(engine::Distance(at, rocks[other]), Apart)
                        << "scale " << arena.Scale << ", layout " << layout << ": rocks " << other << " and " << index;
            }
        }
    }
}

// The search keeps its rocks in the arena's square shrunk by the stage model's scale and the margin, wherever the
// heroes stand, even those outside that square.
TEST_F(Basilisk, LaysItsRocksInsideAScaledSquareArena)
{
    constexpr float Margin = 2;
    constexpr float Scale = 0.5f;
    constexpr float Width = 20;
    ASSERT_TRUE(Meet("em036_01"));
    const Ref<Em036> boss = Boss();
    const auto square = New<BgCollisionAsset>();
    square->BgCollisionType = BgCollisionAsset::TYPE::SQUARE;
    square->SquareSize = {Width, Width};
    BgCollision::Instance()->BgCollisionAsset = square;
    BgCollision::Instance()->Scale = Scale;
    const float half = Width * Scale / 2 - Margin;
    const Vec2 stands[] = {{7, 7}, {-7, 6}, {6, -7}, {-2, -7}, {0, 4}};
    const std::vector<Ref<PlayerBase>>& heroes = GameMain::Instance()->Players;
    for (int layout = 0; layout < 10; ++layout)
    {
        for (size_t index = 0; index < heroes.size(); ++index)
        {
            const Vec2 at = stands[(index + static_cast<size_t>(layout)) % std::size(stands)];
            heroes[index]->Position = {at.x, 0, at.y};
        }
        for (const Vec3& at : boss->CreateRandomPosision(5, 2.5f, Margin, true, true, false))
        {
            EXPECT_LE(std::abs(at.x), half + 1e-3f) << "layout " << layout << ": " << at.x << ", " << at.z;
            EXPECT_LE(std::abs(at.z), half + 1e-3f) << "layout " << layout << ": " << at.x << ", " << at.z;
        }
    }
}

// A rock set rolling at a round arena's wall bounces off it and rolls back, and never leaves the arena, however fast
// or aslant it is sent.
TEST_F(Basilisk, ARollingRockBouncesOffARoundWall)
{
    constexpr float Radius = 7.5f;
    ASSERT_TRUE(Meet("em036_01"));
    ASSERT_TRUE(Watch([] { return Boss()->GetBomberRockNum() == 5 && !Boss()->IsBomberRockBusy(); }));
    const auto round = New<BgCollisionAsset>();
    round->BgCollisionType = BgCollisionAsset::TYPE::CIRCLE;
    round->CircleRadius = Radius;
    BgCollision::Instance()->BgCollisionAsset = round;
    BgCollision::Instance()->Scale = 1;
    // The heroes and the boss stand on the far side, the other rocks out of the way.
    const std::vector<Ref<PlayerBase>>& heroes = GameMain::Instance()->Players;
    for (size_t index = 0; index < heroes.size(); ++index)
        heroes[index]->Position = {-5 + static_cast<float>(index), 0, -4};
    Boss()->Position = Boss()->OldPosition = {-3, 0, 3};
    const std::vector<Ref<Om0903>> rocks = Boss()->GetBomberRockList();
    for (size_t index = 1; index < rocks.size(); ++index)
        rocks[index]->Position = rocks[index]->OldPosition = {-5.5f + static_cast<float>(index), 0, 0.5f};
    const Ref<Om0903> rock = rocks.front();
    ASSERT_TRUE(Watch([&] { return rock->Fsm->CurrentState().Name == "Fw"; }, 60));
    struct Send
    {
        float Angle; // from the +x axis, in degrees
        float Speed;
    };
    for (const Send& send : {Send{0, 0.45f}, Send{35, 0.55f}, Send{-60, 0.8f}})
    {
        SCOPED_TRACE(testing::Message() << send.Angle << " degrees at " << send.Speed);
        rock->Position = rock->OldPosition = rock->DispPosition = {2, 0, 0};
        const float angle = send.Angle * engine::DegToRad;
        const Vec3 along{std::cos(angle), 0, std::sin(angle)};
        rock->Rotation = rock->DispRotation = MathExt::LookAtYZ(rock->Rotation, Vec3::Up, along);
        rock->InitSpeed = send.Speed;
        rock->Fsm->SetParameter("ToRoll", true);
        ASSERT_TRUE(Watch([&] { return rock->Speed() > 0; }, 30));
        float farthest = 0;
        bool cameBack = false;
        for (int frame = 0; frame < 400 && rock->Speed() > 0; ++frame)
        {
            support::RunFrames(1);
            const float out = std::hypot(rock->Position.x, rock->Position.z);
            farthest = std::max(farthest, out);
            ASSERT_LE(out, Radius) << "frame " << frame << ": " << rock->Position.x << ", " << rock->Position.z;
            cameBack = farthest > Radius - 2 && out < farthest - 1;
            if (cameBack)
                break;
        }
        EXPECT_TRUE(cameBack) << "it went no farther than " << farthest;
        // Stopped on its way back, before it runs into anyone, it rests again.
        rock->Velocity = {};
        ASSERT_TRUE(Watch([&] { return rock->Fsm->CurrentState().Name == "Fw"; }, 60));
    }
}

TEST_F(Basilisk, RoarsInItsIntroduction)
{
    EXPECT_TRUE(Introduce("em036_03", PhotoAt(60, "basilisk_intro")).Roared());
}
} // namespace basilisk_test

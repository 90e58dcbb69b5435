#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em004/Em004.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/enemy/em004/ShlDarkPrison.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Scenes.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/EnemyMessages.h"
#include "support/LoopbackPeer.h"

#include <array>
#include <bit>
#include <cmath>

namespace ice_dragon_test
{
using enum Em004State;
using Point = Em004::FrozenAttachPoint;

constexpr int AllPoints = (1 << Em004::maxIceNum) - 1;

class IceDragon : public BossFixture<Em004, Em004State>
{
protected:
    Outcome Meet(const std::string& model, WaveUnitAppearType appearType = WaveUnitAppearType::Default,
                 Vec2 at = {0, 3})
    {
        return MeetBoss(model, appearType, at);
    }

    static float DamageRate() { return Boss()->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER); }
    static int Armour() { return Boss()->IceManager_.LiveMask(); }

    /// A physical hit of the first hero that lands on the boss `angle` degrees round from its face, to its left,
    /// `height` above its middle.
    static void HitFrom(float angle, bool magic = false, float height = 0)
    {
        const Ref<Em004> boss = Boss();
        const Vec3 forward = boss->Rotation * Vec3::Forward;
        const Vec3 side = Quat::AngleAxis(-angle, Vec3::Up) * forward;
        HitInfo mine;
        HitInfo other;
        mine.Unit = boss;
        mine.Position = UnitUtil::ToDispPosition(boss->Position) + side * 1.5f + Vec3::Up * height;
        mine.IsMagicDamage = magic;
        other.Unit = Hero(0);
        boss->IceManager_.BreakIceSequence(mine, other);
    }

    /// Makes the water dragon angry at whoever hit it last, so that its next think announces the ring.
    static void Provoke()
    {
        const Ref<Em004> boss = Boss();
        boss->AngerCondition->onAngerbyPhysics = true;
        boss->AngerCondition->firstOnAngerbyPhysics = false;
        boss->lastAttackedPlayer = Hero(0);
        boss->OnAnger();
    }
};

// The armour goes on as the stage starts, once the introduction is over.
TEST_F(IceDragon, RoarsInItsIntroductionAndThenPutsOnItsArmour)
{
    EXPECT_TRUE(Introduce("em004_02", PhotoAt(60, "ice_dragon_intro")).Roared());
    EXPECT_TRUE(Await([] { return Armour() == AllPoints; }, 300)) << Armour();
}

// The armour: 0.2 times the damage with all eighteen pieces, 1.1 times with nine, twice with none.
TEST_F(IceDragon, ItsIceArmourSetsTheDamageItTakes)
{
    ASSERT_TRUE(Meet("em004_02"));
    support::RunFrames(2);
    ASSERT_EQ(Armour(), AllPoints);
    EXPECT_NEAR(DamageRate(), 0.2f, 1e-5f);
    EXPECT_FALSE(Boss()->IsBreakenAllIce());
    Boss()->IceManager_.DestroyPinPointIce(0x1FF); // the first nine slots
    EXPECT_EQ(Boss()->IceManager_.LiveCount(), 9);
    EXPECT_NEAR(DamageRate(), 1.1f, 1e-5f);
    Boss()->IceManager_.DestroyPinPointIce(AllPoints);
    EXPECT_NEAR(DamageRate(), 2.0f, 1e-5f);
    // A stopped piece no longer counts, though it fades out in its slot.
    EXPECT_FALSE(Boss()->IceManager_.IsAnyPlaying());

    ASSERT_TRUE(Meet("em004_01"));
    support::RunFrames(2);
    EXPECT_EQ(Armour(), 0) << "only a water dragon wears ice";
    EXPECT_NEAR(DamageRate(), 1.0f, 1e-5f);
}

// Two dragons in one battle each wear and lose their own armour.
TEST_F(IceDragon, EachDragonKeepsItsOwnArmour)
{
    ASSERT_TRUE(EnemyFixture::Meet({{.Model = "em004_02", .At = {-2.5f, 3}, .Hp = BossHp, .IsBoss = true},
                                    {.Model = "em004_02", .At = {2.5f, 3}, .Hp = BossHp, .IsBoss = true}}));
    support::RunFrames(2);
    const Ref<Em004> first = Enemy(0).As<Em004>();
    const Ref<Em004> second = Enemy(1).As<Em004>();
    first->IceManager_.DestroyPinPointIce(AllPoints);
    EXPECT_NEAR(first->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER), 2.0f, 1e-5f);
    EXPECT_EQ(second->IceManager_.LiveMask(), AllPoints);
    EXPECT_NEAR(second->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER), 0.2f, 1e-5f);
}

// Each side of the body carries its own pieces, and a hit shatters those on its side; the bands overlap.
TEST_F(IceDragon, AHitShattersThePiecesOnItsSideAndMagicShattersNone)
{
    struct Case
    {
        float Angle;
        int Shattered;
        float Height = 0;
    };
    const int head = Em004::HEAD | Em004::NECK_02 | Em004::NECK_03;
    const int leftArm = Em004::L_ELBOW | Em004::L_ARM;
    const int tail = Em004::TAIL_01 | Em004::TAIL_02 | Em004::TAIL_03 | Em004::TAIL_04;
    const int rightLeg = Em004::R_Ankle | Em004::R_Knee;
    // A hit from ahead and as high above as it is far in front lies 45 degrees from the face: the left arm's band.
    for (const Case& hit :
         {Case{0, head}, Case{15, head | leftArm}, Case{0, leftArm, 1.5f}, Case{180, tail}, Case{240, rightLeg}})
    {
        ASSERT_TRUE(Meet("em004_02"));
        support::RunFrames(2);
        HitFrom(hit.Angle, false, hit.Height);
        EXPECT_EQ(AllPoints & ~Armour(), hit.Shattered) << "hit at " << hit.Angle << ", " << hit.Height << " up";
    }
    HitFrom(90, true);
    EXPECT_EQ(AllPoints & ~Armour(), rightLeg) << "a magic hit shatters nothing";

    // With only the body's pieces left, any breaking hit shatters those.
    Boss()->IceManager_.DestroyPinPointIce(AllPoints & ~Em004::BodyPoints);
    HitFrom(180);
    EXPECT_EQ(Armour(), 0);
}

TEST_F(IceDragon, GettingUpPutsTheArmourBackOn)
{
    ASSERT_TRUE(Meet("em004_02"));
    ASSERT_TRUE(AwaitState(fw));
    Boss()->IceManager_.DestroyPinPointIce(AllPoints);
    Boss()->OnKnockDown();
    Boss()->SetIsInDown(true);
    Boss()->Fsm->ShiftState("dm_blow_head");
    ASSERT_TRUE(AwaitState(down_fw));
    support::RunFrames(30);
    Photo("ice_dragon_down");
    // It slumps onto its belly, and does not lie as its standing figure turned on its side.
    const Ref<engine::Node> hip = Boss()->GetNode()->FindDescendant("Hip");
    ASSERT_TRUE(hip);
    EXPECT_GT(engine::Dot(hip->Up(), Boss()->GetNode()->Up()), std::cos(40.0f * engine::DegToRad));
    EXPECT_EQ(Armour(), 0);
    ASSERT_TRUE(AwaitState(getup, 20000));
    ASSERT_TRUE(Watch([] { return Boss()->State() != getup; }));
    EXPECT_EQ(Armour(), AllPoints);
    EXPECT_NEAR(DamageRate(), 0.2f, 1e-5f);
}

// Once its armour is gone, physical hits anger the water dragon at whoever struck; then it announces its ring,
// which stays on the arena while the players act and strikes at the start of its next turn.
TEST_F(IceDragon, ItsRingIsAnnouncedATurnAheadAndStrikesOnItsNextTurn)
{
    ASSERT_TRUE(Meet("em004_02"));
    ASSERT_TRUE(AwaitState(fw));
    Provoke();
    ASSERT_TRUE(AwaitState(sp02_l));
    EXPECT_EQ(Boss()->NowSituation, Em004Situation::SKILL2);
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(20);
    EXPECT_EQ(Boss()->State(), sp02_l);
    EXPECT_FLOAT_EQ(Boss()->AttackRangeSize, Em004::AtkRangeRingSize);
    Photo("ice_dragon_ring_sign");
    ASSERT_TRUE(Watch([] { return Boss()->IsMyTurn; }));
    support::RunFrames(2);
    EXPECT_EQ(Boss()->State(), sp02_atk);
    EXPECT_FLOAT_EQ(Boss()->AttackRangeSize, 0);
    ASSERT_TRUE(Watch([] { return Boss()->MotionFrame() > 26; }, 200));
    Photo("ice_dragon_ring");
    EXPECT_TRUE(IsPartyHurt());
    Photo("ice_dragon_anger");
}

// Its think reads where the players stand: the tail for one right behind it, the bite for one in front, else a run.
TEST_F(IceDragon, ItsThinkLashesBehindBitesInFrontAndRunsOtherwise)
{
    struct Case
    {
        float Distance;
        float Bearing; ///< Degrees from its facing.
        Em004Situation Chosen;
    };
    for (const Case& stand : {Case{3, 180, Em004Situation::SKILL1}, Case{5.2f, 180, Em004Situation::MOVE},
                              Case{2.5f, 0, Em004Situation::ATTACK}, Case{1, 0, Em004Situation::MOVE}})
    {
        SCOPED_TRACE(testing::Message() << stand.Distance << " at " << stand.Bearing);
        ASSERT_TRUE(Meet("em004_02", WaveUnitAppearType::Default, {0, -1}));
        support::RunFrames(2);
        const Ref<Em004> boss = Boss();
        const Vec3 forward = boss->Rotation * Vec3::Forward;
        Hero(0)->Position = boss->Position + Quat::AngleAxis(stand.Bearing, Vec3::Up) * forward * stand.Distance;
        Hero(1)->Position = boss->Position + Quat::AngleAxis(90, Vec3::Up) * forward * 4.5f;
        // The think decides in the frame it starts, so the first situation other than idle is its choice.
        ASSERT_TRUE(Watch([&] { return boss->NowSituation != Em004Situation::IDLE; }));
        EXPECT_EQ(boss->NowSituation, stand.Chosen) << stand.Distance << " at " << stand.Bearing;
    }
}

// A light dragon gets the strategy that never counters (it would otherwise consult none), and the ways of appearing
// that take the counter away do so.
TEST_F(IceDragon, EachElementGetsItsOwnCounterStrategy)
{
    ASSERT_TRUE(Meet("em004_04"));
    EXPECT_NE(dynamic_cast<Em004::NotAnger*>(Boss()->AngerCondition.get()), nullptr);
    HitInfo mine;
    HitInfo other;
    mine.DamageValue = 100;
    EXPECT_FALSE(Boss()->AngerCondition->CheckCounterCondition(mine, other));
    ASSERT_TRUE(Meet("em004_02"));
    EXPECT_NE(dynamic_cast<Em004::WaterAnger*>(Boss()->AngerCondition.get()), nullptr);
    ASSERT_TRUE(Meet("em004_03", WaveUnitAppearType::Em004IceRaid));
    EXPECT_NE(dynamic_cast<Em004::WoodAnger*>(Boss()->AngerCondition.get()), nullptr);
    EXPECT_TRUE(Boss()->NoCounter);
    ASSERT_TRUE(Meet("em004_03", WaveUnitAppearType::Em004EventQuestHard));
    EXPECT_FALSE(Boss()->NoCounter);
}

// In a hard event quest the tail comes at most three times in a row; the fourth time it bites or walks.
TEST_F(IceDragon, AHardEventQuestLashesItsTailThreeTimesInARowAtMost)
{
    ASSERT_TRUE(Meet("em004_03", WaveUnitAppearType::Em004EventQuestHard));
    const Ref<Em004> boss = Boss();
    // Between two thinks the dragon stands idle, which keeps the last move as the old situation.
    const auto lashes = [](Em004& dragon, int turns) {
        std::vector<Em004Situation> chosen;
        for (int turn = 0; turn < turns; ++turn)
        {
            dragon.ToSkill1State();
            chosen.push_back(dragon.NowSituation);
            dragon.SetSituation(Em004Situation::IDLE, true);
        }
        return chosen;
    };
    const auto tail = Em004Situation::EVENT_QUEST_HARD_SKILL1;
    const auto far = Em004Situation::MOVE; // the heroes stand farther than its bite reaches
    EXPECT_EQ(lashes(*boss, 5), (std::vector{tail, tail, tail, far, tail}));

    ASSERT_TRUE(Meet("em004_03"));
    EXPECT_EQ(lashes(*Boss(), 5), std::vector<Em004Situation>(5, Em004Situation::SKILL1))
        << "elsewhere the limit never applies";
}

// The dark dragon charges its tail, rolls over the players near it dropping a prison on each, and on its next think
// punishes every prisoner with a blow of its whole life.
TEST_F(IceDragon, TheDarkDragonImprisonsUpToFourPlayersThenPunishesThem)
{
    constexpr int FrailHp = 40000; // below the cap of a single blow, which the punishment meets
    std::vector<support::BattlePlan::Hero> party;
    for (const Vec2 at : {Vec2{-1.6f, 1.8f}, Vec2{1.6f, 1.8f}, Vec2{-1.6f, 4.2f}, Vec2{1.6f, 4.2f}})
        party.push_back({.Model = party.size() % 2 == 0 ? "pl0001" : "pl0003", .At = at, .Hp = FrailHp, .Attack = 1});
    ASSERT_TRUE(Start(
        {.Party = party,
         .Stages = {
             {.Enemies = {
                  {.Model = "em004_05", .At = {0, 3}, .Hp = BossHp, .FirstWait = 1, .Wait = 1, .IsBoss = true}}}}}));
    ASSERT_TRUE(AwaitState(dark_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(Boss()->TailVfxList.size(), 3u);
    Photo("ice_dragon_dark_sign");
    const auto prisoners = [] {
        int held = 0;
        for (int slot = 0; slot < 4; ++slot)
            held += Boss()->CaughtInPrison(Hero(slot)) ? 1 : 0;
        return held;
    };
    ASSERT_TRUE(Watch([&] { return Boss()->Fsm->CurrentState().Name == "prison_roll"; }));
    ASSERT_TRUE(Watch([&] { return Boss()->State() == fw; }));
    const int held = prisoners();
    EXPECT_GE(held, 1);
    EXPECT_LE(held, 4);
    EXPECT_EQ(Boss()->PrisonList.size(), static_cast<size_t>(held)) << "the prisons that caught nobody are gone";
    EXPECT_TRUE(Boss()->TailVfxList.empty());
    support::RunFrames(20);
    Photo("ice_dragon_prisons");

    std::vector<Ref<PlayerBase>> caught;
    std::vector<const engine::Object*> prisons;
    for (int slot = 0; slot < 4; ++slot)
    {
        if (Boss()->CaughtInPrison(Hero(slot)))
            caught.push_back(Hero(slot));
    }
    for (const Ref<ShlDarkPrison>& prison : Boss()->PrisonList)
    {
        prisons.push_back(prison.Get());
        // A prison is built as the crab's bubble is: a little larger than its model, and heavy.
        EXPECT_FLOAT_EQ(prison->GetNode()->LocalScale().x, 1.2f);
        EXPECT_FLOAT_EQ(prison->CollisionManager->PushWeightBase, 1000);
    }

    // A prisoner takes half again as much damage; the punishment takes its whole life.
    const Ref<ShlDarkPrison> first = Boss()->PrisonList.front();
    HitInfo victim;
    HitInfo striker;
    victim.Unit = first->Prisoner;
    victim.Unit->DamageCtrl->EveryDamage = 100;
    first->OnPreDamagePlayerBase(victim, striker);
    EXPECT_FLOAT_EQ(victim.Unit->DamageCtrl->EveryDamage, 150);
    const auto punishment = New<AttackParam>();
    punishment->AttackName = ShlDarkPrison::PunishmentAttackName;
    striker.SetAttackParam(punishment);
    first->OnPreDamagePlayerBase(victim, striker);
    EXPECT_FLOAT_EQ(victim.Unit->DamageCtrl->EveryDamage, static_cast<float>(victim.Unit->DamageCtrl->HPMax()));
    ASSERT_TRUE(Watch([&] { return Boss()->Fsm->CurrentState().Name == "punishment"; }));
    ASSERT_TRUE(Watch([&] { return Boss()->PrisonList.empty(); }, 600));
    support::RunFrames(2);
    for (const Ref<PlayerBase>& hero : caught)
    {
        EXPECT_TRUE(hero->IsDead || hero->DamageCtrl->HP() == 0);
        // The prisons let go of everyone they held, the punished too.
        for (const engine::Object* prison : prisons)
            EXPECT_FALSE(hero->CollisionManager->OnPreDamage.Contains(prison, &ShlDarkPrison::OnPreDamagePlayerBase));
    }
}

// A guest takes the host's word for the armour, the counter and its targets at each change of turn.
TEST_F(IceDragon, AGuestWearsTheIceThatTheHostLeft)
{
    ASSERT_TRUE(Meet("em004_02"));
    support::RunFrames(2);
    const support::LoopbackPeer peer;
    const Ref<Em004> boss = Boss();
    boss->msgEm004Sync = New<MsgEm004Sync>(); // A channel of this connection.
    GameMain& game = *GameMain::Instance();
    game.IsMulti = game.IsMaster = true;
    boss->IceManager_.DestroyPinPointIce(AllPoints & ~(Em004::HEAD | Em004::TAIL_02));
    boss->lastAttackedPlayer = Hero(1);
    boss->lastPassiveDamage = 420;
    boss->SendUnitTurnSync.Raise();
    MultiManager::Instance()->sendSocketDataEntry();
    SocketData frame = peer.ReadFrame();
    frame.decode(support::LoopbackPeer::Key);
    const std::vector<uint8_t> sent(frame.Payload().begin(), frame.Payload().end());
    EXPECT_EQ(boss->msgEm004Sync->IceFlag, 8193u);

    game.IsMaster = false;
    boss->IceManager_.SpawnIceAllOver();
    boss->lastAttackedPlayer = nullptr;
    boss->lastPassiveDamage = -1;
    MsgEm004Sync& channel = *boss->msgEm004Sync;
    peer.Write(support::LoopbackPeer::OnWire(channel.NetworkId(), sent));
    ASSERT_TRUE(support::LoopbackPeer::Await([&] { return channel.getReceiveDataNum() > 0; }));
    boss->RecvUnitTurnSync.Raise();
    game.IsMulti = false;
    EXPECT_EQ(Armour(), Em004::HEAD | Em004::TAIL_02);
    EXPECT_EQ(boss->lastAttackedPlayer, Hero(1));
    EXPECT_FLOAT_EQ(boss->lastPassiveDamage, 420);
    EXPECT_EQ(channel.getReceiveDataNum(), 0);
}

TEST_F(IceDragon, ItsDeathShattersItsArmour)
{
    ASSERT_TRUE(Meet("em004_02"));
    ASSERT_TRUE(AwaitState(fw));
    const Ref<Em004> boss = Boss();
    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dead; }));
    support::RunFrames(40);
    Photo("ice_dragon_death");
    ASSERT_TRUE(Watch([boss] { return boss->DieReq || !boss->IceManager_.IsAnyPlaying(); }, 600));
    support::RunFrames(2);
    EXPECT_FALSE(boss->IceManager_.IsAnyPlaying());
}

// A shared battle steps by the same time on every device, whatever its display does; so must the dragon's turns as it
// runs out and circles the arena, or two members see it run along other paths.
TEST_F(IceDragon, ItsRunAroundTheArenaTakesOnePathOnDevicesThatDrawAtDifferentRates)
{
    const auto run = [this](float frameSeconds) {
        std::vector<std::array<uint32_t, 6>> path;
        EXPECT_TRUE(Meet("em004_02", WaveUnitAppearType::Default, {0, 1}));
        EXPECT_TRUE(Watch([] { return Boss()->IsMyTurn; }));
        GameMain& game = *GameMain::Instance();
        game.IsMulti = true;
        const Ref<Em004> boss = Boss();
        boss->ActTimer = 0;
        boss->Fsm->ShiftState("dash_around_stage_l");
        for (int frame = 0; frame < 400 && boss->State() != dash_around_stage_e; ++frame)
        {
            const Quat& turn = boss->Rotation;
            path.push_back(std::bit_cast<std::array<uint32_t, 6>>(
                std::array{boss->Position.x, boss->Position.z, turn.x, turn.y, turn.z, turn.w}));
            support::RunFrames(1, frameSeconds);
        }
        EXPECT_EQ(boss->State(), dash_around_stage_e);
        game.IsMulti = false;
        return path;
    };
    const auto atThirty = run(1.0f / 30);
    // Still a run round the arena: out of the inner square and half way round its middle, in about its time.
    float farthest = 0;
    float swept = 0;
    for (size_t frame = 1; frame < atThirty.size(); ++frame)
    {
        const auto at = [&](size_t i) { return std::bit_cast<std::array<float, 6>>(atThirty[i]); };
        farthest = std::max({farthest, std::abs(at(frame)[0]), std::abs(at(frame)[1])});
        const float before = std::atan2(at(frame - 1)[1], at(frame - 1)[0]);
        swept += std::remainder(std::atan2(at(frame)[1], at(frame)[0]) - before, 2 * engine::Pi);
    }
    EXPECT_GT(farthest, Boss()->distanceAsRingIn);
    EXPECT_GT(std::abs(swept), engine::Pi);
    EXPECT_GE(atThirty.size(), 105u);
    EXPECT_TRUE(atThirty == run(1.0f / 60));
}
} // namespace ice_dragon_test

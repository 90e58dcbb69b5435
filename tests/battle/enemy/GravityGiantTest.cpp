#include "battle/character/HitInfo.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em018/Em018.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/shell/enemy/em018/ShlEm018BlackHole.h"
#include "battle/shell/enemy/em018/ShlEm018GravitonSphere.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

namespace gravity_giant_test
{
using enum Em018State;
using Situation = Em018Situation;
using PROGRESS = ShlEm018GravitonSphere::PROGRESS;

constexpr Vec3 FarLeft{-4, 0, -6.5f}, FarRight{4, 0, -6.5f};
constexpr Vec3 AheadLeft{-1, 0, -1.5f}, AheadRight{1, 0, -1.5f};

class GravityGiant : public BossFixture<Em018, Em018State>
{
protected:
    Outcome Meet(WaveUnitAppearType appearType = WaveUnitAppearType::Default, const std::string& model = "em018_05")
    {
        return Start({.Party = {{.At = {AheadLeft.x, AheadLeft.z}, .Hp = HeroHp, .Attack = 500},
                                {.Model = "pl0003", .At = {AheadRight.x, AheadRight.z}, .Hp = HeroHp, .Attack = 500}},
                      .Stages = {{.Enemies = {{.Model = model,
                                               .At = {0, 2},
                                               .Hp = BossHp,
                                               .FirstWait = 2,
                                               .Wait = 1,
                                               .IsBoss = true,
                                               .AppearType = static_cast<int>(appearType)}}}}});
    }

    static void Place(int hero, Vec3 at) { Hero(hero)->Position = Hero(hero)->DispPosition = at; }

    static std::vector<Ref<ShlEm018GravitonSphere>> Spheres() { return LiveShells<ShlEm018GravitonSphere>(); }
};

// The black hole opens on the boss's turn, stays open while every player takes a turn, and strikes when the boss's turn
// comes back; whoever it catches flicks at a third of their strength until the boss has had three more turns.
TEST_F(GravityGiant, ItsBlackHoleStaysOpenOverThePlayersTurnsAndWeakensWhomItCatches)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp01_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("gravity_black_hole_sign");
    const Ref<ShlEm018BlackHole> hole = Boss()->ShlBlackHole;
    ASSERT_TRUE(hole);
    int playerTurnsSeen = 0;
    bool wasAwaiting = false;
    bool staysOpen = true;
    ASSERT_TRUE(Watch([&] {
        const bool awaiting = IsAwaitingFlick();
        if (awaiting && !wasAwaiting)
        {
            ++playerTurnsSeen;
            staysOpen = staysOpen && hole && !hole->IsDead &&
                        hole->GetProgress() == ShlEm018BlackHole::PROGRESS::WAIT && hole->GetVfxDispRange() > 6;
        }
        wasAwaiting = awaiting;
        return Boss()->State() == sp01_atk;
    }));
    EXPECT_TRUE(staysOpen);
    EXPECT_GE(playerTurnsSeen, 2);
    ASSERT_TRUE(Watch([] { return Hero(0)->IsGravityControl(); }, 120));
    Photo("gravity_black_hole_strike");
    EXPECT_NEAR(Hero(0)->GetGravityControl(), 0.3f, 0.001f);
    EXPECT_FALSE(Boss()->MisstakeBlackHole());
    ASSERT_TRUE(Watch([hole] { return !hole || hole->IsDead; }, 600)) << "the hole closes after its strike";

    // The hold is counted off in the boss's turns: from the end of the turn of the strike it lasts through two more and
    // ends at the third. Meanwhile the boss only punches, so that no new black hole renews the hold.
    Boss()->AppearType = WaveUnitAppearType::Em018Punch1;
    std::vector<bool> heldAfterItsTurns;
    bool wasBossTurn = true;
    ASSERT_TRUE(Watch(
        [&] {
            const bool bossTurn = TurnManager::Instance()->HeadUnit() == Ref<CharacterBase>(Boss());
            if (wasBossTurn && !bossTurn)
                heldAfterItsTurns.push_back(Hero(0)->IsGravityControl());
            wasBossTurn = bossTurn;
            return heldAfterItsTurns.size() == 4;
        },
        20000));
    EXPECT_EQ(heldAfterItsTurns, (std::vector<bool>{true, true, true, false}));
}

// A black hole that caught nobody is remembered: at its next turn the boss punches the player ahead instead of opening
// another.
TEST_F(GravityGiant, AfterABlackHoleThatMissesItPunches)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp01_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    Place(0, FarLeft);
    Place(1, FarRight);
    ASSERT_TRUE(AwaitState(sp01_atk));
    ASSERT_TRUE(Watch([] { return Boss()->State() != sp01_atk; }, 600));
    EXPECT_TRUE(Boss()->MisstakeBlackHole());
    EXPECT_FALSE(Hero(0)->IsGravityControl());
    ASSERT_TRUE(AwaitPlayerTurn());
    Place(0, AheadLeft);
    Place(1, AheadRight);
    ASSERT_TRUE(Watch([] { return Boss()->State() == dash_s || Boss()->State() == sp01_sign_s; }));
    EXPECT_EQ(Boss()->State(), dash_s);
    EXPECT_EQ(Boss()->AttackCount, 1);
    ASSERT_TRUE(Watch([] { return Boss()->State() == atk; }, 600));
    support::RunFrames(16);
    Photo("gravity_punch");
    EXPECT_FALSE(Boss()->MisstakeBlackHole()) << "the punch forgets the miss";
}

// The sphere kind lays its spheres as the stage starts. A struck sphere arms itself and goes off as the players' turn
// ends; one armed by the boss's sign stays armed through it, for the boss's black hole to set off.
TEST_F(GravityGiant, StruckSpheresGoOffAtTheTurnsEndAndSignedOnesWaitForTheBlackHole)
{
    ASSERT_TRUE(Meet(WaveUnitAppearType::Em018Another));
    ASSERT_TRUE(Watch([] { return Boss()->GravitonSphereCtrl && Spheres().size() >= 6; }, 3000));
    const Ref<ShlEm018GravitonSphereCtrl> ctrl = Boss()->GravitonSphereCtrl;
    EXPECT_EQ(ctrl->Count(), static_cast<int>(Spheres().size()));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("gravity_spheres");
    const auto spheres = Spheres();
    HitInfo mine, other;
    ASSERT_TRUE(spheres[0]->CurrentAct());
    spheres[0]->CurrentAct()->OnDamage(mine, other);
    spheres[1]->SetVfxTarget(true);
    EXPECT_EQ(spheres[0]->progress, PROGRESS::SIGN);
    EXPECT_EQ(spheres[0]->timing, ShlEm018GravitonSphere::IGNITION_TIMING::TURN_LEAVE);
    support::RunFrames(20);
    EXPECT_EQ(spheres[0]->progress, PROGRESS::SIGN) << "it waits for the turn's end";
    EXPECT_NEAR(spheres[0]->GetVfxTargetDispRange(), ShlEm018GravitonSphere::SignRange, 0.01f);
    Photo("gravity_sphere_armed");
    ASSERT_TRUE(Await(PassHeroTurn, 600));
    ASSERT_TRUE(Watch([&] { return spheres[0]->progress == PROGRESS::ATTACK; }, 600));
    EXPECT_EQ(spheres[1]->progress, PROGRESS::SIGN);
    ASSERT_TRUE(Watch([&] { return !spheres[0] || spheres[0]->IsDead; }, 600));
    EXPECT_EQ(std::ranges::count(ctrl->GravitonSphereList, spheres[0]), 0);
}

// The keeper leaves the stage's turn-end handlers when it goes, instead of outliving itself there.
TEST_F(GravityGiant, TheSphereKeeperLeavesTheTurnEndHandlersWhenItGoes)
{
    ASSERT_TRUE(Meet(WaveUnitAppearType::Em018Another));
    ASSERT_TRUE(Watch([] { return Boss()->GravitonSphereCtrl && !Spheres().empty(); }, 3000));
    const auto handlers = [] { return StageCtrl::Instance()->OnPlayerTurnEndEvent.Pending().size(); };
    const size_t withKeeper = handlers();
    Boss()->GravitonSphereCtrl->KillRequest();
    ASSERT_TRUE(Watch([] { return !Boss()->GravitonSphereCtrl; }, 6000));
    EXPECT_EQ(handlers(), withKeeper - 1);
}

// When its barrier is due the boss draws its spheres in, and grows stronger for it, then raises the barrier. The
// barrier soaks blows with its own hit points while the boss still takes them; the blow that spends it shakes the boss
// by half its knock-down gauge, and meanwhile no flick adds to that gauge and no big-chef takes it.
TEST_F(GravityGiant, ItsBarrierDrawsTheSpheresInAndShakesItWhenSpent)
{
    ASSERT_TRUE(Meet(WaveUnitAppearType::Em018Another));
    ASSERT_TRUE(Watch([] { return Boss()->GravitonSphereCtrl && Spheres().size() >= 6; }, 3000));
    const int absorbed = static_cast<int>(Spheres().size());
    Boss()->AnotherChoJyuBariierFlg = true;
    ASSERT_TRUE(AwaitState(Barrier_Vacuum));
    support::RunFrames(20);
    Photo("gravity_barrier_vacuum");
    ASSERT_TRUE(Watch([] { return Boss()->HasBarrier(); }, 1200));
    EXPECT_EQ(Boss()->GravitonSphereCtrl->Count(), 0);
    EXPECT_EQ(Boss()->BuffParam->GetValue(SkillEffectID::DAMAGE_UP_PER), absorbed > 7 ? 6000 : 3000);
    support::RunFrames(30);
    Photo("gravity_barrier");

    const Ref<ShlEm018ChoJyuBarrier> barrier = Boss()->ShlChoJyuBarrier;
    EXPECT_NEAR(barrier->HitPoint, static_cast<float>(Boss()->DamageCtrl->HPMax()) * 0.12f, 1);
    HitInfo mine, attacker;
    const int before = Boss()->KnockDownGauge;
    Boss()->AddKnockDownGauge(10, mine, attacker);
    EXPECT_EQ(Boss()->KnockDownGauge, before) << "a blow of the body";
    EXPECT_FALSE(Boss()->ToBigchef());
    barrier->HitPoint = 1000;
    Boss()->DamageCtrl->EveryDamage = 600;
    EXPECT_TRUE(barrier->ParentOnPreDamage(mine, attacker));
    EXPECT_EQ(Boss()->KnockDownGauge, before);
    EXPECT_TRUE(barrier->ParentOnPreDamage(mine, attacker));
    EXPECT_EQ(Boss()->KnockDownGauge, before + Boss()->KnockDownGaugeMax / 2);
    ASSERT_TRUE(Watch([barrier] { return !barrier || barrier->IsDead; }, 120)) << "spent, it ends";
}

// With two players held by its gravity, a black hole that falls due becomes the attract punch: the held players are
// pulled in and let go of the gravity, and the boss punches.
TEST_F(GravityGiant, TheAttractPunchPullsInThePlayersItsGravityHolds)
{
    ASSERT_TRUE(Meet(WaveUnitAppearType::Em018Another));
    ASSERT_TRUE(Watch([] { return Boss()->GravitonSphereCtrl && !Spheres().empty(); }, 3000));
    ASSERT_TRUE(AwaitPlayerTurn());
    Place(0, FarLeft);
    Place(1, FarRight);
    for (int hero = 0; hero < 2; ++hero)
        Hero(hero)->SetGravityControl(Boss(), 0.3f, 9);
    Boss()->AnotherBlackHoleTriggerFlg = true;
    const float farAway = engine::Distance(FarLeft, Boss()->Position);
    ASSERT_TRUE(Watch([] { return Boss()->Fsm->CurrentState().Name == "attract_vacuum"; }));
    support::RunFrames(30);
    Photo("gravity_attract");
    ASSERT_TRUE(AwaitState(atk, 1200));
    for (int hero = 0; hero < 2; ++hero)
    {
        EXPECT_LT(engine::Distance(Hero(hero)->Position, Boss()->Position), farAway - 2);
        EXPECT_FALSE(Hero(hero)->IsGravityControl());
    }
}

// The countering kind side-steps a flick from a player held by its gravity, and takes no damage from it.
TEST_F(GravityGiant, TheCounteringKindSideStepsAFlickFromAHeldPlayer)
{
    ASSERT_TRUE(Meet(WaveUnitAppearType::Em018Counter));
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<PlayerBase> flicker = GameMain::Instance()->ActivePlayer();
    Place(flicker == Hero(0) ? 0 : 1, {0, 0, -1.5f});
    flicker->SetGravityControl(Boss(), 1, 3);
    const int64_t hp = Boss()->DamageCtrl->HP();
    Flick({0, 1}, 120);
    ASSERT_TRUE(Watch([] { return Boss()->Fsm->CurrentState().Name == "counter"; }, 240));
    support::RunFrames(8);
    Photo("gravity_counter");
    EXPECT_EQ(Boss()->DamageCtrl->HP(), hp);
}

// Abaddon's sign marks the wider reach of the very hard kind, but holds by gravity only the players within the plain
// reach; its blast goes off on the boss's next turn.
TEST_F(GravityGiant, AbaddonsSignHoldsOnlyThePlayersWithinItsPlainReach)
{
    ASSERT_TRUE(Meet(WaveUnitAppearType::Em018VeryHard));
    support::RunFrames(2);
    SetHpRatio(Boss(), 0.25);
    ASSERT_TRUE(AwaitPlayerTurn());
    // The combo's blast is laid from the middle of the arena.
    Place(0, {3, 0, -4});
    Place(1, {-5.5f, 0, -6.5f});
    ASSERT_TRUE(AwaitState(sp02_sign_l03, 8000));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("gravity_abaddon_sign");
    EXPECT_NEAR(Boss()->VfxTarget.GetDispRange(), Boss()->SKILL_SP2_RANGE_VH, 0.01f);
    EXPECT_TRUE(Hero(0)->IsGravityControl());
    EXPECT_FALSE(Hero(1)->IsGravityControl());
    ASSERT_TRUE(AwaitState(sp02_atk));
    support::RunFrames(14);
    Photo("gravity_abaddon");
}

// A knock-down during either sign breaks the special off: during the black hole's it closes the hole and lays the
// boss down by the head; during Abaddon's it breaks the sign, hides its marker and the boss falls into its down.
TEST_F(GravityGiant, AKnockDownBreaksOffEitherSpecial)
{
    const auto knockDown = [] {
        HitInfo mine, other;
        other.SetAttackParam(New<AttackParam>());
        other.Unit = Hero(0);
        mine.Unit = Boss();
        Boss()->OnKnockDown();
        Boss()->OnKnockDownDamage(mine, other);
    };
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp01_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<ShlEm018BlackHole> hole = Boss()->ShlBlackHole;
    knockDown();
    ASSERT_TRUE(AwaitState(dm_blow_head, 60));
    EXPECT_TRUE(Boss()->IsInDown);
    EXPECT_FALSE(Boss()->ShlBlackHole);
    EXPECT_EQ(hole->GetProgress(), ShlEm018BlackHole::PROGRESS::END);
    EXPECT_TRUE(Boss()->AnotherBlackHoleTriggerFlg);
    ASSERT_TRUE(AwaitState(down_fw));

    SetHpRatio(Boss(), 0.5);
    ASSERT_TRUE(AwaitState(sp02_sign_l02, 12000));
    ASSERT_TRUE(AwaitPlayerTurn());
    knockDown();
    ASSERT_TRUE(AwaitState(sp02_break, 60));
    ASSERT_TRUE(Watch([] { return Boss()->VfxTarget.GetDispRange() <= 0; }, 120)) << "the sign's marker goes";
    ASSERT_TRUE(AwaitState(down_fw, 300));
    EXPECT_TRUE(Boss()->IsInDown);
}

// Angered, knocked down and killed, it is shown, and its black hole and markers go with it.
TEST_F(GravityGiant, IsShownAngryDownAndDying)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("gravity_intro");
    Boss()->OnAnger();
    support::RunFrames(30);
    Photo("gravity_anger");
    // A rolling knock-down: it is blown away, tumbles and lands in its down.
    Boss()->OnKnockDown();
    Boss()->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::ROLLING_KNOCKDOWN, true);
    Boss()->setDefaultReaction(true);
    bool tumbled = false;
    ASSERT_TRUE(Watch([&] {
        tumbled = tumbled || Boss()->State() == dm_blow_roll_l;
        return Boss()->State() == down_fw;
    }));
    EXPECT_TRUE(tumbled);
    EXPECT_TRUE(Boss()->IsInDown);
    support::RunFrames(20);
    Photo("gravity_down");
    EXPECT_TRUE(LiesAsABody(Boss()));
    const Ref<Em018> boss = Boss();
    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(AwaitState(dead));
    support::RunFrames(70);
    Photo("gravity_death");
    EXPECT_FALSE(boss->ShlBlackHole);
}
} // namespace gravity_giant_test

/*
 * Stages small battles, often one enemy with or without a bystander, and checks which actions it
 * picks and what they do to life, buffs and damage rates. Tests steer the choice through the
 * battle's state: they lower a life ratio, flag a unit as dead or add a buff, then watch until the
 * expected action or effect appears. Enemies are fetched in the order they were listed, Enemy()
 * being the first and Enemy(1) the second. The last test differs in that it calls an action's wall
 * handlers directly.
 */
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/family/em015/Em015.h"
#include "battle/framework/act/ActionBase.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/EnemyTables.h"

// The giant, the spider, the monk, the armoured pair, the demon and the summoner at what sets them apart.
namespace warband_test
{
using enum WaveUnitAppearType;

class Warband : public EnemyFixture
{
protected:
    // Both waits are 1, against 9 for the bystanders, so the foe under test gets to act while the
    // other one mostly stands by.
    static Foe Eager(const std::string& model, Vec2 at = {0, 1})
    {
        return {.Model = model, .At = at, .FirstWait = 1, .Wait = 1};
    }
    // Takes the first sub state machine without a check, so the unit must already have one.
    static std::string Action(Ref<UnitBase> enemy) { return enemy->SubFsm.front()->CurrentState().Name; }
};

TEST_F(Warband, TheMonkPowersUpAndMendsAnAllyAndBreaksAPlayersBones)
{
    ASSERT_TRUE(Meet({Eager("em055_01", {0, 2}), {.Model = "em001_01", .At = {3, 4}, .FirstWait = 9, .Wait = 9}}));
    const Ref<EnemyBase> ally = Enemy(1);
    SetHpRatio(ally, 0.3);
    ASSERT_TRUE(Watch([&] { return ally->BuffParam->IsBuff(SkillEffectID::POWER_PERUP); }));
    ASSERT_TRUE(Watch([&] { return ally->BuffParam->IsBuff(SkillEffectID::TURN_RECOVERY_HP_PER); }));
    // Read only after the recovery buff is on, so the rise waited for next comes on top of
    // whatever life the ally has by then.
    const int64_t before = ally->DamageCtrl->HP();
    EXPECT_TRUE(Watch([&] { return ally->DamageCtrl->HP() > before; }));
    EXPECT_TRUE(Watch([&] {
        // A negative defence value is what broken bones look like here. Either hero may be the one
        // struck.
        return Hero(0)->BuffParam->GetValue(SkillEffectID::DEF_PERUP) < 0 ||
               Hero(1)->BuffParam->GetValue(SkillEffectID::DEF_PERUP) < 0;
    })) << Action(Enemy());
}

TEST_F(Warband, TheMonkAloneBreaksTheNearestPlayersBones)
{
    ASSERT_TRUE(Meet({Eager("em055_01", {0, 2})}));
    EXPECT_TRUE(Watch([&] {
        return Hero(0)->BuffParam->GetValue(SkillEffectID::DEF_PERUP) < 0 ||
               Hero(1)->BuffParam->GetValue(SkillEffectID::DEF_PERUP) < 0;
    })) << Action(Enemy());
}

TEST_F(Warband, TheMonkLeftAloneForATurnTakesUpItsSupportWhereItLeftIt)
{
    ASSERT_TRUE(Meet({Eager("em055_01", {0, 2}), {.Model = "em001_01", .At = {3, 4}, .FirstWait = 9, .Wait = 9}}));
    const Ref<EnemyBase> ally = Enemy(1);
    // Stops the monk at the first step of its support, so that mending is the step still owed when
    // the ally drops out.
    ASSERT_TRUE(Watch([&] { return Action(Enemy()) == "PowerUp"; })) << Action(Enemy());
    // While the ally is down the monk breaks bones; once it stands again the monk mends it, as it would have next.
    ally->IsDead = true;
    ASSERT_TRUE(Watch([&] { return Action(Enemy()) == "Gather"; })) << Action(Enemy());
    // Only the flag was changed, and Kill was not called, so clearing it is enough to bring the
    // ally back.
    ally->IsDead = false;
    // Ends on whichever support action comes first. PowerUp would mean the monk began its support
    // again, Regene that it went on from where it stopped.
    ASSERT_TRUE(Watch([&] {
        const std::string now = Action(Enemy());
        return now == "PowerUp" || now == "Regene";
    })) << Action(Enemy());
    EXPECT_EQ(Action(Enemy()), "Regene");
}

TEST_F(Warband, TheBerserkerGoesBerserkOnceAndThenSpinsAtAPlayerWithBrokenBones)
{
    ASSERT_TRUE(Meet({Eager("em054_01", {0, 2})}));
    SetHpRatio(Enemy(), 0.4);
    constexpr int BrokenBones = -3000, LongEnough = 9;
    // Gives the second hero the negative defence the Twister is meant to look for, so the test
    // needs no monk.
    Hero(1)->BuffManager->AddBuff(nullptr, SkillEffectID::DEF_PERUP, BrokenBones, LongEnough, 0,
                                  BuffData::DEC_TYPE::NONE,
                                  /*debuff=*/true);
    int berserks = 0;
    std::string was;
    EXPECT_TRUE(Watch(
        [&] {
            const std::string now = Action(Enemy());
            // Counts entries, not frames: Berserk seen on two frames running adds one, and it adds
            // another only after some other action was seen in between.
            berserks += now == "Berserk" && was != now;
            was = now;
            return now == "Twister";
        },
        9000));
    EXPECT_EQ(berserks, 1);
}

TEST_F(Warband, TheSummonersSecondCallBringsSkeletonsWithHalfTheirHitPoints)
{
    ASSERT_TRUE(Meet({Eager("em049_01", {0, 3})}));
    const Ref<EnemyBase> summoner = Enemy();
    SetHpRatio(summoner, 0.7);
    const auto skeletons = [&] {
        // Filters a copy, so the battle's own list is left alone. Callers can therefore loop over
        // the result while killing the units in it.
        UnitList called = GameMain::Instance()->Enemies();
        std::erase_if(called, [&](const Ref<UnitBase>& unit) { return unit == summoner || unit->IsDead; });
        return called;
    };
    // Waits for the summon action to end as well, so life is not read while the call is still
    // going on.
    ASSERT_TRUE(Watch([&] { return skeletons().size() == 3 && Action(summoner) != "summon"; }));
    for (const Ref<UnitBase>& skeleton : skeletons())
        EXPECT_EQ(skeleton->DamageCtrl->HP(), skeleton->DamageCtrl->HPMax());

    for (const Ref<UnitBase>& skeleton : skeletons())
    {
        // The dead must go before the second call, since the next watch again expects exactly
        // three living skeletons.
        skeleton->IsDead = true;
        skeleton->Kill();
    }
    SetHpRatio(summoner, 0.35);
    ASSERT_TRUE(Watch([&] { return skeletons().size() == 3 && Action(summoner) != "summon"; }, 12000))
        << Action(summoner);
    // Whole-number division drops the remainder: a maximum of 101 asks for 50.
    for (const Ref<UnitBase>& skeleton : skeletons())
        EXPECT_EQ(skeleton->DamageCtrl->HP(), skeleton->DamageCtrl->HPMax() / 2);
}

TEST_F(Warband, TheRaidSummonerCallsSkeletonsInItsRoundOfMovesEvenUnhurt)
{
    Foe summoner = Eager("em049_25", {0, 3});
    summoner.IsBoss = true;
    summoner.AppearType = static_cast<int>(Em049RaidBoss);
    ASSERT_TRUE(Meet({summoner}));
    const Ref<EnemyBase> boss = Enemy();
    ASSERT_TRUE(Watch([&] { return Action(boss) == "summon"; }, 12000)) << Action(boss);
    // The summoner and three skeletons. This counts the whole enemy list, the summoner included.
    EXPECT_TRUE(Watch([&] { return GameMain::Instance()->Enemies().size() == 4; })) << Action(boss);
}

// The festival's summoner is a levelled copy that the summoner's own list does not name.
TEST_F(Warband, TheFestivalsSummonerCallsSkeletonsToo)
{
    // The master data is read below, before the battle is entered, so the systems have to be up
    // first.
    StartSystems();
    Foe summoner = Eager("em049_25", {0, 3});
    for (const auto& row : MasterDataSystem::Instance()->Enemy())
    {
        // If several rows fit, the last one wins. If none does, the Id stays as it was and the
        // check after the loop stops the test.
        if (row->model_id() == summoner.Model && row->id >= 1000000)
            summoner.Id = row->id;
    }
    ASSERT_NE(summoner.Id, 0);
    summoner.IsBoss = true;
    summoner.AppearType = static_cast<int>(Em049RaidBoss);
    // The party and the stage are spelled out here, and Enter then starts the battle in place of
    // Meet.
    Fill({.Party = {{.At = {-2, -3}, .Hp = HeroHp}, {.Model = "pl0003", .At = {2, -3}, .Hp = HeroHp}},
          .Stages = {{.Enemies = {summoner}}}});
    ASSERT_TRUE(Enter());
    const Ref<EnemyBase> boss = Enemy();
    ASSERT_TRUE(Watch([&] { return Action(boss) == "summon"; }, 12000)) << Action(boss);
    // Five units: the summoner and four skeletons, one more than in the raid.
    EXPECT_TRUE(Watch([&] { return GameMain::Instance()->Enemies().size() == 5; }))
        << GameMain::Instance()->Enemies().size();
}

TEST_F(Warband, AHurtDemonBitesAGoblinAndHealsByWhatItBit)
{
    ASSERT_TRUE(Meet({Eager("em015_01", {0, 2}), {.Model = "em001_01", .At = {3, 3}, .FirstWait = 9, .Wait = 9}}));
    const Ref<EnemyBase> demon = Enemy();
    const Ref<EnemyBase> goblin = Enemy(1);
    SetHpRatio(demon, 0.4);
    // Taken before the bite, while the demon's own life is read only once BiteA has begun, so its
    // gain is measured from the bite on.
    const int64_t goblinHp = goblin->DamageCtrl->HP();
    ASSERT_TRUE(Watch([&] { return Action(demon) == "BiteA"; })) << Action(demon);
    const int64_t before = demon->DamageCtrl->HP();
    EXPECT_TRUE(Watch([&] { return demon->DamageCtrl->HP() > before; }));
    EXPECT_LT(goblin->DamageCtrl->HP(), goblinHp);
}

// Out of its bite's reach, though close enough that their wall circles would meet, the demon walks up before it lunges.
TEST_F(Warband, AHurtDemonOutOfItsBitesReachWalksUpToItsMealBeforeItLunges)
{
    // The two stand 2.4 apart, along the x axis.
    ASSERT_TRUE(Meet({Eager("em015_01", {0, 2}), {.Model = "em001_01", .At = {2.4f, 2}, .FirstWait = 9, .Wait = 9}}));
    const Ref<EnemyBase> demon = Enemy();
    SetHpRatio(demon, 0.4);
    // Ends on the first of the two actions, so the check that follows tells which came first.
    ASSERT_TRUE(Watch([&] { return Action(demon) == "Lunge" || Action(demon) == "BiteWalk"; })) << Action(demon);
    EXPECT_EQ(Action(demon), "BiteWalk");
}

TEST_F(Warband, TheDemonsChargePlansEachTurnAfreshAndRunsThroughEachPlayerOnce)
{
    ASSERT_TRUE(Meet({Eager("em015_01", {0, 2})}));
    const Ref<Em015> demon = Enemy().As<Em015>();
    ASSERT_TRUE(demon);
    int plans = 0;
    int longest = 0;
    std::string was;
    ASSERT_TRUE(Watch(
        [&] {
            const std::string now = Action(demon);
            // The list is measured on the first frame after Plan, when the turn's targets have
            // been chosen.
            if (was == "Plan" && now != "Plan")
                ++plans, longest = std::max(longest, demon->getTargetListCount());
            was = now;
            return plans >= 3;
        },
        12000))
        << plans;
    EXPECT_GE(longest, 1);
    // There are two heroes, so a plan that names each once holds at most two. If targets piled up
    // from turn to turn, three plans of one target each would already reach three.
    EXPECT_LE(longest, 2);
}

TEST_F(Warband, TheGiantsBerserkerRaisesWhatItDealsAndTakesAndLetsGoAtTheEnd)
{
    ASSERT_TRUE(Meet({{.Model = "em002_11",
                       .At = {0, 1},
                       .FirstWait = 2,
                       .Wait = 1,
                       .AppearType = static_cast<int>(Em002GiantOrc_Challenge)}}));
    const Ref<EnemyBase> giant = Enemy();
    SetHpRatio(giant, 0.2);
    // Rates are read afresh on each call, so the same two lambdas serve for the raised values and
    // for their return to 1.
    const auto dealt = [&] { return giant->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER); };
    const auto taken = [&] { return giant->GetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER); };
    ASSERT_TRUE(Watch([&] { return dealt() > 1; })) << Action(giant);
    EXPECT_FLOAT_EQ(dealt(), 1.2f);
    EXPECT_FLOAT_EQ(taken(), 1.3f);
    // Both rates must be back at exactly 1 on the same frame; one that stays raised lets the watch
    // run out.
    EXPECT_TRUE(Watch([&] { return dealt() == 1 && taken() == 1; }, 12000)) << dealt();
}

TEST_F(Warband, ADemonBeamingAtAWallStopsWhereItStandsInTheSweepAndAfterIt)
{
    ASSERT_TRUE(Meet({Eager("em015_01", {0, 2})}));
    const Ref<EnemyBase> demon = Enemy();
    const Shared<ActionBase> beam = engine::FindClass("Em015ActBeam")->Create<ActionBase>();
    ASSERT_TRUE(beam);
    // The action is made by its class name, outside any state machine, so its unit has to be set
    // by hand before the handlers are called.
    beam->Unit = demon;
    // The wall faces back along z, straight against the demon's forward motion.
    const BgHitInfo wall{.IsHit = true, .HitNormal = {0, 0, -1}};
    for (const auto push : {&ActionBase::OnScrPush, &ActionBase::OnPostScrPush})
    {
        // Set again for each handler, or the second would pass on the zeros left by the first.
        demon->Velocity = demon->MoveVelocity = {0, 0, 0.2f};
        ((*beam).*push)(wall);
        EXPECT_EQ(demon->Velocity, Vec3::Zero);
        EXPECT_EQ(demon->MoveVelocity, Vec3::Zero);
    }
}
} // namespace warband_test

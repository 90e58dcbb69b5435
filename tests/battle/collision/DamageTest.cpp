/*
 * Checks how a hit is turned into damage and what it does to the one it strikes. SetUp fixes the
 * tuning rates, and Arrange puts the two units and a fresh attack into a known state before a case
 * changes one thing. CalcDamage works out the numbers from the two hit records, and UpdateDamage
 * then takes them from the hit points. The first tests compare the numbers with tables for blows,
 * spells and mixed hits; the later ones follow deaths, reactions, getting up and the limits of the
 * hit points.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "core/fsm/Fsm.h"
#include "engine/scene/Frame.h"
#include "support/BattleFixture.h"

namespace damage_test
{
using ELEMENT = ElementID::ELEMENT;
using REACTION = AttackParam::DAMAGE_REACTION;

/// A hero of strength 1000 before an enemy of defence 400, with round tuning and no spread: a plain hit takes 400.
/// The hero also knows the fire ball, whose magic share is 220 %: with magic 1000 against a magic defence of 400 it
/// takes 1000.
class DamageTest : public support::BattleFixture
{
protected:
    // The hero's skills are listed by a level's number, such as 40001, while an attack names the
    // skill itself, as in 4000. The two kinds of number must not be mixed.
    static constexpr int FireBallFirstLevel = 40001;
    static constexpr int GodHammerFirstLevel = 50081;
    static constexpr int JudgementFirstLevel = 50091;
    static constexpr auto FireBall = static_cast<SkillInfo::SKILL_ID>(4000);
    static constexpr auto MagiciansFlick = static_cast<SkillInfo::SKILL_ID>(4);

    void SetUp() override
    {
        ASSERT_TRUE(Start({.Party = {{.Skills = {FireBallFirstLevel, GodHammerFirstLevel, JudgementFirstLevel}}}}));
        DamageCtrlParam& tuning = *GameMain::Instance()->CommonParam->DamageCtrlParam;
        // The rates are added to 1 before they multiply the damage: 0.5 gives 1.5 times, and -0.25
        // leaves three quarters.
        tuning.ElementAddRateStrong = 0.5f;
        tuning.ElementAddRateEqual = -0.1f;
        tuning.ElementAddRateWeak = -0.25f;
        tuning.WeakAddRate = 1;
        tuning.BackAttackAddRate = 0.3f;
        tuning.CriticalAddRate = 0.2f;
        // Without the random spread the tables can expect exact figures.
        tuning.DamageRandomRate = 0;
        Arrange();
    }

    void Arrange()
    {
        for (const Ref<CharacterBase>& unit : {Ref<CharacterBase>(Hero()), Ref<CharacterBase>(Enemy())})
        {
            // Buffs go first, as one left from an earlier case would bend the figures of the next.
            unit->BuffManager->DeleteBuffAll();
            unit->UnitParam->MagicPower = 0;
            unit->UnitParam->WepElementPower = 0;
            unit->UnitParam->WepElement = ELEMENT::NONE;
            unit->UnitParam->Element = ELEMENT::NONE;
        }
        Hero()->UnitParam->Power = 1000;
        Hero()->Rotation = Quat::Identity;
        Enemy()->UnitParam->MeleeDefence = 400;
        Enemy()->UnitParam->MagicDefence = 400;
        // Turned by 180 degrees, the enemy faces the hero, so the blow lands on its front. A case
        // that wants a back attack sets the rotation to identity.
        Enemy()->Rotation = Quat::Euler(0, 180, 0);

        // A new attack is made each time, so rates and flags set by one case do not reach the
        // next.
        attack = New<AttackParam>();
        attack->SkillId = SkillInfo::JOB001_MOVE_ATTACK;
        attack->NoCritical = true;
        mine = {};
        mine.Unit = Enemy();
        mine.CollisionPrimitive = New<CollisionPrimitive>();
        theirs = {};
        theirs.Unit = Hero();
        theirs.HitNormal = Vec3::Forward;
        // The cases change the attack after this call, so the hit record has to refer to the same
        // object as the member.
        theirs.SetAttackParam(attack);
    }

    // Only calculates: the enemy loses no hit points, so a table can call it again and again.
    float PhysicalDamage()
    {
        Enemy()->DamageCtrl->CalcDamage(mine, theirs);
        return Enemy()->DamageCtrl->PowerDamage;
    }

    /// Readies the fire ball, as the skill menu does, with no strength of the body behind it.
    void ArrangeSpell()
    {
        Arrange();
        // Slot 0 holds the fire ball because it comes first in the list given in SetUp. The
        // attack's skill must match the chosen slot.
        Hero()->SelectSkillSlot(0);
        Hero()->UnitParam->MagicPower = 1000;
        attack->SkillId = FireBall;
    }

    void Strike()
    {
        // The order is fixed: UpdateDamage applies what CalcDamage has just worked out.
        Enemy()->DamageCtrl->CalcDamage(mine, theirs);
        Enemy()->DamageCtrl->UpdateDamage(mine, theirs);
    }

    // The unit gives itself the buff for one turn. Values for percentages count in hundredths of a
    // percent, so 5000 is a half and 10000 doubles.
    static void Buff(Ref<CharacterBase> unit, int id, int value)
    {
        unit->BuffManager->AddBuff(unit, id, value, 1, 0, BuffData::DEC_TYPE::NONE, false);
    }

    static void SetElements(ELEMENT weapon, ELEMENT enemy)
    {
        Hero()->UnitParam->WepElement = weapon;
        Enemy()->UnitParam->Element = enemy;
    }

    Shared<AttackParam> attack;
    HitInfo mine;
    HitInfo theirs;
};

TEST_F(DamageTest, FollowsTheFormula)
{
    const auto fromBehind = [] { Enemy()->Rotation = Quat::Identity; };
    const auto onWeakPoint = [&] { mine.CollisionPrimitive->SrcCollisionPrimitive.Weak = true; };
    const auto critical = [&] { attack->NoCritical = false, attack->CriticalRate = 100; };
    // The figures fit half the strength less a quarter of the defence: 500 - 100 = 400. The result
    // does not fall below an eighth of the first part, so a defence of 1800 leaves 62.5 and not
    // 50. Bonuses are summed before they multiply: 0.2 critical, 0.3 from behind and 0.5 for the
    // element make 400 * 2 = 800. A weak point doubles the hit and shuts out the back bonus. A
    // thief's critical drops the defence, 500 * 1.2 = 600.
    const std::vector<std::tuple<const char*, float, std::function<void()>>> cases{
        {"plain", 400, [] {}},
        {"half the attack rate", 200, [&] { attack->AttackRate = 50; }},
        {"a fixed addition", 430, [&] { attack->AttackValue = 30; }},
        {"no defence", 500, [] { Enemy()->UnitParam->MeleeDefence = 0; }},
        {"a graze", 62.5f, [] { Enemy()->UnitParam->MeleeDefence = 1800; }},
        {"water on fire", 600, [] { SetElements(ELEMENT::WATER, ELEMENT::FIRE); }},
        {"wood on fire", 300, [] { SetElements(ELEMENT::WOOD, ELEMENT::FIRE); }},
        {"fire on fire", 360, [] { SetElements(ELEMENT::FIRE, ELEMENT::FIRE); }},
        {"light on dark", 600, [] { SetElements(ELEMENT::LIGHT, ELEMENT::DARK); }},
        {"dark on light", 600, [] { SetElements(ELEMENT::DARK, ELEMENT::LIGHT); }},
        {"fire on light", 400, [] { SetElements(ELEMENT::FIRE, ELEMENT::LIGHT); }},
        {"a weak point", 800, onWeakPoint},
        {"from behind", 520, fromBehind},
        {"a weak point is no back attack", 800, [&] { onWeakPoint(), fromBehind(); }},
        {"a critical", 480, critical},
        {"bonuses add up", 800, [&] { critical(), fromBehind(), SetElements(ELEMENT::WATER, ELEMENT::FIRE); }},
        {"a thief's critical ignores defence", 600, [&] { critical(), Hero()->UnitParam->Job = JOB_TYPE::THIEF; }},
        {"more strength", 500, [] { Buff(Hero(), SkillEffectID::POWER_PLUS, 200); }},
        {"strength up by half", 650, [] { Buff(Hero(), SkillEffectID::POWER_PERUP, 5000); }},
        {"doubled defence", 300, [] { Buff(Enemy(), SkillEffectID::DEF_PERUP, 10000); }},
        {"damage up by a quarter", 500, [] { Buff(Hero(), SkillEffectID::DAMAGE_UP_PER, 2500); }},
        {"damage cut by a quarter", 300, [] { Buff(Enemy(), SkillEffectID::DAMAGE_CUT_PER, 2500); }},
        {"a flat cut", 350, [] { Buff(Enemy(), SkillEffectID::DAMAGE_CUT, 50); }},
    };
    for (const auto& [name, expected, arrange] : cases)
    {
        // The shared state is restored before the row's own change; the other way round would wipe
        // that change out.
        Arrange();
        arrange();
        EXPECT_NEAR(PhysicalDamage(), expected, 0.1f) << name;
    }
}

TEST_F(DamageTest, SpellsFollowTheFormulaWithMagicAndMagicDefence)
{
    // The same sum with the magic share of 2.2: 2200 / 2 - 400 / 4 = 1000. The share also applies
    // to added magic, so 200 more gives 2640 / 2 - 100 = 1220. A magic defence of 4000 would leave
    // 100, so the floor of an eighth, 137.5, takes over.
    const std::vector<std::tuple<const char*, float, std::function<void()>>> cases{
        {"plain", 1000, [] {}},
        {"strength adds nothing", 1000, [] { Hero()->UnitParam->Power = 9000; }},
        {"melee defence takes nothing", 1000, [] { Enemy()->UnitParam->MeleeDefence = 9000; }},
        {"no magic defence", 1100, [] { Enemy()->UnitParam->MagicDefence = 0; }},
        {"a graze", 137.5f, [] { Enemy()->UnitParam->MagicDefence = 4000; }},
        {"fire on wood", 1500, [] { Enemy()->UnitParam->Element = ELEMENT::WOOD; }},
        {"fire on water", 750, [] { Enemy()->UnitParam->Element = ELEMENT::WATER; }},
        {"fire on fire", 900, [] { Enemy()->UnitParam->Element = ELEMENT::FIRE; }},
        {"fire on dark", 1000, [] { Enemy()->UnitParam->Element = ELEMENT::DARK; }},
        {"a water weapon leaves fire on fire", 900,
         [] {
             // Neither the weapon's power nor its element reaches a spell: the result stays 1000 *
             // 0.9 for fire on fire.
             Hero()->UnitParam->WepElementPower = 300;
             SetElements(ELEMENT::WATER, ELEMENT::FIRE);
         }},
        {"more magic", 1220, [] { Buff(Hero(), SkillEffectID::MAGIC_PLUS, 200); }},
        {"magic up by half", 1550, [] { Buff(Hero(), SkillEffectID::MAGIC_PERUP, 5000); }},
        {"more magic defence", 900, [] { Buff(Enemy(), SkillEffectID::MAGIC_DEF_PLUS, 400); }},
        {"doubled magic defence", 900, [] { Buff(Enemy(), SkillEffectID::MAGIC_DEF_PERUP, 10000); }},
        {"doubled melee defence", 1000, [] { Buff(Enemy(), SkillEffectID::DEF_PERUP, 10000); }},
        {"half the attack rate", 500, [&] { attack->AttackRate = 50; }},
    };
    DamageCtrl& victim = *Enemy()->DamageCtrl;
    for (const auto& [name, expected, arrange] : cases)
    {
        ArrangeSpell();
        arrange();
        victim.CalcDamage(mine, theirs);
        EXPECT_NEAR(victim.MagicDamage, expected, 0.1f) << name;
        // Strength stays at 1000 in these rows, so a physical part of exactly 0 shows that the
        // spell does not use it.
        EXPECT_EQ(victim.PowerDamage, 0) << name;
        EXPECT_TRUE(victim.isMagicDamage && victim.isMagicAttr && !victim.isPowerAttr) << name;
    }
}

// A skill of the light hits the race it is aimed at half again as hard, and every other race as any skill does.
TEST_F(DamageTest, ASkillAimedAtARaceHitsThatRaceHalfAgainAsHard)
{
    using RACE = RaceID::EM;
    // The number after the name is the skill's slot, in the order in which SetUp lists the skills:
    // fire ball, god hammer, judgement.
    const std::vector<std::tuple<const char*, int, SkillInfo::SKILL_ID, RACE, float>> cases{
        {"judgement on the undead", 2, SkillInfo::JUDGEMENT, RACE::UNDEAD, 1.5f},
        {"judgement on a demon", 2, SkillInfo::JUDGEMENT, RACE::DEMON, 1},
        {"the god hammer on a demon", 1, SkillInfo::GOD_HAMMER, RACE::DEMON, 1.5f},
        {"the god hammer on the undead", 1, SkillInfo::GOD_HAMMER, RACE::UNDEAD, 1},
        {"a fire ball on the undead", 0, FireBall, RACE::UNDEAD, 1},
    };
    DamageCtrl& victim = *Enemy()->DamageCtrl;
    // Adds both parts, so a case need not know whether its skill works by strength or by magic.
    const auto damageTo = [&](RACE race) {
        Enemy()->UnitParam->EmRace = race;
        victim.CalcDamage(mine, theirs);
        return victim.PowerDamage + victim.MagicDamage;
    };
    for (const auto& [name, slot, skill, race, factor] : cases)
    {
        Arrange();
        // A monk's light does not weaken against the undead, so that only the skill's own aim shows.
        Hero()->UnitParam->Job = JOB_TYPE::MONK;
        Hero()->SelectSkillSlot(slot);
        Hero()->UnitParam->MagicPower = 1000;
        attack->SkillId = skill;
        // The same skill against no race gives the measure, so the test checks only the factor and
        // does not depend on the skill's own strength.
        const float plain = damageTo(RACE::NONE);
        ASSERT_GT(plain, 0) << name;
        EXPECT_NEAR(damageTo(race), plain * factor, 0.5f) << name;
    }
}

TEST_F(DamageTest, AMagiciansFlickHitsWithBothStatisticsAndItsWeaponsElement)
{
    // Shares of 60 % strength and 50 % magic: 600 against 400 takes 200, and 500 against 400 takes 150.
    const std::vector<std::tuple<const char*, float, float, std::function<void()>>> cases{
        {"plain", 200, 150, [] {}},
        {"the weapon's element power is magic", 200, 175,
         [] { Hero()->UnitParam->WepElement = ELEMENT::FIRE, Hero()->UnitParam->WepElementPower = 100; }},
        {"the weapon's element on its weakness", 300, 262.5f,
         [] {
             Hero()->UnitParam->WepElementPower = 100;
             SetElements(ELEMENT::FIRE, ELEMENT::WOOD);
         }},
        {"magic defence cuts only magic", 200, 31.25f, [] { Enemy()->UnitParam->MagicDefence = 1000; }},
    };
    DamageCtrl& victim = *Enemy()->DamageCtrl;
    for (const auto& [name, physical, magic, arrange] : cases)
    {
        Arrange();
        Hero()->UnitParam->MagicPower = 1000;
        attack->SkillId = MagiciansFlick;
        arrange();
        victim.CalcDamage(mine, theirs);
        EXPECT_NEAR(victim.PowerDamage, physical, 0.1f) << name;
        EXPECT_NEAR(victim.MagicDamage, magic, 0.1f) << name;
        EXPECT_NEAR(victim.EveryDamage, physical + magic, 0.2f) << name;
        EXPECT_FALSE(victim.isMagicDamage) << name;
    }
}

TEST_F(DamageTest, ARunOfBackAttacksIsAnnouncedOnce)
{
    Enemy()->Rotation = Quat::Identity;
    const float first = PhysicalDamage();
    EXPECT_TRUE(Enemy()->DamageCtrl->isBackAttack);
    // The second blow keeps the bonus for the back and only the flag falls, so the flag must not
    // be used to tell whether the bonus was given.
    EXPECT_EQ(PhysicalDamage(), first);
    EXPECT_FALSE(Enemy()->DamageCtrl->isBackAttack);
}

TEST_F(DamageTest, AHitTakesItsDamageAndKillsUnlessItMayNot)
{
    DamageCtrl& victim = *Enemy()->DamageCtrl;
    const Ref<EnemyBase> enemy = Enemy();
    Strike();
    // The hit points are whole numbers, so the fraction of the damage is dropped.
    EXPECT_EQ(victim.HPMax() - victim.HP(), static_cast<int>(victim.EveryDamage));

    // With 100 left, a plain hit of 400 would kill, but NoKill holds the enemy at 1. The next
    // strike starts from that 1 and is allowed to finish it.
    victim.SetHP(100);
    attack->NoKill = true;
    Strike();
    EXPECT_EQ(victim.HP(), 1);
    EXPECT_FALSE(enemy->IsDead);

    attack->NoKill = false;
    Strike();
    EXPECT_EQ(victim.HP(), 0);
    EXPECT_TRUE(enemy->IsDead);
}

TEST_F(DamageTest, TheStrongestReactionOfAFrameWins)
{
    DamageCtrl& victim = *Enemy()->DamageCtrl;
    // No frame runs between the rows, so each request meets the reaction chosen before it.
    // SHRINK_B does not replace SHRINK, BODY_BLOWN and then TRAP take over, and WALL_BLOWN cannot
    // displace TRAP. Changing the order of the rows changes what they expect.
    for (const auto& [requested, chosen] : {std::pair{REACTION::SHRINK, REACTION::SHRINK},
                                            {REACTION::SHRINK_B, REACTION::SHRINK},
                                            {REACTION::BODY_BLOWN, REACTION::BODY_BLOWN},
                                            {REACTION::TRAP, REACTION::TRAP},
                                            {REACTION::WALL_BLOWN, REACTION::TRAP}})
    {
        victim.SetDamageReaction(requested, true);
        EXPECT_EQ(victim.DamageReaction, chosen);
    }
}

TEST_F(DamageTest, EveryReactionReturnsToFootwork)
{
    using BLOWN = AttackParam::DAMAGE_BLOWN;
    const auto isInFootwork = [] { return Enemy()->Fsm->CurrentState().Name == "Footwork"; };
    // The loop counts through the enum's values, so it relies on them following one another.
    // DOWN_BLOWN comes last, so no later round starts with an enemy that is lying down.
    for (int blown = static_cast<int>(BLOWN::BODY_BLOWN) - 1; blown <= static_cast<int>(BLOWN::DOWN_BLOWN); ++blown)
    {
        SCOPED_TRACE(blown);
        Arrange();
        // The round before may have thrown the enemy across the arena, so each one starts from the
        // same place.
        Enemy()->Position = {3, 0, 0};
        // The first round is too light to blow, and only shrinks.
        attack->Blow = blown < static_cast<int>(BLOWN::BODY_BLOWN) ? 0 : 1000;
        attack->BlownReaction = static_cast<BLOWN>(blown);
        Strike();
        // Leaving footwork must be seen first. Otherwise the next wait would be met at once by the
        // footwork from before the blow.
        ASSERT_TRUE(Await([&] { return !isInFootwork(); }, 5));
        // Whoever is knocked down stays down until its own turn.
        ASSERT_TRUE(Await([&] { return isInFootwork() || Enemy()->Fsm->CurrentState().Name == "Down_fw"; }, 600));
        EXPECT_EQ(Enemy()->IsInDown, blown == static_cast<int>(BLOWN::DOWN_BLOWN));
    }
}

TEST_F(DamageTest, AKnockedDownHeroCannotBeHurtWhileItGetsUpAndThenStands)
{
    const Ref<PlayerBase> hero = Hero();
    const auto state = [&] { return hero->Fsm->CurrentState().Name; };
    hero->SetIsInDown(true);
    hero->Fsm->ShiftState("GetUp");
    int framesUp = 0, framesExposed = 0;
    // The condition also does the counting. It is true only once GetUp has been seen and left, so
    // a state that has not begun yet does not end the wait. A look that finds DAMAGE_OFF missing
    // counts as exposed.
    ASSERT_TRUE(Await(
        [&] {
            if (state() != "GetUp")
                return framesUp > 0;
            ++framesUp;
            framesExposed += (hero->InstantFlag & CharacterBase::DAMAGE_OFF) == 0;
            return false;
        },
        600))
        << state();
    // Without this, an animation that was hardly seen would pass with no exposed frames.
    EXPECT_GT(framesUp, 1);
    EXPECT_EQ(framesExposed, 0);
    EXPECT_FALSE(hero->IsInDown);
    EXPECT_TRUE(Await([&] { return state() == "Footwork"; }, 600)) << state();
}

TEST(HitPoints, StayWithinTheirRange)
{
    engine::Frame::Reset();
    const Ref<DamageCtrl> ctrl = support::Spawn<DamageCtrl>();
    ctrl->SetHPMax(101);
    ctrl->SetHP(500);
    EXPECT_EQ(ctrl->HP(), 101);
    ctrl->SetHP(-5);
    EXPECT_EQ(ctrl->HP(), 0);
    // Half of 101 is 50.5, and the fraction is cut off. The ratio is taken of the maximum, as the
    // hit points stand at 0 here.
    EXPECT_EQ(ctrl->AddHPRatio(0.5f), 50);

    int reported = 0;
    ctrl->OnSubHP.Add(ctrl.Get(), [&](int value) { reported = value; });
    ctrl->SubHP(500);
    EXPECT_EQ(ctrl->HP(), 0);
    // The listener hears the full 500 that was asked for, though only 50 hit points were there to
    // lose.
    EXPECT_EQ(reported, 500);
}
} // namespace damage_test

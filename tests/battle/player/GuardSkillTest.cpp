#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/shell/support/AreaCutControllers.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace guard_skill_test
{
using support::BattlePlan;

class GuardSkillTest : public support::BattleFixture
{
protected:
    /// What is left of a blow of 100 of `element` on the unit once its side's pre-damage handlers have run, and
    /// whether the unit was made to stand firm.
    struct Left
    {
        float Damage = 0;
        bool StandsFirm = false;
    };

    static Left BlowOn(Ref<PlayerBase> unit, ElementID::ELEMENT element)
    {
        ::DamageCtrl& damage = *unit->DamageCtrl;
        damage.attackerElement = element;
        damage.EveryDamage = 100;
        unit->InstantFlag = 0;
        HitInfo mine;
        mine.Unit = unit;
        HitInfo other;
        other.Unit = Enemy();
        HitHandlerList handlers = unit->CollisionManager->OnPreDamage.Snapshot();
        unit->OnPreDamageSort(handlers);
        for (const auto& handler : handlers)
            handler(mine, other);
        return {damage.EveryDamage, (unit->InstantFlag & CharacterBase::SUPER_ARMOR) != 0};
    }

    /// Chooses the active hero's first skill and flicks it north.
    [[nodiscard]] static Outcome CastNorth(Ref<PlayerBase> hero)
    {
        if (Outcome turn = Await([&] { return GameMain::Instance()->ActivePlayer() == hero && IsAwaitingFlick(); });
            !turn)
            return turn;
        hero->Mana = FullMana;
        support::RunFrames(30);
        if (!Press("Skill0"))
            return testing::AssertionFailure() << "no skill button";
        support::RunFrames(20);
        Flick();
        return AwaitTurnChange();
    }

    template <class T>
    static Ref<T> Controller(Ref<PlayerBase> hero)
    {
        return hero->ShlSkillCtrlList[PlayerBase::SKILL1].As<T>();
    }
};

TEST_F(GuardSkillTest, AFireBlowInsideAFireCircleAndADandelionKeepsTwoFifths)
{
    constexpr float FireCircleCut = 20, DandelionCut = 50;
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0003", .At = {0, -5}, .Skills = {SkillInfo::FIRE_CIRCLE * 10 + 1}},
                                 {.Model = "pl0004", .At = {1.5f, -5}, .Skills = {SkillInfo::DANDELION * 10 + 1}},
                                 {.At = {-3, -5}}},
                       .Stages = {{.Enemies = {{.At = {0, 6}, .FirstWait = 9}}}}}));
    ASSERT_TRUE(CastNorth(Hero(0)));
    ASSERT_TRUE(CastNorth(Hero(1)));
    const Ref<ShlSkillCtrlCutCircle> circle = Controller<ShlSkillCtrlCutCircle>(Hero(0));
    const Ref<ShlSkillCtrlDandelion> dandelion = Controller<ShlSkillCtrlDandelion>(Hero(1));
    ASSERT_TRUE(circle && dandelion);
    ASSERT_TRUE(Await([&] { return dandelion->rno == ShlSkillCtrlDandelion::RNO::WAIT; }, 120));
    EXPECT_EQ(circle->CutElement, ElementID::ELEMENT::FIRE);
    EXPECT_EQ(circle->Param.DamageCutRate, FireCircleCut);
    EXPECT_EQ(dandelion->DamageCutRate, DandelionCut);

    // The ally steps into the dandelion's wall, within the circle's reach of the first knight.
    const Ref<PlayerBase> ally = Hero(2);
    ally->Position = dandelion->Position + dandelion->Rotation * Vec3{0, 0, 1.2f};
    ASSERT_LT((ally->Position - circle->Position).Length(), circle->Param.Radius);
    const Left fire = BlowOn(ally, ElementID::ELEMENT::FIRE);
    EXPECT_FLOAT_EQ(fire.Damage, 40);
    EXPECT_TRUE(fire.StandsFirm);
    EXPECT_FLOAT_EQ(BlowOn(ally, ElementID::ELEMENT::WATER).Damage, 50);

    // Outside the wall only the circle guards, and only against fire; out of the circle's reach, nothing does.
    ally->Position = circle->Position + Vec3{-3, 0, 0};
    EXPECT_FLOAT_EQ(BlowOn(ally, ElementID::ELEMENT::FIRE).Damage, 80);
    EXPECT_FALSE(BlowOn(ally, ElementID::ELEMENT::FIRE).StandsFirm);
    EXPECT_FLOAT_EQ(BlowOn(ally, ElementID::ELEMENT::WATER).Damage, 100);
    ally->Position = circle->Position + Vec3{-5, 0, 0};
    EXPECT_FLOAT_EQ(BlowOn(ally, ElementID::ELEMENT::FIRE).Damage, 100);
}

TEST_F(GuardSkillTest, TheDandelionFadesWhenTheKnightsNextTurnBegins)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0004", .At = {0, -5}, .Skills = {SkillInfo::DANDELION * 10 + 1}}},
                       .Stages = {{.Enemies = {{.At = {0, 6}, .FirstWait = 1, .Wait = 9}}}}}));
    ASSERT_TRUE(CastNorth(Hero()));
    const Ref<ShlSkillCtrlDandelion> dandelion = Controller<ShlSkillCtrlDandelion>(Hero());
    ASSERT_TRUE(dandelion);
    // The guard stands through the enemy's turn, and the knight's own next turn ends it.
    ASSERT_TRUE(Await([&] { return dandelion->rno == ShlSkillCtrlDandelion::RNO::WAIT; }, 120));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(dandelion->rno, ShlSkillCtrlDandelion::RNO::END);
    EXPECT_TRUE(Await([&] { return !dandelion || dandelion->IsDead; }, 30)) << Describe();
    EXPECT_EQ(Hero()->CollisionManager->PushWeightRate, 1);
}

TEST_F(GuardSkillTest, TheKnightMayFlickAsSoonAsItsTurnComesBack)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0004", .At = {0, -5}, .Skills = {SkillInfo::DANDELION * 10 + 1}}},
                       .Stages = {{.Enemies = {{.At = {0, 6}, .FirstWait = 1, .Wait = 9}}}}}));
    ASSERT_TRUE(CastNorth(Hero()));
    // The stance lets go in the frame in which the turn comes back, and leaves the flick alone.
    ASSERT_TRUE(AwaitPlayerTurn());
    Flick({0, -1});
    const auto states = [] {
        std::string text;
        for (const auto& fsm : Hero()->SubFsm)
            text += (fsm && fsm->Flow ? fsm->CurrentState().Name : std::string("-")) + " ";
        return text;
    };
    EXPECT_TRUE(AwaitTurnChange()) << states() << Describe();
}

TEST_F(GuardSkillTest, AutoBattleRaisesAGuardOnlyWhileNoneOfItStands)
{
    for (const SkillInfo::SKILL_ID guard : {SkillInfo::FIRE_CIRCLE, SkillInfo::DANDELION})
    {
        SCOPED_TRACE(static_cast<int>(guard));
        const BattlePlan::Stage stage{.Enemies = {{.At = {0, 4}, .Hp = 60000, .FirstWait = 1, .Wait = 1}}};
        ASSERT_TRUE(
            Start({.Party = {{.Model = "pl0003", .At = {0, -5}, .Skills = {guard * 10 + 1}}}, .Stages = {stage}}));
        int casts = 0;
        int whileUp = 0;
        Hero()->OnExecuteSkill.Add(Hero().Get(), [&](SkillInfo::SKILL_ID skill) {
            if (skill != guard)
                return;
            ++casts;
            // The controller of this cast is not made yet; any that lives is of an earlier one.
            const Ref<ShlSkillCtrl> running = Hero()->ShlSkillCtrlList[PlayerBase::SKILL1];
            whileUp += running && !running->IsDead ? 1 : 0;
        });
        ASSERT_TRUE(Press("AutoBattle"));
        int turns = 0;
        StageCtrl::Instance()->OnTurnEnter.Add(StageCtrl::Instance().Get(), [&] { ++turns; });
        EXPECT_TRUE(Await(
            [&] {
                Hero()->Mana = FullMana;
                return turns >= 8;
            },
            20000));
        EXPECT_GE(casts, 2);
        EXPECT_EQ(whileUp, 0);
    }
}

TEST_F(GuardSkillTest, GiseiTakesTheBlowOnANearAllyAndCutsIt)
{
    // The sacrifice cuts 70 per cent and reaches 4: the near ally takes nothing of a blow of 100, the knight 30.
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0003", .At = {0, -5}, .Skills = {SkillInfo::GISEI * 10 + 1}},
                                 {.At = {2, -5}},
                                 {.At = {-6, -5}}},
                       .Stages = {{.Enemies = {{.At = {0, 6}, .FirstWait = 9}}}}}));
    ASSERT_TRUE(CastNorth(Hero(0)));
    const int64_t knightHp = Hero(0)->DamageCtrl->HP();
    EXPECT_EQ(BlowOn(Hero(1), ElementID::ELEMENT::FIRE).Damage, 0);
    EXPECT_EQ(Hero(0)->DamageCtrl->HP(), knightHp - 30);
    EXPECT_EQ(BlowOn(Hero(2), ElementID::ELEMENT::FIRE).Damage, 100) << "out of the ring's reach";
    EXPECT_EQ(BlowOn(Hero(0), ElementID::ELEMENT::FIRE).Damage, 100) << "nobody takes the knight's own blows";
}

TEST_F(GuardSkillTest, RosenSiltQuartersEveryBlowOnThePartyAndThenRaisesItsDamage)
{
    ASSERT_TRUE(Start(
        {.Party = {{.Model = "pl0003", .At = {0, -5}, .Skills = {SkillInfo::ROSEN_SILT * 10 + 1}}, {.At = {6, -5}}},
         .Stages = {{.Enemies = {{.At = {0, 6}, .FirstWait = 9}}}}}));
    ASSERT_TRUE(CastNorth(Hero(0)));
    for (const int slot : {0, 1})
        EXPECT_EQ(BlowOn(Hero(slot), ElementID::ELEMENT::FIRE).Damage, 25) << "member " << slot;
    Photo("rosen_silt");
    // At the side's next turn the shield comes down, and each member gets a ball that raises its damage by a fifth.
    ASSERT_TRUE(PlayTurn({0, -1}));
    ASSERT_TRUE(Await([] { return Hero(1)->BuffParam->GetValue(SkillEffectID::DAMAGE_UP_PER) == 2000; }, 900));
    EXPECT_EQ(Hero(0)->BuffParam->GetValue(SkillEffectID::DAMAGE_UP_PER), 2000) << "the knight's own ball";
}
} // namespace guard_skill_test

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em021/Em021.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/thief/ShlBomb.h"
#include "battle/stage/BattleContext.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"

namespace skeleton_lord_test
{
using enum Em021State;
using Attack = Em021AttackType;
using Combo = Em021ComboType;
using Zako = Em021ZakoType;

constexpr const char* Lord = "em021_05";
constexpr const char* DarkSkeleton = "em010_05";
constexpr const char* LightSkeleton = "em010_04";
constexpr const char* EliteSkeleton = "em010_25";

class SkeletonLord : public BossFixture<Em021, Em021State>
{
protected:
    /// The lord straight ahead of the heroes, with skeletons that wait long before their first turn.
    Outcome Meet(std::vector<std::pair<std::string, Vec2>> skeletons = {})
    {
        std::vector<Foe> foes = {
            {.Model = Lord, .At = {0, 3}, .Hp = BossHp, .FirstWait = 2, .Wait = 1, .IsBoss = true}};
        for (const auto& [model, at] : skeletons)
            foes.push_back({.Model = model, .At = at, .Hp = 50000, .FirstWait = 30, .Wait = 30});
        return EnemyFixture::Meet(foes);
    }

    static std::vector<Ref<EnemyBase>> Skeletons()
    {
        Boss()->ResetZakoList();
        std::vector<Ref<EnemyBase>> living;
        std::ranges::copy_if(Boss()->ZakoList, std::back_inserter(living),
                             [](const Ref<EnemyBase>& zako) { return !zako->IsDead; });
        return living;
    }

    static bool IsPlain(Attack attack) { return attack == Attack::NORMAL_ATTACK || attack == Attack::RANGE_ATTACK; }

    /// Runs to the end of the lord's next think and answers what it chose.
    static std::pair<Attack, Combo> NextChoice()
    {
        bool wasThinking = false;
        EXPECT_TRUE(Watch([&] {
            const bool isThinking = Boss()->State() == think;
            const bool done = wasThinking && !isThinking;
            wasThinking = isThinking;
            return done;
        })) << Describe();
        return {Boss()->AttackType, Boss()->ComboType};
    }
};

// Before the first players' turn it calls two skeletons; once they are gone it calls three.
TEST_F(SkeletonLord, CallsTwoSkeletonsThenThree)
{
    ASSERT_TRUE(Meet());
    const Ref<Em021> lord = Boss();
    ASSERT_TRUE(Watch([&] { return lord->State() != summon && !Skeletons().empty(); }));
    EXPECT_EQ(Skeletons().size(), 2u);
    EXPECT_EQ(lord->SummonNum, 3);
    for (const Ref<EnemyBase>& zako : Skeletons())
    {
        EXPECT_GT(engine::Distance(zako->Position, lord->Position), 1.5f);
        zako->DamageCtrl->SetHP(0);
        zako->OnSyncDie();
    }
    ASSERT_TRUE(AwaitState(summon, 20000)) << Describe();
    support::RunFrames(50);
    Photo("skeleton_lord_summon");
    ASSERT_TRUE(Watch([&] { return lord->State() != summon; }));
    EXPECT_EQ(Skeletons().size(), 3u);
    EXPECT_EQ(lord->SummonNum, 4);
}

// The kind of each new skeleton follows the rates, and the one to seize is the nearest elite, else the nearest.
TEST_F(SkeletonLord, ChoosesTheKindsByTheRatesAndSeizesTheNearestElite)
{
    ASSERT_TRUE(
        Meet({{DarkSkeleton, {-1, 1}}, {EliteSkeleton, {4, 4}}, {EliteSkeleton, {2, 4}}, {LightSkeleton, {-4, 1}}}));
    const Ref<Em021> lord = Boss();
    lord->Difficulty.EliteRate = 0.1f;
    lord->Difficulty.LightRate = 0.3f;
    for (const auto& [rate, kind] :
         {std::pair{0.05f, Zako::ELETE}, std::pair{0.1f, Zako::LIGHT}, std::pair{0.59f, Zako::LIGHT},
          std::pair{0.6f, Zako::DARK}, std::pair{0.95f, Zako::DARK}})
    {
        lord->RandomRate = rate;
        EXPECT_EQ(lord->GetZakoType(0), kind) << rate;
    }

    lord->ResetZakoList();
    ASSERT_EQ(lord->ZakoList.size(), 4u);
    const Ref<EnemyBase> nearerElite = lord->ZakoList[2];
    EXPECT_TRUE(Em021::IsElite(*nearerElite));
    EXPECT_EQ(lord->FindTargetZako(false), nearerElite);
    EXPECT_EQ(lord->GetLightSkeltonNum(), 1);
    lord->ZakoList = {lord->ZakoList[3], lord->ZakoList[0]};
    EXPECT_EQ(lord->FindTargetZako(false), lord->ZakoList[1]) << "the nearer of two plain ones";
    lord->ZakoList = {lord->ZakoList[0]};
    EXPECT_EQ(lord->FindTargetZako(true), nullptr) << "only a light one, passed over";
}

// Above 70 % of its life it only strikes; from 70 % it seizes a skeleton, never twice running, and throws a light one.
// Strengthened and with only light skeletons about it strikes instead of reaching for nothing.
TEST_F(SkeletonLord, SeizesSkeletonsFromSeventyPerCentButNeverTwiceRunning)
{
    ASSERT_TRUE(Meet({{LightSkeleton, {-1.5f, 0}}, {LightSkeleton, {4, 6}}}));
    const Ref<Em021> lord = Boss();
    lord->summonTimer = 1000;
    EXPECT_TRUE(IsPlain(NextChoice().first));

    SetHpRatio(lord, 0.7);
    EXPECT_EQ(NextChoice(), std::pair(Attack::THROW_ATTACK, Combo::NONE)) << "a light one is thrown";
    const Ref<EnemyBase> thrown = lord->TargetZako;
    ASSERT_TRUE(AwaitState(throw_sign_l));
    EXPECT_TRUE(lord->IsGrabing);
    support::RunFrames(20);
    Photo("skeleton_lord_hold");
    ASSERT_TRUE(AwaitState(throw_atk, 20000)) << Describe();
    support::RunFrames(32);
    Photo("skeleton_lord_throw");
    EXPECT_FALSE(lord->IsGrabing);
    EXPECT_TRUE(IsPlain(NextChoice().first)) << "no two hold attacks running";
    EXPECT_TRUE(thrown->IsDead) << "a thrown skeleton never survives its flight";

    // Strengthened, it passes the light ones over, and with no other it strikes.
    lord->BuffManager->AddBuff(lord, SkillEffectID::DAMAGE_UP_PER, 30, 5, 0, BuffData::DEC_TYPE::NONE);
    EXPECT_TRUE(IsPlain(NextChoice().first));
    EXPECT_FALSE(lord->TargetZako);
}

// It eats a held skeleton for strength; one with a bomb stuck to it blows up in its face instead. A bomb thrown at the
// lord while it holds a skeleton up sticks to the skeleton.
TEST_F(SkeletonLord, EatsForStrengthButABombedSkeletonBlowsUp)
{
    ASSERT_TRUE(Meet({{DarkSkeleton, {-1.5f, 0}}, {DarkSkeleton, {4, 6}}}));
    const Ref<Em021> lord = Boss();
    lord->summonTimer = 1000;
    SetHpRatio(lord, 0.6);
    EXPECT_EQ(NextChoice().first, Attack::EAT_ATTACK);
    const Ref<EnemyBase> meal = lord->TargetZako;
    ASSERT_TRUE(AwaitState(eat_sign_l));
    ASSERT_TRUE(Watch([&] { return lord->State() == eat_atk; }, 20000)) << Describe();
    support::RunFrames(100);
    Photo("skeleton_lord_eat");
    ASSERT_TRUE(Watch([&] { return lord->State() != eat_atk; }, 600));
    EXPECT_TRUE(meal->IsDead);
    EXPECT_TRUE(lord->BuffParam->IsBuff(SkillEffectID::DAMAGE_UP_PER));
    lord->BuffManager->DeleteBuff(SkillEffectID::DAMAGE_UP_PER);

    EXPECT_TRUE(IsPlain(NextChoice().first)) << "no two hold attacks running";
    EXPECT_EQ(NextChoice().first, Attack::EAT_ATTACK);
    const Ref<EnemyBase> bombed = lord->TargetZako;
    ASSERT_TRUE(AwaitState(eat_sign_l, 20000)) << Describe();
    const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/bomb.asset");
    const Ref<ShlBomb> bomb = ShlBase::CreateShl(setup, lord->Position, {}, {}, Hero(0)).As<ShlBomb>();
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->ActAttach(lord), Ref<UnitBase>(bombed));
    ASSERT_TRUE(Watch([&] { return lord->State() == dm_heavy; }, 20000)) << Describe();
    Photo("skeleton_lord_blown_up");
    EXPECT_TRUE(bomb->TurnLeave && bomb->DamageHit) << "the bomb went off";
    EXPECT_FALSE(lord->TargetZako);
    EXPECT_FALSE(lord->IsGrabing);
    EXPECT_TRUE(bombed->IsDead);
    EXPECT_FALSE(lord->BuffParam->IsBuff(SkillEffectID::DAMAGE_UP_PER)) << "no strength from a bomb";
}

// A hero's blow that makes it flinch in its own turn, before or after its swing, ends that turn: it swings once a
// turn. Once the heroes have moved it thinks again.
TEST_F(SkeletonLord, AFlinchInItsOwnTurnEndsThatTurn)
{
    for (const Em021State struck : {dash_normal, atk_nomrl})
    {
        SCOPED_TRACE(static_cast<int>(struck));
        ASSERT_TRUE(Meet());
        const Ref<Em021> lord = Boss();
        lord->summonTimer = 1000;
        ASSERT_TRUE(AwaitState(struck, 20000)) << Describe();
        if (struck == atk_nomrl)
            ASSERT_TRUE(Watch([&] { return IsPartyHurt(); }, 120)) << Describe();
        Flinch();
        ASSERT_TRUE(Watch([&] { return lord->State() != struck; }, 10)) << Describe();

        int thinks = 0;
        ASSERT_TRUE(AwaitTurnEnd(think, thinks)) << Describe();
        EXPECT_EQ(thinks, 0) << "it thought again in the turn that it had begun";
        ASSERT_TRUE(AwaitState(think, 20000)) << "it never acted again: " << Describe();
    }
}

// A turn that opens with a skeleton held up is spent on the throw: a flinch as it throws ends that turn.
TEST_F(SkeletonLord, AFlinchAsItThrowsAfterItsHoldEndsThatTurn)
{
    ASSERT_TRUE(Meet({{LightSkeleton, {-1.5f, 0}}, {LightSkeleton, {4, 6}}}));
    const Ref<Em021> lord = Boss();
    lord->summonTimer = 1000;
    SetHpRatio(lord, 0.7);
    ASSERT_EQ(NextChoice().first, Attack::THROW_ATTACK);
    ASSERT_TRUE(AwaitState(throw_sign_l)) << Describe();
    ASSERT_TRUE(Watch([&] { return lord->IsMyTurn && lord->State() != throw_sign_l; }, 20000)) << Describe();
    ASSERT_EQ(lord->State(), throw_atk) << Describe();
    Flinch();

    int thinks = 0;
    ASSERT_TRUE(AwaitTurnEnd(think, thinks)) << Describe();
    EXPECT_EQ(thinks, 0) << "it thought again in the turn of its throw";
    ASSERT_TRUE(AwaitState(think, 20000)) << "it never acted again: " << Describe();
}

// A blow that catches it in its wait once its turn has come but before the battle has settled costs it nothing: it
// still thinks in that turn.
TEST_F(SkeletonLord, AFlinchBeforeItsMoveLeavesItItsTurn)
{
    ASSERT_TRUE(Meet());
    const Ref<Em021> lord = Boss();
    lord->summonTimer = 1000;
    ASSERT_TRUE(Watch([&] { return lord->IsMyTurn; }, 20000)) << Describe();
    ASSERT_EQ(lord->State(), fw) << Describe();
    Hero(0)->SetBusy(true);
    Flinch();
    ASSERT_TRUE(Watch([&] { return lord->State() != fw; }, 10)) << Describe();
    ASSERT_TRUE(Watch([&] { return lord->State() == fw; }, 600)) << Describe();
    Hero(0)->SetBusy(false);
    EXPECT_TRUE(Watch([&] { return lord->State() == think || !lord->IsMyTurn; })) << Describe();
    EXPECT_EQ(lord->State(), think) << "it lost the turn that a blow had only delayed: " << Describe();
}

// A blow that knocks it down makes it drop what it holds; it gets to its feet again. It falls on its face towards the
// heroes: lying back, so tall a body would reach over the far wall and under the boss gauge.
TEST_F(SkeletonLord, DropsWhatItHoldsWhenKnockedDown)
{
    ASSERT_TRUE(Meet({{DarkSkeleton, {-1.5f, 0}}, {DarkSkeleton, {4, 6}}}));
    const Ref<Em021> lord = Boss();
    lord->summonTimer = 1000;
    SetHpRatio(lord, 0.6);
    ASSERT_TRUE(AwaitState(eat_sign_l, 20000));
    const Ref<EnemyBase> held = lord->TargetZako;
    ASSERT_TRUE(lord->IsGrabing);
    lord->IsKnockDown = true;
    lord->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::HEAD_KNOCKDOWN, true);
    lord->toDown = true;
    lord->SetDamageReaction();
    ASSERT_TRUE(Watch([&] { return lord->State() == dm_blow_head; }, 10));
    support::RunFrames(80);
    Photo("skeleton_lord_knock_down");
    const auto camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    const Ref<engine::Node> head = lord->GetNode()->FindDescendant("Head");
    const Ref<engine::Node> hip = lord->GetNode()->FindDescendant("Hip");
    ASSERT_TRUE(head && hip);
    const float heroes =
        camera->WorldToScreenPoint(UnitUtil::ToDispPosition(GameMain::Instance()->Players[0]->Position)).y;
    const auto fromHeroes = [&](const Ref<engine::Node>& joint) {
        return std::abs(camera->WorldToScreenPoint(joint->Position()).y - heroes);
    };
    EXPECT_LT(fromHeroes(head), fromHeroes(hip)) << "the head lies nearer the heroes than the hip";
    EXPECT_TRUE(LiesAsABody(lord));
    ASSERT_TRUE(Watch([&] { return lord->State() != dm_blow_head; }, 600));
    EXPECT_FALSE(lord->IsGrabing);
    EXPECT_EQ(held->MoveLine(), UnitManager::MOVE_LINE::ENEMY) << "back on the field";
    ASSERT_TRUE(AwaitState(fw, 20000)) << Describe();
}

// In its last third a blow strikes the player and runs on into a second blow at the one that the first did not
// strike, which lands too.
TEST_F(SkeletonLord, InItsLastThirdItsBlowsRunOnToThePlayerNotYetStruck)
{
    ASSERT_TRUE(Meet());
    const Ref<Em021> lord = Boss();
    SetHpRatio(lord, 0.3);
    Hero(0)->Position = {-3, 0, -2};
    Hero(1)->Position = {5, 0, -4};
    std::vector<Ref<UnitBase>> struck;
    std::array<int64_t, 2> lifeBefore{};
    bool wasStriking = false;
    ASSERT_TRUE(Watch(
        [&] {
            const Em021State state = lord->State();
            if (state == think)
                struck.clear();
            const bool striking = state == atk_nomrl || state == atk2 || state == atk;
            if (striking && !wasStriking)
            {
                if (struck.empty())
                    lifeBefore = {Hero(0)->DamageCtrl->HP(), Hero(1)->DamageCtrl->HP()};
                struck.push_back(lord->TargetUnit());
            }
            wasStriking = striking;
            return struck.size() == 2 && !striking;
        },
        30000))
        << Describe();
    EXPECT_NE(struck[0], struck[1]);
    EXPECT_LT(Hero(0)->DamageCtrl->HP(), lifeBefore[0]);
    EXPECT_LT(Hero(1)->DamageCtrl->HP(), lifeBefore[1]);
}

TEST_F(SkeletonLord, ItsIntroductionAngerAndDeathAreShown)
{
    ASSERT_TRUE(BeginIntroduction(Lord));
    support::RunFrames(40);
    Photo("skeleton_lord_intro");
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<Em021> lord = Boss();
    lord->OnAnger();
    support::RunFrames(30);
    EXPECT_TRUE(lord->IsAnger);
    Photo("skeleton_lord_anger");
    lord->DamageCtrl->SetHP(0);
    lord->IsDead = true;
    lord->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([lord] { return lord->State() == dead; }));
    support::RunFrames(70);
    Photo("skeleton_lord_death");
}
} // namespace skeleton_lord_test

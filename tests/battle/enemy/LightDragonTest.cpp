#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em024/Em024.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/stage/BattleContext.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"

namespace light_dragon_test
{
using enum Em024State;

class LightDragon : public BossFixture<Em024, Em024State>
{
protected:
    /// Its sanctuary's floor, dark and purple, on which its signs must read.
    LightDragon() { Background = "bg005_02"; }

    Outcome Meet() { return MeetBoss("em024_04"); }

    /// Starts a chain of the boss's own during the players' turn, as if its think had chosen it.
    static Outcome ForceChain(const std::string& first)
    {
        return Await([&] {
            if (Boss()->State() == fw && IsAwaitingFlick())
            {
                Boss()->Fsm->ShiftState(first);
                return true;
            }
            PassHeroTurn();
            return false;
        });
    }

    /// Hits the boss's pre-damage hook as an attack of that name would.
    static void PreDamage(const std::string& attackName, float damage = 500)
    {
        HitInfo mine;
        HitInfo other;
        auto attack = New<AttackParam>();
        attack->AttackName = attackName;
        other.SetAttackParam(attack);
        other.Unit = Hero(0);
        Boss()->DamageCtrl->EveryDamage = damage;
        Boss()->OnPreDamage(mine, other);
    }

    static void Face(const Ref<PlayerBase>& hero, Vec3 direction)
    {
        hero->Rotation = hero->DispRotation = Quat::LookRotation({direction.x, 0, direction.z});
    }

    /// The colour on the screen at a point of the ground that lies so far behind a hero, seen from the boss, and so far
    /// to its side.
    static engine::Color GroundColorBehind(const Ref<PlayerBase>& hero, float behind, float aside = 0)
    {
        Vec3 away = hero->Position - Boss()->Position;
        away.y = 0;
        away = away.Normalized();
        const Vec3 side{away.z, 0, -away.x};
        const Vec3 spot = UnitUtil::ToDispPosition(hero->Position) + away * behind + side * aside;
        const Vec3 viewport = engine::Camera::Main()->WorldToViewportPoint(spot);
        const engine::Bitmap picture = Picture(0.25f);
        const auto pixelAt = [](float fraction, int size) {
            return std::clamp(static_cast<int>(fraction * static_cast<float>(size)), 0, size - 1);
        };
        const uint8_t* pixel = picture.At(pixelAt(viewport.x, picture.Width), pixelAt(1 - viewport.y, picture.Height));
        return engine::Color::FromBytes(pixel[0], pixel[1], pixel[2]);
    }
};

TEST_F(LightDragon, ShowsItselfInItsIntroduction)
{
    ASSERT_TRUE(BeginIntroduction("em024_04"));
    support::RunFrames(60);
    Photo("light_dragon_intro");
}

// A fresh boss opens with its flash behind a barrier. The flash strikes the hero who looks at it and spares the one who
// has turned its back.
TEST_F(LightDragon, OpensWithTheFlashWhichSparesWhoeverLooksAway)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp03_sign_l));
    EXPECT_EQ(Boss()->NowSituation, Em024Situation::SKILL3);
    EXPECT_EQ(Boss()->flashnum, 1);
    EXPECT_TRUE(Boss()->isBarrier);
    const auto keepFacing = [] {
        Face(Hero(0), Boss()->Position - Hero(0)->Position);
        Face(Hero(1), Hero(1)->Position - Boss()->Position);
    };
    ASSERT_TRUE(AwaitPlayerTurn());
    keepFacing();
    support::RunFrames(2);
    EXPECT_FALSE(Boss()->isFrontSide(Hero(0)));
    EXPECT_TRUE(Boss()->isFrontSide(Hero(1)));
    Photo("light_dragon_flash_sign");
    // The shadows are the warning, long enough to be seen beyond the hero's feet: the one of the hero who looks at the
    // boss is plainly red, the other at most half as bright as the floor beside it along its length, which the darker
    // seams of the floor's stones are not.
    const auto brightness = [](engine::Color color) { return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b; };
    for (const float behind : {1.0f, 1.7f, 2.2f})
    {
        const engine::Color facing = GroundColorBehind(Hero(0), behind);
        EXPECT_GT(facing.r - std::max(facing.g, facing.b), 0.25f) << facing.ToHex() << " at " << behind;
        const engine::Color away = GroundColorBehind(Hero(1), behind);
        const engine::Color floor = GroundColorBehind(Hero(1), behind, 1.7f);
        EXPECT_LT(away.r - std::max(away.g, away.b), 0.05f) << away.ToHex() << " at " << behind;
        EXPECT_LT(brightness(away), brightness(floor) * 0.5f)
            << away.ToHex() << " on " << floor.ToHex() << " at " << behind;
    }
    ASSERT_TRUE(Watch([&] {
        keepFacing();
        return Boss()->State() == sp03_atk;
    }));
    const int64_t awayHp = Hero(1)->DamageCtrl->HP();
    const int64_t facingHp = Hero(0)->DamageCtrl->HP();
    bool photographed = false;
    ASSERT_TRUE(Watch([&] {
        keepFacing();
        if (!photographed && Boss()->MotionFrame() > 30)
        {
            Photo("light_dragon_flash");
            photographed = true;
        }
        return Boss()->State() != sp03_atk;
    }));
    EXPECT_LT(Hero(0)->DamageCtrl->HP(), facingHp);
    EXPECT_EQ(Hero(1)->DamageCtrl->HP(), awayHp);
}

// Only smashes count against the barrier, and seven break it once the flash is over; breaking it angers the boss.
// Whatever else strikes the barrier deals nothing.
TEST_F(LightDragon, SevenSmashesBreakItsBarrierAndAngerIt)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp03_sign_l));
    ASSERT_TRUE(Boss()->isBarrier);
    PreDamage("slash");
    EXPECT_EQ(Boss()->DamageCtrl->EveryDamage, 0);
    EXPECT_EQ(Boss()->smashnum, 0);
    for (int i = 0; i < Em024::BarrierCrashNum; ++i)
        PreDamage("smash");
    support::RunFrames(2);
    EXPECT_TRUE(Boss()->isBarrier) << "the barrier holds while the flash is coming";
    EXPECT_FALSE(Boss()->IsAnger);
    ASSERT_TRUE(Watch([] { return Boss()->NowSituation != Em024Situation::SKILL3; }));
    support::RunFrames(1);
    EXPECT_FALSE(Boss()->isBarrier);
    EXPECT_TRUE(Boss()->IsAnger);
    EXPECT_TRUE(Boss()->isCrazy);
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(10);
    Photo("light_dragon_anger");
}

// The marks of its first skill stay on the players through their turn, and the light falls where they were.
TEST_F(LightDragon, ItsMarksBecomeThePointsWhereLightFallsOnItsNextTurn)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp03_atk));
    ASSERT_TRUE(AwaitState(fw));
    ASSERT_TRUE(ForceChain("sp01_sign_s"));
    ASSERT_TRUE(AwaitState(sp01_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(20);
    ASSERT_EQ(Boss()->VfxTargetList.size(), 2u);
    std::vector<Vec3> marked;
    for (const VfxHandle& mark : Boss()->VfxTargetList)
        marked.push_back(UnitUtil::FromDispPosition(mark->GetNode()->Position()));
    Photo("light_dragon_marks");
    ASSERT_TRUE(AwaitState(sp01_atk_l));
    ASSERT_EQ(Boss()->TargetPosList.size(), marked.size());
    for (size_t i = 0; i < marked.size(); ++i)
        EXPECT_LT(engine::Distance(Boss()->TargetPosList[i], marked[i]), 1e-3f);
    ASSERT_TRUE(Watch([] { return Boss()->TargetPosList.empty(); }, 120));
    support::RunFrames(15);
    Photo("light_dragon_falling_light");
    ASSERT_TRUE(Watch([] { return Boss()->State() == fw; }));
    EXPECT_TRUE(IsPartyHurt());
}

// The strip of its breath is shown through the players' turn, and the beam goes along it on the boss's next turn.
TEST_F(LightDragon, ItsBreathGoesWhereItsStripWasShown)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp03_atk));
    ASSERT_TRUE(AwaitState(sp02_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(10);
    EXPECT_EQ(Boss()->GetVfxTargetNum(), 1);
    const Quat facing = Boss()->Rotation;
    Photo("light_dragon_strip");
    ASSERT_TRUE(AwaitState(sp02_atk));
    EXPECT_LT(engine::Angle(facing, Boss()->Rotation), 0.5f);
    ASSERT_TRUE(Watch([] { return Boss()->MotionFrame() > 45; }, 300));
    Photo("light_dragon_beam");
    EXPECT_EQ(Boss()->GetVfxTargetNum(), 0);
}

// Its signs glow light while it is calm and dark once it is angry.
TEST_F(LightDragon, ItsSignsGlowInItsMood)
{
    for (const auto& [angry, shown, dropped] : {std::tuple{false, "efp_em024_aura_light", "efp_em024_aura_dark"},
                                                std::tuple{true, "efp_em024_aura_dark", "efp_em024_aura_light"}})
    {
        SCOPED_TRACE(angry ? "angry" : "calm");
        ASSERT_TRUE(Meet());
        ASSERT_TRUE(AwaitState(sp03_atk));
        ASSERT_TRUE(AwaitState(fw));
        Boss()->IsAnger = angry;
        ASSERT_TRUE(ForceChain("sp02_sign_s"));
        ASSERT_TRUE(AwaitState(sp02_sign_l));
        support::RunFrames(2);
        const auto glows = [&](const std::string& name) {
            return std::ranges::any_of(engine::Scenes::FindComponents<VfxObject>(), [&](const Ref<VfxObject>& vfx) {
                return vfx->GetNode()->IsActiveSelf() && vfx->ConstraintTarget == Boss()->GetNode() &&
                       vfx->GetNode()->Name.starts_with(name);
            });
        };
        EXPECT_TRUE(glows(shown));
        EXPECT_FALSE(glows(dropped));
    }
}

// A knock-down breaks the barrier, and the next think answers it with the flash.
TEST_F(LightDragon, AKnockDownBringsTheFlashBack)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp03_sign_l));
    HitInfo mine;
    HitInfo other;
    Boss()->OnKnockDownDamage(mine, other);
    EXPECT_TRUE(Boss()->ToBarrier);
    ASSERT_TRUE(AwaitState(fw));
    Boss()->OnKnockDown();
    Boss()->SetIsInDown(true);
    Boss()->Fsm->ShiftState("dm_blow_head");
    ASSERT_TRUE(AwaitState(down_fw));
    support::RunFrames(30);
    Photo("light_dragon_down");
    ASSERT_TRUE(Watch([] { return Boss()->State() == sp03_sign_s; }));
    EXPECT_FALSE(Boss()->ToBarrier);
}

// In hit stop a mark on its way has no time to move, and stays where it was.
TEST_F(LightDragon, AMarkOnItsCurveWaitsOutAHitStop)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(fw));
    Boss()->SetTargetSp01(2.1f, Hero(0), 0);
    Boss()->DeltaTimeCtrl->SetSpeed(0, 20);
    support::RunFrames(5);
    ASSERT_EQ(Boss()->VfxTargetSp01List.size(), 1u);
    EXPECT_EQ(Boss()->VfxTargetSp01List[0].SplineProgress, 0);
    EXPECT_TRUE(Boss()->VfxTargetSp01List[0].InitialMove);
    const Vec3 at = Boss()->VfxTargetList[0]->GetNode()->Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z));
    support::RunFrames(60);
    EXPECT_FALSE(Boss()->VfxTargetSp01List[0].InitialMove);
}

// Homing shots fired once their target has slipped out of sight have nowhere to fly: each bursts where it is, and the
// boss's turn goes on to its end.
TEST_F(LightDragon, HomingShotsWithoutATargetBurstAndTheTurnGoesOn)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp03_atk));
    ASSERT_TRUE(AwaitState(fw));
    ASSERT_TRUE(ForceChain("sp01_rotate"));
    bool fired = false;
    ASSERT_TRUE(Watch(
        [&] {
            Boss()->SetTargetUnit(nullptr);
            fired = fired || Boss()->State() == sp01_atk_l2;
            return Boss()->State() == sp01_atk_e;
        },
        900));
    EXPECT_TRUE(fired);
    ASSERT_TRUE(AwaitState(fw));
}

TEST_F(LightDragon, DiesFallingFromTheAir)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AwaitState(sp03_sign_l));
    const Ref<Em024> boss = Boss();
    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dead; }));
    EXPECT_FALSE(boss->isBarrier);
    support::RunFrames(60);
    Photo("light_dragon_death");
}
} // namespace light_dragon_test

#include "battle/character/HitInfo.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em003/Em003.h"
#include "battle/framework/UnitManager.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/BattleContext.h"
#include "engine/scene/Scenes.h"
#include "ui/battle/BattleHudManager.h"

namespace wyvern_test
{
using enum Em003State;
using Attack = Em003AttackType;

class Wyvern : public BossFixture<Em003, Em003State>
{
protected:
    Outcome Meet(const std::string& model = "em003_02") { return MeetBoss(model); }

    /// The attacks of its next `count` thinks, and a picture of each state named in `photos` a moment after it starts.
    static std::vector<Attack> Choices(size_t count, const std::map<Em003State, std::string>& photos = {})
    {
        std::vector<Attack> chosen;
        bool wasThinking = false;
        Em003State last = Em003State::Unlisted;
        int framesIn = 0;
        EXPECT_TRUE(Watch(
            [&] {
                const Em003State state = Boss()->State();
                framesIn = state == last ? framesIn + 1 : 0;
                last = state;
                if (const auto photo = photos.find(state); photo != photos.end() && framesIn == 24)
                    Photo(photo->second);
                const bool isThinking = state == think;
                if (wasThinking && !isThinking)
                    chosen.push_back(Boss()->AttackType);
                wasThinking = isThinking;
                return chosen.size() == count;
            },
            40000))
            << Describe();
        return chosen;
    }

    /// How high its body is drawn above the point where it stands.
    static float RideHeight() { return Boss()->TransBorn->Position().y - Boss()->GetNode()->Position().y; }
};

// On the ground it bites twice and takes off; in the air it dashes, then flaps and breathes at the middle after a turn
// in which the circle of its breath is shown.
TEST_F(Wyvern, BitesTwiceFliesAndBreathesAfterItsSign)
{
    ASSERT_TRUE(Meet());
    const Ref<Em003> wyvern = Boss();
    const auto chosen = Choices(5, {{bite_atk, "wyvern_bite"}, {dash_flap, "wyvern_flying"}});
    EXPECT_EQ(chosen, (std::vector{Attack::BITE, Attack::BITE, Attack::FLAP, Attack::FLAP, Attack::FLAP_BREATH}));
    ASSERT_TRUE(AwaitState(breath_sign_l));
    EXPECT_TRUE(wyvern->IsFlying);
    ASSERT_TRUE(wyvern->breathSignVfxCtrl);
    support::RunFrames(40);
    EXPECT_FLOAT_EQ(wyvern->breathSignVfxCtrl->GetDispRange(), Em003::BREATH_SIGN_RANGE);
    EXPECT_GT(RideHeight(), 1.5f) << "its body rides above its shadow";
    Photo("wyvern_breath_sign");
    // Its turn back, it finishes the wing beat it is in before it breathes.
    int readyFrames = 0;
    float firstReadyFrame = -1;
    float beatLength = 0;
    ASSERT_TRUE(Watch(
        [&] {
            if (wyvern->State() == breath_sign_l && wyvern->IsReady())
            {
                if (readyFrames++ == 0)
                {
                    firstReadyFrame = wyvern->MotionCtrl->MotionFrame;
                    beatLength = wyvern->MotionCtrl->MotionLength;
                }
            }
            return wyvern->State() == breath_atk_water;
        },
        20000))
        << Describe();
    ASSERT_GE(firstReadyFrame, 0);
    EXPECT_NEAR(readyFrames, beatLength - firstReadyFrame, 2);
    EXPECT_FALSE(wyvern->breathSignVfxCtrl) << "the warning ends as it breathes";
    support::RunFrames(50);
    Photo("wyvern_breath");
}

// Every element's wyvern, its sign held through a turn, breathes its own breath, the circle of its sign gone.
struct Breath
{
    const char* Model;
    const char* State;
};

class WyvernBreath : public Wyvern, public testing::WithParamInterface<Breath>
{
};

TEST_P(WyvernBreath, BreathesByItsElementAfterItsSign)
{
    ASSERT_TRUE(Meet(GetParam().Model));
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<Em003> wyvern = Boss();
    wyvern->SetFlying(true);
    wyvern->Shift(breath_sign_s);
    ASSERT_TRUE(AwaitState(breath_sign_l));
    support::RunFrames(40);
    ASSERT_TRUE(wyvern->breathSignVfxCtrl);
    EXPECT_FLOAT_EQ(wyvern->breathSignVfxCtrl->GetDispRange(), Em003::BREATH_SIGN_RANGE);
    ASSERT_TRUE(Watch([wyvern] { return wyvern->Fsm->CurrentState().Name == GetParam().State; }, 20000)) << Describe();
    EXPECT_FALSE(wyvern->breathSignVfxCtrl);
    support::RunFrames(50);
    Photo(std::string("wyvern_breath_") + GetParam().Model);
}

INSTANTIATE_TEST_SUITE_P(Elements, WyvernBreath,
                         testing::Values(Breath{"em003_01", "breath_atk_fire"}, Breath{"em003_02", "breath_atk_water"},
                                         Breath{"em003_03", "breath_atk_wood"}, Breath{"em003_04", "breath_atk_light"},
                                         Breath{"em003_05", "breath_atk_dark"}));

// The light wyvern's breath calls nine bolts round it, each a little after the last.
TEST_F(Wyvern, TheLightBreathCallsNineBoltsInTurn)
{
    ASSERT_TRUE(Meet("em003_04"));
    ASSERT_TRUE(Watch([] { return Boss()->Fsm->CurrentState().Name == "breath_atk_light"; }, 40000)) << Describe();
    ASSERT_TRUE(Watch([] { return LiveShells().size() >= 9; }, 120));
    const auto bolts = LiveShells();
    ASSERT_EQ(bolts.size(), 9u);
    const Vec3 centre = Boss()->Position;
    for (const Ref<ShlBase>& bolt : bolts)
    {
        const Vec3 away = bolt->Position - centre;
        // On an ellipse twice as wide as it is deep, or at the wyvern itself.
        const float onEllipse = (away.x / 5) * (away.x / 5) + (away.z / 2.5f) * (away.z / 2.5f);
        EXPECT_TRUE(std::abs(onEllipse - 1) < 0.05f || away.Length() < 0.05f) << away.x << ", " << away.z;
    }
    support::RunFrames(16);
    Photo("wyvern_thunder");
}

// The wood wyvern lobs its poison high over the arena: each gob lands on its mark on the ground, at rest, as its
// flight time runs out, and only then lies as a pool.
TEST_F(Wyvern, TheWoodBreathLobsPoisonOntoItsMarks)
{
    constexpr int FlightFrames = 60;
    ASSERT_TRUE(Meet("em003_03"));
    ASSERT_TRUE(Watch([] { return Boss()->Fsm->CurrentState().Name == "breath_atk_wood"; }, 40000)) << Describe();
    ASSERT_TRUE(Watch([] { return LiveShells().size() >= 9; }, 120));
    struct Gob
    {
        Ref<ShlBase> Shell;
        float Launch = 0;
        float Peak = 0;
        int Frames = 0;
        bool HasLanded = false;
    };
    std::vector<Gob> gobs;
    for (const Ref<ShlBase>& shell : LiveShells())
        gobs.push_back({shell, shell->Position.y, shell->Position.y});
    ASSERT_EQ(gobs.size(), 9u);
    int frame = 0;
    ASSERT_TRUE(Watch(
        [&] {
            ++frame;
            if (frame == FlightFrames / 2)
                Photo("wyvern_poison");
            bool isAllDown = true;
            for (Gob& gob : gobs)
            {
                if (gob.HasLanded)
                    continue;
                gob.Peak = std::max(gob.Peak, gob.Shell->Position.y);
                gob.HasLanded = gob.Shell->Fsm->CurrentState().Name == "Pool";
                if (gob.HasLanded)
                {
                    gob.Frames = frame;
                    EXPECT_FLOAT_EQ(gob.Shell->Position.y, 0);
                    EXPECT_LT(gob.Shell->Velocity.Length(), 1e-5f);
                    const Vec3 miss = gob.Shell->Position - gob.Shell->TargetPos;
                    EXPECT_LT(Vec2(miss.x, miss.z).Length(), 0.25f);
                }
                isAllDown = isAllDown && gob.HasLanded;
            }
            return isAllDown;
        },
        FlightFrames * 3));
    for (const Gob& gob : gobs)
    {
        EXPECT_GT(gob.Peak, gob.Launch + 2) << "lobbed, not thrown flat";
        EXPECT_NEAR(gob.Frames, FlightFrames, 3);
    }
    support::RunFrames(4);
    for (const Gob& gob : gobs)
        EXPECT_FLOAT_EQ(gob.Shell->Position.y, 0) << "a pool lies where it landed";
    Photo("wyvern_poison_pools");
}

// A player between two bolts of the light breath is struck by the first alone: the bolts strike as the wyvern does.
TEST_F(Wyvern, APlayerBetweenTwoBoltsIsStruckOnce)
{
    ASSERT_TRUE(Meet("em003_04"));
    ASSERT_TRUE(Watch([] { return Boss()->Fsm->CurrentState().Name == "breath_atk_light"; }, 40000)) << Describe();
    ASSERT_TRUE(Watch([] { return LiveShells().size() >= 9; }, 120));
    // Between the two bolts on the left of its ring, which strike four frames apart.
    const Vec3 between = Boss()->Position + Vec3{-4.27f, 0, 0.885f};
    const Ref<PlayerBase> hero = Hero(0);
    int64_t life = hero->DamageCtrl->HP();
    int strikes = 0;
    ASSERT_TRUE(Watch(
        [&] {
            hero->Position = between;
            hero->Velocity = Vec3::Zero;
            if (hero->DamageCtrl->HP() < life)
                ++strikes;
            life = hero->DamageCtrl->HP();
            return LiveShells().empty();
        },
        600));
    EXPECT_EQ(strikes, 1);
}

// In the air a blow does a fifth of its harm, but arrows and magic all of it; on the ground the knock-down gauge fills
// at 30 %, and arrows fill it three times over.
TEST_F(Wyvern, FlyingCutsBlowsAndArrowsFillItsGauge)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em003> wyvern = Boss();
    HitInfo mine;
    HitInfo blow;
    blow.Unit = Hero(0);
    blow.SetAttackParam(New<AttackParam>());
    mine.Unit = wyvern;
    wyvern->SetFlying(true);
    wyvern->DamageCtrl->EveryDamage = 100;
    wyvern->OnPreDamage(mine, blow);
    EXPECT_FLOAT_EQ(wyvern->DamageCtrl->EveryDamage, 20);

    for (const auto& [flying, arrow, added] : {std::tuple{false, false, 3}, std::tuple{true, true, 30},
                                               std::tuple{false, true, 9}, std::tuple{true, false, 10}})
    {
        wyvern->SetFlying(flying);
        mine.IsArrowDamage = arrow;
        wyvern->ResetKnockDownGauge();
        const int before = wyvern->KnockDownGauge;
        wyvern->AddKnockDownGauge(10, mine, blow);
        EXPECT_EQ(wyvern->KnockDownGauge - before, added) << flying << arrow;
    }
}

// A flinch in the air in its own turn, once it has taken off, ends that turn as it does on the ground.
TEST_F(Wyvern, AFlinchInTheAirInItsOwnTurnEndsThatTurn)
{
    ASSERT_TRUE(Meet());
    const Ref<Em003> wyvern = Boss();
    ASSERT_EQ(Choices(3).back(), Attack::FLAP);
    ASSERT_TRUE(Watch([&] { return wyvern->IsFlying && wyvern->IsMyTurn && wyvern->State() != think; }, 600))
        << Describe();
    Flinch();

    int thinks = 0;
    ASSERT_TRUE(AwaitTurnEnd(think, thinks)) << Describe();
    EXPECT_EQ(thinks, 0) << "it thought again in the turn that it had begun";
    EXPECT_TRUE(wyvern->IsFlying);
    ASSERT_TRUE(AwaitState(think, 20000)) << "it never acted again: " << Describe();
}

// A turn that opens in its breath's warning is spent on the breath: a flinch as it breathes ends that turn.
TEST_F(Wyvern, AFlinchAsItBreathesAfterItsWarningEndsThatTurn)
{
    ASSERT_TRUE(Meet());
    const Ref<Em003> wyvern = Boss();
    ASSERT_TRUE(AwaitState(breath_sign_l, 40000)) << Describe();
    ASSERT_TRUE(Watch([&] { return wyvern->IsMyTurn && wyvern->State() != breath_sign_l; }, 20000)) << Describe();
    Flinch();

    int thinks = 0;
    ASSERT_TRUE(AwaitTurnEnd(think, thinks)) << Describe();
    EXPECT_EQ(thinks, 0) << "it thought again in the turn of its breath";
}

// Dying in the air it falls to its death; frozen in the air it falls frozen; knocked down in the air it falls and its
// count starts again; a hit that does harm during the spin's warning sets the spin off at once.
TEST_F(Wyvern, FallsFromTheAirAndSpinsWhenHitDuringItsWarning)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em003> wyvern = Boss();
    using REACTION = AttackParam::DAMAGE_REACTION;
    const auto react = [&](REACTION reaction, bool felled) {
        wyvern->DamageCtrl->DamageReaction = reaction;
        wyvern->toDown = felled;
        wyvern->toShrink = !felled;
        wyvern->SetDamageReaction();
        support::RunFrames(1);
        return wyvern->State();
    };
    wyvern->SetFlying(true);
    EXPECT_EQ(react(REACTION::SHRINK, false), dm_air);
    wyvern->SetFlying(true);
    wyvern->AttackCount = 2;
    EXPECT_EQ(react(REACTION::HEAD_KNOCKDOWN, true), dm_fall);
    EXPECT_FALSE(wyvern->IsFlying);
    EXPECT_EQ(wyvern->AttackCount, 0);
    wyvern->SetIsInDown(false);
    wyvern->SetFlying(true);
    support::RunFrames(60);
    EXPECT_GT(RideHeight(), 1.5f);
    EXPECT_EQ(react(REACTION::FREEZE, false), freeze_fall);
    EXPECT_FALSE(wyvern->IsFlying);
    support::RunFrames(20);
    EXPECT_NEAR(RideHeight(), 0, 1e-3f) << "a fall brings its body down to its shadow";
    wyvern->SetIsInDown(false);

    wyvern->Shift(spin_sign_l);
    support::RunFrames(1);
    wyvern->DamageCtrl->EveryDamage = 0;
    EXPECT_EQ(react(REACTION::SHRINK, false), dm_spin);
    wyvern->Shift(spin_sign_l);
    support::RunFrames(1);
    wyvern->DamageCtrl->EveryDamage = 50;
    EXPECT_EQ(react(REACTION::SHRINK, false), spin_atk);
}

TEST_F(Wyvern, ItsIntroductionAngerKnockDownAndDeathAreShown)
{
    ASSERT_TRUE(BeginIntroduction("em003_01"));
    support::RunFrames(40);
    Photo("wyvern_intro");
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<Em003> wyvern = Boss();
    wyvern->OnAnger();
    support::RunFrames(30);
    EXPECT_TRUE(wyvern->IsAnger);
    Photo("wyvern_anger");
    wyvern->IsKnockDown = true;
    wyvern->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::HEAD_KNOCKDOWN, true);
    wyvern->toDown = true;
    wyvern->SetDamageReaction();
    ASSERT_TRUE(Watch([wyvern] { return wyvern->State() == down_fw; }, 600)) << Describe();
    support::RunFrames(10);
    Photo("wyvern_knock_down");

    // A hero's blow fells it; the banner that it is nearly beaten has no place over its death. The turn that the
    // watch above passed on goes first.
    support::RunFrames(30);
    ASSERT_TRUE(AwaitPlayerTurn());
    wyvern->DamageCtrl->SetHP(1);
    const Ref<PlayerBase> striker = GameMain::Instance()->ActivePlayer();
    const Vec3 way = wyvern->Position - striker->Position;
    Flick({way.x, way.z}, 150);
    bool isBannerShown = false;
    const auto banner = [&] {
        isBannerShown = isBannerShown || BattleHudManager::Instance()->IsDemoLittleInKnockDownBusy();
        return isBannerShown;
    };
    ASSERT_TRUE(Await([&] { return banner() || wyvern->State() == dead; }, 1200)) << Describe();
    EXPECT_TRUE(wyvern->IsDead);
    EXPECT_EQ(wyvern->DamageCtrl->HP(), 0);
    for (int frame = 0; frame < 70; ++frame)
    {
        support::RunFrames(1);
        banner();
    }
    EXPECT_FALSE(isBannerShown);
    Photo("wyvern_death");
}
} // namespace wyvern_test

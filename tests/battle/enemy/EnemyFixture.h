#pragma once

#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/scene/Scenes.h"
#include "support/BattleFixture.h"

#include <gmock/gmock.h>

/// A battle for watching enemies: two heroes who outlast anything.
class EnemyFixture : public support::BattleFixture
{
protected:
    using Foe = support::BattlePlan::Enemy;

    static constexpr int HeroHp = 900000;

    /// The scenery that the battles of `Meet` are fought in.
    std::string Background = support::BattlePlan::Stage{}.Background;

    [[nodiscard]] Outcome Meet(std::vector<Foe> foes, int attack = 500)
    {
        return Start({.Party = {{.At = {-2, -3}, .Hp = HeroHp, .Attack = attack},
                                {.Model = "pl0003", .At = {2, -3}, .Hp = HeroHp, .Attack = attack}},
                      .Stages = {{.Enemies = std::move(foes), .Background = Background}}});
    }

    /// Runs until the condition holds, while the heroes let their turns pass.
    [[nodiscard]] static Outcome Watch(const std::function<bool()>& condition, int maxFrames = 6000)
    {
        return Await(
            [&] {
                PassHeroTurn();
                return condition();
            },
            maxFrames);
    }

    /// The enemies' shells of a kind that are still alive.
    template <class Shell = ShlBase>
    static std::vector<Ref<Shell>> LiveShells()
    {
        std::vector<Ref<Shell>> found;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            if (const auto shell = unit.As<Shell>(); shell && !shell->IsDead)
                found.push_back(shell);
        }
        return found;
    }

    static bool IsPartyHurt() { return Hero(0)->DamageCtrl->HP() < HeroHp || Hero(1)->DamageCtrl->HP() < HeroHp; }

    /// Whether a fallen unit lies as a body does, not as its standing figure turned over: its chest is turned against
    /// its hips, and one leg lies otherwise than the other.
    static testing::AssertionResult LiesAsABody(const Ref<UnitBase>& unit)
    {
        const auto up = [&unit](const char* joint) { return unit->GetNode()->FindDescendant(joint)->Up(); };
        const float waist = engine::Angle(up("Hip"), up("Chest"));
        const float legs = std::abs(engine::Angle(up("Hip"), up("R_Leg")) - engine::Angle(up("Hip"), up("L_Leg")));
        if (waist < 8 || legs < 10)
            return testing::AssertionFailure() << "it lies stiff: its chest is turned " << waist
                                               << " degrees from its hips and its legs differ by " << legs;
        return testing::AssertionSuccess();
    }

    static void SetHpRatio(Ref<UnitBase> unit, double ratio)
    {
        unit->DamageCtrl->SetHP(static_cast<int64_t>(static_cast<double>(unit->DamageCtrl->HPMax()) * ratio));
    }
};

/// A battle against one boss of type `BossType`, met alone straight ahead of the heroes.
template <class BossType, class State, int AwaitFrames = 6000>
class BossFixture : public EnemyFixture
{
protected:
    static constexpr int BossHp = 3000000;

    /// A boss's graph holds every state that its code asks for.
    const engine::Log::Listener _missingStates{[](engine::Log::Level, const std::string& line) {
        EXPECT_THAT(line, testing::Not(testing::HasSubstr("Fsm State")));
    }};

    [[nodiscard]] Outcome MeetBoss(const std::string& model,
                                   WaveUnitAppearType appearType = WaveUnitAppearType::Default, Vec2 at = {0, 3})
    {
        return EnemyFixture::Meet({{.Model = model,
                                    .At = at,
                                    .Hp = BossHp,
                                    .FirstWait = 2,
                                    .Wait = 1,
                                    .IsBoss = true,
                                    .AppearType = static_cast<int>(appearType)}});
    }

    static Ref<BossType> Boss() { return Enemy().As<BossType>(); }

    /// What a boss's introduction showed: each motion that it played and whether its roar was heard.
    struct Introduction
    {
        std::set<std::string> Motions;
        bool IsRoarHeard = false;
        int Frames = 0; ///< How long it lasted.

        /// Whether it played its roar and the roar was heard.
        [[nodiscard]] testing::AssertionResult Roared() const
        {
            if (Motions.contains("roar") && IsRoarHeard)
                return testing::AssertionSuccess();
            return testing::AssertionFailure() << "motions " << testing::PrintToString(Motions) << ", roar "
                                               << (IsRoarHeard ? "heard" : "not heard");
        }
    };

    static bool IsIntroducing()
    {
        const Ref<GameMain> game = GameMain::Instance();
        return game && !game->Enemies().empty() && game->Enemies().front()->Fsm->CurrentState().Name == "BossDemoStart";
    }

    /// Loads a battle against the boss alone and runs until its introduction begins.
    [[nodiscard]] Outcome BeginIntroduction(const std::string& model)
    {
        Prepare({.Party = {{.At = {-2, -3}, .Hp = HeroHp}, {.Model = "pl0003", .At = {2, -3}, .Hp = HeroHp}},
                 .Stages = {{.Enemies = {{.Model = model, .At = {0, 3}, .Hp = BossHp, .IsBoss = true}}}}});
        BattleContext::Instance()->InitUserData();
        engine::Scenes::Load("battle");
        return Await(IsIntroducing);
    }

    /// Loads a battle against the boss alone, runs its introduction to the end and tells what it showed; `atFrame` is
    /// called with each frame's number on the way.
    [[nodiscard]] Introduction Introduce(const std::string& model, const std::function<void(int)>& atFrame = {})
    {
        Introduction seen;
        EXPECT_TRUE(BeginIntroduction(model));
        EXPECT_TRUE(Await([&] {
            if (!IsIntroducing())
                return true;
            seen.Motions.insert(Boss()->MotionCtrl->AnimatorStateName);
            seen.IsRoarHeard = seen.IsRoarHeard || AudioSystem::Instance()->IsPlaying("se_roar");
            if (atFrame)
                atFrame(seen.Frames);
            ++seen.Frames;
            return false;
        }));
        return seen;
    }

    /// For `Introduce`: takes the photo `name` at that frame of the introduction.
    static std::function<void(int)> PhotoAt(int frame, std::string name)
    {
        return [frame, name = std::move(name)](int now) {
            if (now == frame)
                Photo(name);
        };
    }

    /// Runs until the boss is in `state`.
    [[nodiscard]] static Outcome AwaitState(State state, int maxFrames = AwaitFrames)
    {
        return Watch([state] { return Boss()->State() == state; }, maxFrames);
    }

    /// Makes the boss flinch where it stands, as a blow that shrinks it does.
    static void Flinch()
    {
        const Ref<BossType> boss = Boss();
        boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
        boss->toShrink = true;
        boss->SetDamageReaction();
    }

    /// Runs until the boss's turn is over, counting in `thinks` the frames that it spends in `thinking` on the way.
    [[nodiscard]] static Outcome AwaitTurnEnd(State thinking, int& thinks)
    {
        return Watch([&] {
            thinks += Boss()->State() == thinking;
            return !Boss()->IsMyTurn;
        });
    }
};

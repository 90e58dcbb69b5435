// The gravity boss's decisions: by its life, its kind, the players round it and, for the sphere kind, its spheres,
// barrier and the turns since its last black hole.
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em018/Em018Act.h"
#include "battle/enemy/boss/em018/Em018AdjustParam.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

/// Chooses the boss's next chain and writes it as its situation. It decides on every frame it runs; the flow leaves
/// at once, so that each visit takes one decision.
class Em018ActThink : public BossAct<Em018, EmActThink>
{
public:
    // The stage of the fight by remaining life, which emAI sets from two thresholds in the adjust
    // parameters.
    enum class Pattern
    {
        NORMAL,
        HALVING_HP,
        HALVING_HP2,
    };

    // The decision before it reaches the flow. Several actions share one situation and differ in
    // the fields that SetAction writes beside it: both punches become MOVE, with one or two
    // attacks.
    enum class Action
    {
        NONE,
        PUNCH1,
        PUNCH2,
        BLACKHOLE,
        ABADDON,
        BLACKHOLE_COMBO,
        ABADDON_COMBO,
        GRAVITON_SPHERE,
        PUNCH_ANOTHER,
        TACKLE,
        CHO_JYU_BARRIER,
        ATTRUCT_PUNCH,
    };

    Pattern pattern = Pattern::NORMAL;
    Action action = Action::NONE;

private:
    // Degrees to either side, so the cone is 90 degrees wide in all.
    static constexpr float ConeHalfAngle = 45;
    static constexpr float ConeReach = 5;
    static constexpr float NearReach = 4;
    static constexpr int BlackHoleTurnsWithBarrier = 3;
    static constexpr int BlackHoleTurns = 4;
    static constexpr int SphereCastsBeforeBarrier = 3;
    static constexpr int PlayersToAttract = 2;

    void Init() override
    {
        BossAct::Init();
        // These flags shape the chain that follows a decision. Clearing them on entry keeps the
        // last chain's extras out of the next.
        Em->ToBlackHoleAttackCombo = Em->AbaddonGravityFlg = Em->AddGravitonWaveToPunch = Em->ToWallBlownPunch = false;
        Em->AttackCount = 1;
        pattern = Pattern::NORMAL;
        action = Action::NONE;
    }

    void Advance() override
    {
        // The order matters: emAI picks an action, CheckApperType may swap it for a combo, and
        // SetAction publishes the result.
        emAI();
        CheckApperType();
        SetAction();
    }

    std::vector<Ref<PlayerBase>> Cone() const { return FindPlayers(ConeHalfAngle, 0, ConeReach, 0); }

    // The target may be null when no player is found; the action is chosen all the same.
    void Choose(Ref<UnitBase> target, Action chosen)
    {
        Em->SetTargetUnit(target);
        action = chosen;
    }

    void emAI()
    {
        using enum Action;
        const auto hp = static_cast<float>(Em->DamageCtrl->HP());
        const auto hpMax = static_cast<float>(Em->DamageCtrl->HPMax());
        if (Em->adjparam)
        {
            // The thresholds are shares of the maximum life, and the second test overrides the
            // first. With thresholds of, say, 0.5 and 0.25, a boss at 400 of 1000 gets HALVING_HP
            // and one at 200 gets HALVING_HP2. Without parameters the pattern stays NORMAL.
            if (hp <= hpMax * Em->adjparam->AbaddonTh)
                pattern = Pattern::HALVING_HP;
            if (hp <= hpMax * Em->adjparam->AbaddonThVH)
                pattern = Pattern::HALVING_HP2;
        }
        const bool isLow = pattern != Pattern::NORMAL;
        switch (Em->AppearType)
        {
        // The two punch kinds ignore both life and positions.
        case WaveUnitAppearType::Em018Punch1: Choose(FindNearestPlayer(), PUNCH1); return;
        case WaveUnitAppearType::Em018Punch2: Choose(FindNearestPlayer(), PUNCH2); return;
        case WaveUnitAppearType::Em018VeryHard: {
            if (pattern == Pattern::HALVING_HP2)
            {
                // The last stage does not look at distance: it takes the first targetable player,
                // or null if there is none.
                const auto all = GameMain::Instance()->TargetablePlayers();
                Choose(all.empty() ? nullptr : Ref<UnitBase>(all.front()), ABADDON_COMBO);
                return;
            }
            const auto cone = Cone();
            if (!cone.empty())
                Choose(cone.front(), BLACKHOLE_COMBO);
            else
                Choose(FindNearestPlayer(), PUNCH2);
            return;
        }
        case WaveUnitAppearType::Em018Another: Another(); return;
        default: break;
        }
        if (isLow)
        {
            const auto near = em018_act::PlayersNear(*this, NearReach);
            // If the situation before the current one was SKILL2, the blast is passed over and the
            // choice falls to the black hole or the punches.
            if (!near.empty() && Em->OldSituation != Em018Situation::SKILL2)
            {
                Choose(near.front(), ABADDON);
                return;
            }
            const auto cone = Cone();
            // A black hole that has caught nobody is not tried again; the boss punches until the
            // flag is cleared.
            if (cone.empty() || Em->mistakeBlackHole)
                Choose(FindNearestPlayer(), PUNCH2);
            else
                Choose(cone.front(), BLACKHOLE);
            return;
        }
        const auto cone = Cone();
        if (!cone.empty())
            Choose(cone.front(), Em->mistakeBlackHole ? PUNCH1 : BLACKHOLE);
        else
            Choose(FindNearestPlayer(), PUNCH1);
    }

    /// The sphere kind's rules: spheres when none are left, the barrier when it is due, the attract punch or the black
    /// hole when a black hole is due, else a punch at whoever is near or a tackle.
    void Another()
    {
        using enum Action;
        // Counts decisions, not frames or seconds.
        ++Em->AnotherBlackHoleInterval;
        const auto& players = GameMain::Instance()->Players;
        const auto underGravity = std::ranges::count_if(
            players, [](const Ref<PlayerBase>& player) { return player && player->IsGravityControl(); });
        const bool hasBarrier = Em->HasBarrier();
        // A standing barrier brings the black hole forward: at an interval of 3 it is due with a
        // barrier but not without one.
        const int due = hasBarrier ? BlackHoleTurnsWithBarrier : BlackHoleTurns;
        if (!Em->AnotherBlackHoleTriggerFlg && Em->AnotherBlackHoleInterval >= due)
            Em->AnotherBlackHoleTriggerFlg = true;
        // AnotherHalvingHpFlg makes this happen once, so the drop in life does not ask for a new
        // barrier at every later decision.
        if (!Em->AnotherHalvingHpFlg && pattern == Pattern::HALVING_HP)
            Em->AnotherChoJyuBariierFlg = Em->AnotherHalvingHpFlg = true;
        // The count starts at 1, so two casts bring it to 3 and make the first barrier due.
        // Raising a barrier below sets it to 0, after which three casts are needed.
        if (Em->AnotherGravitonSphereCount >= SphereCastsBeforeBarrier)
            Em->AnotherChoJyuBariierFlg = true;
        // The sphere check stands first so that it runs at every decision and lost spheres are
        // forgotten even when a barrier is due.
        if (!Em->CheckGravitonSphere() && !Em->AnotherChoJyuBariierFlg)
        {
            action = GRAVITON_SPHERE;
            ++Em->AnotherGravitonSphereCount;
            return;
        }
        // At the lowest life a missing barrier is raised again at once, and the black-hole branch
        // is not reached: with the barrier up, the boss goes on to punch or tackle.
        if (pattern == Pattern::HALVING_HP2)
        {
            Em->AnotherChoJyuBariierFlg = true;
            if (!hasBarrier)
            {
                action = CHO_JYU_BARRIER;
                return;
            }
        }
        else
        {
            if (Em->AnotherChoJyuBariierFlg && !hasBarrier)
            {
                action = CHO_JYU_BARRIER;
                Em->AnotherGravitonSphereCount = 0;
                return;
            }
            if (Em->AnotherBlackHoleTriggerFlg)
            {
                // With two or more players under gravity and no barrier the punch is taken. One
                // such player, or a standing barrier, gives the black hole.
                action = underGravity >= PlayersToAttract && !hasBarrier ? ATTRUCT_PUNCH : BLACKHOLE;
                return;
            }
        }
        // A reach of 180 degrees to either side covers all directions, so a player behind the boss
        // is punched too.
        if (const Ref<PlayerBase> near = FindNearestPlayerByRange(180, 0, NearReach, 0))
        {
            Em->AddGravitonWaveToPunch = true;
            Choose(near, PUNCH_ANOTHER);
        }
        else
        {
            Choose(FindNearestPlayer(), TACKLE);
        }
    }

    void CheckApperType()
    {
        using enum Action;
        const auto appearType = Em->AppearType;
        if (appearType == WaveUnitAppearType::Em018BlackHoleAttackCombo ||
            appearType == WaveUnitAppearType::Em018ComboAndAbaddonGravity)
        {
            // These kinds swap different actions by stage: at low life the black hole becomes the
            // combo, at normal life either punch does. A blast chosen at low life stays a blast.
            if (pattern != Pattern::NORMAL && action == BLACKHOLE)
                action = BLACKHOLE_COMBO;
            if (pattern == Pattern::NORMAL && (action == PUNCH1 || action == PUNCH2))
                action = BLACKHOLE_COMBO;
        }
        if (appearType == WaveUnitAppearType::Em018ComboAndAbaddonGravity ||
            appearType == WaveUnitAppearType::Em018VeryHard)
            Em->AbaddonGravityFlg = true;
    }

    void SetAction()
    {
        using enum Action;
        using S = Em018Situation;
        S situation = S::IDLE;
        switch (action)
        {
        // Without a decision the situation is left untouched.
        case NONE: return;
        case PUNCH1:
            Em->AttackCount = 1;
            situation = S::MOVE;
            break;
        case PUNCH2:
            Em->AttackCount = 2;
            situation = S::MOVE;
            break;
        case BLACKHOLE:
            // Set when the black hole is chosen, before it can catch anyone, so it counts as a
            // miss until the flag is cleared.
            Em->mistakeBlackHole = true;
            situation = S::SKILL1;
            break;
        case ABADDON: situation = S::SKILL2; break;
        case BLACKHOLE_COMBO:
            Em->AttackCount = 1;
            // The combo begins as an ordinary move with one attack; this flag is what sets it
            // apart from PUNCH1.
            Em->ToBlackHoleAttackCombo = true;
            situation = S::MOVE;
            break;
        case ABADDON_COMBO: situation = S::SKILL2_COMBO; break;
        case GRAVITON_SPHERE: situation = S::GRAVITON_SPHERE; break;
        case PUNCH_ANOTHER:
            Em->AttackCount = 1;
            Em->ToWallBlownPunch = true;
            situation = S::MOVE;
            break;
        case TACKLE: situation = S::TACKLE; break;
        case CHO_JYU_BARRIER: situation = S::CHO_JYU_BARRIER; break;
        case ATTRUCT_PUNCH:
            Em->AttackCount = 1;
            situation = S::ATTRACT_PUNCH;
            break;
        }
        Em->SetIsInDown(false);
        // Overwriting records a repeated choice as well, so OldSituation is the situation just
        // before this one even when both are the same. The SKILL2 test in emAI relies on that.
        Em->SetSituation(situation, true);
    }
};

REFLECT(Em018ActThink, EmActThink);

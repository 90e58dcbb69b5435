/*
 * Implements an enemy that guards its front and fights by one of two flow patterns, picked from
 * the unit's AppearType. Its think states choose a target and store it on the unit, and the shove
 * then reads it from there. The shove also changes push settings on the unit's collision manager
 * and on the shared CollisionCollider in Init, and writes to both again in Final. A separate state
 * turns the unit toward the largest cluster of players.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActNormalAttack.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/enemy/family/ShieldEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"

/// The shield bearer, which guards against whatever comes from the front.
class Em005 : public ShieldEnemy
{
public:
    void Init() override
    {
        ShieldEnemy::Init();
        // Only a unit still at Default is given a behaviour, so a variant chosen before this point
        // is kept. Em005ActPatternChoice reads the value later.
        if (AppearType == WaveUnitAppearType::Default)
            AppearType = WaveUnitAppearType::Em005_MoveClosePlayerAndAttack;
    }

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        constexpr float FrontCone = 130;
        const bool result = ShieldEnemy::OnPreHitDamage(mine, other);
        // This only ever switches the guard on: a hit from outside the cone keeps whatever the
        // base class decided, and the returned result is the base's in both cases.
        if (CanGuard() && CheckCanGuardByAngle(mine, other, FrontCone))
            mine.SetDoGuard(true);
        return result;
    }

    bool OnGuard(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShieldEnemy::OnGuard(mine, other);
        Parry("L_Weapon", mine, other);
        return result;
    }
};

// Sets one of two flow parameters to true and leaves the other as it was. Each variant except
// Em005_DontAttackUnlessNearPlayer takes the A pattern.
class Em005ActPatternChoice : public EmActDecision
{
    void Decide() override
    {
        const bool holdsGround = Unit->AppearType == WaveUnitAppearType::Em005_DontAttackUnlessNearPlayer;
        Fsm->SetParameter(holdsGround ? "B_Pattern_Shield" : "A_Pattern_Move_And_Attack", true);
    }
};

namespace em005
{
bool FightsHandToHand(const Ref<PlayerBase>& player)
{
    using enum JOB_TYPE;
    return std::ranges::count(std::array{FENCER, KNIGHT, WARIER, MONK, THIEF}, player->UnitParam->Job) > 0;
}

/// The nearest of those ahead and within a turn's walk, melee fighters first; else the nearest of all.
bool ChooseOpponent(CharacterActBase& act)
{
    // The search reaches as far as the state's move distance, so a player further off can be
    // picked only by the fallback below.
    const PlayerList ahead = act.FindPlayers(90, 0, act.getActMoveDistance(), 0);
    const auto best = std::ranges::min_element(ahead, {}, [&act](const Ref<PlayerBase>& player) {
        // Pairs compare their first member first, and false sorts before true. A KNIGHT 8 away
        // therefore beats a player of an unlisted job 2 away; distance decides only between
        // players of the same kind.
        return std::pair(!FightsHandToHand(player), engine::Distance(player->Position, act.Unit->Position));
    });
    // An empty list gives end(), which must not be dereferenced, so this test has to come before
    // best is used.
    if (best == ahead.end())
        return TargetRule::NearestPlayer(act);
    act.Unit->SetTargetUnit(*best);
    act.Unit->TargetPos = (*best)->Position;
    return true;
}
} // namespace em005

class Em005ActThink_A_Pattern : public TargetPolicy<ActRouteThink, em005::ChooseOpponent>
{
};

/// Ends only if somebody has come within reach: it aims in its first frame and answers in its fourth.
class Em005ActThink_B_Pattern : public EmActDecision
{
    void Init() override
    {
        EmActDecision::Init();
        // The count restarts on each entry; left at 4 or more, it would never equal AnswerFrame
        // again and the state would give no answer.
        Frames = 0;
    }

    void Move() override
    {
        constexpr int AnswerFrame = 4;
        EmActDecision::Move();
        // The equality makes the answer come once. It tests the target that the unit holds in this
        // frame, so one lost since the aim leads to an abort.
        if (++Frames == AnswerFrame)
            EndOrAbort(Unit->TargetUnit() != nullptr);
    }

    void Decide() override { AimAt(FindInReach()); }

    int Frames = 0;

    // Looks ahead first, then in any direction for a melee attacker, then for the nearest player.
    // The last two must be closer than the attack range; at exactly that range they do not count.
    // Null means nobody qualifies.
    Ref<UnitBase> FindInReach()
    {
        const float reach = getActAttackRange();
        if (const PlayerList ahead = FindPlayers(90, 0, reach, 0); !ahead.empty())
            return ahead.front();
        for (const Ref<UnitBase>& player : {FindNearestMeleeAttacker(), FindNearestPlayer()})
        {
            if (player && engine::Distance(player->Position, Unit->Position) < reach)
                return player;
        }
        return nullptr;
    }
};

/// A shove with the shield, heavy enough to push the players along.
class Em005ActAttack : public EmActNormalAttack
{
    static constexpr float WeightRate = 50;

    void Init() override
    {
        constexpr int ShoveIterations = 16;
        EmActNormalAttack::Init();
        // Scales the rate instead of setting it, so that the division in Final undoes just this
        // factor: a rate of 2 becomes 100 and returns to 2. Init and Final must therefore run in
        // pairs.
        Unit->CollisionManager->PushWeightRate *= WeightRate;
        Iteration = std::exchange(CollisionCollider::Instance()->PushIteration, ShoveIterations);
        HasTurned = false;
    }

    void Move() override
    {
        EmActNormalAttack::Move();
        // The exchange returns the old flag, so the first Move turns toward the target and each
        // later one calls EndAction.
        if (std::exchange(HasTurned, true))
            EndAction();
        else
            TurnToTarget(Unit->TargetUnit(), 0.5f);
    }

    // Copies Position to DispPosition for each player in the list, not only for those being
    // pushed.
    void MoveAfter() override
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
            player->DispPosition = player->Position;
    }

    void Final() override
    {
        EmActNormalAttack::Final();
        Unit->CollisionManager->PushWeightRate /= WeightRate;
        if (const auto collider = CollisionCollider::Instance())
            collider->PushIteration = Iteration;
    }

    int Iteration = 0;
    bool HasTurned = false;
};

/// Holds its shield toward the densest group of players.
class Em005ActRotatePlayers : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        // The focus is fixed on entry; players who move afterwards do not shift it during this
        // state.
        Focus = DensestGroup();
        stopTimer = 0;
    }

    void Move() override
    {
        constexpr float RotateSeconds = 1.5f;
        CharacterActBase::Move();
        Character()->FaceTo(Focus - Unit->Position);
        stopTimer += DeltaTimeSec;
        if (stopTimer > RotateSeconds)
            EndAction();
    }

    // Takes each player in turn as a centre, counts those within 4 of it and returns the mean
    // position of the largest group. Each player counts itself, so a lone one forms a group of 1.
    // With players at 0, 3 and 10 on a line, the first two each find a group of 2 and the result
    // is 1.5. Without players it returns a default-constructed Vec3.
    static Vec3 DensestGroup()
    {
        constexpr float GroupRadius = 4;
        const PlayerList players = GameMain::Instance()->TargetablePlayers();
        Vec3 center;
        int largest = 0;
        for (const Ref<PlayerBase>& player : players)
        {
            Vec3 sum;
            int count = 0;
            for (const Ref<PlayerBase>& member : players)
            {
                if (engine::Distance(member->Position, player->Position) > GroupRadius)
                    continue;
                sum += member->Position;
                ++count;
            }
            // The assignment inside the division also raises the record. With >=, a later group of
            // equal size replaces an earlier one.
            if (count >= largest)
                center = sum / static_cast<float>(largest = count);
        }
        return center;
    }

    Vec3 Focus;
    float stopTimer = 0;
};

// The second name is not always the direct C++ base: Em005 derives from ShieldEnemy but is
// registered under OrdinaryEnemy, and the two decision states under ActThink.
REFLECT(Em005, OrdinaryEnemy);
REFLECT(Em005ActPatternChoice, ActThink);
REFLECT(Em005ActThink_B_Pattern, ActThink);
REFLECT(Em005ActAttack, EmActNormalAttack);
REFLECT(Em005ActRotatePlayers, CharacterActBase);
REFLECT(Em005ActThink_A_Pattern, ActRouteThink);

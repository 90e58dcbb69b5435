// The ice dragon's thinks: each chooses one situation from its anger, its counter strategy and where players stand.
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em004/Em004Act.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"

namespace em004_think
{
using em004_act::CHECK_DIRECTION;
using enum Em004Situation;

/// What the normal and the dark thinks share: the player bands, the rectangle behind and the shifts.
class Em004ThinkBase : public BossAct<Em004, EmActThink>
{
public:
    // A counter anger needs someone to aim at. When the last attacker is gone or dead, the anger
    // ends here, so that the choice that follows isn't made for a missing player.
    void Init() override
    {
        BossAct::Init();
        rno = {0, 0};
        Em->AngerCondition->ResetCoutnerInfo();
        const Ref<UnitBase> last = Em->GetLastAttackedPlayer();
        if (Em->AngerCondition->IsAngerByCounter() && (!last || last->IsDead))
            Em->OnAngerEnd();
    }

    // Finds the nearest player in one band and makes that player the target. The target is
    // overwritten on failure too: with the band empty, nearest is still null and the dragon is
    // left without a target. A caller that wants to keep its target must not use this as a plain
    // question.
    bool CheckToDirectionExistPlayer(CHECK_DIRECTION direction)
    {
        PlayerList found;
        if (direction == CHECK_DIRECTION::FRONT)
            found = FindPlayers(Em004::BiteMaxDegree, 0, Em004::BiteMaxDist, Em004::BiteMinDist);
        else if (direction == CHECK_DIRECTION::BACK)
            found = FindPlayers(Em004::TailMaxDegree, Em004::TailMinDegree, Em004::TailMaxDist, Em004::TailMinDist);
        Ref<PlayerBase> nearest;
        float nearestDistance = std::numeric_limits<float>::max();
        for (const Ref<PlayerBase>& player : found)
        {
            // The comparison is strict, so of two players at the same distance the one found first
            // stays the target.
            if (const float distance = Em->GetDistance(player); distance < nearestDistance)
            {
                nearest = player;
                nearestDistance = distance;
            }
        }
        Em->SetTargetUnit(nearest);
        return nearest != nullptr;
    }

    // A player exactly at Em04NearDist is not counted.
    int CheckNearPlayerNum() const
    {
        int count = 0;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            if (Em->GetDistance(player) < Em004::Em04NearDist)
                ++count;
        }
        return count;
    }

    // Clearing the flag makes the dragon see a crowd on two more thinks before it can run around
    // the arena again.
    void ToStageAroundDash()
    {
        Em->SetSituation(TACKLE_AROUND_STAGE, true);
        Em->IsSurroundedPlayers = false;
    }

    // Despite the name, this returns the cosine of the angle, not the angle: 1 straight ahead, 0
    // at the side, -1 straight behind. A larger value means closer to the front.
    static float GetAngleFromDot(const CharacterBase& forward, const CharacterBase& other)
    {
        return engine::Dot(MathExt::GetAxisZ(forward.Rotation), (other.Position - forward.Position).Normalized());
    }

    /// Not called yet: a choice of attack by the angle to its target would call this.
    static bool AngleContainedInRange(float angle, float min, float max) { return min <= angle && angle <= max; }

    /// Not called yet: the boss's voice on being bound would be chosen here.
    bool CheckShiftToBoundVoice() const
    {
        return Em->IsAnger && !Em->AlreadyBoundVoiceOnAnger && !Em->AngerCondition->IsAngerByCounter() &&
               !Em->IsDamagedWeakAnger;
    }

    /// Whether a player stands in the long rectangle behind the dragon.
    /// Not called yet: a choice of attack by whether its target stands in a rectangle would call this.
    bool InRect() const
    {
        // The width is laid off to both sides, so the rectangle is twice
        // widthRectForSearchingPlayer wide, and it reaches heightRectForSearchingPlayer backwards
        // from the dragon's position. Corners a and b lie level with the dragon, c and d behind
        // it.
        const Vec3 position = Em->Position;
        const Vec3 right = MathExt::GetAxisX(Em->Rotation) * Em->widthRectForSearchingPlayer;
        const Vec3 back = MathExt::GetAxisZ(Em->Rotation) * Em->heightRectForSearchingPlayer;
        const Vec3 a = position + right, b = position - right, c = position - back + right, d = position - back - right;
        if (Em->checkRectRange)
        {
            for (const Vec3 corner : {a, b, c, d})
                VfxSystem::Instance()->Play("efp_em023_11", UnitUtil::ToDispPosition(corner));
        }
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            if (player->IsDead)
                continue;
            const Vec3 q = player->Position;
            // The edges are walked in one direction, b to a, a to c, c to d, d to b. A point
            // inside lies on the same side of all four, so one failed test puts the player
            // outside. A player exactly on an edge gives a zero cross product and counts as
            // outside.
            if (isLeftHand((a - b).Normalized(), (q - b).Normalized()) &&
                isLeftHand((c - a).Normalized(), (q - a).Normalized()) &&
                isLeftHand((d - c).Normalized(), (q - c).Normalized()) &&
                isLeftHand((b - d).Normalized(), (q - d).Normalized()))
                return true;
        }
        return false;
    }

    /// Not called yet: a think that picks a hand by the player's side would call this.
    static bool isLeftHand(Vec3 origin, Vec3 other)
    {
        const Vec3 from = UnitUtil::ToDispPosition(origin), to = UnitUtil::ToDispPosition(other);
        return engine::Cross(from, to).Normalized().y > 0;
    }

protected:
    /// Bite, tail or walk, by the bands.
    void ChooseByBands()
    {
        // The back is asked first, so the tail wins when players stand in both bands. Each check
        // also sets the target, so the front must not be asked once the back has succeeded. When
        // both fail the target is empty, and a dash that starts without one picks its own.
        if (CheckToDirectionExistPlayer(CHECK_DIRECTION::BACK))
            Em->ToSkill1State();
        else if (CheckToDirectionExistPlayer(CHECK_DIRECTION::FRONT))
            Em->ToAttackState();
        else
            Em->ToMoveState();
    }

    std::array<int, 2> rno{};
};
} // namespace em004_think

using em004_think::CHECK_DIRECTION;
using em004_think::Em004ThinkBase;

/// The think of a normal battle, and of an event quest.
class Em004ActThink : public Em004ThinkBase
{
    using enum Em004Situation;

    void Advance() override
    {
        if (Em->IsEventQuest())
            emAIEventQuest();
        else
            emAI();
    }

    // The order of the branches is the priority: counter anger, then ordinary anger, then the
    // bands. Each branch that chooses a situation returns, so that a later one can't replace it.
    int emAI()
    {
        Em->SetIsInDown(false);
        Em->IncrementTurnCount();
        Em004::Anger& anger = *Em->AngerCondition;
        if (Em->IsAnger && anger.IsAngerByCounter())
        {
            if (anger.IsFirstAngerByCounter())
            {
                // The flag is spent before the attacker is looked up. The first think in counter
                // anger therefore goes after the last attacker, and the next one falls through to
                // ToSkill2State. With no attacker recorded, the first think goes there at once.
                anger.SetForFirstTimeAngerByCoutner(false);
                if (Em->lastAttackedPlayer)
                {
                    TargetRule(Em->lastAttackedPlayer);
                    return 0;
                }
            }
            Em->ToSkill2State();
            return 0;
        }
        if (Em->IsAnger)
        {
            // Ordinary anger singles out the player FindHighestLifePlayer returns. If there is
            // none, the think falls back to the bands.
            if (const Ref<UnitBase> highest = FindHighestLifePlayer())
            {
                TargetRule(highest);
                return 0;
            }
        }
        ChooseByBands();
        return 0;
    }

    // Works like ChooseByBands for one given player: tail first, then bite, then walk. The target
    // is set before the bands are tested and stays set when both fail, so the walk still heads for
    // this player and not for somebody nearer.
    void TargetRule(Ref<UnitBase> player)
    {
        Em->SetTargetUnit(player);
        if (FindPlayer(player, Em004::TailMaxDegree, Em004::TailMinDegree, Em004::TailMaxDist, Em004::TailMinDist))
            Em->ToSkill1State();
        else if (FindPlayer(player, Em004::BiteMaxDegree, 0, Em004::BiteMaxDist, Em004::BiteMinDist))
            Em->ToAttackState();
        else
            Em->ToMoveState();
    }

    int emAIEventQuest()
    {
        // Counter anger comes before the crowd is counted, so such a think leaves
        // IsSurroundedPlayers as it was.
        if (Em->AngerCondition->IsAngerByCounter())
        {
            Em->ToSkill2Immediate();
            return 0;
        }
        constexpr int Crowd = 3;
        if (CheckNearPlayerNum() >= Crowd)
        {
            // The run around the arena takes two crowded thinks. With three players near, the
            // first finds the flag false, sets it and attacks by the bands; the second finds it
            // true and, in the hard quest, starts the run. The return matters, as going on would
            // set the flag that ToStageAroundDash has just cleared.
            if (Em->IsSurroundedPlayers && Em->IsEventQuestHard())
            {
                ToStageAroundDash();
                return 0;
            }
            Em->IsSurroundedPlayers = true;
        }
        else
        {
            // One think with fewer than three near players starts the count of crowded thinks
            // over. Em004ActDashEnd reads this flag as well.
            Em->IsSurroundedPlayers = false;
        }
        ChooseByBands();
        return 0;
    }
};

/// The think of the dragon that puts its ice back on by itself.
class Em004_02ActThink : public BossAct<Em004>
{
    static constexpr float FrontDegree = 35;
    static constexpr float LowLife = 0.5f;

    void Init() override
    {
        BossAct::Init();
        Em->AngerCondition->ResetCoutnerInfo();
    }

    void Advance() override
    {
        Em->SetTargetUnit(Em->getTargetPlayer());
        emAI();
    }

    int emAI()
    {
        // The last attacker takes precedence over getTargetPlayer, whether or not the dragon is
        // angry.
        const Ref<UnitBase> target =
            Em->lastAttackedPlayer ? Ref<UnitBase>(Em->lastAttackedPlayer) : Ref<UnitBase>(Em->getTargetPlayer());
        Em->SetTargetUnit(target);
        Em->SetIsInDown(false);
        Em004::Anger& anger = *Em->AngerCondition;
        if (Em->IsAnger && anger.IsAngerByCounter())
        {
            if (!anger.IsFirstAngerByCounter())
            {
                Em->ToSkill2State();
                return 0;
            }
            anger.SetForFirstTimeAngerByCoutner(false);
            // Both calls shift the state themselves when they succeed. The && stops after the
            // first success, so one situation is chosen and the walk is left for when both fail.
            if (!NormalCloseRangeAttackInBack() && !NormalCloseRangeAttackInFront())
                Em->ToMoveState();
            return 0;
        }
        if (Em->IsAnger)
        {
            if (const Ref<PlayerBase> weakest = Em->FindLowestPercentLifePlayer(LowLife))
            {
                // This is a cosine, so the -0.6 below lies about 127 degrees from the front. The
                // first branch covers roughly 53 degrees to either side of straight behind, and
                // exactly -0.6 belongs to it as well.
                const float facing = GetAngleFromDot(*Em, *weakest);
                const float distance = Em->GetDistance(weakest);
                if (facing >= -1 && facing <= -0.6f && distance <= Em004::BiteMaxDist)
                    Em->ToSkill1State();
                else if (facing >= -0.6f && facing <= 1 && distance <= Em004::TailMaxDist)
                    Em->ToAttackState();
                else
                    Em->ToMoveState();
                return 0;
            }
        }
        if (!NormalCloseRangeAttackInBack() && !NormalCloseRangeAttackInFront())
            Em->ToMoveState();
        return 0;
    }

    // Asks whether anybody is in the band and leaves the target alone, unlike
    // CheckToDirectionExistPlayer.
    bool NormalCloseRangeAttackInBack()
    {
        if (FindPlayers(Em004::TailMaxDegree, Em004::TailMinDegree, Em004::TailMaxDist, Em004::TailMinDist).empty())
            return false;
        Em->ToSkill1State();
        return true;
    }

    bool NormalCloseRangeAttackInFront()
    {
        // The minimum distance is 0, so a player right at the dragon's head still counts.
        if (FindPlayers(FrontDegree, 0, Em004::BiteMaxDist, 0).empty())
            return false;
        Em->ToAttackState();
        return true;
    }

    static float GetAngleFromDot(const CharacterBase& forward, const CharacterBase& other)
    {
        return Em004ThinkBase::GetAngleFromDot(forward, other);
    }
};

/// The dark dragon's think: the punishment as soon as a prison holds someone, else bite, tail or walk.
class Em004ActDarkThink : public Em004ThinkBase
{
    using enum Em004Situation;

    void Init() override
    {
        Em004ThinkBase::Init();
        Em->SetSituation(IDLE, true);
    }

    void Advance() override { emAI(); }

    int emAI()
    {
        Em->SetIsInDown(false);
        Em->IncrementTurnCount();
        // The turn has already been counted here, so a think that punishes also brings the prison
        // roll nearer.
        if (Em->ExistCoughtPrison())
        {
            Em->SetSituation(PUNISHMENT, true);
            return 0;
        }
        ChooseByBands();
        return 0;
    }
};

/// Decides whether this turn ends with the prison roll: on every third think of the dark dragon.
class Em004ActDarkThinkEndTurn : public BossAct<Em004, EmActThink>
{
    using enum Em004Situation;

    static constexpr int PrisonEvery = 2;

    void Init() override
    {
        BossAct::Init();
        rno = {0, 0};
        Em->SetSituation(IDLE, true);
    }

    void Advance() override { emAI(); }

    int emAI()
    {
        Em->SetIsInDown(false);
        // The count is raised by Em004ActDarkThink, not here. Counts of 1 and 2 abort; at 3 the
        // test passes, the count returns to zero and the act ends normally. Ending or aborting is
        // how this think gives its answer.
        if (Em->TurnCount() > PrisonEvery)
        {
            Em->ResetTurnCount();
            EndAction();
        }
        else
        {
            AbortAction();
        }
        return 0;
    }

    std::array<int, 2> rno{};
};
REFLECT(Em004ActThink, EmActThink);
// This think derives from BossAct<Em004> without EmActThink, hence the different base from its
// neighbours.
REFLECT(Em004_02ActThink, CharacterActBase);
REFLECT(Em004ActDarkThink, EmActThink);
REFLECT(Em004ActDarkThinkEndTurn, EmActThink);

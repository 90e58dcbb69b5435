// The shield knight's decisions: the plain think, and the light knight's, which plans with its thunder.
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em007/Em007Act.h"
#include "battle/shell/enemy/em007/ShlEm007BrokenShield.h"
#include "core/math/MathExt.h"

namespace em007_think
{
using Situation = Em007Situation;
namespace Flag = EM007LIGHT_FLAGS;

// Despite the name, the threshold is seven tenths of full health: with a maximum of 1000, a knight
// at 650 counts as hurt and one at 750 does not.
constexpr float HalfLife = 0.7f;
constexpr float BackSpace = 3;

bool IsHurt(const Em007& knight)
{
    return static_cast<float>(knight.DamageCtrl->HP()) <= static_cast<float>(knight.DamageCtrl->HPMax()) * HalfLife;
}

// Counts players in the angle band from 90 to 180, the rear half, with no limit on distance.
size_t PlayersBehind(const CharacterActBase& act)
{
    return act.FindPlayers(180, 90, std::numeric_limits<float>::max(), 0).size();
}

// The angle band from 0 to 180 takes in every direction, so only the distance of 5 limits this
// count.
size_t PlayersNear(const CharacterActBase& act)
{
    return act.FindPlayers(180, 0, 5, 0).size();
}

// The two situations are alternatives, not the ends of a range: the light think passes SKILL1 and
// SKILL3, and SKILL2 does not match there.
bool CameAfterSpecial(const Em007& knight, Situation first, Situation second)
{
    return knight.OldSituation == first || knight.OldSituation == second;
}
} // namespace em007_think

/// The plain knight's think. Each of its decisions writes a situation, which takes the flow on at once; it decides once
/// per visit, so that a frame spent waiting for the flow's step does not count another attack.
class Em007ActThink : public Em007Act
{
public:
    // Picks a target and a situation; these carry the decision, and the return value is 0 on every
    // path. A dropped shield comes first, then anger, then the follow-up to a special, and last
    // the choice between a back jump and a normal attack.
    int emAI()
    {
        using em007_think::Situation;
        const Ref<UnitBase> nearest = FindNearestPlayer();
        Em->SetTargetUnit(nearest);
        Em->SetIsInDown(false);
        // Needs the dropped shield to exist still, since it becomes the target itself. The early
        // return keeps the attack choices below from replacing that target.
        if (!Em->isShield && Em->brokenShieldShl)
        {
            Em->SetTargetUnit(Em->brokenShieldShl);
            Em->SetSituation(Situation::PICKUP, true);
            return 0;
        }
        // While angry, sp02Flag makes the knight alternate: with the flag clear it dashes at the
        // farthest player and sets it, and on the next angry think it throws the shield and clears
        // it.
        if (Em->IsAnger)
        {
            if (Em->sp02Flag)
            {
                ShieldThrow();
                Em->sp02Flag = false;
            }
            else
            {
                Em->SetTargetUnit(FindFarthestPlayer());
                Em->SetSituation(Situation::ATTACK_DASH, true);
                Em->sp02Flag = true;
            }
        }
        else if (!em007_think::CameAfterSpecial(*Em, Situation::SKILL1, Situation::SKILL2))
        {
            // Both conditions must hold. With BehindPlayers at 3, a hurt knight with two players
            // behind it still makes a normal attack. Setting sp02Flag here is what turns the
            // landing of the back jump into a shield throw.
            if (em007_think::IsHurt(*Em) && em007_think::PlayersBehind(*this) >= static_cast<size_t>(Em->BehindPlayers))
            {
                Em->SetTargetUnit(FindFarthestPlayer());
                Em->SetSituation(Situation::BACKJUMP, true);
                Em->sp02Flag = true;
            }
            else
            {
                Em->SetTargetUnit(FindNearestPlayer());
                NormalAttack();
            }
        }
        else
        {
            // A special is followed by a dash, not by another special. The flag stays set, so a
            // knight that turns angry before its next think starts with the shield throw, while a
            // normal attack clears it.
            Em->SetTargetUnit(FindFarthestPlayer());
            Em->SetSituation(Situation::ATTACK_DASH, true);
            Em->sp02Flag = true;
        }
        // The choices above may have replaced the target with the result of a search that found
        // nobody; the nearest player from the start of the think then stands in.
        if (!Em->TargetUnit())
            Em->SetTargetUnit(nearest);
        return 0;
    }

    // Counting from 0, two calls give MOVE and raise the count to 1 and 2; the third finds 2,
    // throws the sword and starts again from 0.
    void NormalAttack()
    {
        Em->sp02Flag = false;
        if (Em->TurnCount() > 1)
        {
            SwordThrow();
            Em->SetTurnCount(0);
        }
        else
        {
            Em->SetSituation(em007_think::Situation::MOVE, true);
            Em->SetTurnCount(Em->TurnCount() + 1);
        }
    }

    // With room behind, the sword throw begins as a back jump, and the cleared sp02Flag makes the
    // landing choose SKILL1. Without room the knight goes to SKILL1 from where it stands.
    void SwordThrow()
    {
        Em->SetTargetUnit(FindFarthestPlayer());
        if (CheckBackSpace())
        {
            Em->SetSituation(em007_think::Situation::BACKJUMP, true);
            Em->sp02Flag = false;
        }
        else
        {
            Em->SetSituation(em007_think::Situation::SKILL1, true);
        }
    }

    void ShieldThrow()
    {
        Em->SetTargetUnit(FindFarthestPlayer());
        Em->SetSituation(em007_think::Situation::SKILL2, true);
    }

    /// Whether there is room behind the knight to jump back into.
    bool CheckBackSpace() const
    {
        // Tests a single point 3 units behind, not the path to it: a knight at the origin facing
        // +Z asks about (0, 0, -3).
        const Vec3 behind = Em->Position - MathExt::GetAxisZ(Em->Rotation).Normalized() * em007_think::BackSpace;
        return !BgCollision::Instance()->isOutsidePoint(behind, 0);
    }

private:
    void Advance() override
    {
        if (Step != 0)
            return;
        emAI();
        NextStep();
    }
};

/// The light knight's think: it counts, sets plan bits and acts on the first that applies, once per visit.
class Em007ActLightThink : public Em007Act
{
public:
    // emAI clears at most the plan bit it acts on, so others can still be set when the act ends.
    // The reset happens here, before the base class closes the act.
    void Final() override
    {
        Em->ResetEm007Frags();
        Em007Act::Final();
    }

    // Works in three passes: raise the counters, set plan bits by thunder band, then act on the
    // bits in a fixed order. That order, not the order of setting, decides between bits set
    // together; with no usable bit the knight makes a normal attack.
    int emAI()
    {
        using em007_think::Situation;
        namespace Flag = em007_think::Flag;
        using Count = Em007Count;

        const Ref<UnitBase> nearest = FindNearestPlayer();
        Em->SetTargetUnit(nearest);
        Em->SetIsInDown(false);
        // The counters go up before they are read below, so a counter that stood at 0 is seen as
        // 1. THUNDERLV3 counts each think at 101 points or more, so it also runs in the middle
        // band.
        Em->IncrementCount(Count::TURN);
        Em->IncrementCount(Count::THUNDER_BREAK);
        const int points = Em->ThunderPoint;
        if (points >= 101)
            Em->IncrementCount(Count::THUNDERLV3);
        // Empty slots and dead players are left out. Exactly one living player rules out the back
        // jump, SP01 and both SP03 plans, leaving pickup, thrust and normal attacks; with none
        // alive, isAlone is false.
        const size_t alive = std::ranges::count_if(
            GameMain::Instance()->Players, [](const Ref<PlayerBase>& player) { return player && !player->IsDead; });
        const bool isAlone = alive == 1;
        const int c1 = Em->Count(Count::THUNDERLV3), c2 = Em->Count(Count::TURN), c3 = Em->Count(Count::THUNDER_BREAK);
        const bool specialCame = em007_think::CameAfterSpecial(*Em, Situation::SKILL1, Situation::SKILL3);
        const bool enoughBehind = em007_think::PlayersBehind(*this) >= static_cast<size_t>(Em->BehindPlayers);

        if (!Em->isShield)
        {
            if (Em->brokenShieldShl)
                Em->SetFlag(Flag::PICKUP);
            Em->SetFlag(Flag::SP_CHARGE);
        }
        if (c2 % 3 == 1)
            Em->SetFlag(Flag::SP_CHARGE);
        // The bands are 0 to 100, 101 to 200, and above 200. In this lowest one a back jump also
        // needs at least one point, so a knight with no thunder does not plan it.
        if (points <= 100)
        {
            if (specialCame)
                Em->SetFlag(Flag::THRUST);
            else if (em007_think::IsHurt(*Em) && points > 0 && enoughBehind)
                Em->SetFlag(Flag::BACK_JUMP);
        }
        else if (points <= 200)
        {
            // Comes before the follow-up to a special, so the plan falls due at counts 2, 6, 10
            // whatever came before. When angry, odd turns give SP03 with two or more players near,
            // else SP01, and even turns give a thrust.
            if (c1 % 4 == 2)
                Em->SetFlag(Flag::SP03);
            else if (specialCame)
                Em->SetFlag(Flag::THRUST);
            else if (Em->IsAnger)
                Em->SetFlag(c2 % 2 == 1 ? (em007_think::PlayersNear(*this) > 1 ? Flag::SP03 : Flag::SP01)
                                        : Flag::THRUST);
            else if (em007_think::PlayersNear(*this) >= 3 && Em->OldSituation != Situation::SKILL3)
                Em->SetFlag(Flag::SP03);
            else if (enoughBehind)
                Em->SetFlag(Flag::BACK_JUMP);
        }
        else
        {
            // Here the stronger plan falls due at counts 1, 5, 9. Unlike the middle band, this one
            // does not look at how many players stand near.
            if (c1 % 4 == 1)
                Em->SetFlag(Flag::SP03_LV3);
            else if (specialCame)
                Em->SetFlag(Flag::THRUST);
            else if (Em->IsAnger)
                Em->SetFlag(c2 % 2 == 1 ? Flag::SP01 : Flag::THRUST);
            else if (enoughBehind)
                Em->SetFlag(Flag::BACK_JUMP);
        }

        if (Em->HasFlag(Flag::PICKUP) && !Em->isShield && Em->brokenShieldShl)
        {
            Em->SetTargetUnit(Em->brokenShieldShl);
            Em->SetSituation(Situation::PICKUP, true);
            if (points == 0)
                Em->SetFlag(Flag::SP_CHARGE);
            Em->ClearFlag(Flag::PICKUP);
            return 0;
        }
        if (!isAlone && Em->HasFlag(Flag::SP03_LV3))
        {
            Em->SetSituation(Situation::SKILL3_MOVE, true);
            return 0;
        }
        // At zero points the charge bit is dropped while the break count is 0 or 1 and kept from 2
        // on. A pickup returns before this test.
        if (Em->HasFlag(Flag::SP_CHARGE) && points == 0 && c3 <= 1)
            Em->ClearFlag(Flag::SP_CHARGE);
        if (!isAlone && Em->HasFlag(Flag::BACK_JUMP))
        {
            Em->SetTargetUnit(FindFarthestPlayer());
            Em->SetSituation(Situation::BACKJUMP, true);
            Em->ClearFlag(Flag::BACK_JUMP);
            return 0;
        }
        // Sets no new target, so SKILL3 goes on with the nearest player chosen at the start.
        if (!isAlone && Em->HasFlag(Flag::SP03))
        {
            Em->SetSituation(Situation::SKILL3, true);
            Em->ClearFlag(Flag::SP03);
            return 0;
        }
        // The one planned attack that does not ask whether a player is alone.
        if (Em->HasFlag(Flag::THRUST))
        {
            Em->SetTargetUnit(FindFarthestPlayer());
            Em->SetSituation(Situation::ATTACK_DASH, true);
            Em->ClearFlag(Flag::THRUST);
            return 0;
        }
        if (!isAlone && Em->HasFlag(Flag::SP01))
        {
            SwordThrow();
            Em->ClearFlag(Flag::SP01);
            return 0;
        }
        NormalAttack(isAlone);
        if (!Em->TargetUnit())
            Em->SetTargetUnit(nearest);
        return 0;
    }

    // Three calls move in and the fourth throws the sword and resets the count. Against a lone
    // player the count keeps growing past 3, so the first normal attack once others are alive is a
    // sword throw.
    void NormalAttack(bool isPlayerAlone)
    {
        if (Em->Count(Em007Count::NORMAL_ATTACK) < 3 || isPlayerAlone)
        {
            Em->SetSituation(em007_think::Situation::MOVE, true);
            Em->IncrementCount(Em007Count::NORMAL_ATTACK);
        }
        else
        {
            SwordThrow();
            Em->ResetCount(Em007Count::NORMAL_ATTACK);
        }
    }

    // Makes no test for room, unlike the plain knight's throw. SKILL1 is not set here: the light
    // landing act chooses it.
    void SwordThrow()
    {
        Em->SetTargetUnit(FindFarthestPlayer());
        Em->SetSituation(em007_think::Situation::BACKJUMP, true);
        Em->sp02Flag = false;
    }

private:
    void Advance() override
    {
        if (Step != 0)
            return;
        // Must come before emAI, which may take the bit away again while the break count is low.
        if (Em->ThunderPoint == 0)
            Em->SetFlag(em007_think::Flag::SP_CHARGE);
        emAI();
        NextStep();
    }
};

REFLECT(Em007ActThink, CharacterActBase);
REFLECT(Em007ActLightThink, CharacterActBase);

// The summoner's run and blows: a run at its target, a blow that chains over the players it has not yet hit, and a
// sweep for when it is surrounded. A blow on one of its own skeletons is no ordinary hit: the sweep sends it rolling.
#include "battle/character/HitInfo.h"
#include "battle/enemy/boss/em021/Em021Act.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

namespace em021_attack
{
/// A skeleton takes the blow's first alternative in place of the blow itself.
void TakeSkeletonBlow(HitInfo& mine, const HitInfo& other)
{
    const Shared<AttackParam> attack = mine.AttackParam();
    if (other.Unit.As<EnemyBase>() && attack && !attack->AttackParamPool.empty())
        mine.SetAttackParam(attack->AttackParamPool.front());
}
} // namespace em021_attack

/// Runs at the target's place until it is within the state's stopping distance.
class Em021ActDashLoop : public Em021Act
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    float AttackRange = 0;

private:
    void Init() override
    {
        Em021Act::Init();
        Rno = RNO::INIT;
        AttackRange = ActParam->float0;
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            Em->Velocity = (Em->TargetPos - Em->Position).Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        }
        if (Rno != RNO::END && engine::Distance(Em->Position, Em->TargetPos) < AttackRange)
        {
            EndAction();
            Rno = RNO::END;
        }
    }
};

/// One blow. In a combo it picks the nearest player that it has not yet hit for the next.
class Em021ActNormalAttack : public Em021Act
{
public:
    enum class RNO
    {
        ATTACK,
        END,
    };

    RNO Rno = RNO::ATTACK;

private:
    using ATTACK_TYPE = Em021AttackType;
    using COMBO_TYPE = Em021ComboType;

    void Init() override
    {
        Em021Act::Init();
        Rno = RNO::ATTACK;
        Em->SetAttackType(Em->AttackType, static_cast<COMBO_TYPE>(static_cast<int>(Em->AttackType) % 100));
    }

    void Advance() override
    {
        if (Rno != RNO::ATTACK || !Em->IsMotionEnd())
            return;
        EndAction();
        Rno = RNO::END;
        if (Em->ComboCount > 0 && !Em->NoAttackedList.empty())
        {
            --Em->ComboCount;
            Ref<UnitBase> next;
            float nearest = std::numeric_limits<float>::max();
            for (const Ref<UnitBase>& unit : Em->NoAttackedList)
            {
                if (unit && engine::Distance(unit->Position, Em->Position) < nearest)
                {
                    next = unit;
                    nearest = engine::Distance(unit->Position, Em->Position);
                }
            }
            Em->SetTargetUnit(next);
            if (next)
                Em->TargetPos = next->Position;
            Em->SetAttackType(ATTACK_TYPE::NORMAL_COMBO, COMBO_TYPE::NORMAL_NORMAL);
        }
        else
        {
            Em->SetAttackType(ATTACK_TYPE::NORMAL_ATTACK, COMBO_TYPE::NONE);
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        em021_attack::TakeSkeletonBlow(mine, other);
        std::erase(Em->NoAttackedList, other.Unit);
        return Em021Act::OnAttack(mine, other);
    }
};

/// A sweep round itself. A skeleton that it meets rolls away with a shell that bowls over whatever it meets.
class Em021ActRangeAttack : public Em021Act
{
    void Init() override
    {
        Em021Act::Init();
        Em->SetAttackType(Em->AttackType, static_cast<Em021ComboType>(static_cast<int>(Em->AttackType) % 100));
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit.As<EnemyBase>())
        {
            em021_attack::TakeSkeletonBlow(mine, other);
            if (const Ref<ShlBase> roll = Spawn(other.Unit->Position, other.Unit->Rotation))
                roll->SetTargetUnit(other.Unit);
        }
        return Em021Act::OnAttack(mine, other);
    }
};

REFLECT(Em021ActDashLoop, CharacterActBase);
REFLECT(Em021ActNormalAttack, CharacterActBase);
REFLECT(Em021ActRangeAttack, CharacterActBase);

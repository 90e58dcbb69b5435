// The wyvern's think: two bites on the ground (a bite and a spin once it is hurt), then a flapping take-off; two dashes
// in the air, then the breath at the middle of the arena, after which it lands on a coin toss that every peer shares.
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em003/Em003Act.h"
#include "core/fsm/Fsm.h"

class Em003ActThink : public BossAct<Em003, EmActThink>
{
public:
    enum class RNO
    {
        THINK,
        WAIT,
        END,
    };

    RNO Rno = RNO::THINK;

private:
    using ATTACK_TYPE = Em003AttackType;
    using COMBO_TYPE = Em003ComboType;

    void Init() override
    {
        BossAct::Init();
        Rno = RNO::THINK;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::THINK:
            EmAI();
            if (Em->AttackType != ATTACK_TYPE::THINK)
                Rno = RNO::WAIT;
            break;
        case RNO::WAIT:
            // In the air the attack starts where a beat of its wings ends.
            if (!Em->IsFlying || Em->IsMotionLoopEnd())
            {
                Fsm->SetParameter("ToAttack", true);
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    void Aim(const Ref<UnitBase>& target)
    {
        Em->SetTargetUnit(target);
        if (target)
            Em->TargetPos = target->Position;
    }

    void EmAI()
    {
        const int count = Em->AttackCount;
        if (count < 2)
        {
            const bool nearest = Em->IsFlying ? count % 2 == 1 : count % 2 == 0;
            const Ref<UnitBase> target = nearest ? FindNearestPlayer() : FindFarthestPlayer();
            ++Em->AttackCount;
            if (Em->IsFlying)
            {
                Aim(target);
                Em->SetAttackType(ATTACK_TYPE::FLAP, COMBO_TYPE::NONE);
            }
            else
            {
                Em->SetTargetUnit(target);
                if (Em->DamageCtrl->HPRatio() >= Em->DIfficulty.SpinAttackHPRatio)
                    Em->SetAttackType(ATTACK_TYPE::BITE, COMBO_TYPE::NONE);
                else
                    Em->SetAttackType(ATTACK_TYPE::BITE_SPIN, COMBO_TYPE::BITE_SPIN);
            }
            return;
        }
        Em->AttackCount = 0;
        if (!Em->IsFlying)
        {
            Em->AttackCount = 1;
            Aim(FindFarthestPlayer());
            Em->SetAttackType(ATTACK_TYPE::FLAP, COMBO_TYPE::NONE);
            return;
        }
        Fsm->SetParameter("ToLand", Em->RandomRate <= 0.5f);
        Em->TargetPos = {};
        if (Em->DIfficulty.UseFlapBreathCombo)
            Em->SetAttackType(ATTACK_TYPE::FLAP_BREATH, COMBO_TYPE::FLAP_BREATH);
        else
            Em->SetAttackType(ATTACK_TYPE::BREATH, COMBO_TYPE::NONE);
    }
};

REFLECT(Em003ActThink, EmActThink);

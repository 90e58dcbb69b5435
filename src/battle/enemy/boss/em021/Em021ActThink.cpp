// The summoner's think: a plain blow, or a sweep when it is surrounded; from 70 % of its life a skeleton to eat or
// throw, never twice running; from 40 % a skeleton whenever it is not yet strengthened, and its blows in combos.
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em021/Em021Act.h"
#include "core/fsm/Fsm.h"

class Em021ActThink : public BossAct<Em021, EmActThink>
{
public:
    enum class RNO
    {
        THINK,
        END,
    };

    RNO Rno = RNO::THINK;
    Em021AttackType beforeAttackType = Em021AttackType::THINK;

private:
    using ATTACK_TYPE = Em021AttackType;
    using COMBO_TYPE = Em021ComboType;

    void Init() override
    {
        BossAct::Init();
        Rno = RNO::THINK;
        beforeAttackType = Em->AttackType;
        Em->ResetZakoList();
        Em->ResetNoAttackedList();
    }

    void Advance() override
    {
        if (Rno != RNO::THINK)
            return;
        EmAI();
        if (Em->AttackType != ATTACK_TYPE::THINK)
        {
            Fsm->SetParameter("ToAttack", true);
            Rno = RNO::END;
        }
    }

    void EmAI()
    {
        const float hp = Em->DamageCtrl->HPRatio();
        if (hp <= Em->TO_THIRD_PHASE_HP_RATIO)
        {
            if (!thinkHoldCombo())
                thinkNormalAttack(true);
        }
        else if (hp <= Em->TO_SECOND_PHASE_HP_RATIO)
        {
            if (!thinkHoldAttack())
                thinkNormalAttack(false);
        }
        else
        {
            thinkNormalAttack(false);
        }
    }

    void thinkNormalAttack(bool combo)
    {
        Em->ComboCount = 0;
        const Ref<UnitBase> target = FindNearestPlayer();
        Em->SetTargetUnit(target);
        if (Em->GetSurroundedUnits(Em).size() > 1)
        {
            Em->SetAttackType(ATTACK_TYPE::RANGE_ATTACK, COMBO_TYPE::NONE);
            return;
        }
        if (target)
            Em->TargetPos = target->Position;
        Em->ComboCount = combo ? 1 : 0;
        Em->SetAttackType(ATTACK_TYPE::NORMAL_ATTACK, combo ? COMBO_TYPE::NORMAL_NORMAL : COMBO_TYPE::NONE);
    }

    bool IsHoldAttack(ATTACK_TYPE type) const
    {
        return type == ATTACK_TYPE::THROW_ATTACK || type == ATTACK_TYPE::EAT_ATTACK || type == ATTACK_TYPE::EAT_SLASH;
    }

    /// Whether it chose a skeleton. A strengthened summoner that sees only light ones finds none to take, and then
    /// strikes instead.
    bool thinkHoldAttack()
    {
        if (IsHoldAttack(beforeAttackType) || Em->ZakoList.empty())
            return false;
        const bool poweredUp = Em->IsPowerUpCondition();
        Em->TargetZako = Em->FindTargetZako(poweredUp && Em->GetLightSkeltonNum() > 0);
        if (!Em->TargetZako)
            return false;
        Em->TargetPos = Em->TargetZako->Position;
        const bool toThrow = poweredUp || Em021::IsLight(*Em->TargetZako);
        Em->SetAttackType(toThrow ? ATTACK_TYPE::THROW_ATTACK : ATTACK_TYPE::EAT_ATTACK, COMBO_TYPE::NONE);
        return true;
    }

    bool thinkHoldCombo()
    {
        if (Em->ZakoList.empty() || Em->IsPowerUpCondition())
            return false;
        Em->TargetZako = Em->FindTargetZako(false);
        if (!Em->TargetZako)
            return false;
        Em->TargetPos = Em->TargetZako->Position;
        if (Em021::IsLight(*Em->TargetZako))
            Em->SetAttackType(ATTACK_TYPE::THROW_ATTACK, COMBO_TYPE::NONE);
        else
            Em->SetAttackType(ATTACK_TYPE::EAT_SLASH, COMBO_TYPE::EAT_NORMAL);
        return true;
    }
};

REFLECT(Em021ActThink, EmActThink);

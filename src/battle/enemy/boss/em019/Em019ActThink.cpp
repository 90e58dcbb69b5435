// The spider's think: it takes the next attack from the reserve, the owed bomb or the cycle, and points its flow at it.
#include "battle/enemy/boss/em019/Em019Act.h"
#include "core/fsm/Fsm.h"

class Em019ActThink : public Em019Act
{
    void Advance() override { EmAI(); }

    void EmAI()
    {
        using enum Em019AttackType;
        Em->AttackType = Em->GetNextAttackType();
        switch (Em->AttackType)
        {
        case PUNCH: SetPunch(); break;
        case PUNCH_PUNCH: SetPunchCombo(); break;
        case SPIDER_CATCH: SetSpiderCatch(); break;
        case BREATH: SetBreath(); break;
        case BOMB_ATTACK: SetBombAttack(); break;
        case GROW_BOMB: SetGrowBomb(); break;
        case BIRTH_ATTACK: SetBirthAttack(); break;
        case DEFAULT: break;
        }
        Fsm->SetParameter("NoSign", Em->NoSign());
    }

    void Choose(bool rotate, Ref<UnitBase> target, bool retarget)
    {
        Fsm->SetParameter("ToAttack", true);
        Fsm->SetParameter("AttackType", static_cast<int>(Em->AttackType));
        if (retarget)
            Em->SetTargetUnit(target);
        if (rotate)
            Em->RotateAttackCycle();
    }

    void SetPunch() { Choose(true, FindNearestPlayer(), true); }
    void SetPunchCombo() { Choose(true, FindNearestPlayer(), true); }
    void SetSpiderCatch() { Choose(true, FindFarthestPlayer(), true); }
    void SetBreath() { Choose(true, FindNearestPlayer(), true); }

    // Without its bomb the spider cannot throw it, and with it there is nothing to grow: it punches instead, though
    // its flow still reads the attack it meant.
    void SetBombAttack()
    {
        if (!Em->HaveBomb)
            SetPunch();
        else
            Choose(false, nullptr, false);
    }

    void SetGrowBomb()
    {
        if (Em->HaveBomb)
            SetPunch();
        else
            Choose(false, nullptr, false);
    }

    void SetBirthAttack() { Choose(false, nullptr, false); }
};

REFLECT(Em019ActThink, CharacterActBase);

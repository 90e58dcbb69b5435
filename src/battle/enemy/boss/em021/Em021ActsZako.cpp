// The summoner's acts with its skeletons: seizing one, holding it through the players' turns, eating it or being
// blown up by the bombs on it, throwing it at the farthest player, and calling new ones.
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em021/Em021Act.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace em021_acts
{
constexpr float GrabFrame = 15;
constexpr float EatSignFrame = 20;
constexpr float SwallowFrame = 100;
constexpr float BuffFrame = 130;
constexpr float ThrowFrame = 29;
constexpr float BlownUpSpeed = 0.01f;
} // namespace em021_acts

/// Reaches for the chosen skeleton and takes it in its left hand.
class Em021ActHoldSignStart : public Em021Act
{
public:
    enum class RNO
    {
        INIT,
        START,
        CATCH,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em021Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::START; break;
        case RNO::START:
            if (Em->MotionFrame() >= em021_acts::GrabFrame)
            {
                Em->GrabZako();
                Rno = RNO::CATCH;
            }
            break;
        case RNO::CATCH:
            if (Em->IsMotionEnd())
            {
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    void Final() override
    {
        if (Em)
        {
            if (const Ref<UnitBase> target = Em->TargetUnit())
                Em->TargetPos = target->Position;
        }
        Em021Act::Final();
    }
};

/// Holds the skeleton up through the players' turns; an elite that it means to eat goes down at once.
class Em021ActHoldSignLoop : public Em021Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em021Act::Init();
        Rno = RNO::INIT;
        Em->SetIsInDown(false);
    }

    bool MeansToEatElite() const
    {
        const int attack = static_cast<int>(Em->AttackType);
        return attack >= 400 && attack < 500 && Em->TargetZako && Em021::IsElite(*Em->TargetZako);
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            if (MeansToEatElite())
            {
                Rno = RNO::END;
                EndAction();
            }
            if (!Em->Busy())
            {
                Rno = RNO::WAIT;
                Em->DamageCtrl->Reset();
                Em->ChangeTurnByTime();
            }
        }
        else if (Rno == RNO::WAIT)
        {
            if (Em->IsReady())
            {
                Rno = RNO::END;
                EndAction();
            }
            else if (Em->Busy())
            {
                Rno = RNO::INIT;
            }
        }
    }
};

/// Swallows the held skeleton for strength, unless bombs stuck to it go off in its face.
class Em021ActEatAttack : public Em021Act
{
public:
    enum class RNO
    {
        INIT,
        START,
        EAT,
        BUFF,
        END,
    };

    RNO Rno = RNO::INIT;
    bool eatElite = false;

private:
    using ATTACK_TYPE = Em021AttackType;

    void Init() override
    {
        Em021Act::Init();
        Rno = RNO::INIT;
        eatElite = Em->TargetZako && Em021::IsElite(*Em->TargetZako);
        HasEaten = false;
    }

    void Advance() override
    {
        using namespace em021_acts;
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::START; break;
        case RNO::START:
            if (Em->MotionFrame() >= EatSignFrame)
            {
                Rno = RNO::EAT;
                if (Em->ExplodeZako())
                    BlownUp();
            }
            break;
        case RNO::EAT:
            if (Em->MotionFrame() >= SwallowFrame)
            {
                HasEaten = static_cast<bool>(Em->TargetZako);
                Em->EatZako();
                Rno = RNO::BUFF;
            }
            break;
        case RNO::BUFF:
            if (Em->MotionFrame() >= BuffFrame)
            {
                // With nothing in its hand there was nothing to eat, and nothing strengthens it.
                if (HasEaten)
                {
                    if (eatElite)
                        Em->PowerUpEatElite();
                    else
                        Em->PowerUpEatZako();
                }
                if (static_cast<int>(Em->AttackType) > static_cast<int>(ATTACK_TYPE::EAT_ATTACK))
                    thinkComboAttack();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    void BlownUp()
    {
        Em->DamageCtrl->Speed = em021_acts::BlownUpSpeed;
        Em->DamageCtrl->DamageDir = -MathExt::GetAxisZ(Em->Rotation);
        Em->Shift(Em021State::dm_heavy);
        Rno = RNO::END;
    }

    void thinkComboAttack()
    {
        Em->ResetZakoList();
        const size_t around = Em->GetSurroundedUnits(Em).size();
        const Ref<UnitBase> target = FindNearestPlayer();
        Em->SetTargetUnit(target);
        if (around > 1)
        {
            Em->SetAttackType(ATTACK_TYPE::EAT_SLASH, Em021ComboType::EAT_RAMGE);
            return;
        }
        if (target)
            Em->TargetPos = target->Position;
        Em->SetAttackType(ATTACK_TYPE::EAT_SLASH, Em021ComboType::EAT_NORMAL);
    }

    bool HasEaten = false;
};

/// Hurls the held skeleton at the farthest player; the shell on it smashes it where it lands.
class Em021ActThrowAttack : public Em021Act
{
public:
    enum class RNO
    {
        INIT,
        START,
        THROW,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        if (const Ref<Em021> boss = Unit.As<Em021>())
        {
            const Ref<UnitBase> target = FindFarthestPlayer();
            boss->SetTargetUnit(target);
            if (target)
            {
                boss->TargetPos = target->Position;
                const Vec3 along = (boss->TargetPos - boss->Position).Normalized();
                if (along.Length() > 1e-5f)
                    boss->Rotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, along);
            }
        }
        Em021Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::START; break;
        case RNO::START:
            if (Em->MotionFrame() >= em021_acts::ThrowFrame)
            {
                if (const Ref<ShlBase> shell = Spawn(Em->Position, Em->Rotation); shell && Em->TargetZako)
                {
                    shell->SetTargetUnit(Em->TargetZako);
                    Em->TargetZako->InstantBusyReq = true;
                }
                Em->ThrowZako();
                Rno = RNO::THROW;
            }
            break;
        case RNO::THROW:
            if (Em->IsMotionEnd())
            {
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }
};

/// Calls its skeletons one by one, spread over the motion; each summon calls one more than the last.
class Em021ActSummon : public Em021Act
{
public:
    enum class RNO
    {
        INIT,
        BIRTH,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;
    float StartFrame = 0;
    float EndFrame = 0;
    float Interval = 0;
    float Timer = 0;
    int SummonNum = 0;
    int CurrentNum = 0;

private:
    void Init() override
    {
        Em021Act::Init();
        CurrentNum = 0;
        Rno = RNO::INIT;
        SummonNum = Em->SummonNum;
        StartFrame = ActParam->float0;
        EndFrame = ActParam->float1;
        Interval = (EndFrame - StartFrame) / static_cast<float>(std::max(SummonNum, 1));
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT:
            if (Em->MotionFrame() >= StartFrame)
            {
                Birth();
                Rno = RNO::BIRTH;
            }
            break;
        case RNO::BIRTH:
            Timer -= DeltaTime60;
            if (Timer <= 0)
                Birth();
            if (CurrentNum >= SummonNum)
                Rno = RNO::WAIT;
            break;
        case RNO::WAIT:
            if (Em->IsMotionEnd())
            {
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    void Birth()
    {
        Em->SummonSkelton(CurrentNum, Em->GetZakoType(CurrentNum));
        Timer = Interval;
        ++CurrentNum;
    }

    void Final() override
    {
        if (Em)
            Em->SummonNum = std::min(Em->SummonNum + 1, Em->Difficulty.SummonNumMax);
        Em021Act::Final();
    }
};

REFLECT(Em021ActHoldSignStart, CharacterActBase);
REFLECT(Em021ActHoldSignLoop, CharacterActBase);
REFLECT(Em021ActEatAttack, CharacterActBase);
REFLECT(Em021ActThrowAttack, CharacterActBase);
REFLECT(Em021ActSummon, CharacterActBase);

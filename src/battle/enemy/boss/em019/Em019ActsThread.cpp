// The spider's thread attacks, announced a turn ahead: the silk at its mouth, the wait with the matching eyes, the
// breath, and the catch that drags a player through the row of its children.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em019/Em019Act.h"
#include "battle/enemy/family/em034/Em034.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderCatch.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/stage/StageCtrl.h"
#include "core/math/MathExt.h"

/// The silk at the mouth before the wait.
template <class Self>
class Em019SignStart : public Em019Act
{
public:
    enum class RNO
    {
        INIT,
        START,
        END,
    };

    RNO Rno = RNO::INIT;
    float Timer = 0;

protected:
    void Init() override
    {
        Em019Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            Em->PlaySilkVfx();
            Rno = RNO::START;
        }
        else if (Rno == RNO::START && (Em->IsMotionEnd() || Em->IsMotionLoopEnd()))
        {
            EndAction();
            Rno = RNO::END;
        }
    }
};

class Em019ActCatchSignStart : public Em019SignStart<Em019ActCatchSignStart>
{
};

class Em019ActBreathSignStart : public Em019SignStart<Em019ActBreathSignStart>
{
public:
    float Angle = 0;
};

/// The wait of an announced thread attack: the spider faces whoever stands in front of it after every turn, shows the
/// attack in its eyes, and dodges what comes at its face until its own turn comes back.
class Em019SignLoop : public Em019Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

protected:
    virtual void OnTurnPassed() {}

    void Init() override
    {
        Em019Act::Init();
        Rno = RNO::INIT;
        Em->SetIsInDown(false);
        FindTarget();
        StageCtrl::Instance()->OnTurnLeave.Add(this, &Em019SignLoop::OnTurnLeave);
        Em->SetEyeVfx();
    }

    void Final() override
    {
        if (const auto stage = StageCtrl::Instance())
            stage->OnTurnLeave.Remove(this, &Em019SignLoop::OnTurnLeave);
        Em019Act::Final();
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            if (Em->Busy())
                return;
            Rno = RNO::WAIT;
            Em->DamageCtrl->Reset();
            Em->ChangeTurnByTime();
            OnTurnPassed();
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

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = Em019Act::OnPreHitDamage(mine, other);
        return Em->CheckAvoid(mine, other) ? false : result;
    }

    bool OnPreHitDebuff(HitInfo& mine, HitInfo& other) override
    {
        const bool result = Em019Act::OnPreHitDebuff(mine, other);
        return Em->CheckAvoid(mine, other) ? false : result;
    }

private:
    void FindTarget()
    {
        const Ref<UnitBase> target = Em->FindFrontPlayer(Em->ChaseAngle);
        Em->SetTargetUnit(target);
        if (!target)
            return;
        Vec3 toTarget = target->Position - Em->Position;
        toTarget.y = 0;
        if (toTarget.Length() > 1e-5f)
            Em->Rotation = MathExt::LookAtYZ(Em->Rotation, Vec3::Up, toTarget.Normalized());
    }

    void OnTurnLeave()
    {
        FindTarget();
        Rno = RNO::INIT;
    }
};

class Em019ActCatchSignLoop : public Em019SignLoop
{
};

/// As the catch's wait, with a ball of thread gathering at its mouth once per sign.
class Em019ActBreathSignLoop : public Em019SignLoop
{
    void OnTurnPassed() override
    {
        if (!Em->HasBallVfx())
            Em->PlayBallVfx();
    }
};

/// Spits the webbing breath of its shell sequence; its flow leaves at the motion's end.
class Em019ActBreathAttack : public Em019Act
{
    void OnCreateShl(const ShlClipList& clips) override
    {
        Em019Act::OnCreateShl(clips);
        Em->StopSignVfx();
    }
};

/// Sends the children to their row and shoots the thread; ends when the thread turns back.
class Em019ActCatchAttackStart : public Em019Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em019Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            Em->AlignmentChildren();
            Rno = RNO::WAIT;
        }
        else if (Rno == RNO::MOVE && Em->SpiderCatchShl && Em->SpiderCatchShl->ReturnReq)
        {
            EndAction();
            Rno = RNO::END;
        }
        else if (Rno == RNO::MOVE && !Em->SpiderCatchShl)
        {
            // The thread is gone without turning back (a wall took it the frame it was made).
            EndAction();
            Rno = RNO::END;
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em019Act::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            const Ref<ShlBase> shell = clip ? clip->ShlBase : nullptr;
            if (!shell)
                continue;
            shell->SetTargetUnit(Em->TargetUnit());
            Em->SpiderCatchShl = shell.As<ShlEm019SpiderCatch>();
            if (Em->SpiderCatchShl)
                Em->SpiderCatchShl->Height = ActParam->float0;
            Rno = RNO::MOVE;
        }
        Em->StopSignVfx();
    }
};

/// Reels the caught player through the row of children, then strikes: each child's smash makes the blow harder.
class Em019ActCatchAttackLoop : public Em019Act
{
public:
    enum class RNO
    {
        INIT,
        PULL,
        ATTACK,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    static constexpr float SmashGrowth = 0.25f;
    using RATE = CharacterBase::ATK_DAMAGE_RATE;

    void Init() override
    {
        Em019Act::Init();
        Rno = RNO::INIT;
        for (const Ref<Em034>& child : Em->Children)
        {
            if (child)
                child->PrepareToSmash = true;
        }
        Em->SmashCount = 0;
    }

    void Final() override
    {
        for (const Ref<Em034>& child : Em->Children)
        {
            if (child)
                child->PrepareToSmash = false;
        }
        Em->SetAtkDamageRate(RATE::SMASH, 1);
        Em019Act::Final();
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            Rno = RNO::PULL;
        }
        else if (Rno == RNO::PULL)
        {
            if (!Em->SpiderCatchShl || Em->SpiderCatchShl->IsDead)
                Strike();
        }
        else if (Rno == RNO::ATTACK && Em->IsMotionEnd())
        {
            if (Em->SpiderCatchShl)
                Em->SpiderCatchShl->EndReq = true;
            EndAction();
            Rno = RNO::END;
        }
    }

    void Strike()
    {
        Em->SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1);
        SetMotionParam(ActParam->Motion1);
        Rno = RNO::ATTACK;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = Em019Act::OnAttackCheck(mine, other);
        if (Rno == RNO::PULL && Em->SpiderCatchShl && other.Unit && other.Unit == Em->SpiderCatchShl->HitUnit)
            Strike();
        return result;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
        if (!player)
            return false;
        const Ref<ShlEm019SpiderCatch> thread = Em->SpiderCatchShl;
        if (thread)
        {
            thread->EndReq = true;
            if (thread->VfxPl)
                std::exchange(thread->VfxPl, nullptr)->Stop();
        }
        if (const VfxHandle snap = VfxSystem::Instance()->Play("efp_spidersthread_07"))
            snap->SetConstraintTarget(Em->GetNode());
        if (thread && player == thread->HitUnit)
            Em->SetAtkDamageRate(RATE::SMASH, 1 + SmashGrowth * static_cast<float>(Em->SmashCount));
        return Em019Act::OnAttack(mine, other);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        Em->SetAtkDamageRate(RATE::SMASH, 1);
        return Em019Act::OnAttackResult(mine, other);
    }
};

REFLECT(Em019ActCatchSignStart, CharacterActBase);
REFLECT(Em019ActBreathSignStart, CharacterActBase);
REFLECT(Em019ActCatchSignLoop, CharacterActBase);
REFLECT(Em019ActBreathSignLoop, CharacterActBase);
REFLECT(Em019ActBreathAttack, CharacterActBase);
REFLECT(Em019ActCatchAttackStart, CharacterActBase);
REFLECT(Em019ActCatchAttackLoop, CharacterActBase);

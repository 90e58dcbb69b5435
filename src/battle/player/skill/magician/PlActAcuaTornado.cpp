// Aqua Tornado's cast: it sends the tornado ahead along the flick and, in the legendary variant, leaps on to ride it.
#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/fsm/Fsm.h"

/// AQUA_TORNADO: Motion0 sends the tornado, Motion1 waits on it and Motion2 closes; the rider leaps on and surfs.
class PlActAcuaTornado : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        JUMP,
        SURF,
        FINISH,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Effect1 = Fsm->IsBoolParameterExist("Effect1") && Fsm->GetBoolParameter("Effect1");
        Rno = RNO::INIT;
        Shl = nullptr;
        Timer = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        const Ref<CharacterBase> caster = Character();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::MOVE; break;
        case RNO::MOVE:
            if (caster->IsMotionEnd())
            {
                Rno = RNO::WAIT;
                PlayMotionSlot(ActParam->Motion1);
                Timer = Effect1 ? ActParam->float2 : ActParam->float3;
            }
            break;
        case RNO::WAIT:
            Timer -= DeltaTime60;
            if (Timer > 0)
                break;
            if (Effect1 && Shl)
            {
                Rno = RNO::JUMP;
                caster->SetMotion(Leap);
            }
            else
            {
                Rno = RNO::FINISH;
                PlayMotionSlot(ActParam->Motion2);
            }
            break;
        case RNO::JUMP: Leap_(*caster); break;
        case RNO::SURF: Surf(*caster); break;
        case RNO::FINISH:
            if (caster->IsMotionEnd())
                End();
            break;
        case RNO::END: break;
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        const Ref<PlayerBase> caster = Player();
        for (const auto& clip : clips)
        {
            if (!clip->ShlBase)
                continue;
            Shl = clip->ShlBase;
            Vec3 aim = caster->Position + caster->FlickDir * (Reach * caster->FlickLevel);
            aim.y = Shl->Position.y;
            Shl->TargetPos = aim;
            Shl->GetNode()->SetLocalScale(Vec3::One * ActParam->float0);
            Shl->SetTimeout(JumpTime + ActParam->float2);
        }
    }

    RNO Rno = RNO::INIT;
    Ref<ShlBase> Shl;
    bool Effect1 = false;
    float Timer = 0;
    float JumpTime = 42; ///< Frames of the leap on to the tornado.

private:
    static constexpr const char* Leap = "sp_bomb_atk";
    static constexpr const char* Ride = "dash_fw";
    /// The tornado's full reach, for a flick at full strength.
    static constexpr float Reach = 8;
    static constexpr Vec3 Saddle{0, 0.15f, 0};

    /// Closes in on the tornado's top over the leap's frames, from wherever the last frame left the rider.
    void Leap_(CharacterBase& caster)
    {
        if (!Shl)
        {
            End();
            return;
        }
        const float t = std::min(caster.MotionFrame() / JumpTime, 1.0f);
        caster.Position = caster.Position * (1 - t) + (Shl->Position + Saddle) * t;
        if (caster.MotionFrame() >= JumpTime)
        {
            caster.SetMotion(Ride, 0, -1, ActParam->Motion2.CollisionSequence);
            Rno = RNO::SURF;
        }
    }

    void Surf(CharacterBase& caster)
    {
        if (!Shl || Shl->IsDead || !Shl->Fsm || Shl->Fsm->CurrentState().Name == "Finish")
        {
            End();
            return;
        }
        caster.Position = caster.DispPosition = Shl->Position + Saddle;
    }

    void End()
    {
        Rno = RNO::END;
        EndAction();
    }
};

REFLECT_ENUM(PlActAcuaTornado::RNO, INIT, MOVE, WAIT, JUMP, SURF, FINISH, END);
REFLECT(PlActAcuaTornado, CharacterActBase, FIELDS(Rno, Effect1, Timer, JumpTime));

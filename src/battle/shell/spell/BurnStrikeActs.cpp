// The flame of a burn strike: it rushes a set way at its start speed, brakes and lets its flame fade; then it lingers
// until its state runs out.
#include "battle/collision/arena/BgCollision.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/spell/BurnShells.h"
#include "core/fsm/Fsm.h"

/// Runs float0 at the start speed, brakes with the state's friction and fades for float1 frames; slides along walls.
class ShlActBurnStrikeMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        distance = ActParam->float0;
        Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        // Speed is a distance per frame, so 12 units at 0.5 give a run of 24 frames. The run is
        // ended by this time, not by measuring the way covered, so sliding along a wall does not
        // prolong it.
        DisappearTime = distance / Speed;
        Timer = 0;
        rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (rno)
        {
        case RNO::INIT:
            // ShlBurnStrike waits for this parameter before it lets its flame sink.
            Fsm->SetParameter("IsMoveStart", true);
            // Without friction the start speed holds for the whole run, which the time worked out
            // in Init relies on.
            Unit->Friction = 0;
            rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            Timer += DeltaTime60;
            if (Timer >= DisappearTime)
            {
                rno = RNO::WAIT;
                Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
                // The same timer now measures the fade, so it must start again from zero.
                Timer = 0;
                Fsm->SetParameter("IsEffectEnd", true);
            }
            break;
        case RNO::WAIT:
            Timer += DeltaTime60;
            if (Timer > ActParam->float1)
                rno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        // Only the part of the velocity that points into the wall is removed. With velocity (3, 0,
        // -4) and normal (0, 0, 1), `into` is -4 and (3, 0, 0) remains; a shell already moving
        // away has a positive value and keeps its velocity.
        const float into = engine::Dot(Unit->Velocity, wall.HitNormal);
        if (into < 0)
            Unit->Velocity -= wall.HitNormal * into;
        return ShlActBase::OnScrPush(wall);
    }

    void Final() override
    {
        ShlActBase::Final();
        // Covers an act that ends before its run is over too. The list is not cleared, so the
        // shell goes on placing the handles while the effects fade.
        const Ref<ShlBurnStrike> strike = Shl().As<ShlBurnStrike>();
        if (!strike)
            return;
        for (const VfxHandle& vfx : strike->SkillVfxList)
            if (vfx)
                vfx->Stop();
    }

    float distance = 0;
    float DisappearTime = 0; ///< Frames.
    float Speed = 0;
    float Timer = 0;
    RNO rno = RNO::INIT;
};

/// Waits for the state's time-out, then ends.
class ShlActBurnStrikeWait : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        rno = RNO::INIT;
        time = ActParam->Timeout;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (rno)
        {
        case RNO::INIT:
            // This pass only resets the timer and adds nothing to it. With a time-out of 30 and
            // steps of 1, the count fills on the 31st pass.
            timer = 0;
            rno = RNO::WAIT;
            break;
        case RNO::WAIT:
            timer += DeltaTime60;
            if (timer >= time)
                rno = RNO::END;
            break;
        case RNO::END: break;
        }
        // Checked after the switch, so the act ends in the same pass in which the time runs out.
        if (rno == RNO::END)
            EndAction();
    }

    RNO rno = RNO::INIT;
    float timer = 0;
    float time = 0; ///< Frames.
};

REFLECT_ENUM(ShlActBurnStrikeMove::RNO, INIT, MOVE, WAIT, END);
REFLECT_ENUM(ShlActBurnStrikeWait::RNO, INIT, WAIT, END);
REFLECT(ShlActBurnStrikeMove, ShlActBase, FIELDS(distance, DisappearTime, Speed, Timer, rno));
REFLECT(ShlActBurnStrikeWait, ShlActBase, FIELDS(rno, timer, time));

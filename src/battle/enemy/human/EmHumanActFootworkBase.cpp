/*
 * Runs the idle as a small state machine. Init picks the first step from freeze, fire and the
 * other conditions; Move then watches for the condition to change. Steps ending in INIT start
 * their motion and hand over to the step of the same name, which waits, and StepForCondition
 * usually picks what follows. FREEZE sets no motion and just waits for the thaw.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/CharacterBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/enemy/act/turn/EmActFootworkBase.h"
#include "battle/enemy/human/EmHumanBase.h"
#include "battle/presentation/sequence/VfxSequence.h"

/// A human-type enemy's idle, whose motion follows its condition.
class EmHumanActFootworkBase : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        FwMotionName = Unit.As<EmHumanBase>()->GetFwMotionName();
        // The fire flag is used up even if freeze or stun wins, so the burning motion can't start
        // later from an old hit.
        const bool hasCaughtFire = std::exchange(Character()->ToDmFire, false);
        if (Unit->IsFreeze())
            Rno = RNO::FREEZE;
        else if (hasCaughtFire && !Unit->IsStun())
            Rno = RNO::BURN_INIT;
        else
            Rno = StepForCondition();
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::BURN_INIT: BeginBurning(); break;
        case RNO::BURN:
            // The count rises only when a loop ends, because && stops before it otherwise; the
            // second loop end finishes the burning.
            if (Character()->IsMotionLoopEnd() && ++BurnCount >= BurnLoops)
                Rno = RNO::ABNORMAL_INIT;
            break;
        case RNO::FREEZE:
            if (!Unit->IsFreeze())
                Rno = IsAbnormal() ? RNO::ABNORMAL_INIT : RNO::FOOTWORK_INIT;
            break;
        case RNO::ABNORMAL_INIT: BeginIdle(RNO::ABNORMAL, Unit->IsStun() || Character()->CannotAct()); break;
        case RNO::ABNORMAL:
            if (!IsAbnormal())
                Rno = StepForCondition();
            break;
        case RNO::BIGCHEF_INIT: BeginIdle(RNO::BIGCHEF, Unit->IsBigchef()); break;
        case RNO::BIGCHEF:
            if (!Unit->IsBigchef())
                Rno = StepForCondition();
            break;
        case RNO::FOOTWORK_INIT:
            // The ordinary idle waits for the motion in progress to end, whereas the abnormal and
            // Bigchef idles cut in at once.
            if (CheckMotionEnd())
                BeginIdle(RNO::FOOTWORK, /*stopsEffects=*/false);
            break;
        case RNO::FOOTWORK:
            if (Unit->IsBigchef() || IsAbnormal())
                Rno = StepForCondition();
            break;
        }
    }

private:
    enum class RNO
    {
        BURN_INIT,
        BURN,
        FREEZE,
        ABNORMAL_INIT,
        ABNORMAL,
        BIGCHEF_INIT,
        BIGCHEF,
        FOOTWORK_INIT,
        FOOTWORK,
    };

    static constexpr int BurnLoops = 2;

    // Bigchef is tested first, so it wins over an abnormal condition that holds at the same time.
    RNO StepForCondition() const
    {
        if (Unit->IsBigchef())
            return RNO::BIGCHEF_INIT;
        return IsAbnormal() ? RNO::ABNORMAL_INIT : RNO::FOOTWORK_INIT;
    }

    void BeginBurning()
    {
        Rno = RNO::BURN;
        BurnCount = 0;
        // Only the dm_piyo idle is swapped for dm_fire; with another idle the current motion plays
        // on. The motion speed is set either way.
        if (FwMotionName == "dm_piyo")
            Character()->SetMotion("dm_fire");
        Unit->MotionCtrl->MotionSpeed = EmActFootworkBase::DrawMotionSpeed(*Unit);
    }

    void BeginIdle(RNO step, bool stopsEffects)
    {
        if (stopsEffects)
            Unit->VfxSequenceCtrlActionSub->StopForceAll();
        Rno = step;
        // An idle without a motion of its own keeps the one that is playing.
        if (!FwMotionName.empty())
            Character()->SetMotion(FwMotionName);
    }

    RNO Rno = RNO::FOOTWORK_INIT;
    int BurnCount = 0;
    std::string FwMotionName;
};

REFLECT(EmHumanActFootworkBase, CharacterActBase);

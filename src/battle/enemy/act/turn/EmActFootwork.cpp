/*
 * Runs an ordinary enemy's idle as a small state machine on Rno. Init picks the first state by
 * priority: frozen, then newly on fire, then abnormal, then plain footwork. Move handles one state
 * a frame; the INIT states start a motion, and the states after them wait for the condition or the
 * loop count that leads on.
 */
#include "battle/enemy/act/turn/EmActFootworkBase.h"
#include "battle/enemy/framework/EnemyBase.h"

/// An ordinary enemy's idle, whose motion follows its condition.
class EmActFootwork : public EmActFootworkBase
{
public:
    void Init() override
    {
        EmActFootworkBase::Init();
        // The flag is consumed even when freeze or stun wins, so the same fire is not played
        // later.
        const bool hasCaughtFire = std::exchange(Character()->ToDmFire, false);
        if (Unit->IsFreeze())
            Rno = RNO::FREEZE;
        else if (hasCaughtFire && !Unit->IsStun())
            Rno = RNO::BURN_INIT;
        else
            Rno = IsAbnormal() ? RNO::ABNORMAL_INIT : RNO::FOOTWORK_INIT;
    }

    void Move() override
    {
        EmActFootworkBase::Move();
        switch (Rno)
        {
        case RNO::BURN_INIT:
            BurnCount = 0;
            PlayAtOwnPace("dm_fire");
            Rno = RNO::BURN;
            break;
        case RNO::BURN:
            // The count rises only in frames that report a loop end: the first gives 1 and stays,
            // the second gives 2 and moves on.
            if (Character()->IsMotionLoopEnd() && ++BurnCount >= BurnLoops)
                Rno = RNO::ABNORMAL_INIT;
            break;
        case RNO::FREEZE:
            if (!Unit->IsFreeze())
                Rno = IsAbnormal() ? RNO::ABNORMAL_INIT : RNO::FOOTWORK_INIT;
            break;
        case RNO::ABNORMAL_INIT: PlayAfterMotion(Enemy()->GetAilingMotionName(), RNO::ABNORMAL); break;
        case RNO::ABNORMAL:
            if (!IsAbnormal())
                Rno = RNO::FOOTWORK_INIT;
            break;
        case RNO::FOOTWORK_INIT: PlayAfterMotion(Enemy()->GetFootworkMotionName(), RNO::FOOTWORK); break;
        case RNO::FOOTWORK:
            if (IsAbnormal())
                Rno = RNO::ABNORMAL_INIT;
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
        FOOTWORK_INIT,
        FOOTWORK,
    };

    static constexpr int BurnLoops = 2;

    void PlayAfterMotion(const std::string& motion, RNO next)
    {
        // Rno stays put until the current motion has ended, so this is asked again each frame and
        // the motion is not cut short.
        if (!CheckMotionEnd())
            return;
        PlayAtOwnPace(motion);
        Rno = next;
    }

    RNO Rno = RNO::FOOTWORK_INIT;
    int BurnCount = 0;
};

REFLECT(EmActFootwork, EmActFootworkBase);

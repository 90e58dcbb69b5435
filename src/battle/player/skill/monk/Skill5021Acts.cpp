// The monk's call of the hawk: the caster's acts only pace its motions while the hawk's shell does the work.

#include "battle/character/CharacterActBase.h"
#include "battle/character/CharacterBase.h"
#include "battle/player/skill/monk/Skill5021AdjustParam.h"

namespace skill_5021_acts
{
/// Counts a number of the act's frames down, then ends the act.
class TimedWait : public CharacterActBase
{
public:
    enum class R_NO
    {
        INITIALIZE,
        WAIT_FOR_HAWK, ///< The call's wait, which the spin's is too.
        SPIN_LOOP = WAIT_FOR_HAWK,
        WAIT_TO_BE_KILLED,
    };

    void Init() override
    {
        CharacterActBase::Init();
        m_RNo = R_NO::INITIALIZE;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (m_RNo)
        {
        case R_NO::INITIALIZE:
            m_Timer = Frames();
            m_RNo = R_NO::WAIT_FOR_HAWK;
            break;
        case R_NO::WAIT_FOR_HAWK:
            m_Timer -= DeltaTime60;
            if (m_Timer <= 0)
            {
                EndAction();
                m_RNo = R_NO::WAIT_TO_BE_KILLED;
            }
            break;
        case R_NO::WAIT_TO_BE_KILLED: break;
        }
    }

    R_NO m_RNo = R_NO::INITIALIZE;
    float m_Timer = 0;

protected:
    virtual float Frames() const = 0;
};
} // namespace skill_5021_acts

/// Calls the hawk and waits 120 frames for it to come.
class PlActSkill5021CallHawk : public skill_5021_acts::TimedWait
{
    float Frames() const override { return 120; }
};

/// Spins while the hawk rushes, for 150 frames.
class PlActSkill5021SpinLoop : public skill_5021_acts::TimedWait
{
    float Frames() const override { return 150; }
};

/// Ends with the spin's last motion.
class PlActSkill5021SpinEnd : public CharacterActBase
{
public:
    enum class R_NO
    {
        INITIALIZE,
        WAIT_FOR_MOTION_END,
        WAIT_TO_BE_KILLED,
    };

    void Init() override
    {
        CharacterActBase::Init();
        m_RNo = R_NO::INITIALIZE;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (m_RNo == R_NO::INITIALIZE)
        {
            m_RNo = R_NO::WAIT_FOR_MOTION_END;
        }
        else if (m_RNo == R_NO::WAIT_FOR_MOTION_END && Character()->IsMotionEnd())
        {
            EndAction();
            m_RNo = R_NO::WAIT_TO_BE_KILLED;
        }
    }

    R_NO m_RNo = R_NO::INITIALIZE;
};

REFLECT(Skill5021AdjustParam, SkillAdjustParam,
        FIELDS(m_AnimCurveAppear, m_DropMeatRate1, m_DropMeatRate2, m_MaxTargetEm1, m_MaxTargetEm2));
REFLECT(PlActSkill5021CallHawk, CharacterActBase);
REFLECT(PlActSkill5021SpinLoop, CharacterActBase);
REFLECT(PlActSkill5021SpinEnd, CharacterActBase);

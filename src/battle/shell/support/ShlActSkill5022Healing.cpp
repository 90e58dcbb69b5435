// The monk's party heal as its shell plays it out: a heal and a cure for every living ally, then one by one a
// regeneration, an attack up and a defence up, each after a pause, before the shell goes.

#include "battle/character/CharacterBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/monk/Skill5022AdjustParam.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

// A chain of timed states: each waits for its countdown, does its step, and sets the next wait.
// With the constants below the steps fall at 30, 80, 130 and 180 frames after the set-up, and the
// shell is killed at 210. A new step needs its own state and a Wait from the one before it.
class ShlActSkill5022Healing : public ShlActBase
{
public:
    enum class R_NO
    {
        INITIALIZE,
        WAIT_FOR_HEALING_TIMING,
        WAIT_FOR_REGENE_TIMING,
        WAIT_FOR_ATK_UP_TIMING,
        WAIT_FOR_DEF_UP_TIMING,
        WAIT_FOR_HEALING_FX_TO_BE_OVER,
        WAIT_TO_BE_KILLED,
    };

    static constexpr float START_HEALING_TIME = 30;
    static constexpr float HEALING_FX_TIME = 30;
    static constexpr float STATUS_UP_TIME = 50;

    void Init() override
    {
        ShlActBase::Init();
        m_RNo = R_NO::INITIALIZE;
    }

    // At most one state is handled in each call, so even a very long frame cannot run two steps at
    // once.
    void Move() override
    {
        ShlActBase::Move();
        switch (m_RNo)
        {
        case R_NO::INITIALIZE: {
            const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>();
            const Shared<Skill5022AdjustParam> tuning =
                caster ? caster->GetSkillAdjustParam<Skill5022AdjustParam>() : nullptr;
            // Without a caster that is a player, or without its tuning, there are no values to
            // give, so the shell ends before anything is healed.
            if (!tuning)
            {
                TerminateMove();
                break;
            }
            // The record is copied, so the later states no longer depend on the caster for their
            // numbers.
            m_AdjustParam = *tuning;
            Wait(START_HEALING_TIME, R_NO::WAIT_FOR_HEALING_TIMING);
            break;
        }
        case R_NO::WAIT_FOR_HEALING_TIMING:
            if (CountDown())
            {
                // The level is read through Pick for each ally, and the same amount goes to all of
                // them whatever their own health.
                ForEachTarget([&](CharacterBase& ally) {
                    ally.HealBadState();
                    ally.RecoveryHP(Pick(m_AdjustParam.m_RecoveryHpValLv1, m_AdjustParam.m_RecoveryHpValLv2), true);
                });
                Wait(STATUS_UP_TIME, R_NO::WAIT_FOR_REGENE_TIMING);
            }
            break;
        case R_NO::WAIT_FOR_REGENE_TIMING:
            if (CountDown())
            {
                Give(SkillEffectID::TURN_RECOVERY_HP_PER,
                     Pick(m_AdjustParam.m_RecoveryHpRateLv1, m_AdjustParam.m_RecoveryHpRateLv2),
                     Pick(m_AdjustParam.m_NumRegeneTurnLv1, m_AdjustParam.m_NumRegeneTurnLv2));
                Wait(STATUS_UP_TIME, R_NO::WAIT_FOR_ATK_UP_TIMING);
            }
            break;
        case R_NO::WAIT_FOR_ATK_UP_TIMING:
            if (CountDown())
            {
                Give(SkillEffectID::DAMAGE_UP_PER, Pick(m_AdjustParam.m_AtkUpRateLv1, m_AdjustParam.m_AtkUpRateLv2),
                     m_AdjustParam.m_NumRegeneTurnLv1);
                Wait(STATUS_UP_TIME, R_NO::WAIT_FOR_DEF_UP_TIMING);
            }
            break;
        case R_NO::WAIT_FOR_DEF_UP_TIMING:
            if (CountDown())
            {
                Give(SkillEffectID::DEF_PERUP, Pick(m_AdjustParam.m_DefUpRateLv1, m_AdjustParam.m_DefUpRateLv2),
                     m_AdjustParam.m_NumRegeneTurnLv1);
                Wait(HEALING_FX_TIME, R_NO::WAIT_FOR_HEALING_FX_TO_BE_OVER);
            }
            break;
        case R_NO::WAIT_FOR_HEALING_FX_TO_BE_OVER:
            if (CountDown())
                TerminateMove();
            break;
        case R_NO::WAIT_TO_BE_KILLED: break;
        }
    }

    // The state moves on to one that does nothing, so a Move that still comes after the kill
    // neither kills again nor repeats a step.
    void TerminateMove()
    {
        Unit->Kill();
        m_RNo = R_NO::WAIT_TO_BE_KILLED;
    }

    R_NO m_RNo = R_NO::INITIALIZE;
    float m_Timer = 0;
    Skill5022AdjustParam m_AdjustParam;

private:
    // Sets the timer and the state together; setting the state alone would leave the old timer,
    // already run out, and the next step would follow at once.
    void Wait(float frames, R_NO next)
    {
        m_Timer = frames;
        m_RNo = next;
    }

    /// True in the frame in which the wait runs out; what is left over is not carried on.
    bool CountDown()
    {
        // It changes the timer, so it must be called just once in each frame. At one unit a frame,
        // a wait of 30 ends on the thirtieth call.
        m_Timer -= DeltaTime60;
        return m_Timer <= 0;
    }

    /// The first level's value at skill level 1, the second's above it.
    int Pick(int first, int second) const
    {
        const Shared<::SkillParam> skill = Shl()->SkillParam;
        // A missing skill record counts as level 1, and levels 3 and up share the second value.
        return skill && skill->SkillLevel > 1 ? second : first;
    }

    // The friends are gathered anew for each step, so an ally who dies between the heal and the
    // attack up misses the later gifts, and one revived in between receives them. If the caster is
    // gone the step reaches nobody, yet the timeline runs on to its end.
    template <class Step>
    void ForEachTarget(Step step) const
    {
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        if (!caster)
            return;
        for (const Ref<UnitBase>& unit : caster->FriendUnits())
            if (const Ref<CharacterBase> ally = unit.As<CharacterBase>(); ally && !ally->IsDead)
                step(*ally);
    }

    void Give(SkillEffectID::SKILL_EFFECT effect, int value, int turns) const
    {
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        ForEachTarget([&](CharacterBase& ally) {
            // The caster, not the ally, is passed as the giver of the buff.
            ally.BuffManager->AddBuff(caster, effect, value, turns, 0, BuffData::DEC_TYPE::NONE);
        });
    }
};

REFLECT(ShlActSkill5022Healing, ShlActBase);

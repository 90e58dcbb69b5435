/*
 * Turns the damage stored in SkillParamSkill1026 into an aura colour during the stand-by and into
 * an attack rate for the blow. Both acts work on the same m_DmgCounter: the stand-by reads it to
 * choose a colour, and the attack takes it and leaves 0. The aura goes from a start effect to a
 * looping one, and the attack sets its rate in Init and puts it back in Final.
 */
#include "battle/character/PlayerBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/act/standby/PlActSkillStandby.h"
#include "battle/player/skill/fencer/SkillParamSkill1026.h"
#include "battle/presentation/effect/VfxSystem.h"

/// The stand-by of Revenge Counter, with an aura whose colour tells how much is stored.
class PlActSkill1026Standby : public PlActSkillStandby
{
public:
    void Init() override
    {
        PlActSkillStandby::Init();
        m_RNo = STEP::INITIALIZE;
    }

    void Move() override
    {
        PlActSkillStandby::Move();
        if (m_RNo == STEP::INITIALIZE)
            StartAura();
        else if (m_RNo == STEP::WAIT_FOR_LOOP_FX_TIMING)
            AwaitLoop();
        if (m_RNo == STEP::WAIT_TO_BE_KILLED)
            return;
        m_FxStart->GetNode()->SetPosition(m_TransFormRoot->Position());
        m_FxLoop->GetNode()->SetPosition(m_TransFormRoot->Position());
    }

    void Final() override
    {
        m_FxStart->Stop();
        m_FxLoop->Stop();
        PlActSkillStandby::Final();
    }

private:
    using Color = SkillParamSkill1026::FX_COLOR_TYPE;

    enum class STEP
    {
        INITIALIZE,
        WAIT_FOR_LOOP_FX_TIMING,
        WAIT_FOR_ATTACK,
        WAIT_TO_BE_KILLED,
    };

    // Indexed by FX_COLOR_TYPE, so both lists must keep the order green, yellow, red.
    static constexpr std::array m_FxNameStart{"efp_rc_06", "efp_rc_03", "efp_rc_08"};
    static constexpr std::array m_FxNameLoop{"efp_rc_07", "efp_rc_05", "efp_rc_09"};
    static constexpr float DMG_THRESHOLD_YELLOW = 200;
    static constexpr float DMG_THRESHOLD_RED = 400;
    static constexpr float LoopDelayFrames = 60;

    // Both limits are exclusive: a store of 200 is still GREEN, 400 is still YELLOW and 401 is
    // RED.
    static Color ColorOf(float stored)
    {
        if (stored > DMG_THRESHOLD_RED)
            return Color::RED;
        return stored > DMG_THRESHOLD_YELLOW ? Color::YELLOW : Color::GREEN;
    }

    VfxHandle PlayInColor(const std::array<const char*, 3>& names) const
    {
        const auto color = static_cast<size_t>(SkillParam().As<SkillParamSkill1026>()->m_FxColorType);
        return VfxSystem::Instance()->Play(names.at(color), Unit->GetNode(), Unit->DeltaTimeCtrl);
    }

    void StartAura()
    {
        // Set first as the fallback: without the skill's record, or without a node named Root to
        // follow, the step stays here and Move leaves the aura alone.
        m_RNo = STEP::WAIT_TO_BE_KILLED;
        const auto record = SkillParam().As<SkillParamSkill1026>();
        if (!record)
            return;
        // The colour is chosen once and kept in the record, so the later loop matches the start
        // effect even if the store has changed by then.
        record->m_FxColorType = ColorOf(record->m_DmgCounter);
        m_FxStart = PlayInColor(m_FxNameStart);
        m_TransFormRoot = Unit->GetNode()->FindDescendant("Root");
        m_Timer = LoopDelayFrames;
        if (m_TransFormRoot)
            m_RNo = STEP::WAIT_FOR_LOOP_FX_TIMING;
    }

    void AwaitLoop()
    {
        m_Timer -= DeltaTime60;
        if (m_Timer > 0)
            return;
        m_FxLoop = PlayInColor(m_FxNameLoop);
        m_RNo = STEP::WAIT_FOR_ATTACK;
    }

    STEP m_RNo = STEP::INITIALIZE;
    float m_Timer = 0;
    VfxHandle m_FxStart;
    VfxHandle m_FxLoop;
    Ref<engine::Node> m_TransFormRoot;
};

/// Revenge Counter's blow, which spends the store: a full one gives the skill's whole power.
class PlActSkill1026Attack : public PlActSpell
{
public:
    void Init() override
    {
        PlActSpell::Init();
        m_Timer = LandingFrame;
        // The exchange empties the store as it is read, so one store pays for one blow. At least
        // 100 counts: with a clamp of 600, a store of 0 gives 1/6, 450 gives 0.75 and 600 gives 1.
        if (const auto record = SkillParam().As<SkillParamSkill1026>())
            SetRate(std::max(std::exchange(record->m_DmgCounter, 0), LeastStore) / record->m_DmgClampVal);
    }

    void Move() override
    {
        PlActSpell::Move();
        // The countdown waits for the base to reach MOVE_E, and a timer at or below 0 keeps the
        // effect from playing twice.
        if (BaseRno < BASE_RNO::MOVE_E || m_Timer <= 0)
            return;
        m_Timer -= DeltaTime60;
        if (m_Timer <= 0)
            VfxSystem::Instance()
                ->Play("efp_down_03", Unit->GetNode(), Unit->DeltaTimeCtrl)
                ->GetNode()
                ->SetPosition(Unit->DispPosition);
    }

    void Final() override
    {
        // The rate is set on the player, not on this act, so it has to be put back to 1 when the
        // blow is over.
        SetRate(1);
        PlActSpell::Final();
    }

private:
    static constexpr float LeastStore = 100;
    static constexpr float LandingFrame = 29; ///< Of the last motion.

    void SetRate(float rate) const
    {
        Player()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::REVENGE_COUNTER, rate);
    }

    float m_Timer = 0;
};

REFLECT(PlActSkill1026Standby, PlActSkillStandby);
REFLECT(PlActSkill1026Attack, PlActSpell);

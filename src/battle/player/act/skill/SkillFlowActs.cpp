/*
 * Supplies the states that a skill's flow passes through, from the binding of its controller and
 * the cast to its end, abort or continuation. The ending and continuing states slow the shown
 * position on entry and set it back to 1 on leaving. Both ask whether the running skill is a
 * continuous one to choose which report to make, and both make it once: one after a countdown, the
 * other on a counted step.
 */
#include "battle/player/act/skill/SkillFlowActs.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/SkillParamContinuousSkillBase.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "core/fsm/Fsm.h"

#include <algorithm>

namespace skill_flow_acts
{
constexpr float SettleSeconds = 0.2f;
/// While a skill winds down, the shown position only creeps after the true one, which hides pushes.
constexpr float CreepSpeed = 0.1f;
} // namespace skill_flow_acts

void PlActCreateSkillCtrl::OnCreateShl(const ShlClipList& clips)
{
    // Binds the first controller among the clips and stops, so a state's further controllers stay
    // unbound.
    for (const auto& clip : clips)
    {
        if (const Ref<ShlSkillCtrl> controller = clip->ShlBase.As<ShlSkillCtrl>())
        {
            Player()->SetShlSkillCtrl(controller, Fsm);
            return;
        }
    }
}

void PlActSpellBase::Init()
{
    CharacterActBase::Init();
    BaseRno = BASE_RNO::INIT;
    IsMotionEnd = false;
    Timer = 0;
}

void PlActSpellBase::Move()
{
    CharacterActBase::Move();
    switch (BaseRno)
    {
    // Uses up one step, so the end of the start motion is first looked for on the second.
    case BASE_RNO::INIT: BaseRno = BASE_RNO::MOVE_S; break;
    case BASE_RNO::MOVE_S:
        if (Character()->IsMotionEnd())
        {
            BaseRno = BASE_RNO::MOVE_L;
            PlayMotionSlot(ActParam->Motion1);
            // The loop lasts at least one frame: a float3 of 0 gives 1, while 30 stays 30.
            Timer = std::max(ActParam->float3, 1.0f);
        }
        break;
    case BASE_RNO::MOVE_L:
        Timer -= DeltaTime60;
        if (Timer <= 0)
        {
            BaseRno = BASE_RNO::MOVE_E;
            PlayMotionSlot(ActParam->Motion2);
        }
        break;
    case BASE_RNO::MOVE_E:
        // The member is set from the character's state here so that a derived act can read it
        // right after this step, as PlActSpell does to end itself.
        IsMotionEnd = Character()->IsMotionEnd();
        if (IsMotionEnd)
            BaseRno = BASE_RNO::END;
        break;
    case BASE_RNO::END: break;
    }
}

void PlActSpell::Move()
{
    PlActSpellBase::Move();
    if (IsMotionEnd)
        EndAction();
}

void PlActSubFsmEnd::Init()
{
    CharacterActBase::Init();
    waitsec = skill_flow_acts::SettleSeconds;
    Unit->DispPositionInterSpeed = skill_flow_acts::CreepSpeed;
}

void PlActSubFsmEnd::Move()
{
    CharacterActBase::Move();
    // A spent countdown means that the end has been reported; without this return it would be
    // reported again on each further step.
    if (waitsec <= 0)
        return;
    // Counts in seconds, not frames: at 60 steps a second, 0.2 runs out after about twelve steps.
    waitsec -= GameMain::DeltaTimeSec();
    if (waitsec > 0)
        return;
    EndSkill();
    Unit->VfxSequenceCtrlBody->Finish();
}

void PlActSubFsmEnd::Final()
{
    CharacterActBase::Final();
    Unit->DispPositionInterSpeed = 1;
}

void PlActSubFsmEnd::EndSkill()
{
    SkillParam().As<SkillParamContinuousSkillBase>() ? EndContinueSkillFsm() : EndSubFsm();
}

/// The end of a lasting skill's second part, which also retires its controller.
class PlActSubFsmSecondEnd : public PlActSubFsmEnd
{
    void EndSkill() override { EndSubFsmSecond(); }
};

void PlActSubFsmAbort::Move()
{
    CharacterActBase::Move();
    // PlActRunSubFsm polls this flag and answers it by starting a sub state machine again on its
    // next step.
    Fsm->SetParameter("IsFsmAbort", true);
    Fsm->ShiftState("Root");
    Character()->EndSubAction();
    Unit->VfxSequenceCtrlBody->Finish();
}

void PlActSubFsmContinue::Init()
{
    PlActCreateSkillCtrl::Init();
    _steps = 0;
    Unit->DispPositionInterSpeed = skill_flow_acts::CreepSpeed;
}

// The work waits for the second step, by which the state's controller shell exists.
void PlActSubFsmContinue::Move()
{
    PlActCreateSkillCtrl::Move();
    // The counter passes 2 once, so later steps in this state do not repeat the report.
    if (++_steps == 2)
        SkillParam().As<SkillParamContinuousSkillBase>() ? ContinueSkillFsm() : ContinueSubFsm();
}

void PlActSubFsmContinue::Final()
{
    PlActCreateSkillCtrl::Final();
    Unit->DispPositionInterSpeed = 1;
}

REFLECT(PlActCreateSkillCtrl, CharacterActBase);
REFLECT(PlActSpellBase, CharacterActBase);
REFLECT(PlActSpell, PlActSpellBase);
REFLECT(PlActSubFsmEnd, CharacterActBase);
REFLECT(PlActSubFsmSecondEnd, PlActSubFsmEnd);
REFLECT(PlActSubFsmAbort, CharacterActBase);
REFLECT(PlActSubFsmContinue, PlActCreateSkillCtrl);

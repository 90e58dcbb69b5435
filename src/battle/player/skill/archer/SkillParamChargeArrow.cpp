/*
 * Holds a loosed Charge Arrow until the turn-end event for its archer's side, gathering charges on
 * the way. OnSkillExecuted settles the starting charge, AddDelegate hooks the turn events, and the
 * turn-end handler sets the flow parameter that asks for the attack. AddDelegate reads the
 * legendary flag, so OnSkillExecuted has to run first.
 */
#include "battle/player/skill/archer/SkillParamChargeArrow.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

REFLECT(SkillParamChargeArrow, SkillParamContinuousSkillBase);

namespace skill_param_charge_arrow
{
constexpr int FullCharge = 3;
}

void SkillParamChargeArrow::Init()
{
    SkillParamContinuousSkillBase::Init();
    m_bIsLege = false;
    m_nChargeTurn = 0;
}

void SkillParamChargeArrow::OnSkillExecuted()
{
    SkillParamContinuousSkillBase::OnSkillExecuted();
    m_bIsLege = Player()->HasPassiveId(SkillEffectID::CHARGE_ARROW_LEGE1);
    m_nChargeTurn = m_bIsLege ? skill_param_charge_arrow::FullCharge : 0;
}

void SkillParamChargeArrow::AddDelegate()
{
    SkillParamContinuousSkillBase::AddDelegate();
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    StageEventHandler& turnEnd = Player()->IsNpc ? stage->OnNpcTurnEndEvent : stage->OnPlayerTurnEndEvent;
    turnEnd.Add({this, &SkillParamChargeArrow::OnPlayerTurnEndEvent},
                StageCtrl::PLAYER_TURN_END_EVENT_PRIORITY::PLAYER_SKILL, Unit);
    // The full charge of 3 is already set, so listening to friends' turns would push the count
    // past it.
    if (m_bIsLege)
    {
        return;
    }
    for (const Ref<UnitBase>& unit : Unit->FriendUnits())
    {
        unit->OnMyTurnEnter.Add(this, &SkillParamChargeArrow::OnMyTurnEnter);
    }
}

void SkillParamChargeArrow::RemoveDelegate()
{
    // Both events are cleared, whichever was chosen on adding; the stage itself may already be
    // gone.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
    {
        stage->RemoveOnPlayerTurnEndEvent({this, &SkillParamChargeArrow::OnPlayerTurnEndEvent});
        stage->RemoveOnNpcTurnEndEvent({this, &SkillParamChargeArrow::OnPlayerTurnEndEvent});
    }
    for (const Ref<UnitBase>& unit : Unit ? Unit->FriendUnits() : UnitList())
    {
        unit->OnMyTurnEnter.Remove(this, &SkillParamChargeArrow::OnMyTurnEnter);
    }
    SkillParamContinuousSkillBase::RemoveDelegate();
}

void SkillParamChargeArrow::OnPlayerTurnEndEvent()
{
    // Without an archer the battle's current skill and top unit stay as they are, yet the attack
    // is still requested.
    if (const Ref<PlayerBase> archer = Player())
    {
        GameMain::Instance()->CurrentSkillId = archer->SelectedSkillId;
        GameMain::Instance()->TopUnit = archer;
    }
    Fsm->SetParameter("ToAttack", true);
}

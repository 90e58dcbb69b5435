/*
 * Drives a character through state machine entries, turn hooks and ailments. Entering a machine
 * state starts its action, while the turn hooks count down buffs, reset per-turn records and
 * request self-resurrection. Ailment requests check whether the state may be added before they
 * start it. OnTurnEnter also decides whether a fire reaction is still available this turn, and
 * StartFirstBurn uses it up.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/PlayerBase.h"
#include "battle/character/act/TurnActs.h"
#include "battle/character/joint/JointCrush.h"
#include "battle/collision/buff/BuffData.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/status/StatusBase.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "masterdata/enums/StateID.h"

#include <algorithm>

namespace character_state
{
constexpr float TrapArmorFrames = 30;
constexpr int SelfResurrectionWaitMax = 2;
/// The biting demon plans its own targets and cannot be taunted.
constexpr std::string_view UntauntableClass = "Em015";
} // namespace character_state

// States without action data start nothing; an empty action name falls back to ActDefault. The
// main Fsm feeds ActionManager, any other machine ActionManagerSub.
void CharacterBase::OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm)
{
    const auto state = fsm->CurrentState().FindData<FsmComponentActionState>();
    if (!state)
        return;

    const Ref<::ActionManager> manager = fsm == Fsm ? ActionManager : ActionManagerSub;
    if (state->ActionName.empty())
        manager->SetAction<ActDefault>(state->ActParam, fsm);
    else
        manager->SetAction(state->ActionName, state->ActParam, fsm);
}

// Machines need not share the same parameters, so the key is set just on those that declare it.
void CharacterBase::setFsmParameter(const std::string& key, bool value)
{
    for (const auto& fsm : AllFsm)
    {
        if (fsm->IsBoolParameterExist(key))
            fsm->SetParameter(key, value);
    }
}

// Change the flag through here: writing IsInDown alone would leave the main Fsm on the old value.
void CharacterBase::SetIsInDown(bool down)
{
    IsInDown = down;
    Fsm->SetParameter("IsInDown", down);
}

void CharacterBase::OnMyTurnEnterCharacterBase()
{
    BuffManager->DecrementTurnBuffAll();
    // These lists belong to GameMain, not to this character, so clearing them here affects
    // everyone who reads them.
    GameMain::Instance()->AttackedUnits.clear();
    GameMain::Instance()->BuffedUnits.clear();
}

void CharacterBase::OnPlayerTurn()
{
    StatusManager->CalcResist();
    StatusManager->CalcAddResist();
    if (!IsDead)
        return;

    ++DeadElapsedTurn;
    const Ref<PlayerBase> player = Ref<CharacterBase>(this).As<PlayerBase>();
    // Self-resurrection waits for enough dead turns and does not overwrite a pending request.
    // After a request at a count of 1 the next needs 2, and the cap keeps it there.
    if (player && PassiveParam->IsExist(SkillEffectID::SELF_RESURRECTION) && DeadElapsedTurn >= SelfResurrectionCount &&
        player->PlResurrectReq == PlayerBase::RESURRECT_REQ_TYPE::NONE)
    {
        SelfResurrectionCount = std::min(SelfResurrectionCount + 1, character_state::SelfResurrectionWaitMax);
        player->SetPlayerResurrectReq(PlayerBase::RESURRECT_REQ_TYPE::SELF_RESURRECTION);
    }
}

void CharacterBase::OnTurnEnter()
{
    SmashHitCount = 0;
    MultiHitCount = 0;
    DispPositionInterSpeed = DispPositionInterSpeedReset;
    // Taken once at turn start: a character already burning or in kokuen gets no new fire reaction
    // this turn.
    IsFirstBurn = !IsBurning() && !IsKokuen();
    UpdateOnceAlive();
}

// Every device works this buff out by itself, so it stays out of the turn sync.
void CharacterBase::UpdateOnceAlive()
{
    const float neededHp = static_cast<float>(PassiveParam->GetValue(SkillEffectID::ONCE_ALIVE)) * DamageCtrl::FRACTION;
    // HP must be strictly above the threshold: if that works out at 0.5, exactly half HP removes
    // the buff.
    if (!OnceAliveFlag || DamageCtrl->HPRatio() <= neededHp)
    {
        BuffManager->DeleteBuff(SkillEffectID::ONCE_ALIVE);
        return;
    }
    if (const auto buff = BuffManager->AddBuff(nullptr, SkillEffectID::ONCE_ALIVE, 0, 0, 0, BuffData::DEC_TYPE::NONE))
        buff->SyncFlag = false;
}

void CharacterBase::OnTurnLeave()
{
    // SmashFlag is cleared even after a stage clear, which leaves the records below untouched.
    SmashFlag = 0;
    if (WaveManager::Instance()->IsStageClear)
        return;

    DamageCtrl->DispTotalDamage();
    DamageCtrl->LastShrinkReaction = AttackParam::DAMAGE_REACTION::NONE;
    DamageCtrl->LastShrinkTimer = 0;
    BlowContact = false;
    BlowPush = false;
    BlowUnit = nullptr;
    AttackerUnit = nullptr;
    TotalDamage = 0;
}

void CharacterBase::Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe)
{
    UnitBase::Resurrect(hp, shiftState, playSe);
    if (!ShadowEff)
        CreateShadow();
    if (JointCrush)
        JointCrush->Repair();
}

// The taunting unit is not used: facing follows TargetUnit(), and without a target there is no
// reaction. ToHate is set on the machine even for a character that cannot move, which then skips
// the mark, sound and turn.
void CharacterBase::OnHate(Ref<UnitBase>)
{
    const Ref<UnitBase> target = TargetUnit();
    if (!target)
        return;
    if (Fsm->IsBoolParameterExist("ToHate"))
        Fsm->SetParameter("ToHate", true);
    if (!CanMove())
        return;

    if (const VfxHandle mark = PlayVfx("efp_axe01_04"))
        mark->SetConstraintTarget(FindTransform("Head"));
    AudioSystem::Instance()->Play("effect_dstate_hate_01");
    if (!IsBossSize())
        FaceTo(target->Position - Position);
}

// Burning and kokuen share this one reaction per turn, so whichever starts first uses it up.
// Boss-size characters return early and keep IsFirstBurn.
void CharacterBase::StartFirstBurn()
{
    if (IsBossSize() || !IsFirstBurn)
        return;
    ToDmFire = true;
    IsFirstBurn = false;
}

void CharacterBase::OnBurning()
{
    UnitBase::OnBurning();
    StartFirstBurn();
}

// Drops a waiting fire reaction but does not restore IsFirstBurn, so burning again in the same
// turn brings no second one.
void CharacterBase::OffBurning()
{
    UnitBase::OffBurning();
    ToDmFire = false;
}

void CharacterBase::OnKokuen()
{
    UnitBase::OnKokuen();
    StartFirstBurn();
}

void CharacterBase::OffKokuen()
{
    UnitBase::OffKokuen();
    ToDmFire = false;
}

void CharacterBase::ClearFreeze()
{
    UnitBase::ClearFreeze();
    StatusManager->SetState(StateID::FREEZE, 0);
}

void CharacterBase::ClearPoison()
{
    UnitBase::ClearPoison();
    StatusManager->SetState(StateID::POISON, 0);
}

void CharacterBase::OnTrap()
{
    UnitBase::OnTrap();
    DamageCtrl->Speed = 0;
    StopSpin();
}

void CharacterBase::ClearAllState()
{
    ClearStun();
    ClearBurning();
    ClearFreeze();
    ClearPoison();
    ClearSpiderweb();
    ClearDeadlyPoison();
    ClearKokuen();
}

// Uses the Off methods where ClearAllState uses the Clear ones, handles deadly poison through
// DownDeadlyPoison, and also removes the gravity control buff.
void CharacterBase::HealBadState()
{
    OffStun();
    OffBurning();
    OffFreeze();
    OffPoison();
    OffSpiderweb();
    OffKokuen();
    DownDeadlyPoison();
    BuffParam->DeleteBuff(SkillEffectID::GRAVITY_CONTROL);
}

bool CharacterBase::CanAddState(int state)
{
    return StatusManager->CheckAddState(static_cast<StateID::STATE>(state)) && !CheckFlag(NO_AILMENT | NO_DEBUFF);
}

// Only a check; SetTrapReaction sets up the reaction. Unlike CanAddState, it does not look at the
// NO_AILMENT and NO_DEBUFF flags.
bool CharacterBase::ToTrap()
{
    return StatusManager->CheckAddState(StateID::TRAP);
}

void CharacterBase::SetTrapReaction()
{
    DamageCtrl->DamageDir = Forward();
    DamageCtrl->DamagePos = Position;
    DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::TRAP, true);
    TemporarySuperArmorTimer = character_state::TrapArmorFrames;
}

bool CharacterBase::ToBigchef()
{
    if (!CanAddState(StateID::BIGCHEF))
        return false;
    DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::BIGCHEF, true);
    ExtendOrder();
    return true;
}

bool CharacterBase::ToSpiderweb()
{
    if (!CanAddState(StateID::SPIDERWEB))
        return false;
    OnSpiderweb(GameMain::Instance()->CommonParam->DamageCtrlParam->SpiderwebTurn);
    return true;
}

bool CharacterBase::ToDeadlyPoison()
{
    if (!CanAddState(StateID::DEADLY_POISON))
        return false;
    OnDeadlyPoison();
    return true;
}

bool CharacterBase::ToKokuen()
{
    if (!CanAddState(StateID::KOKUEN))
        return false;

    OnKokuen();
    // Looked up after OnKokuen and tested for null; a dead character has its status marked for the
    // die reaction.
    if (const auto kokuen = StatusManager->GetStatus(StateID::KOKUEN); kokuen && IsDead)
        kokuen->IsDieReaction = true;
    return true;
}

bool CharacterBase::ToHate(Ref<UnitBase> owner, int turn)
{
    // Refusals come before AddBuff, so a refused taunt adds no buff.
    if (CheckFlag(NO_AILMENT | NO_DEBUFF) || UnitSetup->ClassName == character_state::UntauntableClass || IsFreeze())
        return false;

    BuffManager->AddBuff(owner, SkillEffectID::HATE_PLUS, 0, turn, 0, BuffData::DEC_TYPE::NONE);
    // The buff has already been added; a busy character merely postpones the reaction through
    // HateReq, and the result is true either way.
    if (Busy())
        HateReq = true;
    else
        OnHate(owner);
    return true;
}

/*
 * Passes hits, guards, buffs, pushes, wall contacts and clips on to the current act and adds the
 * shell's own bookkeeping. The pre-hit and pre-damage checks, OnAttack, OnGuard and OnGuarded
 * return the act's answer; the other hooks return true or nothing, whatever the act says. OnAttack
 * notes the unit that was hit and OnAttackResult forgets it after a failure, so they belong in
 * that order.
 */
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"

bool ShlBase::AskAct(bool (ActionBase::*hook)(HitInfo&, HitInfo&), HitInfo& mine, HitInfo& other, bool fallback)
{
    // The local Shared keeps the act alive during the call, even if the hook makes the shell
    // change its act. Without an act the default fallback of true lets the event go ahead.
    const Shared<ShlActBase> act = CurrentAct();
    return act ? ((*act).*hook)(mine, other) : fallback;
}

bool ShlBase::OnPreHitDamage(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreHitDamage, mine, other);
}

bool ShlBase::OnPreHitCheck(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreHitCheck, mine, other);
}

bool ShlBase::OnPreHitBuff(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreHitBuff, mine, other);
}

bool ShlBase::OnPreHitDebuff(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreHitDebuff, mine, other);
}

bool ShlBase::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreDamage, mine, other);
}

bool ShlBase::OnAttack(HitInfo& mine, HitInfo& other)
{
    HitUnit = other.Unit;
    return AskAct(&ActionBase::OnAttack, mine, other);
}

bool ShlBase::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    UnitBase::OnAttackResult(mine, other);
    AskAct(&ActionBase::OnAttackResult, mine, other);
    if (!mine.AttackSuccessful)
    {
        // Cleared only if it is still this unit: when A and then B were attacked, a failure
        // against A must not forget B.
        if (HitUnit == other.Unit)
        {
            HitUnit = nullptr;
        }
    }
    else if (mine.AttackParam() && mine.AttackParam()->VfxArrowStick && !CheckFlag(NO_STICK_ARROW))
    {
        StickArrow(mine, other, "efp_arrow3d_01", true);
    }
    BreakAmbush(mine);
    return true;
}

// Attacking in one's own turn gives a hidden caster away, even when the attack fails.
void ShlBase::BreakAmbush(const HitInfo& mine) const
{
    const Ref<CharacterBase> caster = ParentUnit.As<CharacterBase>();
    // The caster is the root unit, so shells spawned by other shells count as well. An attack with
    // a rate of 0 keeps the ambush.
    if (caster && caster->IsMyTurn && caster->BuffParam && mine.AttackParam() && mine.AttackParam()->AttackRate != 0)
    {
        caster->BuffParam->DeleteBuff(SkillEffectID::AMBUSH);
    }
}

bool ShlBase::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnAttackCheck, mine, other);
    return true;
}

bool ShlBase::OnCalcDamage(HitInfo& mine, HitInfo& other)
{
    if (DamageCtrl)
    {
        DamageCtrl->CalcDamage(mine, other);
    }
    return true;
}

bool ShlBase::OnDamage(HitInfo& mine, HitInfo& other)
{
    if (DamageCtrl)
    {
        DamageCtrl->UpdateDamage(mine, other);
        // Read after UpdateDamage, which may have just killed the shell. The flow is told before
        // the act's hook runs.
        if (IsDead && Fsm)
        {
            Fsm->SetParameter("IsDead", true);
        }
    }
    AskAct(&ActionBase::OnDamage, mine, other);
    return true;
}

bool ShlBase::OnGuard(HitInfo& mine, HitInfo& other)
{
    // The base call is an argument, so it runs even when an act is there and its answer replaces
    // the base result.
    return AskAct(&ActionBase::OnGuard, mine, other, UnitBase::OnGuard(mine, other));
}

bool ShlBase::OnGuarded(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnGuarded, mine, other);
}

void ShlBase::OnPushNotify(HitInfo& mine, HitInfo& other)
{
    // The act's answer is dropped, because a push notice cannot be refused.
    AskAct(&ActionBase::OnPush, mine, other);
}

void ShlBase::OnPushReboundNotify(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnPushRebound, mine, other);
}

bool ShlBase::OnBuff(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnBuff, mine, other);
    return true;
}

bool ShlBase::OnBuffed(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnBuffed, mine, other);
    return true;
}

bool ShlBase::OnDebuff(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnDebuff, mine, other);
    return true;
}

bool ShlBase::OnDebuffed(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnDebuffed, mine, other);
    return true;
}

// MoveSecond calls this first and OnPostScrPush right after it with the same contact. Both go
// through the action manager instead of AskAct, since they carry no HitInfo pair.
bool ShlBase::OnScrPush(const BgHitInfo& wall)
{
    ShlActionManager->OnScrPush(wall);
    return true;
}

bool ShlBase::OnPostScrPush(const BgHitInfo& wall)
{
    ShlActionManager->OnPostScrPush(wall);
    return true;
}

void ShlBase::OnCreateShl(const ShlClipList& clips)
{
    // Without an act the clips are ignored.
    if (const Shared<ShlActBase> act = CurrentAct())
    {
        act->OnCreateShl(clips);
    }
}

void ShlBase::OnCreateVfx(const VfxClipList& clips)
{
    if (const Shared<ShlActBase> act = CurrentAct())
    {
        act->OnCreateVfx(clips);
    }
}

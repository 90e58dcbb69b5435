#pragma once

#include "battle/framework/UnitTypes.h"
#include "core/Core.h"

namespace SorvaneLibrary
{
class Fsm;
}
class UnitBase;

/// The behaviour of one flow state. Acts are pooled and keep their fields, so Init must set all that the act needs.
class ActionBase : public engine::Object
{
public:
    float DeltaTimeSec = 0; ///< The unit's frame time, copied in before Init and before every Move.
    float DeltaTime60 = 0;
    Ref<UnitBase> Unit;
    Ref<SorvaneLibrary::Fsm> Fsm; ///< The machine whose state started the act.
    ON_PRE_DAMAGE_PRIORITY OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::DEFAULT;

    virtual void Init();
    virtual void Move() {}
    virtual void MoveSecond() {}
    virtual void MoveAfter() {}
    virtual void Final() {}

    virtual bool OnPreHitDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPreHitCheck(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPreHitBuff(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPreHitDebuff(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnAttack(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnAttackResult(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnAttackCheck(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPreDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnGuard(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnGuarded(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPush(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPushRebound(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnBuff(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnBuffed(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnDebuff(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnDebuffed(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnScrPush(const BgHitInfo& /*wall*/) { return false; }
    virtual bool OnPostScrPush(const BgHitInfo& /*wall*/) { return false; }
    virtual void OnCreateShl(const ShlClipList& /*clips*/) {}
    virtual void OnCreateVfx(const VfxClipList& /*clips*/) {}

    /// Raises "IsActionEnd"; the act runs on until the flow leaves the state.
    void EndAction();
    void AbortAction();
    bool isEndAction(bool errResult) const;
    bool isAbortAction(bool errResult) const;
};

/// An act with the parameter record of its family of units.
template <class PARAM_TYPE>
class ActionBaseOf : public ActionBase
{
public:
    Shared<PARAM_TYPE> ActParam;
};

/// Requested in place of an act, it ends the running act and starts none.
class NUllAction : public engine::Object
{
};

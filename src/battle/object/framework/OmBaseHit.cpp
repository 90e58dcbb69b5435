/*
 * Passes hit, push and wall events to the running act and does the object's own damage and death
 * work around it. Some hooks return the act's answer, while others run the act and ignore what it
 * says. In OnDamage the damage is applied first, then the act is told, and a death found at that
 * point goes on to OnDie. Wall contacts take another path, through OmActionManager.
 */
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/framework/OmBase.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudManager.h"

// With no act running the answer is true, so an idle object lets the event go on. Callers whose
// default differs must test CurrentAct themselves, as OnGuard does.
bool OmBase::AskAct(ActHook hook, HitInfo& mine, HitInfo& other) const
{
    const auto act = CurrentAct();
    return !act || ((*act).*hook)(mine, other);
}

bool OmBase::OnAttack(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnAttack, mine, other);
}

bool OmBase::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    const bool result = UnitBase::OnAttackResult(mine, other);
    // The act is asked first, so its hook still runs when the base result is false.
    return AskAct(&ActionBase::OnAttackResult, mine, other) && result;
}

bool OmBase::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    // The act is only informed here; its answer cannot stop the check.
    AskAct(&ActionBase::OnAttackCheck, mine, other);
    return true;
}

bool OmBase::OnCalcDamage(HitInfo& mine, HitInfo& other)
{
    DamageCtrl->CalcDamage(mine, other);
    return true;
}

bool OmBase::OnPreHitDamage(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreHitDamage, mine, other);
}

bool OmBase::OnPreHitCheck(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreHitCheck, mine, other);
}

bool OmBase::OnPreHitBuff(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreHitBuff, mine, other);
}

bool OmBase::OnPreHitDebuff(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnPreHitDebuff, mine, other);
}

bool OmBase::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnPreDamage, mine, other);
    return true;
}

bool OmBase::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = UnitBase::OnDamage(mine, other);
    // Read before UpdateDamage so that OnDie runs just once, on the hit that kills. A later hit on
    // a dead object finds wasDead true and skips the block.
    const bool wasDead = IsDead;
    DamageCtrl->UpdateDamage(mine, other);
    AskAct(&ActionBase::OnDamage, mine, other);
    if (IsDead && !wasDead)
    {
        OnDie(mine, other);
        // A dead object does not wait for the pause after its last hit: the delayed total is
        // cancelled and shown at once.
        TotalDamageDisp = false;
        if (UseHpGauge)
            DamageCtrl->DispTotalDamage();
    }
    SetHitVfx(mine, other);
    if (UseHpGauge && !IsDead)
    {
        SetHpGaugeRno(HP_GAUGE_RNO::DAMAGE);
        TotalDamageDisp = true;
        // Each surviving hit restarts the wait. With a DamageDispTime of 30, a second hit 20
        // frames after the first moves the total from frame 30 to frame 50.
        DamageDispTimer = 0;
    }
    return result;
}

bool OmBase::OnGuard(HitInfo& mine, HitInfo& other)
{
    const bool result = UnitBase::OnGuard(mine, other);
    // AskAct would answer true without an act and so hide the base result, hence the separate
    // test.
    return CurrentAct() ? AskAct(&ActionBase::OnGuard, mine, other) : result;
}

bool OmBase::OnGuarded(HitInfo& mine, HitInfo& other)
{
    return AskAct(&ActionBase::OnGuarded, mine, other);
}

void OmBase::OnPushNotify(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnPush, mine, other);
}

void OmBase::OnPushReboundNotify(HitInfo& mine, HitInfo& other)
{
    AskAct(&ActionBase::OnPushRebound, mine, other);
}

bool OmBase::OnScrPush(const BgHitInfo& wall)
{
    // Told before the position and velocity change, so the incoming velocity can still be read.
    if (OmActionManager)
        OmActionManager->OnScrPush(wall);
    // The sweep was made with the offset circle, so the contact is that far from the object's own place.
    if (!CheckFlag(NO_SCR_PUSH_COLLECT))
        Position = wall.HitPos - Vec3{0, 0, UnitSetup->BgCollisionOfsZ};
    // Removes only the part of the velocity that points into the wall, so the object slides along
    // it. Velocity (3, -4) against normal (0, 1) gives -4 and leaves (3, 0). Motion away from the
    // wall is left alone.
    if (const float intoWall = engine::Dot(Velocity, wall.HitNormal); intoWall < 0)
        Velocity -= wall.HitNormal * intoWall;
    return true;
}

bool OmBase::OnPostScrPush(const BgHitInfo& wall)
{
    if (OmActionManager)
        OmActionManager->OnPostScrPush(wall);
    return true;
}

void OmBase::OnDie(HitInfo& mine, HitInfo& other)
{
    UnitBase::OnDie(mine, other);
    IsDead = true;
    if (Fsm)
        Fsm->SetParameter("IsDead", true);
    if (const std::string& effect = OmModelSetup()->DieVfx; !effect.empty())
        VfxSystem::Instance()
            ->Play(effect, GetNode(), DeltaTimeCtrl)
            ->GetNode()
            ->SetPosition(UnitUtil::ToDispPosition(Position));
    DeleteShadow();
}

void OmBase::OnErase()
{
    // An object that leaves with IsEscape set is not reported to the wave as dead.
    if (UnitParam && !IsEscape)
        WaveManager::Instance()->NotifyDead(UnitParam->PositionId);
}

void OmBase::DamageDisp(int damage)
{
    DamageDisp(DamageCtrl->DamageDir.XY(), damage, /*isBackAttack=*/false, /*isWeakPoint=*/false, /*isCritical=*/false);
}

void OmBase::DamageDisp(Vec2 direction, int damage, bool isBackAttack, bool isWeakPoint, bool isCritical)
{
    // Without a HUD or a HUD context the number is simply not shown.
    if (const auto hud = BattleHudManager::Instance(); hud && BattleHudCharacterContext)
        hud->CallDamage(BattleHudCharacterContext, direction, damage, BattleHudDamageType::NORMAL, isBackAttack,
                        isWeakPoint, isCritical);
}

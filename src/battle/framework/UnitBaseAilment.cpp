/*
 * Gives a unit its ailment interface by passing queries and commands on to its status manager.
 * Queries answer from the manager alone, and commands go through one null-checked helper. A few
 * commands do more on the unit itself: ending a freeze also takes off the freeze tint, ending
 * burning or Kokuen raises the same BurningStateEnd event, and Bigchef switches the unit's display
 * off and on. The freeze tint is put on by a separate call, not by OnFreeze here.
 */
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/ColorManager.h"
#include "battle/framework/UnitBase.h"
#include "core/audio/AudioSystem.h"

// Only characters have a status manager; for every other unit these do nothing and answer false.

namespace unit_base_ailment
{
// Channels are 8-bit values scaled to 0..1, so 70, 100, 230 become about 0.27, 0.39, 0.90, at full
// alpha.
constexpr engine::Color FreezeTint{70 / 255.0f, 100 / 255.0f, 230 / 255.0f, 1};
constexpr float FreezeFadeFrames = 5;
constexpr float Endless = -1;

// Args is deduced both from the member pointer and from the values passed, so the two must agree
// exactly: an int parameter needs an int argument, with no implicit conversion. Only non-const
// operations returning void fit, which is why the queries test the pointer themselves.
template <class... Args>
void Forward(const Ref<StatusManager>& status, void (StatusManager::*operation)(Args...), Args... args)
{
    if (status)
    {
        ((*status).*operation)(args...);
    }
}
} // namespace unit_base_ailment

bool UnitBase::IsAbnormalState() const
{
    // Counts just these five ailments; Kokuen, trap, Bigchef and spiderweb don't make a unit
    // abnormal here.
    return IsBurning() || IsPoison() || IsStun() || IsFreeze() || IsDeadlyPoison();
}

bool UnitBase::IsStun() const
{
    return StatusManager && StatusManager->IsStun();
}

void UnitBase::OnStun(int turnNum)
{
    // The leading :: is needed because inside UnitBase the plain name StatusManager means the
    // member, not the class.
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnStun, turnNum);
}

void UnitBase::OffStun()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OffStun);
}

void UnitBase::ClearStun()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::ClearStun);
}

bool UnitBase::IsBurning() const
{
    return StatusManager && StatusManager->IsBurning();
}

void UnitBase::OnBurning()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnBurning);
}

void UnitBase::OffBurning()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OffBurning);
    // Raised after the manager has handled the call, and unconditionally: listeners are also told
    // when the unit wasn't burning or has no manager, so they must accept repeated calls.
    BurningStateEnd.Raise();
}

void UnitBase::ClearBurning()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::ClearBurning);
    BurningStateEnd.Raise();
}

bool UnitBase::IsFreeze() const
{
    return StatusManager && StatusManager->IsFreeze();
}

int UnitBase::getFreezeProgress() const
{
    // The cast drops any fraction, and a unit without a manager reports 0.
    return StatusManager ? static_cast<int>(StatusManager->getFreezeProgress()) : 0;
}

void UnitBase::OnFreeze(int turnNum)
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnFreeze, turnNum);
}

void UnitBase::OffFreeze()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OffFreeze);
    // Runs whether or not the unit was frozen, so a tint set through SetFreezeColor is taken off
    // on this path too.
    ResetFreezeColor();
}

void UnitBase::ClearFreeze()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::ClearFreeze);
    ResetFreezeColor();
}

void UnitBase::SetFreezeColor()
{
    if (ColorManager)
    {
        // The colour is filed under TYPE::FREEZE, the same key that ResetFreezeColor uses; the two
        // must keep matching or the tint would not be found again.
        ColorManager->SetColor(::ColorManager::TYPE::FREEZE, unit_base_ailment::FreezeTint, unit_base_ailment::Endless,
                               0, 0);
    }
}

void UnitBase::ResetFreezeColor()
{
    if (ColorManager)
    {
        ColorManager->ResetColor(::ColorManager::TYPE::FREEZE, unit_base_ailment::FreezeFadeFrames);
    }
}

bool UnitBase::IsPoison() const
{
    return StatusManager && StatusManager->IsPoison();
}

void UnitBase::OnPoison()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnPoison);
}

void UnitBase::OffPoison()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OffPoison);
}

void UnitBase::ClearPoison()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::ClearPoison);
}

bool UnitBase::IsKokuen() const
{
    return StatusManager && StatusManager->IsKokuen();
}

void UnitBase::OnKokuen()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnKokuen);
}

void UnitBase::OffKokuen()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OffKokuen);
    // Shares the event with burning, so a listener can't tell from the event alone which of the
    // two ended.
    BurningStateEnd.Raise();
}

void UnitBase::ClearKokuen()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::ClearKokuen);
    BurningStateEnd.Raise();
}

bool UnitBase::IsTrap() const
{
    return StatusManager && StatusManager->IsTrap();
}

void UnitBase::OnTrap()
{
    // A dead unit is not trapped through this call. The other ailments have no such check here.
    if (!IsDead)
    {
        unit_base_ailment::Forward(StatusManager, &::StatusManager::OnTrap);
    }
}

void UnitBase::OffTrap()
{
    if (IsTrap())
    {
        unit_base_ailment::Forward(StatusManager, &::StatusManager::OffTrap);
    }
}

bool UnitBase::IsBigchef() const
{
    return StatusManager && StatusManager->IsBigchef();
}

void UnitBase::OnBigchef()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnBigchef);
    SetDisp(false);
}

void UnitBase::OffBigchef()
{
    // Without this test, a unit hidden for another reason would be made visible and the release
    // sound would play for nothing. IsBigchef is true only when there is a manager.
    if (!IsBigchef())
    {
        return;
    }
    SetDisp(true);
    if (StatusManager)
    {
        StatusManager->OffBigchef();
        AudioSystem::Instance()->Play("hit_skill_5006_bigchef_03");
    }
}

bool UnitBase::IsSpiderweb() const
{
    return StatusManager && StatusManager->IsSpiderweb();
}

void UnitBase::OnSpiderweb(int turnNum)
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnSpiderweb, turnNum);
}

void UnitBase::ClearSpiderweb()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::ClearSpiderweb);
}

void UnitBase::OffSpiderweb()
{
    if (IsSpiderweb())
    {
        unit_base_ailment::Forward(StatusManager, &::StatusManager::OffSpiderweb);
    }
}

bool UnitBase::IsDeadlyPoison() const
{
    return StatusManager && StatusManager->IsDeadlyPoison();
}

void UnitBase::OnDeadlyPoison()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnDeadlyPoison);
}

void UnitBase::OffDeadlyPoison()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OffDeadlyPoison);
}

void UnitBase::ClearDeadlyPoison()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::ClearDeadlyPoison);
}

void UnitBase::DownDeadlyPoison()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::DownDeadlyPoison);
}

// The Sync variants take no turn count, unlike OnStun and OnFreeze.
void UnitBase::OnStunSync()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnStunSync);
}

void UnitBase::OnBurningSync()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnBurningSync);
}

void UnitBase::OnFreezeSync()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnFreezeSync);
}

void UnitBase::OnPoisonSync()
{
    unit_base_ailment::Forward(StatusManager, &::StatusManager::OnPoisonSync);
}

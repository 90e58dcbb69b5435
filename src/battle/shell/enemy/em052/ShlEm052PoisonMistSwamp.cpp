/*
 * Keeps a poison swamp alive by counting its mage's turns. Init hooks the turn event, sets the
 * count and starts the effect; each turn of the mage lowers the count, and at zero the mage is
 * asked to drop the swamp from its list. Final undoes the hook and the effect.
 */
#include "battle/shell/enemy/em052/ShlEm052PoisonMistSwamp.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/enemy/family/Em052.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

REFLECT(ShlEm052PoisonMistSwamp, ShlRetainUnitsBase);

void ShlEm052PoisonMistSwamp::Init()
{
    ShlRetainUnitsBase::Init();
    Em = ParentUnit.As<::Em052>();
    if (Em)
        Em->OnMyTurnEnter.Add(this, &ShlEm052PoisonMistSwamp::OnTurnEnterPoisonMist);
    msg->RemainingTurn = Turns;
    // A child of the swamp, so that it keeps the swamp's time rate.
    efc = VfxSystem::Instance()->Play("efp_poisonpool_00", GetNode(), DeltaTimeCtrl);
    ShlFlag |= SPLASHABLE;
}

void ShlEm052PoisonMistSwamp::Move()
{
    ShlRetainUnitsBase::Move();
}

void ShlEm052PoisonMistSwamp::Final()
{
    if (efc)
        efc->Stop();
    efc = nullptr;
    if (Em)
    {
        Em->OnMyTurnEnter.Remove(this, &ShlEm052PoisonMistSwamp::OnTurnEnterPoisonMist);
        // Done here as well as in the turn handler, for a swamp that ends before its turns run
        // out.
        Em->DelSwampList(this);
    }
    ShlRetainUnitsBase::Final();
}

bool ShlEm052PoisonMistSwamp::OnAttack(HitInfo& mine, HitInfo& other)
{
    if (!other.Unit || !other.Unit.As<PlayerBase>())
        return false;
    return ShlRetainUnitsBase::OnAttack(mine, other);
}

void ShlEm052PoisonMistSwamp::OnTurnEnterPoisonMist()
{
    // With Turns at 1, the mage's next turn already brings this to 0.
    if (--msg->RemainingTurn <= 0 && Em)
        Em->DelSwampList(this);
}

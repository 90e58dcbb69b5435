/*
 * Keeps floor pools alive for a number of the boss's turns. The count lives in the message object
 * and falls each time the boss's turn begins. Expiry, a fire pool's first attack and an excess of
 * poison pools all go through DryUp, which hands the deletion to the boss. Delete then signals the
 * state machine that the action is over.
 */
#include "battle/shell/enemy/em023/ShlEm023Pool.h"

#include "battle/enemy/boss/em023/Em023.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"

void ShlEm023Pool::Init()
{
    ShlRetainUnitsBase::Init();
    Em = ParentUnit.As<Em023>();
    if (Em)
        Em->OnMyTurnEnter.Add(this, &ShlEm023Pool::OnTurnEnter);
    ShlFlag |= SPLASHABLE;
}

// Unsubscribes first, so that the boss's turn event can no longer reach a finished pool.
void ShlEm023Pool::Final()
{
    if (Em)
        Em->OnMyTurnEnter.Remove(this, &ShlEm023Pool::OnTurnEnter);
    ShlRetainUnitsBase::Final();
    DryUp();
}

void ShlEm023Pool::Delete()
{
    ShlRetainUnitsBase::Delete();
    // The flow is told to end only while it is running: after Init and before Final.
    if (IsInitialized && !IsFinalCalled)
        Fsm->SetParameter("IsActionEnd", true);
}

void ShlEm023Pool::DryUp()
{
    if (Em)
        Em->DeletePool(this);
}

void ShlEm023Pool::OnTurnEnter()
{
    // Counts down before it compares: a fire pool starting at 3 goes 2, 1, 0 and dries up at the
    // third turn entered, a poison pool at the second.
    if (--msg->RemainingTurn <= 0)
        DryUp();
}

void ShlEm023Firepool::Init()
{
    ShlEm023Pool::Init();
    efc = VfxSystem::Instance()->Play("efp_emremainingburning_00", UnitUtil::ToDispPosition(Position));
}

void ShlEm023Firepool::Move()
{
    ShlEm023Pool::Move();
    // Delete clears the handle, and Move may still run after that.
    if (!efc)
        return;
    efc->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
    efc->GetNode()->SetRotation(Rotation);
}

void ShlEm023Firepool::Final()
{
    efc->Stop();
    ShlEm023Pool::Final();
}

void ShlEm023Firepool::Delete()
{
    ShlEm023Pool::Delete();
    std::exchange(efc, nullptr)->Stop();
}

// Asks for its own removal before passing the attack on; the base class still decides the result.
bool ShlEm023Firepool::OnAttack(HitInfo& mine, HitInfo& other)
{
    DryUp();
    return ShlEm023Pool::OnAttack(mine, other);
}

/// Lays a poison pool down, and dries up the oldest ones when there are too many.
class ShlActEm023PoisonpoolRetention : public ShlActBase
{
    void Init() override
    {
        constexpr size_t MaxPools = 15;
        ShlActBase::Init();
        Unit->Velocity = {};
        Unit->Rotation = Quat::Identity;

        std::vector<Ref<ShlEm023Poisonpool>> pools;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            if (const auto pool = unit.As<ShlEm023Poisonpool>())
                pools.push_back(pool);
        }
        // Adding on the left avoids the wrap-around that size() - MaxPools would give for short
        // lists. With 17 pools, i = 0 and 1 pass and two are dried; with 15 or fewer, none is.
        for (size_t i = 0; i + MaxPools < pools.size(); ++i)
            pools[i]->DryUp();
    }
};

REFLECT(ShlEm023Firepool, ShlRetainUnitsBase);
REFLECT(ShlEm023Poisonpool, ShlRetainUnitsBase);
REFLECT(ShlActEm023PoisonpoolRetention, ShlActBase);

/*
 * Lends the kick of a running wearer the strength of the party's strongest member, and ends with
 * the wearer's action. ShlBoots sets the values up and notes whom it struck, while the two acts
 * watch the wearer frame by frame.
 */
#include "battle/shell/support/ShlBoots.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"

REFLECT(ShlBoots, ShlBase);
REFLECT(ShlActBoots, ShlActBase);
REFLECT(ShlActBootsEnd, ShlActBase);

namespace shl_boots
{
/// Below this speed the wearer counts as slowing to a stop.
constexpr float RunOutSpeed = 0.3f;

bool IsWearerDone(const ShlBase& shell)
{
    // A missing wearer counts as done, so ShlActBoots may read the wearer's velocity after this
    // test.
    return !shell.ParentUnit || !shell.ParentUnit->Busy();
}
} // namespace shl_boots

void ShlBoots::Init()
{
    ShlBase::Init();
    Ref<PlayerBase> strongest;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        // A later member wins a tie.
        if (player && player->UnitParam && (!strongest || player->UnitParam->Power >= strongest->UnitParam->Power))
            strongest = player;
    }
    if (!strongest)
        return;
    if (UnitParam)
        UnitParam->Push();
    // The shell owns a copy, so changes to its values do not reach the member they came from.
    UnitParam = New<::UnitParam>(*strongest->UnitParam);
}

bool ShlBoots::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnAttack(mine, other);
    // A wearer that is not a player keeps no such list.
    if (const Ref<PlayerBase> wearer = ParentUnit.As<PlayerBase>())
        wearer->AddThiefHitList(other.Unit);
    return result;
}

void ShlActBoots::Move()
{
    ShlActBase::Move();
    const Ref<ShlBase> shell = Shl();
    if (shl_boots::IsWearerDone(*shell))
    {
        shell->Kill();
        return;
    }
    if (shell->ParentUnit->Velocity.Length() < shl_boots::RunOutSpeed)
        EndAction();
}

void ShlActBootsEnd::Move()
{
    ShlActBase::Move();
    if (shl_boots::IsWearerDone(*Shl()))
        Shl()->Kill();
}

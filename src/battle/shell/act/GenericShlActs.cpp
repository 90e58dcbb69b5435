/*
 * Registers the simple shell acts and holds their few overrides: killing the shell, moving it
 * along with its victim, and ending at an attack.
 */
#include "battle/shell/act/GenericShlActs.h"

REFLECT(ShlActDefault, ShlActBase);
REFLECT(ShlActThrow, ShlActBase);
REFLECT(ShlActDie, ShlActBase);
REFLECT(ShlActAttach, ShlActBase);
REFLECT(ShlActBuff, ShlActBase);
REFLECT(ShlActDamageWall, ShlActBase);
REFLECT(ShlActDebugDamageWait, ShlActDamageWall);

void ShlActDie::Move()
{
    ShlActBase::Move();
    Unit->Kill();
}

void ShlActAttach::MoveSecond()
{
    ShlActBase::Move();
    // With no unit hit, the shell stays where it is.
    if (const Ref<UnitBase> hit = Shl()->HitUnit)
    {
        Unit->Position = hit->Position;
    }
}

bool ShlActDamageWall::OnAttack(HitInfo&, HitInfo&)
{
    EndAction();
    return true;
}

#include "battle/shell/enemy/em028/ShlEm028PoisonSlime.h"

#include "battle/character/HitInfo.h"
#include "battle/enemy/boss/em028/Em028.h"
#include "battle/enemy/family/Em025.h"
#include "battle/shell/enemy/common/ShlActLobbedEgg.h"

REFLECT(ShlEm028PoisonSlime, ShlBase);

void ShlEm028PoisonSlime::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em028>();
}

bool ShlEm028PoisonSlime::OnAttack(HitInfo& mine, HitInfo& other)
{
    if (other.Unit.As<Em025>())
        return false;
    return ShlBase::OnAttack(mine, other);
}

/// Lobs the egg onto the spot where its slime is to be born.
class ShlActEm028PoisonSlimeMove : public ShlActLobbedEgg
{
};

/// The egg has come down: the boss's slime is born where it lies.
class ShlActEm028PoisonSlimeBorn : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        if (const Ref<Em028> boss = Shl()->ParentUnit.As<Em028>())
            boss->SetBirthChildReq(Unit->TargetPos);
        EndAction();
    }
};

REFLECT(ShlActEm028PoisonSlimeMove, ShlActBase);
REFLECT(ShlActEm028PoisonSlimeBorn, ShlActBase);

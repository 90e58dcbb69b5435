#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class ShlEm012IvyDrainReturn;
class ShlEm012IvyDrainShare;

/// The caster's ivy, which homes on up to three victims, drains each, and waits for the life it sent home.
class ShlEm012IvyDrain : public ShlBase
{
public:
    Ref<UnitBase> FirstHitUnit; ///< The victim of the first leg.
    Ref<UnitBase> OldHitUnit;   ///< The last victim.
    int Recover = 0;            ///< Drained by the last successful hit.
    VfxHandle IvyEfe;
    std::vector<Ref<ShlEm012IvyDrainReturn>> ReturnShlList;
    std::vector<Ref<ShlEm012IvyDrainShare>> ShareShlList;

    void Init() override;
    void Move() override;
    void Final() override;
};

/// The life drained from one victim, flying back to the caster; the first carries the sum and shares it.
class ShlEm012IvyDrainReturn : public ShlBase
{
public:
    int Recover = 0;
    bool IsFirst = false;
    bool Added = false;
    Ref<ShlEm012IvyDrain> parentShl;
    Ref<UnitBase> HitEnemy; ///< The victim it rests on.

    void Init() override;
    void Move() override;
    void Final() override;
};

/// A third of the drained life, flying from the caster to one of its allies.
class ShlEm012IvyDrainShare : public ShlBase
{
public:
    int Recover = 0;

    void Init() override;
    void Move() override;
    void Final() override;

private:
    /// Kept from the start: the return shell that sent the share is gone before the share lands.
    Ref<ShlEm012IvyDrain> ivy;
};

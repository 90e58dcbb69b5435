#include "battle/object/barrel/BarrelActs.h"

#include "battle/collision/shape/CollisionManager.h"

REFLECT(Om0500ActBreak, OmActBase);
REFLECT(Om0500ActDropItem, OmActBase);

/// An exploding barrel stands until it is destroyed or ignited.
class Om0500ActWait : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        _HasBroken = false;
    }

    void Move() override
    {
        OmActBase::Move();
        Om0500& barrel = *Unit.As<Om0500>();
        if (!(barrel.IsDead || barrel.IsIgnited()) || std::exchange(_HasBroken, true))
            return;
        barrel.ActBreak();
        EndAction();
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        if (Unit->IsDead)
            Unit->CollisionManager->Clear();
        return OmActBase::OnDamage(mine, other);
    }

private:
    bool _HasBroken = false;
};
REFLECT(Om0500ActWait, OmActBase);

/// A barrel bomb stands like a powder barrel, at its full weight, until destroyed or ignited from afar.
class Om0600ActWait : public Om0500ActWait
{
public:
    void Init() override
    {
        Om0500ActWait::Init();
        if (Unit->CollisionManager)
            Unit->CollisionManager->PushWeightRate = 1;
    }
};
REFLECT(Om0600ActWait, Om0500ActWait);

/// A fragile barrel stands until its first damage.
class Om0601ActWait : public OmActBase
{
public:
    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        Unit.As<Om0601>()->ActBreak();
        Unit->SetDisp(false);
        EndAction();
        return OmActBase::OnDamage(mine, other);
    }
};
REFLECT(Om0601ActWait, OmActBase);

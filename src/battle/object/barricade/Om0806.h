#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "battle/object/barricade/Om0800.h"

/// The tuning of the box that hurts.
class Om0806AdjustParam : public AdjustParam
{
public:
    float MultiHit = 0; ///< Frames between hits on a unit that keeps moving against the box.
};

/// A box that hurts whoever runs into it.
class Om0806 : public Om0800
{
public:
    void Init() override;
    void Move() override;
    void MoveAfter() override;
    bool OnPush(HitInfo&, HitInfo&) override { return false; }
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

    Shared<Om0806AdjustParam> AdjustParam; ///< Without it, one contact is one hit however long it lasts.

private:
    struct Cache
    {
        Ref<UnitBase> Unit;
        float Timer = 0;
    };

    bool IsRunningIn(Ref<UnitBase> unit) const;
    void CreateDamageShl(Ref<UnitBase> unit);
    void AgeHitCache();
    void FindNoDamageColshapeUnits();

    std::vector<Cache> HitCache;
    UnitList CacheDeleteList; ///< Whose entries are dropped at the start of the next frame.
    UnitList CheckList;       ///< Who touched the box in this frame.
    UnitList NoDamageColshapeUnits;
};

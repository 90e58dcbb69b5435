#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "battle/object/framework/OmBase.h"
#include "net/multi/sync/StageObjectMessages.h"

/// The tuning of a shooter.
class Om0909AdjustParam : public AdjustParam
{
public:
    float Angle = 0; ///< Degrees that a sweep adds to its full turn.
};

/// A turret that locks on to whoever crosses its line, and fires at them once the turn is over.
class Om0909 : public OmBase
{
public:
    void Init() override;
    void Final() override;

    void AddList(Ref<UnitBase> target);
    /// The target's mark stays until ClearList.
    void RemoveList(Ref<UnitBase> target) { std::erase(lockon, target); }
    void ClearList();
    const UnitList& GetList() const { return lockon; }
    /// Not called yet: a rule that breaks the turret outright would call this.
    void ActBreak();

private:
    UnitList lockon;
    Shared<MsgTaruSync> msgTaruSync = New<MsgTaruSync>();
    std::vector<VfxHandle> vfxList;
};

#pragma once

#include "battle/collision/arena/DamageWallCtrl.h"
#include "battle/object/framework/OmBase.h"
#include "masterdata/enums/ElementID.h"

/// Turns the side of the arena by which it stands into a wall that hurts whoever rebounds from it.
class Om0700 : public OmBase
{
public:
    struct DamageWallUnitParam
    {
        int Power_vsPl = 0;
        int Power_vsEm = 0;
        int Magic_vsPl = 0;
        int Magic_vsEm = 0;
    };

    std::optional<DamageWallUnitParam> ReplaceUnitParam; ///< Replaces the strength of its master row.
    Ref<UnitBase> ParentUnit;                            ///< The enemy that made it, which it spares.
    bool NoHitPlayer = false;
    bool NoHitEnemy = false;
    UnitList IgnorUnitList;
    int RemainingTurn = -1; ///< Its lifetime in its parent's turns; unlimited unless positive.

    static Ref<Om0700> CreateDamageWall(ElementID::ELEMENT element, const Vec3& position);

    void Init() override;
    void InitUnitParam() override;
    void Final() override;
    virtual void CreateDamageShl(Ref<UnitBase> hitUnit);

private:
    bool Spares(Ref<UnitBase> unit) const;
    void OnEnemyTurnEnter();

    Shared<DamageWallCtrl::DamageWall> DamageWallParam;
    int TurnCount = 0;
};

#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"

/// The caster: by its element and the variant that its wave gives it, it fires shots, heals its allies, drains a
/// player with ivy or spreads poison mist.
class Em012 : public OrdinaryEnemy
{
public:
    /// Written to the flows' "ShotType" by the target search.
    enum ShotType : int
    {
        FIRE_BALL = 1,
        ICE_BALL = 2,
        POISON_BALL = 3,
        THUNDER_BALL = 4,
        GRAVITY_BALL = 5,
        BAKUEN_LASER = 21,
        ICE_BLAST = 22,
        POISON_MIST = 23,
        TESLA = 24,
        GRAVITON_WAVE = 25,
        FIRE_STORM = 31,
        IVY_DRAIN = 33,
    };

    bool attackEnable = true; ///< The shot choices abort while it is off.
    Ref<UnitBase> TempTargetUnit;
    bool UsedOverDrive = false; ///< It has powered a leader up already.

    void Init() override;

    /// Not called yet: a follower kept from attacking by its leader would call this.
    void SetAttackEnable(bool enable) { attackEnable = enable; }
    /// Not called yet: a follower kept from attacking by its leader would ask this.
    bool GetAttackEnable() const { return attackEnable; }
    void BackupTarget() { TempTargetUnit = TargetUnit(); }
    void RestoreTarget();
};

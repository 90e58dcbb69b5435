#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/records/AdjustParam.h"

class ShlEm025Poisonbody;
class ShlSetup;

class Em025AdjustParam : public AdjustParam
{
public:
    Shared<::ShlSetup> PoisonBodyShlSetup; ///< Carried only by a slime born from the poison boss.
};

/// The slime, which splits in two once when its HP has fallen to half.
class Em025 : public OrdinaryEnemy
{
public:
    bool Division = false; ///< It has divided, or is a copy; it never divides (again).
    int64_t StartLife = 0; ///< The HP that a copy starts with.
    Shared<Em025AdjustParam> adjParam;
    Ref<ShlEm025Poisonbody> shlPoisonBody;

    void Init() override;
    void Final() override;
    void Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;

    /// Makes the copy at that place, facing that way, and halves the HP between the two.
    void CreateDivision(Vec3 position, Quat rotation);
    bool IsChildOfEm028() const;

private:
    void CreatePoisonBody();
};

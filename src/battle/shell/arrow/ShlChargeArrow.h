#pragma once

#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/shell/framework/ShlBase.h"

/// The tuning of Charge Arrow: one arrow for each level and number of charged turns.
class ChargeArrowAdjustParam : public SkillAdjustParam
{
public:
    struct ArrowParam
    {
        float ArrowSize = 1;
        float ArrowSpeed = 1;
        int ArrowReflectLimit = 3;
    };

    struct Turn
    {
        ArrowParam ChargeTurn0;
        ArrowParam ChargeTurn1;
        ArrowParam ChargeTurn2;
        ArrowParam ChargeTurn3;
    };

    Turn Lv1;
    Turn Lv2;
    Turn Lv3;
    Turn Lv4;

    /// A level outside the table gives the plain arrow, a number of turns outside it the uncharged one.
    ArrowParam Find(int level, int chargeTurn) const;
};

/// An arrow whose size, speed and rebounds grow with the turns that its archer charged it.
class ShlChargeArrow : public ShlBase
{
public:
    void Init() override;
    const ChargeArrowAdjustParam::ArrowParam& GetArrowParam() const { return m_ArrowParam; }

private:
    ChargeArrowAdjustParam::ArrowParam m_ArrowParam;
};

// Red Cross's call, which sends the partner that it reaches through the warrior's target.
#include "battle/shell/rally/ShlActLentCharge.h"

/// The partner reached takes its place in the cross, with the warrior's Red Cross lent to it.
class ShlActRedCross : public ShlActLentCharge<SkillInfo::RED_CROSS>
{
protected:
    const char* State() const override { return "RedCross"; }
};

REFLECT(ShlActRedCross, ShlActBuff);

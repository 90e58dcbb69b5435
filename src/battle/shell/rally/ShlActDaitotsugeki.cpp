// The joint charge, which sends every ally that its buff shape reaches charging at its caster's target.
#include "battle/shell/rally/ShlActLentCharge.h"

/// The great charge: each ally reached charges with the caster's Sonic Assault.
class ShlActDaitotsugeki : public ShlActLentCharge<SkillInfo::SONIC_ASSAULT>
{
protected:
    const char* State() const override { return "Daitotsugeki"; }
};

REFLECT(ShlActDaitotsugeki, ShlActBuff);

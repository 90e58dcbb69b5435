// Miracle Shoot: the thief takes its eye in hand and throws it; the eye does the rest.
#include "battle/player/act/standby/PlActSkillStandby.h"

/// The stand-by of the eye's skill; the thief waits for the flick as it does for any skill.
class PlActBeholdanStandby : public PlActSkillStandby
{
};

REFLECT(PlActBeholdanStandby, PlActSkillStandby);

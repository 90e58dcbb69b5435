#pragma once

#include "masterdata/enums/ItemTypes.h"
#include "masterdata/enums/JobType.h"

namespace api
{

// Whether a character of this job, identity and race may wear such equipment in a slot of this type. Identity 0 is
// let past limits to one identity; race 0 is not let past limits to races.
bool CanWear(int equipmentId, EQUIPMENT_TYPE slot, JOB_TYPE job, int identityId, int raceId);

} // namespace api

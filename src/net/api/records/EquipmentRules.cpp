/*
 * Decides whether a character can wear a piece of equipment, from its master data row and the rows
 * that limit it. CanWear checks the row, the slot and the job first, and PassesLimits walks the
 * limit table only when those pass.
 */
#include "net/api/records/EquipmentRules.h"

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ItemTables.h"

namespace api
{
namespace equipment_rules
{

// Rows for other equipment are skipped, and equipment without any row is unlimited. Race rows add
// up: with rows for races 2 and 5, race 5 passes while races 3 and 0 do not. A row with an
// identity answers at once and ends the walk, so the order of the table's rows matters.
bool PassesLimits(int equipmentId, int identityId, int raceId)
{
    bool isRaceLimited = false;
    bool isRaceListed = false;
    for (const auto& limit : MasterDataTables::Current().EquipmentLimit())
    {
        if (limit->equipment_id != equipmentId)
            continue;
        if (limit->identity_id != 0)
            return !isRaceLimited && (identityId == 0 || identityId == limit->identity_id);
        if (limit->race_id != 0)
        {
            isRaceLimited = true;
            isRaceListed |= limit->race_id == raceId;
        }
    }
    return !isRaceLimited || isRaceListed;
}

} // namespace equipment_rules

// An equipment id without a row is refused before anything is read from it. A row whose job is
// NONE fits every job.
bool CanWear(int equipmentId, EQUIPMENT_TYPE slot, JOB_TYPE job, int identityId, int raceId)
{
    const auto row = MasterDataTables::Current().EquipmentData().GetData(equipmentId);
    return row && row->EquipmentType() == slot && (row->JobType() == job || row->JobType() == JOB_TYPE::NONE) &&
           equipment_rules::PassesLimits(equipmentId, identityId, raceId);
}

} // namespace api

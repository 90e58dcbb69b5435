#pragma once

#include "net/api/records/SharedRecords.h"
#include "userdata/UserDataCharacter.h"

// From the server's records to the client's own.
namespace convert
{

// With `allSpheresClosed` the sphere texts are not read.
Shared<UserDataCharacter> OwnCharacter(const PacketObjectDataCharacter& data, bool allSpheresClosed = false);
Shared<UserDataEquipment> OwnEquipment(const PacketObjectDataEquipment& data);

// A character of somebody else, with its totals worked out from what it wears among these pieces.
Shared<UserDataCharacter> OthersCharacter(const PacketObjectDataCharacter& data, const UserDataEquipments& equipments,
                                          bool allSpheresClosed = false);
Shared<UserDataEquipment> OthersEquipment(const PacketObjectDataEquipment& data);

// The character that stands for a player in a list: their first, or a blank one.
const PacketObjectDataCharacter& ShownCharacter(const std::vector<PacketObjectDataCharacter>& characters);

} // namespace convert

#pragma once

#include "core/Core.h"

class PacketObject;

/// Tells the server how a battle ended; each answers the request that it has sent, or none.
namespace BattleReport
{
Ref<PacketObject> SendResult();
/// Reports a retreat from a defence raid's boss.
Ref<PacketObject> SendLose();
} // namespace BattleReport

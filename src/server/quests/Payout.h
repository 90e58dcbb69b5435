#pragma once

#include "server/core/Call.h"

namespace server
{

// Pays for a cleared quest, records the clear, and tells what changed.
api::QuestFinishReply PayOut(Call& call, const RunningQuest& quest, const api::QuestFinishSend& report);

} // namespace server

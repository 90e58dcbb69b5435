#pragma once

#include "server/core/Call.h"

namespace server
{

// The battle's set-up, with every drop rolled. What each unit will pay is added to `spoils`.
api::QuestStartReply RollStages(Call& call, const QuestRow& quest, std::vector<Spoils>& spoils);

} // namespace server

#pragma once

#include "net/api/UserDataSystem.h"

/// Waits for a request that was just queued, and for whatever it goes on to ask: `co_await Answered(user->RequestX())`.
inline engine::Wait Answered(const UserDataSystem::Outcome& /*request*/)
{
    return engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

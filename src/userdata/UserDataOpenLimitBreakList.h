#pragma once

#include "core/Core.h"

// The character identities whose limit break is open.
class UserDataOpenLimitBreakList
{
public:
    std::vector<int> identity_ids;

    const std::vector<int>& GetEnabledLimitBreakCharacterIdentityIdList() const { return identity_ids; }
};

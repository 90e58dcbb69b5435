#pragma once

#include "net/api/NewAuthSystem.h"

#include <string>
#include <vector>

namespace support
{
/// Leaves the login where a finished one stands, with the server's answer naming these content addresses, so that the
/// bundle service prepares the content set from them as it does after a real login.
inline void SignIn(std::vector<std::string> contentAddresses)
{
    NewAuthSystem& login = *NewAuthSystem::Instance();
    login.DlcLocations = std::move(contentAddresses);
    login.Phase = NewAuthSystem::PhaseType::READY;
}
} // namespace support

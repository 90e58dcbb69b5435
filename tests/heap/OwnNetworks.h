#pragma once

#include "server/core/Party.h"

#include <boost/asio/ip/address.hpp>

#include <cstdio>
#include <string>

namespace heap_tally
{

/// The costliest parties of each kind for a pool to remember: the `i`th in a network of its own, so that each brings
/// every one of its groups, an IPv4 address in a /24 of its own or an IPv6 /64 in a /48 of its own, with a player
/// within it when asked.
inline server::Party InItsOwnNetwork(int i, bool isIPv6, bool withPlayer)
{
    char address[48];
    if (isIPv6)
        std::snprintf(address, sizeof address, "2a00:%x:%x:1::1", i >> 16, i & 0xffff);
    else
        std::snprintf(address, sizeof address, "127.%d.%d.1", i / 256 % 256, i % 256);
    const server::Party party = server::Party::Of(boost::asio::ip::make_address(address));
    return withPlayer ? party.WithAccount("player:" + std::to_string(i)) : party;
}

/// The `i`th such client's address as the server keeps it, an IPv6 client by its /64.
inline std::string ClientAddressInItsOwnNetwork(int i, bool isIPv6)
{
    char address[48];
    if (isIPv6)
        std::snprintf(address, sizeof address, "2a00:%x:%x:1::/64", i >> 16, i & 0xffff);
    else
        std::snprintf(address, sizeof address, "127.%d.%d.1", i / 256 % 256, i % 256);
    return address;
}

/// An id as long as the game's, its own for each kind and `i`.
inline std::string IdOf(const char* kind, int i)
{
    char id[40];
    std::snprintf(id, sizeof id, "%08x-%.4s-4000-8000-%012x", i, kind, i);
    return id;
}

} // namespace heap_tally

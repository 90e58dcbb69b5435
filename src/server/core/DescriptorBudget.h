#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace server
{

// How the process's open descriptors are shared among its listeners. Each listener holds at most its share, so that
// a flood of one kind of connection runs into its own limit and never takes the descriptors that another listener,
// above all the game API, needs.
struct DescriptorBudget
{
    // What each listener would hold when the process may open enough. The game API's share holds its pool of
    // connections and, beside it, those refused or given up that are still closing, which its acceptor waits for
    // beyond an allowance (HttpServer::RefusalAllowance).
    static constexpr size_t WantedApiRefusals = 128;
    static constexpr size_t WantedApi = 4000 + WantedApiRefusals;
    // The store's connections are few and bounded by the store itself; they are set aside whatever the limit. Its
    // share holds its pool and, beside it, its own allowance for refused or given-up connections still closing, as the
    // API's does.
    static constexpr size_t WantedStore = 256;
    static constexpr size_t StoreRefusals = 64;
    static constexpr size_t StoreConnections = WantedStore - StoreRefusals;
    static constexpr size_t WantedMatching = 4096;
    static constexpr size_t WantedSession = 8192;
    // Kept for the process itself: the database and its journal, the logs, the listening sockets, and a connection
    // that a full listener accepts only to close.
    static constexpr size_t Spare = 128;

    size_t Api = WantedApi;
    size_t Matching = WantedMatching;
    size_t Session = WantedSession;

    // The game API's allowance for its refusals still closing, and its pool of connections, which together fit its
    // share: 128 and the rest, or halves of a share too small for that. A share has room for one of each.
    size_t ApiRefusals() const { return std::clamp<size_t>(Api / 2, 1, WantedApiRefusals); }
    size_t ApiConnections() const { return std::max<size_t>(1, Api - ApiRefusals()); }

    static constexpr size_t Wanted() { return WantedApi + WantedStore + WantedMatching + WantedSession + Spare; }

    // The shares of `limit` descriptors. When they cannot all be had, the API takes half of what is left after the
    // spare and the store (two at least, a connection and a refusal), and the multiplayer servers share the other
    // half, the session server taking two parts of three.
    static DescriptorBudget Of(uint64_t limit);
    // Raises the process's soft limit towards what the listeners want, as far as the hard limit allows, and shares
    // what it then has.
    static DescriptorBudget TakeForProcess();
};

} // namespace server

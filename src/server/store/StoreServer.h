#pragma once

#include "engine/platform/Signature.h"
#include "server/core/DescriptorBudget.h"
#include "server/core/HttpServer.h"

namespace server::store
{

// The stand-in for a platform's store, a party of its own beside the game server: it sells the products of the master
// table for no money and signs each receipt with a private key that it alone holds, made at its first start in a
// folder of its own. The game server is given only the public half, with which it checks what the game hands it.
class StoreServer
{
public:
    static constexpr const char* KeyFile = "signing_key.pem";
    static constexpr int WorkerCount = 2;
    // Its pool and the allowance for its refusals still closing, which together take no more than the store's share
    // of the process's descriptors.
    static constexpr size_t MaxConnections = DescriptorBudget::StoreConnections;
    static constexpr size_t RefusalAllowance = DescriptorBudget::StoreRefusals;

    // Reads the folder's key, or makes one there. Throws when it can make none, or when the folder holds a key file
    // that is no key, which it never replaces: receipts sold under it could no longer be checked.
    StoreServer(NetworkFront& front, const std::filesystem::path& folder);

    // Port 0 takes a free one. Gives the port, or nothing when it cannot be had.
    std::optional<int> Bind(const std::string& address, int port) { return _Http.Bind(address, port); }
    std::string PublicKey() const { return _Key.PublicPem(); }

    // Answers one request from any thread; it throws nothing.
    ApiResponse Answer(const ApiRequest& request) const;

private:
    static engine::SigningKey KeyOf(const std::filesystem::path& folder);

    const engine::SigningKey _Key;
    HttpServer _Http;
};

} // namespace server::store

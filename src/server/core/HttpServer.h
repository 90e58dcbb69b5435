#pragma once

#include "server/core/GameApi.h"

#include <atomic>

namespace httplib
{
class Server;
}

namespace server
{

// Puts the game API, the downloadable content and the notices on one port.
class HttpServer
{
public:
    HttpServer(GameApi& api, const ServerTables& tables, const std::filesystem::path& publicFolder,
               const std::string& contentVersion);
    ~HttpServer();

    // Port 0 takes a free one. Gives the port, or nothing when it cannot be had.
    std::optional<int> Bind(const std::string& address, int port);
    // Serves until stopRequested is set, which a signal handler may do, and then returns once the requests in hand
    // are answered; false when listening fails.
    bool Run(const std::atomic<bool>& stopRequested);

private:
    std::unique_ptr<httplib::Server> _Server;
};

} // namespace server

#pragma once

#include "server/core/GameApi.h"
#include "server/core/NetworkFront.h"

#include <atomic>

namespace server
{
class HttpConnection;

// Puts the game API, the downloadable content and the notices on one port of the network front. A connection holds
// no thread while its client is slow: a request must arrive whole within RequestSeconds, and once MaxConnections are
// open the one that has waited longest for its client is closed to make room. The API's requests are answered on a
// pool of their own, since they wait for the database.
class HttpServer
{
public:
    static constexpr int RequestSeconds = 10;
    static constexpr int WriteSeconds = 30;
    static constexpr int MaxConnections = 4000;
    static constexpr int WorkerCount = 16;

    HttpServer(NetworkFront& front, GameApi& api, const ServerTables& tables, std::filesystem::path publicFolder,
               const std::string& contentVersion);
    ~HttpServer();

    // Port 0 takes a free one. Gives the port, or nothing when it cannot be had.
    std::optional<int> Bind(const std::string& address, int port);

    // What a connection asks of the server it belongs to; any thread may call these.
    void Answer(const std::shared_ptr<HttpConnection>& connection);
    bool IsStopping() const { return _IsStopping; }
    void Leave(const HttpConnection* connection);

private:
    void Accept();
    void Admit(const std::shared_ptr<HttpConnection>& connection);
    void Stop();

    NetworkFront& _Front;
    GameApi& _Api;
    const ServerTables& _Tables;
    const std::filesystem::path _PublicFolder;
    const std::string _ContentPrefix;
    struct Listening;
    std::unique_ptr<Listening> _Listening;
    std::atomic<bool> _IsStopping = false;
    size_t _ConnectionLimit = MaxConnections;
    std::mutex _ConnectionsMutex;
    std::unordered_map<const HttpConnection*, std::weak_ptr<HttpConnection>> _Connections;
};

} // namespace server

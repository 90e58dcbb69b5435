#pragma once

#include "server/core/GameApi.h"
#include "server/core/NetworkFront.h"

#include <atomic>
#include <functional>

namespace server
{
class HttpConnection;

// Puts the game API, the downloadable content and the notices on one port of the network front, or, for a party of
// its own such as the store, only the requests that it answers. A connection holds no thread while its client is
// slow: a request must arrive whole within RequestSeconds, and once the server's limit of connections is open (its
// share of the process's descriptors, at most MaxConnections) the one that has waited longest for its client is
// closed to make room. The API's requests are answered on a pool of their own, since they wait for the database.
class HttpServer
{
public:
    static constexpr int RequestSeconds = 10;
    static constexpr int WriteSeconds = 30;
    static constexpr int MaxConnections = 4000;
    static constexpr int WorkerCount = 16;

    // Answers a post to /api/ or /auth/ on the server's pool of workers. It throws nothing.
    using ApiHandler = std::function<ApiResponse(const ApiRequest&)>;

    HttpServer(NetworkFront& front, GameApi& api, const ServerTables& tables, std::filesystem::path publicFolder,
               const std::string& contentVersion, size_t maxConnections);
    // Serves nothing but the handler's requests, with at most that many connections open.
    HttpServer(NetworkFront& front, ApiHandler api, int workerCount, size_t maxConnections);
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
    const ApiHandler _Api;
    // Only the game's own site serves the content and the notices.
    const ServerTables* _Tables = nullptr;
    std::filesystem::path _PublicFolder;
    std::string _ContentPrefix;
    struct Listening;
    std::unique_ptr<Listening> _Listening;
    std::atomic<bool> _IsStopping = false;
    size_t _ConnectionLimit = MaxConnections;
    std::mutex _ConnectionsMutex;
    std::unordered_map<const HttpConnection*, std::weak_ptr<HttpConnection>> _Connections;
};

} // namespace server

#pragma once

#include "server/core/Acceptor.h"
#include "server/core/FairShare.h"
#include "server/core/GameApi.h"
#include "server/core/NetworkFront.h"
#include "server/core/RankedShares.h"

#include <boost/beast/http/message_generator.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <functional>
#include <set>

namespace server
{
class HttpConnection;

// Puts the game API, the downloadable content and the notices on one port of the network front, or, for a party of
// its own such as the store, only the requests that it answers. A connection holds no thread while its client is
// slow, and must send its request in time and at a least rate (HttpConnection). The server's connections (its share of
// the process's descriptors, at most MaxConnections) are shared among clients by their fair shares: once they are all
// open, a newcomer under its share takes the place of the idlest connection of the party that holds the most, one of a
// party that holds its share takes the place of its own idlest, and any other is told that the server is busy. A
// connection whose own request has carried a token that the server accepts ranks ahead of every one that has not, in
// each pool and line where it waits (`RankedShares`, `FairQueue::Ranks`): no newcomer takes its place, and the shares
// and turns decide only among connections of one rank. Bodies
// larger than HttpConnection::SmallBody are shared the same way among LargeBodies places, so that the bytes that the
// requests being read may hold stay within the memory budget. An answer larger than SmallAnswer holds a place of
// AnswerPlaceBytes for each such part of it among AnswerPlaces, shared the same way, while it is written: a newcomer
// under its share takes the places of the heaviest party's idlest answer, whose connection is cut, and any other is
// answered that the server is busy. The API's requests are answered on a pool of workers of
// their own, since they wait for the database, and wait for a worker by the same shares (FairQueue). A request that
// waits for another player (a guest's for its host) is held on its connection and holds no worker meanwhile: it is
// carried out again when what it waits for happens or its wait lapses, so such waits are bounded by the connections.
// Every step of a connection waits for a network thread in its line of the front's ready work (ReadyWork): one that has
// had a request read whole, or whose party held no more than its share of the connections as it came, goes ahead of
// crowded networks' newcomers. The acceptor (Acceptor) hands over what waits in the kernel's queue a batch at a time
// by its parties' turns, and waits while its allowance (RefusalAllowance) of refused or displaced connections is still
// closing, so that however fast a crowd connects it holds at most the pool's and the allowance's descriptors.
class HttpServer
{
public:
    static constexpr int RequestSeconds = 10;
    static constexpr int WriteSeconds = 30;
    static constexpr int MaxConnections = 4000;
    static constexpr int WorkerCount = 16;
    static constexpr size_t LargeBodies = 64;
    static constexpr size_t SmallAnswer = 16 * 1024;
    static constexpr size_t AnswerPlaceBytes = 16 * 1024;
    static constexpr size_t AnswerPlaces = 1024;
    // Refused connections that are read for a moment before they close, so that their refusal arrives; beyond these
    // a refused connection closes as soon as its refusal is written. Half the allowance below, on any allowance, so
    // that the acceptor never waits on lingering alone.
    static constexpr int MostLingering = 64;
    // Refused or displaced connections that may still be closing, the lingering among them, beyond which the
    // acceptor waits for them before it takes more: what a server is given unless its share of the process's
    // descriptors is too small for it beside its pool (DescriptorBudget::ApiRefusals).
    static constexpr size_t RefusalAllowance = 2 * MostLingering;

    // Answers a post to /api/ or /auth/ on the server's pool of workers. It throws nothing.
    using ApiHandler = std::function<ApiResponse(const ApiRequest&)>;

    // At most `maxConnections` open, and `refusalAllowance` refused or displaced still closing beside them.
    HttpServer(NetworkFront& front, GameApi& api, const ServerTables& tables, std::filesystem::path publicFolder,
               const std::string& contentVersion, size_t maxConnections, size_t refusalAllowance = RefusalAllowance);
    // Serves nothing but the handler's requests, with at most that many connections open.
    HttpServer(NetworkFront& front, ApiHandler api, int workerCount, size_t maxConnections,
               size_t refusalAllowance = RefusalAllowance);
    // The same, its connections' steps in the lines of `ready` (on the front's context) rather than the front's own.
    HttpServer(NetworkFront& front, ReadyWork& ready, ApiHandler api, int workerCount, size_t maxConnections,
               size_t refusalAllowance = RefusalAllowance);
    ~HttpServer();

    // An HTTP client speaks first, so the game's API has the kernel hold a connection back until its request's first
    // bytes have come (`Acceptor::Bind`): a client's connection, whose request follows its handshake at once, is then
    // taken ahead of a crowd's that have not yet sent theirs, rather than behind them all in the kernel's queue, and
    // a silent one costs no place, descriptor or step until it speaks or is handed over as it stands after 3 s.
    static constexpr std::chrono::seconds ClientsFirstWordWait{2};

    // Port 0 takes a free one. Gives the port, or nothing when it cannot be had. `firstWordWait` as for the acceptor.
    std::optional<int> Bind(const std::string& address, int port, std::chrono::seconds firstWordWait = {});

    // Runs each new connection's first step through `run`, given the connection's id and the step, on the connection's
    // network thread: for a test that must order the threads' steps. Set before the server runs.
    using FirstStepRunner = std::function<void(std::uint64_t connection, const std::function<void()>& step)>;
    void RunFirstStepsThrough(FirstStepRunner run) { _FirstStep = std::move(run); }
    // The API's requests read whole that wait for a worker: for a test that must know that its requests are in line
    // before it lets the workers go.
    size_t WaitingRequests() const;
    // What a new connection calls to take its first step.
    void TakeFirstStep(const HttpConnection& connection, const std::function<void()>& step);

    // What a connection asks of the server it belongs to; any thread may call these.
    void Answer(const std::shared_ptr<HttpConnection>& connection);
    bool IsStopping() const { return _IsStopping; }
    // It waits for its client's next request, or it has one answered.
    void Waits(const HttpConnection& connection);
    void Answers(const HttpConnection& connection);
    // Whether it may read a large body; one that it may read is let go of once it is answered.
    bool TakeLargeBody(const HttpConnection& connection);
    void LeaveLargeBody(const HttpConnection& connection);
    // Lets go of the places its answer holds, if any.
    void LeaveAnswer(HttpConnection& connection);
    // What the answers being written hold of their places, in bytes.
    size_t HeldAnswerBytes() const { return _Answers.Held() * AnswerPlaceBytes; }
    // Whether a refused connection may linger; one that may tells when it has done so.
    bool MayLinger();
    // Its steps take no turn of the network threads' lines from now, those waiting there included.
    void Hurry(ReadyWork::Standing& standing) { _Ready.Hurry(standing); }
    void Lingered();
    void Leave(HttpConnection& connection);

private:
    void Accept();
    // Whether what has arrived on a connection as it is taken holds a whole request head. Where the kernel holds each
    // connection back until its client speaks, such a connection ranks in the acceptor's turns (`Acceptor::Ranking`):
    // it is never reset, and may take the refusals' last quarter, while a crowd's whose heads trickle beyond the
    // allowance's room are reset as they are taken rather than left in the kernel's queue in front of it.
    static bool HasWholeHead(const Acceptor::Accepted& accepted);
    bool _RanksHeads = false;
    void Admit(const std::shared_ptr<HttpConnection>& connection, bool cameWhole);
    // One displaced from the connections' pool is counted by the acceptor until it has closed.
    void Displace(std::uint64_t id, Acceptor::Closing closing = nullptr);
    // The answer as it is to be sent: a large one takes its places first, or the client is told that the server is
    // busy.
    boost::beast::http::message_generator Placed(HttpConnection& connection,
                                                 boost::beast::http::response<boost::beast::http::string_body> answer);
    void CutAnswer(std::uint64_t connection);
    // Carries out an API request on a worker, and answers it unless it is held.
    void CarryOut(const std::shared_ptr<HttpConnection>& connection, std::shared_ptr<const ApiRequest> request);
    // Its request carried a token that the server accepts: it ranks from now on, in its pool as in its lines and the
    // workers'.
    void Rank(const std::shared_ptr<HttpConnection>& connection);
    struct Held;
    // Holds a request that its answer says waits, until it is resumed or its wait lapses.
    void Hold(const std::shared_ptr<HttpConnection>& connection, std::shared_ptr<const ApiRequest> request,
              const std::shared_ptr<Held>& held, const ApiResponse& answer);
    void Stop();

    // The addresses whose requests carried a token that the server accepts, of an account within its needs, within the
    // last minute, as many as a table of a fixed size holds (8 bytes each, 65,536 in sets of four, the oldest of a set
    // making room): a new connection from one of them keeps its place against newcomers from elsewhere that have shown
    // nothing, and waits in the network threads' lines, and for a worker, with those that have shown theirs, until its
    // own request is judged. An address taken for another by its hash only stands with them.
    class KeyedLately
    {
    public:
        static constexpr std::uint32_t Seconds = 60;
        void Remember(const std::string& address);
        bool Holds(const std::string& address) const;

    private:
        static constexpr size_t Ways = 4;
        static constexpr size_t Sets = 16384;
        struct Place
        {
            std::uint32_t tag = 0;
            std::uint32_t at = 0;
        };
        static std::uint32_t Now();
        mutable std::mutex _Mutex;
        std::vector<Place> _Places;
    };

    NetworkFront& _Front;
    ReadyWork& _Ready;
    const ApiHandler _Api;
    // Only the game's own site serves the content and the notices.
    const ServerTables* _Tables = nullptr;
    std::filesystem::path _PublicFolder;
    std::string _ContentPrefix;
    struct Listening;
    std::unique_ptr<Listening> _Listening;
    std::atomic<bool> _IsStopping = false;
    // A connection ranks once a request of its own has carried a token that the server accepts, and from then on no
    // connection that has not shown one takes its place. Among those of one rank a crowd of more networks than places,
    // holding one each, turns every place in order, so that a connection just let in lasts until as many newcomers as
    // the pool has places have come, and is read and answered meanwhile.
    RankedShares _Connections;
    // A place given away here cuts a body as it arrives or an answer as it goes, so a crowd of networks takes no turns
    // in them; a ranked connection's takes the oldest of those that do not rank.
    RankedShares _LargeBodies{LargeBodies, FairShare::Displacing::EndsALink};
    RankedShares _Answers{AnswerPlaces, FairShare::Displacing::EndsALink};
    std::atomic<std::uint64_t> _LastConnection = 0;
    KeyedLately _KeyedLately;
    FirstStepRunner _FirstStep;
    const int _MostLingering;
    std::atomic<int> _Lingering = 0;
    // Every open connection by its id, for the ones whose place is given away and for stopping.
    std::mutex _OpenMutex;
    std::unordered_map<std::uint64_t, std::weak_ptr<HttpConnection>> _Open;
    std::atomic<size_t> _OpenCount = 0;
    // The requests held, whose waits a stop cuts short.
    std::mutex _HeldMutex;
    std::set<std::shared_ptr<Held>> _Held;
};

} // namespace server

#pragma once

#include "server/core/Party.h"
#include "server/core/ReadyWork.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message_generator.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

namespace server
{
class HttpServer;

// One client's connection. It reads one request at a time, pipelined ones included, and answers each before it reads
// the next, so answers leave in the order of their requests. While it waits for its client it holds no thread, and
// between requests it holds no buffer.
//
// A request must arrive whole within HttpServer::RequestSeconds of the connection's turning to it, and from its first
// byte at no less than LeastBytesPerSecond after the first GraceSeconds, its header included, so that a client that
// trickles is cut long before the deadline. A body larger than SmallBody needs one of the server's large bodies.
//
// An answer is written within HttpServer::WriteSeconds, and its client must take it at no less than
// LeastAnswerBytesPerSecond after the first GraceSeconds, counted by what its end has acknowledged, so that a client
// that does not read holds its answer for seconds, not for the whole deadline. The answer is let go of as soon as the
// kernel has taken its last byte.
class HttpConnection : public std::enable_shared_from_this<HttpConnection>
{
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    static constexpr size_t LargestHeader = 16 * 1024;
    static constexpr size_t LargestBody = 256 * 1024;
    static constexpr size_t SmallBody = 16 * 1024;
    // What is read from the socket at once; the buffer holds a header and at most this much more.
    static constexpr size_t ReadBytes = 4 * 1024;
    static constexpr int GraceSeconds = 2;
    static constexpr size_t LeastBytesPerSecond = 1024;
    static constexpr size_t LeastAnswerBytesPerSecond = 4 * 1024;

    // The socket's executor runs its steps in the line that `standing` names (ReadyWork); the connection sets the
    // party, and is known once it has read a request whole.
    HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server, std::uint64_t id,
                   std::shared_ptr<ReadyWork::Standing> standing);
    ~HttpConnection();

    void Start();
    // Its request came whole with it, so it stands in the server's pool as one being answered until its first step,
    // and waits from then as any other: a crowd's connections taken in the same turn never find it the idlest.
    void StandAsAnswered();
    // Sends the answer to the request last read, from any thread.
    void Send(boost::beast::http::message_generator answer);
    // Closes the connection unless its request is being answered, from any thread.
    void CloseIfWaiting();
    // Its place was given to another: if it waits for its client it closes now, or is refused busy when it waits for an
    // answer or has never had one, keeping `closing` until it is gone so that the acceptor counts it meanwhile; if its
    // request is being answered, it closes once its answer is sent.
    void Displace(std::shared_ptr<void> closing);
    // Tells the client that the server has no room for it, and closes, from any thread; counted as `Displace`.
    void RefuseBusy(std::shared_ptr<void> closing);
    // Its answer's places were given to another: the answer is dropped and the connection closed, from any thread.
    void CutAnswer();
    // How many of the server's places for large answers its answer holds; set by the server as it takes them.
    std::atomic<size_t>& AnswerPlaces() { return _AnswerPlaces; }

    Request& TakenRequest() { return _Request; }
    std::uint64_t Id() const { return _Id; }
    // Who the client is, as far as the bounds on what one client may ask go: its IPv4 address, or the /64 network of
    // its IPv6 one, which one host commonly holds whole.
    const std::string& PeerAddress() const { return _PeerAddress; }
    // The same client at each level of nesting, for the server's fair shares.
    const std::optional<Party>& PeerParty() const { return _PeerParty; }
    ReadyWork::Standing& Standing() { return *_Standing; }
    // Whether its client has shown who it is on it (`HttpServer::Rank`): 1 once a request of its own carried a token
    // that the server accepts, else 0. Its place in each of the server's pools is held at this rank; its steps and
    // requests wait at its standing's, which may be its address's.
    int Rank() const { return _Rank; }
    void SetRank(int rank) { _Rank = rank; }
    // The account whose token a request of its own carried that the server accepts (`ApiResponse::Account`), from then
    // on; empty before, or where the token names none. Set by the worker that judged the request, read by any.
    std::string Account() const
    {
        const std::scoped_lock lock(_AccountMutex);
        return _Account;
    }
    void SetAccount(std::string account)
    {
        const std::scoped_lock lock(_AccountMutex);
        _Account = std::move(account);
    }

private:
    using Clock = std::chrono::steady_clock;

    void ReadNext();
    void ReadSome();
    void OnRead(const boost::system::error_code& error, size_t count);
    void OnHeader();
    void OnRequest();
    void WriteSome(const std::shared_ptr<boost::beast::http::message_generator>& answer, bool keepAlive);
    size_t Acknowledged();
    void JudgeWriteRate();
    void OnWritten(bool keepAlive, const boost::system::error_code& error);
    void RefuseMalformed(const boost::system::error_code& error);
    // Closes, or refuses, a connection whose place was given away while it waited for its client.
    void GiveUpPlace();
    // Sends a refusal that ends the connection, then reads what the client still sends for a moment, so that the
    // refusal is not lost to a reset.
    void SendRefusal(int status, const char* code, const char* reason);
    void Linger();
    void DropUntilLingered();
    void Abort();
    void Close();

    // Held from its refusal or displacement until it is gone, on its strand; first, so that it is let go of only once
    // the socket has closed.
    std::shared_ptr<void> _Closing;
    boost::beast::tcp_stream _Stream;
    boost::beast::flat_buffer _Buffer{LargestHeader + ReadBytes};
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> _Parser;
    Request _Request;
    HttpServer& _Server;
    const std::uint64_t _Id;
    std::string _PeerAddress;
    std::optional<Party> _PeerParty;
    const std::shared_ptr<ReadyWork::Standing> _Standing;
    // The reading of the request in hand.
    Clock::time_point _Deadline;
    std::optional<Clock::time_point> _FirstByteAt;
    size_t _Received = 0;
    bool _IsHeaderJudged = false;
    bool _HoldsLargeBody = false;
    // The writing of the answer in hand: when it began, what the client's end had acknowledged by then, what has been
    // handed to the kernel on this connection in all, and the pace's watch, which is also a refused client's time to
    // linger.
    Clock::time_point _WriteStart;
    size_t _AcknowledgedAtStart = 0;
    size_t _Handed = 0;
    boost::asio::steady_timer _WriteWatch;
    std::atomic<size_t> _AnswerPlaces = 0;
    std::atomic<int> _Rank = 0;
    mutable std::mutex _AccountMutex;
    std::string _Account;
    // Whether it waits for its client (or is refusing it), rather than having a request answered.
    std::atomic<bool> _IsWaiting = false;
    std::atomic<bool> _IsDisplaced = false;
    bool _IsClosed = false;
    // On its strand: whether it has taken its first step, had an answer sent whole, is sending a refusal, or is writing
    // its client's leave to send a body.
    bool _HasBegun = false;
    bool _HasAnswered = false;
    bool _IsRefusing = false;
    bool _IsContinuing = false;
    // Set before its first step.
    bool _StandsAsAnswered = false;
};

} // namespace server

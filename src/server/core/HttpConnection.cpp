#include "server/core/HttpConnection.h"

#include "server/core/ClientAddress.h"
#include "server/core/GameApi.h"
#include "server/core/HttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/write.hpp>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>

namespace server
{
namespace http_connection
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// How long a refused client's last bytes are read before the connection is closed, and how many at most.
constexpr auto LingerTime = std::chrono::seconds(1);
constexpr size_t LingerBytes = 64 * 1024;
// Where the dropped bytes would go: the kernel writes nothing there for a TCP socket told to drop them, but the
// bytes named must be memory of the process, which tools that watch every call check. Nothing ever reads it.
static char Dropped[LingerBytes];
// How often the pace at which a client takes its answer is judged.
constexpr auto WriteWatchPeriod = std::chrono::milliseconds(250);

bool IsMalformed(const boost::system::error_code& error)
{
    return error.category() == http::make_error_code(http::error::bad_version).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

} // namespace http_connection

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server, std::uint64_t id,
                               std::shared_ptr<ReadyWork::Standing> standing)
    : _Stream(std::move(socket)), _Server(server), _Id(id), _Standing(std::move(standing)),
      _WriteWatch(_Stream.get_executor())
{
    boost::system::error_code error;
    const auto remote = _Stream.socket().remote_endpoint(error);
    if (!error)
    {
        _PeerAddress = ClientAddressOf(remote.address());
        _PeerParty = Party::Of(remote.address());
        _Standing->party = _PeerParty;
    }
    _Stream.socket().set_option(boost::asio::ip::tcp::no_delay(true), error);
}

HttpConnection::~HttpConnection()
{
    _Server.Leave(*this);
}

void HttpConnection::Start()
{
    boost::asio::dispatch(_Stream.get_executor(), [self = shared_from_this()] {
        self->_Server.TakeFirstStep(*self, [&self] { self->ReadNext(); });
    });
}

void HttpConnection::StandAsAnswered()
{
    _StandsAsAnswered = true;
    _Server.Answers(*this);
}

void HttpConnection::ReadNext()
{
    namespace http = boost::beast::http;
    if (_StandsAsAnswered && !_HasBegun)
        _Server.Waits(*this);
    _HasBegun = true;
    _IsWaiting = true;
    // The server may have begun to stop while it was answered.
    if (_Server.IsStopping())
        return Close();
    _Parser.emplace();
    _Parser->body_limit(LargestBody);
    _Parser->header_limit(LargestHeader);
    _Deadline = Clock::now() + std::chrono::seconds(HttpServer::RequestSeconds);
    _FirstByteAt.reset();
    _Received = 0;
    _IsHeaderJudged = false;
    // What a client pipelined after its last request has already arrived.
    if (_Buffer.size() != 0)
        _FirstByteAt = Clock::now();
    else
        _Buffer.shrink_to_fit();
    // Its place may have been given away while it was answered, or before its first step.
    if (_IsDisplaced)
        return GiveUpPlace();
    ReadSome();
}

// Hands the parser what has arrived, then reads more if the request is not yet whole.
void HttpConnection::ReadSome()
{
    namespace http = boost::beast::http;
    while (_Buffer.size() != 0 && !_Parser->is_done())
    {
        if (_Parser->is_header_done() && !_IsHeaderJudged)
            return OnHeader();
        boost::system::error_code error;
        const size_t used = _Parser->put(_Buffer.data(), error);
        _Buffer.consume(used);
        if (error == http::error::need_more)
            break;
        if (error)
            return http_connection::IsMalformed(error) ? RefuseMalformed(error) : Close();
        // The parser takes what it can use; anything it leaves waits for more.
        if (used == 0)
            break;
    }
    if (_Parser->is_header_done() && !_IsHeaderJudged)
        return OnHeader();
    if (_Parser->is_done())
        return OnRequest();
    if (_Buffer.size() >= _Buffer.max_size())
        return RefuseMalformed(http::error::header_limit);

    // Past its grace a request must have come at the least rate since its first byte, and whole by its deadline.
    Clock::time_point expiry = _Deadline;
    if (_FirstByteAt)
        expiry = std::min(expiry, *_FirstByteAt + std::chrono::seconds(GraceSeconds) +
                                      std::chrono::milliseconds(_Received * 1000 / LeastBytesPerSecond));
    _Stream.expires_at(expiry);
    const size_t room = std::min(ReadBytes, _Buffer.max_size() - _Buffer.size());
    _Stream.async_read_some(_Buffer.prepare(room),
                            [self = shared_from_this()](const boost::system::error_code& error, size_t count) {
                                self->OnRead(error, count);
                            });
}

void HttpConnection::OnRead(const boost::system::error_code& error, size_t count)
{
    // A read cancelled for a refusal, or one that ended just before: what came is not read as a request.
    if (_IsRefusing)
        return;
    // Cut for its time, closed by its client, or reset: nobody is left to answer, or the answer could not be trusted.
    if (error)
        return Close();
    _Buffer.commit(count);
    if (!_FirstByteAt)
        _FirstByteAt = Clock::now();
    _Received += count;
    ReadSome();
}

// Judged before any of the body is taken in: a large body needs room of its own, and a client that waits to be told
// to send its body is told so at once.
void HttpConnection::OnHeader()
{
    namespace http = boost::beast::http;
    _IsHeaderJudged = true;
    const auto length = _Parser->content_length();
    const bool isLarge = _Parser->chunked() || (length && *length > SmallBody);
    if (isLarge)
    {
        if (!_Server.TakeLargeBody(*this))
            return SendRefusal(503, code::Busy, "The server has no room for a request this large now; try again.");
        _HoldsLargeBody = true;
    }
    const auto expect = _Parser->get()[http::field::expect];
    if (!boost::beast::iequals(expect, "100-continue"))
        return ReadSome();
    auto carryOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    _IsContinuing = true;
    http::async_write(_Stream, *carryOn,
                      [self = shared_from_this(), carryOn](const boost::system::error_code& written, size_t) {
                          self->_IsContinuing = false;
                          if (written)
                              return self->Close();
                          // Given up meanwhile: its refusal waited for this write to end.
                          if (self->_IsDisplaced)
                              return self->GiveUpPlace();
                          self->ReadSome();
                      });
}

void HttpConnection::OnRequest()
{
    // A client that sends whole requests is one the server knows, whatever its network's crowd does.
    _Standing->isKnown = true;
    _Standing->isServed = true;
    _IsWaiting = false;
    _Stream.expires_never();
    _Request = _Parser->release();
    _Server.Answers(*this);
    _Server.Answer(shared_from_this());
}

void HttpConnection::Send(boost::beast::http::message_generator answer)
{
    boost::asio::dispatch(_Stream.get_executor(), [self = shared_from_this(), answer = std::move(answer)]() mutable {
        const bool keepAlive = answer.keep_alive() && !self->_Server.IsStopping() && !self->_IsDisplaced;
        // The answer is made: what it was made from is no longer needed.
        self->_Request = {};
        // The watch judges the deadline, and resets; the stream's own expiry, which would close the socket and leave
        // the kernel to send what it holds, only stands behind it.
        self->_Stream.expires_after(std::chrono::seconds(HttpServer::WriteSeconds) +
                                    http_connection::WriteWatchPeriod * 4);
        self->_WriteStart = Clock::now();
        self->_AcknowledgedAtStart = self->Acknowledged();
        self->JudgeWriteRate();
        self->WriteSome(std::make_shared<boost::beast::http::message_generator>(std::move(answer)), keepAlive);
    });
}

// Hands the kernel what it takes of the answer, until all of it is taken; the answer is let go of at once then.
void HttpConnection::WriteSome(const std::shared_ptr<boost::beast::http::message_generator>& answer, bool keepAlive)
{
    boost::system::error_code error;
    const auto buffers = answer->prepare(error);
    if (error)
    {
        _WriteWatch.cancel();
        return OnWritten(keepAlive, error);
    }
    _Stream.async_write_some(buffers, [self = shared_from_this(), held = answer,
                                       keepAlive](const boost::system::error_code& written, size_t count) mutable {
        if (!written)
        {
            held->consume(count);
            self->_Handed += count;
            if (!held->is_done())
                return self->WriteSome(held, keepAlive);
        }
        held.reset();
        self->_WriteWatch.cancel();
        self->OnWritten(keepAlive, written);
    });
}

// What the client's end has acknowledged of all that was handed to the kernel on this connection: what still waits in
// the kernel's queue has not been taken.
size_t HttpConnection::Acknowledged()
{
    int unacknowledged = 0;
    if (ioctl(_Stream.socket().native_handle(), SIOCOUTQ, &unacknowledged) != 0)
        unacknowledged = 0;
    return _Handed - std::min(_Handed, static_cast<size_t>(unacknowledged));
}

// Past its grace, the client's end must have acknowledged bytes at the least rate since the answer began. Those of
// answers before it count: a client that pipelined its requests takes what the kernel still holds of the previous
// answers first, and is as quick a reader for that. An answer that the kernel has not taken whole by the deadline is
// cut as one below the rate is, so that what the kernel still holds of it is dropped rather than sent on.
void HttpConnection::JudgeWriteRate()
{
    _WriteWatch.expires_after(http_connection::WriteWatchPeriod);
    _WriteWatch.async_wait([self = shared_from_this(), start = _WriteStart](const boost::system::error_code& error) {
        // Cancelled or run late: the answer it watched has been written.
        if (error || self->_IsClosed || self->_WriteStart != start || self->_IsWaiting)
            return;
        const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        const auto grace = std::chrono::seconds(GraceSeconds);
        const size_t owed =
            since > grace ? static_cast<size_t>((since - grace).count()) * LeastAnswerBytesPerSecond / 1000 : 0;
        const size_t acknowledged = self->Acknowledged();
        const size_t taken = acknowledged - std::min(acknowledged, self->_AcknowledgedAtStart);
        if (taken < owed || since >= std::chrono::seconds(HttpServer::WriteSeconds))
            return self->Abort();
        self->JudgeWriteRate();
    });
}

void HttpConnection::OnWritten(bool keepAlive, const boost::system::error_code& error)
{
    _Request = {};
    _Server.LeaveAnswer(*this);
    if (_HoldsLargeBody)
    {
        _HoldsLargeBody = false;
        _Server.LeaveLargeBody(*this);
    }
    if (error || !keepAlive)
        return Close();
    _HasAnswered = true;
    // It waits for its client again from now. A new connection has waited since the server admitted it, however late
    // its first step runs, so that the order in which connections are judged idle is the order they came in, not that
    // of the network threads' turns.
    _Server.Waits(*this);
    ReadNext();
}

// A request that breaks the rules of HTTP, two different lengths among them, is answered 400 and the connection closed,
// since where the next request would begin is unknown.
void HttpConnection::RefuseMalformed(const boost::system::error_code& error)
{
    namespace http = boost::beast::http;
    const bool isTooLarge = error == http::error::body_limit || error == http::error::header_limit;
    _IsWaiting = false;
    const ApiResponse refusal = GameApi::Refuse(
        {code::BadRequest, isTooLarge ? "The request is too large." : "The request is not well-formed HTTP."});
    http::response<http::string_body> answer(http::status::bad_request, 11);
    answer.set(http::field::content_type, "application/json; charset=UTF-8");
    answer.keep_alive(false);
    answer.body() = refusal.Body;
    answer.prepare_payload();
    Send(http::message_generator(std::move(answer)));
}

// A connection counted as closing holds the acceptor back until it has closed, so its steps take no turn of the lines,
// where a crowd's newcomers wait behind the known clients' work and each other's: there the refusals would close only
// at the newcomers' pace, while every newcomer behind them waited in the kernel's queue. The allowance bounds them.
void HttpConnection::RefuseBusy(std::shared_ptr<void> closing)
{
    _Standing->isServed = true;
    boost::asio::dispatch(_Stream.get_executor(), [self = shared_from_this(), closing = std::move(closing)]() mutable {
        self->_Closing = std::move(closing);
        self->SendRefusal(503, code::Busy, "The server is full; try again in a moment.");
    });
}

void HttpConnection::SendRefusal(int status, const char* code, const char* reason)
{
    namespace http = boost::beast::http;
    // Nothing it sends is read as a request any more; it waits for nothing, and any may close it.
    _IsWaiting = true;
    _IsRefusing = true;
    const ApiResponse refusal = GameApi::Refuse({code, reason, status});
    auto answer = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), 11);
    answer->set(http::field::content_type, "application/json; charset=UTF-8");
    answer->keep_alive(false);
    answer->body() = refusal.Body;
    answer->prepare_payload();
    _Stream.expires_after(http_connection::LingerTime);
    http::async_write(_Stream, *answer,
                      [self = shared_from_this(), answer](const boost::system::error_code& error, size_t) {
                          if (error || !self->_Server.MayLinger())
                              return self->Close();
                          boost::system::error_code ignored;
                          self->_Stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
                          self->_Received = 0;
                          self->_Buffer.clear();
                          self->Linger();
                      });
}

// What the client still sends is dropped by the kernel as it arrives, without being copied, and a wait for more
// arms no timer of its own: a crowd that reopens as fast as it is refused, each with a large body on its way, costs
// the server's threads a wakeup or two per connection rather than one per few kilobytes, each with its timer set and
// cancelled under the lock that every connection's timers share.
void HttpConnection::Linger()
{
    _WriteWatch.expires_after(http_connection::LingerTime);
    _WriteWatch.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
        if (!error && !self->_IsClosed)
            self->_Stream.socket().cancel();
    });
    DropUntilLingered();
}

void HttpConnection::DropUntilLingered()
{
    _Stream.socket().async_wait(boost::asio::socket_base::wait_read, [self = shared_from_this()](
                                                                         const boost::system::error_code& error) {
        if (!error)
        {
            const ssize_t dropped = ::recv(self->_Stream.socket().native_handle(), http_connection::Dropped,
                                           http_connection::LingerBytes - self->_Received, MSG_TRUNC | MSG_DONTWAIT);
            if (dropped > 0)
                self->_Received += static_cast<size_t>(dropped);
            const bool isWaiting = dropped < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            if ((dropped > 0 && self->_Received < http_connection::LingerBytes) || isWaiting)
                return self->DropUntilLingered();
        }
        self->_WriteWatch.cancel();
        self->_Server.Lingered();
        self->Close();
    });
}

void HttpConnection::CloseIfWaiting()
{
    boost::asio::post(_Stream.get_executor(), [self = shared_from_this()] {
        if (self->_IsWaiting)
            self->Close();
    });
}

void HttpConnection::CutAnswer()
{
    boost::asio::post(_Stream.get_executor(), [self = shared_from_this()] {
        if (!self->_IsWaiting)
            self->Abort();
    });
}

void HttpConnection::Displace(std::shared_ptr<void> closing)
{
    _IsDisplaced = true;
    // Counted as closing, it holds the acceptor back: it must not wait behind a crowd's newcomers to close, which a
    // storm of them keeps for a second or more while the kernel's queue fills behind the acceptor.
    if (closing)
        _Server.Hurry(*_Standing);
    boost::asio::post(_Stream.get_executor(), [self = shared_from_this(), closing = std::move(closing)]() mutable {
        // One being answered goes within its answer's own bounds, and is not counted among those closing.
        if (self->_IsClosed || (self->_HasBegun && !self->_IsWaiting))
            return;
        if (!self->_Closing)
            self->_Closing = std::move(closing);
        // One that refuses already finishes its refusal; one yet to take its first step, or writing its client's
        // leave to send a body, gives its place up once that is done.
        if (self->_IsRefusing || !self->_HasBegun || self->_IsContinuing)
            return;
        self->GiveUpPlace();
    });
}

// A client that has had its answers and has nothing in hand is closed, the HTTP way, and opens another connection when
// it has more to ask; one that waits for an answer, or has never had one, is told the server is busy, as a newcomer
// refused at admission is, rather than left with a connection closed under its request.
void HttpConnection::GiveUpPlace()
{
    if (_HasAnswered && !_FirstByteAt && _Buffer.size() == 0)
        return Close();
    // The read in hand ends unread; the refusal is written beside it.
    boost::system::error_code ignored;
    _Stream.socket().cancel(ignored);
    SendRefusal(503, code::Busy, "The server is full; try again in a moment.");
}

// A reset rather than a close: what the kernel still holds of the answer is dropped with it instead of being sent
// to a client that does not take it. Closing cancels the write, whose end lets the answer go.
void HttpConnection::Abort()
{
    boost::system::error_code ignored;
    _Stream.socket().set_option(boost::asio::socket_base::linger(true, 0), ignored);
    _IsClosed = true;
    _IsWaiting = false;
    _Stream.close();
}

void HttpConnection::Close()
{
    if (_IsClosed)
        return;
    _IsClosed = true;
    _IsWaiting = false;
    boost::system::error_code ignored;
    _Stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    _Stream.close();
}

} // namespace server

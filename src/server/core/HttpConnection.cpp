#include "server/core/HttpConnection.h"

#include "server/core/ClientAddress.h"
#include "server/core/GameApi.h"
#include "server/core/HttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace server
{
namespace http_connection
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr size_t LargestBody = 256 * 1024;
constexpr size_t LargestHeader = 16 * 1024;

int64_t Now()
{
    // Never 0, which stands for a connection that is being answered.
    return std::max<int64_t>(1, std::chrono::steady_clock::now().time_since_epoch().count());
}

bool IsMalformed(const boost::system::error_code& error)
{
    return error.category() == http::make_error_code(http::error::bad_version).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

std::string PeerAddressOf(const boost::asio::ip::tcp::socket& socket)
{
    boost::system::error_code error;
    const auto remote = socket.remote_endpoint(error);
    return error ? std::string() : ClientAddressOf(remote.address());
}

} // namespace http_connection

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server)
    : _Stream(std::move(socket)), _Server(server), _PeerAddress(http_connection::PeerAddressOf(_Stream.socket()))
{
    boost::system::error_code ignored;
    _Stream.socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
}

HttpConnection::~HttpConnection()
{
    _Server.Leave(this);
}

void HttpConnection::Start()
{
    boost::asio::dispatch(_Stream.get_executor(), [self = shared_from_this()] { self->ReadNext(); });
}

void HttpConnection::ReadNext()
{
    namespace http = boost::beast::http;
    _Parser.emplace();
    _Parser->body_limit(http_connection::LargestBody);
    _Parser->header_limit(http_connection::LargestHeader);
    // One deadline for the whole request, which bytes that trickle in do not move.
    _Stream.expires_after(std::chrono::seconds(HttpServer::RequestSeconds));
    _WaitingSince = http_connection::Now();
    // The server may have begun to stop after it last looked at this connection.
    if (_Server.IsStopping())
        return Close();
    http::async_read_header(
        _Stream, _Buffer, *_Parser,
        [self = shared_from_this()](const boost::system::error_code& error, size_t) { self->OnHeader(error); });
}

void HttpConnection::OnHeader(const boost::system::error_code& error)
{
    namespace http = boost::beast::http;
    if (error)
        return OnRequest(error);
    // A client that waits to be told to send its body is told so at once.
    const auto expect = _Parser->get()[http::field::expect];
    if (!boost::beast::iequals(expect, "100-continue"))
        return ReadBody();
    auto carryOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    http::async_write(_Stream, *carryOn,
                      [self = shared_from_this(), carryOn](const boost::system::error_code& written, size_t) {
                          if (written)
                              return self->Close();
                          self->ReadBody();
                      });
}

void HttpConnection::ReadBody()
{
    namespace http = boost::beast::http;
    http::async_read(
        _Stream, _Buffer, *_Parser,
        [self = shared_from_this()](const boost::system::error_code& error, size_t) { self->OnRequest(error); });
}

void HttpConnection::OnRequest(const boost::system::error_code& error)
{
    _WaitingSince = 0;
    if (error)
        return http_connection::IsMalformed(error) ? RefuseMalformed(error) : Close();
    _Request = _Parser->release();
    _Server.Answer(shared_from_this());
}

void HttpConnection::Send(boost::beast::http::message_generator answer)
{
    boost::asio::dispatch(_Stream.get_executor(), [self = shared_from_this(), answer = std::move(answer)]() mutable {
        const bool keepAlive = answer.keep_alive() && !self->_Server.IsStopping();
        self->_Stream.expires_after(std::chrono::seconds(HttpServer::WriteSeconds));
        boost::beast::async_write(
            self->_Stream, std::move(answer),
            [self, keepAlive](const boost::system::error_code& error, size_t) { self->OnWritten(keepAlive, error); });
    });
}

void HttpConnection::OnWritten(bool keepAlive, const boost::system::error_code& error)
{
    if (error || !keepAlive)
        return Close();
    ReadNext();
}

// A request that breaks the rules of HTTP, two different lengths among them, is answered 400 and the connection closed,
// since where the next request would begin is unknown.
void HttpConnection::RefuseMalformed(const boost::system::error_code& error)
{
    namespace http = boost::beast::http;
    const bool isTooLarge = error == http::error::body_limit || error == http::error::header_limit;
    const ApiResponse refusal = GameApi::Refuse(
        {code::BadRequest, isTooLarge ? "The request is too large." : "The request is not well-formed HTTP."});
    http::response<http::string_body> answer(http::status::bad_request, 11);
    answer.set(http::field::content_type, "application/json; charset=UTF-8");
    answer.keep_alive(false);
    answer.body() = refusal.Body;
    answer.prepare_payload();
    Send(http::message_generator(std::move(answer)));
}

void HttpConnection::CloseIfWaiting()
{
    boost::asio::post(_Stream.get_executor(), [self = shared_from_this()] {
        if (self->_WaitingSince != 0)
            self->Close();
    });
}

void HttpConnection::Close()
{
    _WaitingSince = 0;
    boost::system::error_code ignored;
    _Stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    _Stream.close();
}

} // namespace server

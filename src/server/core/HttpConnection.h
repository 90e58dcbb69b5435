#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message_generator.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <optional>

namespace server
{
class HttpServer;

// One client's connection. It reads one request at a time, pipelined ones included, and answers each before it reads
// the next, so answers leave in the order of their requests. While it waits for its client it holds no thread.
class HttpConnection : public std::enable_shared_from_this<HttpConnection>
{
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server);
    ~HttpConnection();

    void Start();
    // Sends the answer to the request last read, from any thread.
    void Send(boost::beast::http::message_generator answer);
    // Closes the connection unless its request is being answered, from any thread.
    void CloseIfWaiting();

    Request& TakenRequest() { return _Request; }
    // Who the client is, as far as the bounds on what one client may ask go: its IPv4 address, or the /64 network of
    // its IPv6 one, which one host commonly holds whole.
    const std::string& PeerAddress() const { return _PeerAddress; }
    // When it began to wait for its client, in the steady clock's ticks, or 0 while a request is being answered.
    int64_t WaitingSince() const { return _WaitingSince; }

private:
    void ReadNext();
    void OnHeader(const boost::system::error_code& error);
    void ReadBody();
    void OnRequest(const boost::system::error_code& error);
    void OnWritten(bool keepAlive, const boost::system::error_code& error);
    void RefuseMalformed(const boost::system::error_code& error);
    void Close();

    boost::beast::tcp_stream _Stream;
    boost::beast::flat_buffer _Buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> _Parser;
    Request _Request;
    HttpServer& _Server;
    std::string _PeerAddress;
    std::atomic<int64_t> _WaitingSince = 0;
};

} // namespace server

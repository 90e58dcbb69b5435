/*
 * Runs an HTTP server over the packed content's public folder on a thread of its own, for as long
 * as the object lives.
 */
#include "support/ContentServer.h"

#include "engine/assets/PackedContent.h"

#include <httplib.h>
#include <thread>

namespace support
{
struct ContentServer::Listener
{
    httplib::Server Server;
    std::thread Thread;
};

ContentServer::ContentServer() : _listener(std::make_unique<Listener>())
{
    httplib::Server& server = _listener->Server;
    server.set_mount_point("/", engine::PackedContentFolder() / "public");
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1); // An idle connection would hold up the end of the test.
    _url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    // The port is bound before the thread starts, so the address is already known here; the thread
    // only takes up listening on it.
    _listener->Thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
}

ContentServer::~ContentServer()
{
    _listener->Server.stop();
    _listener->Thread.join();
}
} // namespace support

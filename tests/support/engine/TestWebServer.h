#pragma once

#include <httplib.h>

#include <functional>
#include <optional>
#include <thread>

namespace support
{
/// Answers GET requests on a loopback port, from a thread of its own, for as long as it lives.
class TestWebServer
{
public:
    /// `serve` gives the body for a path, or none for a 404. Calls to it never overlap.
    explicit TestWebServer(std::function<std::optional<std::string>(const std::string& path)> serve)
    {
        _Server.new_task_queue = [] { return new httplib::ThreadPool(1); };
        _Server.set_keep_alive_max_count(1);
        _Server.Get(".*", [serve](const httplib::Request& request, httplib::Response& response) {
            const std::optional<std::string> body = serve(request.path);
            response.status = body ? 200 : 404;
            response.set_content(body.value_or("missing"), "application/octet-stream");
        });
        _Port = _Server.bind_to_any_port("127.0.0.1");
        _Thread = std::jthread([this] { _Server.listen_after_bind(); });
        while (!_Server.is_running())
            std::this_thread::yield();
    }

    ~TestWebServer() { _Server.stop(); }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_Port); }

private:
    httplib::Server _Server;
    int _Port = 0;
    std::jthread _Thread;
};
} // namespace support

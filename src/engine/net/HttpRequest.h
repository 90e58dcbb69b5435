#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// One HTTP exchange, started by construction and polled from the main thread. Destroying it aborts it.
class HttpRequest
{
public:
    /// A body makes it a POST. With a time-out, that many real seconds without any data are a network error.
    explicit HttpRequest(const std::string& url, std::optional<std::string> body = std::nullopt,
                         const HttpHeaders& headers = {}, int timeoutSeconds = 0);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// Never true in the frame that started the request.
    bool IsDone() const;
    /// The share of the answer received, 0 to 1.
    float Progress() const;
    int Status() const;
    bool IsHttpError() const;
    bool IsNetworkError() const;
    /// Empty on success; "404 Not Found" for an HTTP error; a text without digits for a network error.
    std::string Error() const;
    /// The answer's body, on HTTP errors too.
    const std::string& Body() const;
    /// By name in any case, empty when absent. "STATUS" is the status line.
    std::string ResponseHeader(std::string_view name) const;

    /// On a virtual clock each frame first lets the requests to this machine finish (each may hold it up for two
    /// seconds in all), so that an answer arrives in the same frame on every run. One that takes longer holds every
    /// further frame for a frame's real length, so that time-outs keep real time. A real-time loop turns that off.
    static inline bool AwaitLocalRequests = true;

    /// Opens the network library, which the first request does otherwise. Throws std::runtime_error, with a line for
    /// the player, when it cannot be opened; every request then throws the same.
    static void OpenLibrary();

    /// Moves all requests on; every frame begins with it.
    static void PollAll();
    static void PollAllAwaitingLocal();
    /// Closes the connections that are kept open for later requests, so that a server need not wait for them when it
    /// stops. Does nothing while a request runs.
    static void CloseIdleConnections();

    struct Transfer;

private:
    std::unique_ptr<Transfer> _Transfer;
};

} // namespace engine

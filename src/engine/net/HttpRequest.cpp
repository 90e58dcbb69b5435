/*
 * Runs HTTP exchanges without blocking, by driving libcurl's multi interface from a frame step.
 * Constructing a request fills a Transfer, attaches its easy handle to one shared multi handle and
 * lists it as running. Polling moves the bytes on, and libcurl's callbacks store headers and body
 * in that Transfer. When libcurl reports the end, the result is stored and the transfer leaves the
 * list, while its handle stays open so that the status can still be asked for. Requests to this
 * machine can hold up a frame, within limits. Nothing here takes a lock, so all calls belong on
 * one thread.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/CurlLibrary.h"
#include "engine/platform/Strings.h"
#include "engine/scene/Frame.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace engine
{

// Libcurl and the running list keep this object's address, so it lives on the heap and must not
// move while it is attached.
struct HttpRequest::Transfer
{
    CURL* Handle = CurlLibrary::Get().EasyInit();
    // Libcurl reads this list in place, so it may be freed only after the handle.
    curl_slist* RequestHeaders = nullptr;
    // Libcurl does not copy the body either. A present but empty string still makes a POST, of
    // length zero.
    std::optional<std::string> RequestBody;
    std::string Body;
    // Keys are in upper case, which is what makes lookups ignore case.
    std::map<std::string, std::string> Headers;
    // Unset while the exchange runs; PollAll sets it for success and failure alike.
    std::optional<CURLcode> Result;
    bool IsLocal = false;
    std::chrono::steady_clock::time_point AwaitedUntil;
};

namespace http_request
{

using Transfer = HttpRequest::Transfer;

using Clock = std::chrono::steady_clock;

// Counted from the construction of the request, not anew for each frame.
constexpr auto LocalWaitLimit = std::chrono::seconds(2);
// Past that limit a local request still holds each frame for as long as a frame lasts in a window, so that the game's
// own time-outs take as long as a player would wait, however fast frames run without one.
constexpr auto OverdueFrameLength = std::chrono::microseconds(1'000'000 / 60);
constexpr auto WaitSlice = std::chrono::milliseconds(20);
// More would only queue up behind the worker threads of a small server.
constexpr long MaxConnectionsPerHost = 4;
// A redirect such as 302 lies below this and is no error.
constexpr int FirstErrorStatus = 400;

// Running holds non-owning pointers to exactly those transfers whose handles are attached to
// Multi; Detach takes a transfer out of both.
struct Client
{
    CURLM* Multi = nullptr;
    std::vector<Transfer*> Running;
};

const CurlLibrary::Functions& Curl()
{
    return CurlLibrary::Get();
}

CURLM* NewMulti()
{
    CURLM* multi = Curl().MultiInit();
    Curl().MultiSetopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, MaxConnectionsPerHost);
    return multi;
}

/// Null until the first request: polling the frames before it needs no network library.
Client* existingClient = nullptr;

Client& SharedClient()
{
    // Never destroyed: requests held by static objects may outlive it otherwise.
    if (!existingClient)
        existingClient = new Client{.Multi = NewMulti(), .Running = {}};
    return *existingClient;
}

bool IsLoopback(const std::string& url)
{
    CURLU* parsed = Curl().Url();
    char* owned = nullptr;
    Curl().UrlSet(parsed, CURLUPART_URL, url.c_str(), 0);
    Curl().UrlGet(parsed, CURLUPART_HOST, &owned, 0);
    const std::string host = owned ? owned : "";
    Curl().Free(owned);
    Curl().UrlCleanup(parsed);
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

// Called once for each chunk that arrives. Returning any count but the one received would make
// libcurl abort the transfer.
size_t ReceiveBody(char* data, size_t, size_t size, void* transfer)
{
    static_cast<Transfer*>(transfer)->Body.append(data, size);
    return size;
}

size_t ReceiveHeader(char* data, size_t, size_t size, void* transfer)
{
    auto& headers = static_cast<Transfer*>(transfer)->Headers;
    const std::string line = Trim(std::string_view(data, size));
    // A new status line starts another response, for instance after an interim 100, so the headers
    // gathered before it are dropped.
    if (line.starts_with("HTTP/"))
        headers = {{"STATUS", line}};
    else if (const size_t colon = line.find(':'); colon != std::string::npos)
        headers.try_emplace(ToUpper(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return size;
}

// A second call does nothing, which the destructor relies on: PollAll has already detached a
// transfer that finished.
void Detach(Transfer& transfer)
{
    if (std::erase(SharedClient().Running, &transfer) > 0)
        Curl().MultiRemoveHandle(SharedClient().Multi, transfer.Handle);
}

/// Until when the running requests to this machine hold up a frame that began at `frameStart`.
std::optional<Clock::time_point> LocalHoldEnd(const std::vector<Transfer*>& running, Clock::time_point frameStart)
{
    // The slowest local request decides. One made 0.5 s before the frame holds it for up to 1.5 s;
    // one made 3 s before has used up its wait and holds it for 16.7 ms. Empty when no local
    // request runs.
    std::optional<Clock::time_point> end;
    for (const Transfer* transfer : running)
    {
        if (transfer->IsLocal)
            end =
                std::max({end.value_or(Clock::time_point()), transfer->AwaitedUntil, frameStart + OverdueFrameLength});
    }
    return end;
}

const FrameStep pollStep(Frame::Phase::Input, -100, [] {
    if (HttpRequest::AwaitLocalRequests)
        HttpRequest::PollAllAwaitingLocal();
    else
        HttpRequest::PollAll();
});

} // namespace http_request

HttpRequest::HttpRequest(const std::string& url, std::optional<std::string> body, const HttpHeaders& headers,
                         int timeoutSeconds)
{
    http_request::Client& client = http_request::SharedClient();
    _Transfer = std::make_unique<Transfer>();
    Transfer& transfer = *_Transfer;
    transfer.RequestBody = std::move(body);
    transfer.IsLocal = http_request::IsLoopback(url);
    transfer.AwaitedUntil = http_request::Clock::now() + http_request::LocalWaitLimit;
    // An Expect header without a value stops libcurl from announcing larger bodies with "Expect:
    // 100-continue" and waiting for the reply.
    transfer.RequestHeaders = http_request::Curl().SlistAppend(nullptr, "Expect:");
    for (const auto& [name, value] : headers)
    {
        // A header without a value is spelt with a semicolon; line breaks would start another header.
        const std::string line = name + (value.empty() ? ";" : ": " + value.substr(0, value.find_first_of("\r\n")));
        // The append copies the text, so `line` may end with this round.
        transfer.RequestHeaders = http_request::Curl().SlistAppend(transfer.RequestHeaders, line.c_str());
    }

    CURL* handle = transfer.Handle;
    // Libcurl reads numeric options as long from a variable argument list, hence the 1L and the
    // casts below.
    const auto setOption = http_request::Curl().EasySetopt;
    setOption(handle, CURLOPT_URL, url.c_str());
    // Other schemes that libcurl knows, such as file, fail instead of being opened.
    setOption(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Signals would affect the whole process, so libcurl must not use them for its time-outs.
    setOption(handle, CURLOPT_NOSIGNAL, 1L);
    // PollAll gets from a finished handle back to its transfer through this pointer.
    setOption(handle, CURLOPT_PRIVATE, &transfer);
    setOption(handle, CURLOPT_HTTPHEADER, transfer.RequestHeaders);
    setOption(handle, CURLOPT_WRITEFUNCTION, http_request::ReceiveBody);
    setOption(handle, CURLOPT_WRITEDATA, &transfer);
    setOption(handle, CURLOPT_HEADERFUNCTION, http_request::ReceiveHeader);
    setOption(handle, CURLOPT_HEADERDATA, &transfer);
    if (transfer.IsLocal)
        setOption(handle, CURLOPT_PROXY, "");
    if (transfer.RequestBody)
    {
        // The explicit size lets a body contain zero bytes; otherwise libcurl would measure it as
        // a C string.
        setOption(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer.RequestBody->size()));
        setOption(handle, CURLOPT_POSTFIELDS, transfer.RequestBody->data());
    }
    // There is no limit on the whole duration. With 10, connecting may take 10 s, and later a rate
    // below one byte per second for 10 s ends the exchange, while a slow but steady download goes
    // on.
    if (timeoutSeconds > 0)
    {
        setOption(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
        setOption(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        setOption(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeoutSeconds));
    }
    http_request::Curl().MultiAddHandle(client.Multi, handle);
    client.Running.push_back(&transfer);
}

// The handle must leave the multi handle before it is cleaned up, and the header list goes after
// the handle that uses it. The Transfer itself is freed last, when libcurl no longer points to it.
HttpRequest::~HttpRequest()
{
    http_request::Detach(*_Transfer);
    http_request::Curl().EasyCleanup(_Transfer->Handle);
    http_request::Curl().SlistFreeAll(_Transfer->RequestHeaders);
}

bool HttpRequest::IsDone() const
{
    return _Transfer->Result.has_value();
}

// With 250 of 1000 bytes received this is 0.25. While the length is unknown it stays 0, then jumps
// to 1 at the end, which a network error reaches too.
float HttpRequest::Progress() const
{
    if (IsDone())
        return 1.0f;
    curl_off_t total = 0;
    http_request::Curl().EasyGetinfo(_Transfer->Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    return total > 0 ? std::min(1.0f, static_cast<float>(Body().size()) / static_cast<float>(total)) : 0.0f;
}

// 0 until a response has begun, and still 0 when the connection failed.
int HttpRequest::Status() const
{
    long status = 0;
    http_request::Curl().EasyGetinfo(_Transfer->Handle, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

// An unset result equals no code, so a 404 whose body is still arriving is not an error yet. If it
// breaks off, it counts as a network error only.
bool HttpRequest::IsHttpError() const
{
    return _Transfer->Result == CURLE_OK && Status() >= http_request::FirstErrorStatus;
}

bool HttpRequest::IsNetworkError() const
{
    // IsDone has to be asked as well, because an unset result also differs from CURLE_OK.
    return IsDone() && _Transfer->Result != CURLE_OK;
}

std::string HttpRequest::Error() const
{
    if (IsHttpError())
    {
        // "HTTP/1.1 404 Not Found" is cut after its first space. Without a space, npos + 1 wraps
        // to 0 and the whole line is returned.
        const std::string statusLine = ResponseHeader("STATUS");
        return statusLine.substr(statusLine.find(' ') + 1);
    }
    if (!IsNetworkError())
        return {};
    // Callers take any digits in the text for a status code.
    std::string text = http_request::Curl().EasyStrerror(*_Transfer->Result);
    std::erase_if(text, [](char byte) { return byte >= '0' && byte <= '9'; });
    return text;
}

const std::string& HttpRequest::Body() const
{
    return _Transfer->Body;
}

std::string HttpRequest::ResponseHeader(std::string_view name) const
{
    const auto found = _Transfer->Headers.find(ToUpper(name));
    return found != _Transfer->Headers.end() ? found->second : std::string();
}

void HttpRequest::OpenLibrary()
{
    CurlLibrary::Get();
}

void HttpRequest::PollAll()
{
    using http_request::Curl;
    http_request::Client* client = http_request::existingClient;
    if (!client || client->Running.empty())
        return;
    int count = 0;
    Curl().MultiPerform(client->Multi, &count);
    while (const CURLMsg* message = Curl().MultiInfoRead(client->Multi, &count))
    {
        Transfer* transfer = nullptr;
        Curl().EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The message belongs to the multi handle and does not survive the removal of its easy
        // handle, so the result is copied before Detach.
        transfer->Result = message->data.result;
        http_request::Detach(*transfer);
    }
}

void HttpRequest::CloseIdleConnections()
{
    http_request::Client* client = http_request::existingClient;
    if (!client || !client->Running.empty())
        return;
    // The connections live in the multi handle, and a fresh one has none.
    http_request::Curl().MultiCleanup(client->Multi);
    // Replacing the multi handle is possible only because nothing is running: attached transfers
    // would stay behind with the old one.
    client->Multi = http_request::NewMulti();
}

void HttpRequest::PollAllAwaitingLocal()
{
    using namespace http_request;
    // Taken before the first poll, so that the time spent polling counts towards the hold.
    const Clock::time_point frameStart = Clock::now();
    PollAll();
    if (!existingClient)
        return;
    const Client& client = *existingClient;
    // Worked out anew each round, because PollAll takes finished transfers off the list; the loop
    // ends once no local one is left.
    while (const std::optional<Clock::time_point> holdEnd = LocalHoldEnd(client.Running, frameStart))
    {
        // Rounded up, so that a remaining 0.4 ms is waited for as 1 ms instead of ending the hold
        // early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*holdEnd - Clock::now());
        if (left.count() <= 0)
            return;
        // Network activity ends the wait sooner. With 7 ms left it lasts at most 7 ms, with 500 ms
        // left at most one slice.
        Curl().MultiPoll(client.Multi, nullptr, 0, static_cast<int>(std::min(left, WaitSlice).count()), nullptr);
        PollAll();
    }
}

} // namespace engine

#include "server/core/HttpServer.h"

#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"

#include <httplib.h>

#include <thread>

namespace server
{
namespace http_server
{

constexpr size_t LargestBody = 256 * 1024;
// Every open connection holds a thread, and a client downloads on several at once.
constexpr size_t ThreadCount = 32;
// How often the flag that stops the server is looked at.
constexpr auto StopCheckInterval = std::chrono::milliseconds(20);

void Answer(GameApi& api, const httplib::Request& request, const std::string& body, httplib::Response& response)
{
    const ApiResponse answer = api.Handle({
        .Path = request.path,
        .Body = body,
        .BaseUrl = "http://" + request.get_header_value("Host"),
        .Authorization = request.get_header_value("Authorization"),
        .AppVersion = request.get_header_value("X-velmar-Application-Version"),
        .ContentVersion = request.get_header_value("X-velmar-Dlc-Version"),
        .TransactionId = request.get_header_value("X-VELMAR-TRANSACTION"),
    });
    response.status = answer.Status;
    response.set_content(answer.Body, "application/json; charset=UTF-8");
}

// Reads the body piece by piece, because one that announces no length would otherwise be taken whatever its size.
void AnswerPost(GameApi& api, const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& read)
{
    std::string body;
    const auto append = [&](const char* bytes, size_t size) { return body.append(bytes, size).size() <= LargestBody; };
    if (!request.is_multipart_form_data() && read(append))
        return Answer(api, request, body, response);

    const ApiResponse refusal = GameApi::Refuse({code::BadRequest, "The body is too large or unreadable."});
    response.status = refusal.Status;
    response.set_content(refusal.Body, "application/json; charset=UTF-8");
}

std::string Escaped(const std::string& text)
{
    return engine::ReplaceAll(engine::ReplaceAll(text, "&", "&amp;"), "<", "&lt;");
}

void ShowNotice(const ServerTables& tables, const std::string& id, httplib::Response& response)
{
    const NoticeRow* notice = records::Locate(tables.Notices, &NoticeRow::id, engine::ParseInt(id).value_or(0));
    if (!notice)
    {
        response.status = status::NotFound;
        return;
    }
    std::string page = engine::Format("<!DOCTYPE html><meta charset=\"utf-8\"><h1>{}</h1>", Escaped(notice->title));
    for (const std::string& paragraph : notice->paragraphs)
        page += engine::Format("<p>{}</p>", Escaped(paragraph));
    response.set_content(page, "text/html; charset=UTF-8");
}

void ListNotices(const ServerTables& tables, httplib::Response& response)
{
    std::string page = "<!DOCTYPE html><meta charset=\"utf-8\"><p>冒険者のみなさんへのお知らせです。</p>";
    for (const NoticeRow& notice : tables.Notices)
        page += engine::Format("<a href=\"/notices/{}\">{}</a>", notice.id, Escaped(notice.title));
    response.set_content(page, "text/html; charset=UTF-8");
}

} // namespace http_server

HttpServer::HttpServer(GameApi& api, const ServerTables& tables, const std::filesystem::path& publicFolder,
                       const std::string& contentVersion)
    : _Server(std::make_unique<httplib::Server>())
{
    using namespace http_server;
    _Server->new_task_queue = [] { return new httplib::ThreadPool(ThreadCount); };
    _Server->set_payload_max_length(LargestBody);
    _Server->set_tcp_nodelay(true);
    // The library's default would let a second server share the port unnoticed.
    _Server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });

    _Server->set_mount_point("/content/" + contentVersion + "/", publicFolder.string());
    _Server->Get("/notices", [&tables](const auto&, auto& response) { ListNotices(tables, response); });
    _Server->Get(R"(/notices/(\d+))", [&tables](const auto& request, auto& response) {
        ShowNotice(tables, request.matches[1].str(), response);
    });
    _Server->Get("/dlc/locations",
                 [&api](const auto& request, auto& response) { Answer(api, request, "{}", response); });
    _Server->Post("/(api|auth)/.{1,100}",
                  [&api](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& read) { AnswerPost(api, request, response, read); });
}

HttpServer::~HttpServer() = default;

std::optional<int> HttpServer::Bind(const std::string& address, int port)
{
    if (port == 0)
        port = _Server->bind_to_any_port(address);
    else if (!_Server->bind_to_port(address, port))
        return std::nullopt;
    return port > 0 ? std::optional(port) : std::nullopt;
}

bool HttpServer::Run(const std::atomic<bool>& stopRequested)
{
    // Closing the listening socket ends the loop, which then lets the busy threads finish their requests.
    std::jthread watcher([this, &stopRequested](const std::stop_token& listening) {
        while (!listening.stop_requested())
        {
            if (stopRequested && _Server->is_running())
                return _Server->stop();
            std::this_thread::sleep_for(http_server::StopCheckInterval);
        }
    });
    return _Server->listen_after_bind();
}

} // namespace server

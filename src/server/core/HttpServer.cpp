#include "server/core/HttpServer.h"

#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "server/core/Acceptor.h"
#include "server/core/FairQueue.h"
#include "server/core/HttpConnection.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>

namespace server
{
namespace http_server
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Request = HttpConnection::Request;

constexpr std::string_view JsonType = "application/json; charset=UTF-8";
constexpr std::string_view HtmlType = "text/html; charset=UTF-8";
constexpr size_t LongestApiName = 100;

http::message_generator Reply(const Request& request, http::status status, std::string_view type, std::string body)
{
    http::response<http::string_body> answer(status, request.version());
    if (!type.empty())
        answer.set(http::field::content_type, type);
    answer.keep_alive(request.keep_alive());
    answer.body() = std::move(body);
    answer.prepare_payload();
    if (request.method() == http::verb::head)
        answer.body().clear();
    return answer;
}

http::message_generator NotFound(const Request& request)
{
    return Reply(request, http::status::not_found, "", "");
}

ApiRequest ApiRequestOf(const Request& request, std::string_view path, std::string body, const std::string& address)
{
    const auto header = [&](auto field) { return std::string(request[field]); };
    return {
        .Path = std::string(path),
        .Body = std::move(body),
        .Authorization = header(http::field::authorization),
        .AppVersion = header("X-velmar-Application-Version"),
        .ContentVersion = header("X-velmar-Dlc-Version"),
        .TransactionId = header("X-VELMAR-TRANSACTION"),
        .Address = address,
    };
}

http::response<http::string_body> ApiReply(const Request& request, ApiResponse answer)
{
    http::response<http::string_body> reply(static_cast<http::status>(answer.Status), request.version());
    reply.set(http::field::content_type, JsonType);
    reply.keep_alive(request.keep_alive());
    reply.body() = std::move(answer.Body);
    reply.prepare_payload();
    if (request.method() == http::verb::head)
        reply.body().clear();
    return reply;
}

// The places of a connection's answer among the server's, one id each.
constexpr int PlaceBits = 16;

std::uint64_t PlaceOf(std::uint64_t connection, size_t place)
{
    return connection << PlaceBits | place;
}

bool IsApiPath(std::string_view path)
{
    for (const std::string_view prefix : {"/api/", "/auth/"})
        if (path.starts_with(prefix) && path.size() > prefix.size() && path.size() - prefix.size() <= LongestApiName)
            return true;
    return false;
}

std::string Escaped(const std::string& text)
{
    return engine::ReplaceAll(engine::ReplaceAll(text, "&", "&amp;"), "<", "&lt;");
}

http::message_generator ShowNotice(const ServerTables& tables, const Request& request, std::string_view id)
{
    const bool isNumber = !id.empty() && std::ranges::all_of(id, [](char letter) { return std::isdigit(letter); });
    const NoticeRow* notice =
        isNumber ? records::Locate(tables.Notices, &NoticeRow::id, engine::ParseInt(std::string(id)).value_or(0))
                 : nullptr;
    if (!notice)
        return NotFound(request);
    std::string page = engine::Format("<!DOCTYPE html><meta charset=\"utf-8\"><h1>{}</h1>", Escaped(notice->title));
    for (const std::string& paragraph : notice->paragraphs)
        page += engine::Format("<p>{}</p>", Escaped(paragraph));
    return Reply(request, http::status::ok, HtmlType, page);
}

http::message_generator ListNotices(const ServerTables& tables, const Request& request)
{
    std::string page = "<!DOCTYPE html><meta charset=\"utf-8\"><p>冒険者のみなさんへのお知らせです。</p>";
    for (const NoticeRow& notice : tables.Notices)
        page += engine::Format("<a href=\"/notices/{}\">{}</a>", notice.id, Escaped(notice.title));
    return Reply(request, http::status::ok, HtmlType, page);
}

// Undoes %XX escapes; nothing when one is broken.
std::optional<std::string> Unescaped(std::string_view text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            plain += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !std::isxdigit(text[i + 1]) || !std::isxdigit(text[i + 2]))
            return std::nullopt;
        plain += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
        i += 2;
    }
    return plain;
}

// A file below the public folder, named by plain steps: no empty, "." or ".." step can lead elsewhere.
std::optional<std::filesystem::path> PublicFile(const std::filesystem::path& folder, std::string_view relative)
{
    const auto plain = Unescaped(relative);
    if (!plain)
        return std::nullopt;
    std::filesystem::path file = folder;
    for (const std::string& step : engine::Split(*plain, '/'))
    {
        if (step.empty() || step == "." || step == ".." || step.find_first_of(std::string("\\\0", 2)) != step.npos)
            return std::nullopt;
        file /= step;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? std::optional(file) : std::nullopt;
}

http::message_generator SendFile(const Request& request, const std::filesystem::path& file)
{
    http::file_body::value_type body;
    beast::error_code error;
    body.open(file.c_str(), beast::file_mode::scan, error);
    if (error)
        return NotFound(request);
    const uint64_t size = body.size();
    if (request.method() == http::verb::head)
    {
        http::response<http::empty_body> answer(http::status::ok, request.version());
        answer.set(http::field::content_type, "application/octet-stream");
        answer.content_length(size);
        answer.keep_alive(request.keep_alive());
        return answer;
    }
    http::response<http::file_body> answer(std::piecewise_construct, std::make_tuple(std::move(body)),
                                           std::make_tuple(http::status::ok, request.version()));
    answer.set(http::field::content_type, "application/octet-stream");
    answer.content_length(size);
    answer.keep_alive(request.keep_alive());
    return answer;
}

} // namespace http_server

// A request held on its connection: resumed at most once, by what it waits for or by its wait's lapsing.
struct HttpServer::Held
{
    std::atomic<bool> IsResumed = false;
    std::mutex Mutex;
    // Set once it is held, on a strand of its own.
    std::shared_ptr<boost::asio::steady_timer> Lapse;

    void CutShort()
    {
        const std::scoped_lock lock(Mutex);
        if (Lapse)
            boost::asio::post(Lapse->get_executor(), [lapse = Lapse] { lapse->cancel(); });
    }
};

struct HttpServer::Listening
{
    Listening(boost::asio::io_context& context, int workerCount, size_t refusalAllowance)
        : Accepting(context, refusalAllowance), Workers(workerCount)
    {
    }

    Acceptor Accepting;
    // Shared by the clients' fair shares, so that a party that keeps many requests waiting delays only its own.
    FairQueue Workers;
};

HttpServer::HttpServer(NetworkFront& front, GameApi& api, const ServerTables& tables,
                       std::filesystem::path publicFolder, const std::string& contentVersion, size_t maxConnections,
                       size_t refusalAllowance)
    : HttpServer(
          front, [&api](const ApiRequest& request) { return api.Handle(request); }, WorkerCount, maxConnections,
          refusalAllowance)
{
    _Tables = &tables;
    _PublicFolder = std::move(publicFolder);
    _ContentPrefix = "/content/" + contentVersion + "/";
}

HttpServer::HttpServer(NetworkFront& front, ApiHandler api, int workerCount, size_t maxConnections,
                       size_t refusalAllowance)
    : HttpServer(front, front.Ready(), std::move(api), workerCount, maxConnections, refusalAllowance)
{
}

HttpServer::HttpServer(NetworkFront& front, ReadyWork& ready, ApiHandler api, int workerCount, size_t maxConnections,
                       size_t refusalAllowance)
    : _Front(front), _Ready(ready), _Api(std::move(api)),
      _Listening(std::make_unique<Listening>(front.Context(), workerCount, refusalAllowance)),
      _Connections(maxConnections, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest),
      _MostLingering(static_cast<int>(std::min<size_t>(refusalAllowance / 2, MostLingering)))
{
    front.AddListener({.Start = [this] { Accept(); }, .Stop = [this] { Stop(); }});
}

HttpServer::~HttpServer()
{
    // The acceptor's state outlives the server while refused connections are closing; it lets go of what calls the
    // server here, and hands nothing over after.
    _Listening->Accepting.Stop();
    _Listening->Workers.Join();
}

size_t HttpServer::WaitingRequests() const
{
    return _Listening->Workers.Waiting();
}

std::optional<int> HttpServer::Bind(const std::string& address, int port, std::chrono::seconds firstWordWait)
{
    _RanksHeads = firstWordWait.count() > 0;
    return _Listening->Accepting.Bind(address, port, firstWordWait);
}

// Each connection's steps are run in its line of the network threads' ready work. A batch from the kernel's queue is
// handed over by its parties' turns, and while the refused connections still to close fill the allowance the acceptor
// waits for them, so that a crowd holds no more descriptors than the pool and the allowance.
void HttpServer::Accept()
{
    _Listening->Accepting.Start(
        [this](Acceptor::Accepted accepted) {
            auto standing = std::make_shared<ReadyWork::Standing>();
            const bool cameWhole = accepted.Rank() > 0;
            Admit(
                std::make_shared<HttpConnection>(accepted.Into(boost::asio::make_strand(_Ready.ExecutorFor(standing))),
                                                 *this, ++_LastConnection, standing),
                cameWhole);
        },
        _RanksHeads
            ? Acceptor::Ranking([](const Acceptor::Accepted& accepted) { return HasWholeHead(accepted) ? 1 : 0; })
            : nullptr);
}

// A client's request head comes whole with its connection, while a crowd's that trickles has never come whole yet.
bool HttpServer::HasWholeHead(const Acceptor::Accepted& accepted)
{
    std::array<char, HttpConnection::LargestHeader> arrived;
    const size_t size = accepted.Peek(arrived);
    return std::string_view(arrived.data(), size).find("\r\n\r\n") != std::string_view::npos;
}

void HttpServer::Admit(const std::shared_ptr<HttpConnection>& connection, bool cameWhole)
{
    // A client that is gone before it could be named has nothing to be answered.
    if (!connection->PeerParty())
        return;
    {
        const std::scoped_lock lock(_OpenMutex);
        _Open.emplace(connection->Id(), connection);
        ++_OpenCount;
    }
    // One from an address that has shown an accepted token lately keeps its place against newcomers that have not, and
    // waits ahead of them in the lines, until its own request is judged. A party within its share is known from the
    // start; a crowded one's newcomer waits behind the known.
    const bool shownLately = _KeyedLately.Holds(connection->PeerParty()->Levels().back().key);
    const FairShare::Admission admission = _Connections.Admit(*connection->PeerParty(), connection->Id(),
                                                              FairShare::Clock::now(), 0, true, {}, shownLately);
    connection->Standing().isKnown = admission.isWithinShare;
    if (shownLately)
        connection->Standing().rank = 1;
    if (!admission.Admitted())
        return connection->RefuseBusy(_Listening->Accepting.CountClosing());
    if (admission.outcome == FairShare::Admission::Outcome::Displaced)
        Displace(admission.displaced, _Listening->Accepting.CountClosing());
    if (cameWhole)
        connection->StandAsAnswered();
    connection->Start();
}

void HttpServer::TakeFirstStep(const HttpConnection& connection, const std::function<void()>& step)
{
    if (_FirstStep)
        return _FirstStep(connection.Id(), step);
    step();
}

void HttpServer::Displace(std::uint64_t id, Acceptor::Closing closing)
{
    std::shared_ptr<HttpConnection> displaced;
    {
        const std::scoped_lock lock(_OpenMutex);
        if (const auto open = _Open.find(id); open != _Open.end())
            displaced = open->second.lock();
    }
    // Let go of only after the lock, since the last handle to a connection takes it to leave.
    if (displaced)
        displaced->Displace(std::move(closing));
}

void HttpServer::Waits(const HttpConnection& connection)
{
    _Connections.Touch(connection.Id(), FairShare::Clock::now());
}

// A connection that is being answered is the last of its party's to go.
void HttpServer::Answers(const HttpConnection& connection)
{
    _Connections.Touch(connection.Id(), FairShare::Clock::time_point::max());
}

bool HttpServer::TakeLargeBody(const HttpConnection& connection)
{
    const FairShare::Admission admission =
        _LargeBodies.Admit(*connection.PeerParty(), connection.Id(), FairShare::Clock::now(), connection.Rank(), false,
                           connection.Account());
    if (admission.outcome == FairShare::Admission::Outcome::Displaced)
        Displace(admission.displaced);
    return admission.Admitted();
}

void HttpServer::LeaveLargeBody(const HttpConnection& connection)
{
    _LargeBodies.Release(connection.Id());
}

boost::beast::http::message_generator HttpServer::Placed(
    HttpConnection& connection, boost::beast::http::response<boost::beast::http::string_body> answer)
{
    using namespace http_server;
    const size_t bytes = answer.body().size();
    if (bytes <= SmallAnswer)
        return answer;
    const size_t places = (bytes + AnswerPlaceBytes - 1) / AnswerPlaceBytes;
    const auto now = FairShare::Clock::now();
    bool isPlaced = places <= AnswerPlaces;
    for (size_t place = 0; isPlaced && place < places; ++place)
    {
        const FairShare::Admission admission =
            _Answers.Admit(*connection.PeerParty(), PlaceOf(connection.Id(), place), now, connection.Rank());
        isPlaced = admission.Admitted();
        if (isPlaced)
            connection.AnswerPlaces() = place + 1;
        if (admission.outcome == FairShare::Admission::Outcome::Displaced)
            CutAnswer(admission.displaced >> PlaceBits);
    }
    if (isPlaced)
        return answer;
    LeaveAnswer(connection);
    const ApiResponse refusal =
        GameApi::Refuse({code::Busy, "The server has no room for this answer now; try again.", 503});
    http::response<http::string_body> busy(http::status::service_unavailable, answer.version());
    busy.set(http::field::content_type, JsonType);
    busy.keep_alive(answer.keep_alive());
    busy.body() = refusal.Body;
    busy.prepare_payload();
    return busy;
}

void HttpServer::CutAnswer(std::uint64_t id)
{
    std::shared_ptr<HttpConnection> cut;
    {
        const std::scoped_lock lock(_OpenMutex);
        if (const auto open = _Open.find(id); open != _Open.end())
            cut = open->second.lock();
    }
    if (!cut)
        return;
    // Its places are free at once; its answer goes as its connection closes.
    LeaveAnswer(*cut);
    cut->CutAnswer();
}

void HttpServer::LeaveAnswer(HttpConnection& connection)
{
    const size_t places = connection.AnswerPlaces().exchange(0);
    for (size_t place = 0; place < places; ++place)
        _Answers.Release(http_server::PlaceOf(connection.Id(), place));
}

bool HttpServer::MayLinger()
{
    if (_Lingering.fetch_add(1) < _MostLingering)
        return true;
    --_Lingering;
    return false;
}

void HttpServer::Lingered()
{
    --_Lingering;
}

void HttpServer::Leave(HttpConnection& connection)
{
    _Connections.Release(connection.Id());
    _LargeBodies.Release(connection.Id());
    LeaveAnswer(connection);
    const std::scoped_lock lock(_OpenMutex);
    if (_Open.erase(connection.Id()) != 0)
        --_OpenCount;
}

void HttpServer::Answer(const std::shared_ptr<HttpConnection>& connection)
{
    using namespace http_server;
    const Request& request = connection->TakenRequest();
    const std::string_view target = request.target();
    const std::string_view path = target.substr(0, target.find('?'));
    const bool isRead = request.method() == http::verb::get || request.method() == http::verb::head;

    if (request.method() == http::verb::post && IsApiPath(path))
    {
        // A form upload is no request of the game's.
        if (beast::iequals(request[http::field::content_type].substr(0, 19), "multipart/form-data"))
        {
            const ApiResponse refusal = GameApi::Refuse({code::BadRequest, "The body is unreadable."});
            return connection->Send(Reply(request, http::status::bad_request, JsonType, refusal.Body));
        }
        return CarryOut(connection, std::make_shared<const ApiRequest>(ApiRequestOf(
                                        request, path, std::move(request.body()), connection->PeerAddress())));
    }
    if (!_Tables)
        return connection->Send(NotFound(request));
    if (isRead && path == "/dlc/locations")
        return CarryOut(connection, std::make_shared<const ApiRequest>(
                                        ApiRequestOf(request, path, "{}", connection->PeerAddress())));
    if (isRead && path == "/notices")
        return connection->Send(ListNotices(*_Tables, request));
    if (isRead && path.starts_with("/notices/"))
        return connection->Send(ShowNotice(*_Tables, request, path.substr(std::string_view("/notices/").size())));
    if (isRead && path.starts_with(_ContentPrefix))
    {
        if (const auto file = PublicFile(_PublicFolder, path.substr(_ContentPrefix.size())))
            return connection->Send(SendFile(request, *file));
    }
    connection->Send(NotFound(request));
}

// Seconds from the clock's start, 1 at the least, so that a place never stamped reads as none.
std::uint32_t HttpServer::KeyedLately::Now()
{
    const auto since = std::chrono::duration_cast<std::chrono::seconds>(FairShare::Clock::now().time_since_epoch());
    return std::max<std::uint32_t>(static_cast<std::uint32_t>(since.count()), 1);
}

void HttpServer::KeyedLately::Remember(const std::string& address)
{
    const std::uint64_t hash = std::hash<std::string>{}(address);
    const auto tag = static_cast<std::uint32_t>(hash >> 32) | 1;
    const std::uint32_t now = Now();
    const std::scoped_lock lock(_Mutex);
    if (_Places.empty())
        _Places.resize(Sets * Ways);
    Place* set = &_Places[hash % Sets * Ways];
    Place* oldest = set;
    for (Place* place = set; place != set + Ways; ++place)
    {
        if (place->tag == tag)
        {
            place->at = now;
            return;
        }
        if (place->at < oldest->at)
            oldest = place;
    }
    *oldest = {tag, now};
}

bool HttpServer::KeyedLately::Holds(const std::string& address) const
{
    const std::uint64_t hash = std::hash<std::string>{}(address);
    const auto tag = static_cast<std::uint32_t>(hash >> 32) | 1;
    const std::uint32_t now = Now();
    const std::scoped_lock lock(_Mutex);
    if (_Places.empty())
        return false;
    const Place* set = &_Places[hash % Sets * Ways];
    return std::any_of(set, set + Ways,
                       [&](const Place& place) { return place.tag == tag && now - place.at <= Seconds; });
}

void HttpServer::Rank(const std::shared_ptr<HttpConnection>& connection)
{
    // Its address stands for it from now on only while its account holds no more than a player needs: an account's
    // surplus, reopened from network after network, would otherwise stand as shown on every one of them.
    const auto remember = [&] {
        if (_Connections.IsWithinNeeds(connection->Account()))
            _KeyedLately.Remember(connection->PeerParty()->Levels().back().key);
    };
    ReadyWork::Standing& standing = connection->Standing();
    if (connection->Rank() > 0)
        return remember();
    // Once the ranked hold all that they may, it takes the place of an account's surplus, or of one of them as their
    // shares and turns say, or stays unranked.
    const std::optional<std::uint64_t> displaced =
        _Connections.Raise(*connection->PeerParty(), connection->Id(), FairShare::Clock::now(), connection->Account());
    remember();
    if (!displaced)
        return;
    connection->SetRank(1);
    standing.rank = 1;
    if (*displaced != 0)
        Displace(*displaced, _Listening->Accepting.CountClosing());
}

// The guard keeps the front running while the answer is made, also when it has been asked to stop. A request waits for
// a worker in its connection's rank.
void HttpServer::CarryOut(const std::shared_ptr<HttpConnection>& connection, std::shared_ptr<const ApiRequest> request)
{
    // A connection of an account waits as that account's, one party however many networks its connections come from,
    // so that another player waits behind a few of its requests rather than one from each network.
    const std::string account = connection->Account();
    _Listening->Workers.Post(
        account.empty() ? *connection->PeerParty() : Party::OfAccount(account),
        [this, connection, request = std::move(request), guard = boost::asio::make_work_guard(_Front.Context())] {
            const auto held = std::make_shared<Held>();
            ApiRequest asked = *request;
            // A held request keeps its connection until it is answered.
            asked.Resume = [this, held, connection, request] {
                if (held->IsResumed.exchange(true))
                    return;
                held->CutShort();
                CarryOut(connection, request);
            };
            // An account beyond its needs in a full ranked pool is told so before its request costs anything more:
            // its connection stays, unranked, and gives way to another's newcomer.
            asked.MayServeAccount = [this, connection](const std::string& account) {
                if (connection->Rank() > 0)
                    return true;
                connection->SetAccount(account);
                Rank(connection);
                return connection->Rank() > 0 || !_Connections.FindsNoPlace(account);
            };
            ApiResponse answer = _Api(asked);
            if (answer.IsKeyed)
            {
                // It is that account's from then on, in the ranked pool and in the workers' line.
                if (!answer.Account.empty() && connection->Rank() == 0)
                    connection->SetAccount(answer.Account);
                Rank(connection);
            }
            // Its address's standing holds only until its own request shows otherwise.
            else if (connection->Rank() == 0)
                connection->Standing().rank = 0;
            if (answer.HeldFor)
                return Hold(connection, request, held, answer);
            connection->Send(Placed(*connection, http_server::ApiReply(connection->TakenRequest(), std::move(answer))));
        },
        connection->Standing().rank);
}

void HttpServer::Hold(const std::shared_ptr<HttpConnection>& connection, std::shared_ptr<const ApiRequest> request,
                      const std::shared_ptr<Held>& held, const ApiResponse& answer)
{
    // A lapsed wait, or one cut short, is carried out again as it stands, unless it was resumed meanwhile.
    const auto lapse = [this, connection, request = std::move(request), held,
                        unpark = answer.Unpark](const boost::system::error_code&) {
        {
            const std::scoped_lock lock(_HeldMutex);
            _Held.erase(held);
        }
        if (!unpark() || held->IsResumed.exchange(true))
            return;
        auto lapsed = std::make_shared<ApiRequest>(*request);
        lapsed->HasWaited = true;
        CarryOut(connection, std::move(lapsed));
    };
    {
        const std::scoped_lock lock(_HeldMutex);
        _Held.insert(held);
    }
    const auto timer =
        std::make_shared<boost::asio::steady_timer>(boost::asio::make_strand(_Front.Context()), *answer.HeldFor);
    bool isArmed = false;
    {
        const std::scoped_lock lock(held->Mutex);
        isArmed = !held->IsResumed;
        if (isArmed)
        {
            held->Lapse = timer;
            boost::asio::post(timer->get_executor(), [timer, lapse] { timer->async_wait(lapse); });
        }
    }
    if (!isArmed)
    {
        const std::scoped_lock lock(_HeldMutex);
        _Held.erase(held);
    }
    else if (_IsStopping)
        held->CutShort();
}

void HttpServer::Stop()
{
    _IsStopping = true;
    {
        const std::scoped_lock lock(_HeldMutex);
        for (const auto& held : _Held)
            held->CutShort();
    }
    _Listening->Accepting.Stop();
    std::vector<std::shared_ptr<HttpConnection>> open;
    {
        const std::scoped_lock lock(_OpenMutex);
        for (const auto& [id, weak] : _Open)
            if (auto connection = weak.lock())
                open.push_back(std::move(connection));
    }
    for (const auto& connection : open)
        connection->CloseIfWaiting();
}

} // namespace server

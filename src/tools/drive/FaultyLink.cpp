/*
 * Runs an HTTP server on the loopback address that forwards requests to the target and alters the
 * answer when a fault is due. A request passes through State::Handle: Take counts it and picks an
 * armed or a scattered fault, Forward fetches the genuine answer, and a switch then spoils it.
 * Page alone answers without forwarding. Handlers run on worker threads while the owner arms
 * faults or changes the target, so what they share in State is guarded by its one Lock. That mutex
 * is not recursive: helpers that lock for themselves, such as Note, Garble and Hold, must be
 * called without holding it.
 */
#include "tools/drive/FaultyLink.h"

#include "engine/object/Json.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

namespace drive
{

namespace faulty_link
{

using Fault = FaultyLink::Fault;

// Read in both directions, by ParseFault for a script's names and by NameOf for the log. A new
// Fault needs an entry here, or no script can name it and the log shows it as "?".
constexpr std::array<std::pair<std::string_view, Fault>, 12> FaultNames = {{
    {"cut", Fault::Cut},
    {"garble", Fault::Garble},
    {"types", Fault::Types},
    {"missing", Fault::Missing},
    {"lack", Fault::Lack},
    {"banned", Fault::Banned},
    {"error", Fault::Error},
    {"page", Fault::Page},
    {"drop", Fault::Drop},
    {"never", Fault::Never},
    {"late", Fault::Late},
    {"stale", Fault::Stale},
}};

constexpr const char* BannedAnswer = R"({"is_error":true,"code":"BAN001","reason":"banned short_id:123456789"})";
constexpr auto LateAnswer = std::chrono::milliseconds(1500);
// Longer than any of the game's time-outs; the game has given up on the request by then.
constexpr auto NeverAnswer = std::chrono::seconds(20);
constexpr int GarbledBytes = 3;
// Enough for every request of the game to be held at once.
constexpr size_t Workers = 64;
// A byte that is never valid in JSON, so that the answer is surely broken: changes that still parse, such as another
// digit, are beyond what a reader can tell from the truth.
constexpr char GarbleByte = '\xFF';
constexpr const char* GatewayPage =
    "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>";

// A value of another kind than the one given.
engine::Json OtherKind(const engine::Json& value)
{
    switch (value.GetKind())
    {
    case engine::Json::Kind::Object: return engine::Json::Array({engine::Json(1)});
    case engine::Json::Kind::Array: return engine::Json("list");
    case engine::Json::Kind::String: return engine::Json(12345);
    case engine::Json::Kind::Null: return engine::Json::Object().Set("x", 1);
    default: return engine::Json("12");
    }
}

// Changes the top-level members only and keeps their keys: {"id":7,"tags":["a"]} becomes
// {"id":"12","tags":"list"}. A body that is not JSON comes back unchanged.
std::string WithOtherKinds(const std::string& body)
{
    const auto answer = engine::Json::Parse(body);
    if (!answer)
        return body;
    // An answer without members is of the wrong kind as a whole.
    if (!answer->IsObject() || answer->Size() == 0)
        return OtherKind(*answer).Dump();
    engine::Json spoilt = engine::Json::Object();
    for (size_t index = 0; index < answer->Keys().size(); ++index)
        spoilt.Set(answer->Keys()[index], OtherKind(answer->Items()[index]));
    return spoilt.Dump();
}

std::string_view NameOf(Fault fault)
{
    for (const auto& [name, known] : FaultNames)
    {
        if (known == fault)
            return name;
    }
    return "?";
}

// The places of every member, at any depth, with the elements of a list taken as one ("[]" stands for them).
using Place = std::vector<std::string>;

// `at` is the path walked so far; each push is matched by a pop, so the caller gets it back as it
// was. For {"a":[{"b":1},{"b":2,"c":3}]} the places are a, a[].b and a[].c. No place ends in "[]",
// since only object members are recorded.
void CollectPlaces(const engine::Json& value, Place& at, std::vector<Place>& places)
{
    if (value.IsObject())
    {
        for (size_t index = 0; index < value.Size(); ++index)
        {
            at.push_back(value.Keys()[index]);
            // The elements of a list share their places, so a repeat is not recorded again. The
            // walk still goes into it, because a later element may have members that the earlier
            // ones lacked.
            if (std::find(places.begin(), places.end(), at) == places.end())
                places.push_back(at);
            CollectPlaces(value.Items()[index], at, places);
            at.pop_back();
        }
    }
    else if (value.IsArray())
    {
        at.emplace_back("[]");
        for (const engine::Json& item : value.Items())
            CollectPlaces(item, at, places);
        at.pop_back();
    }
}

// Rebuilds the value without the member at `place`; `step` is how far along the place this call
// has come. Taking a[].b out of {"a":[{"b":1},{"b":2,"c":3}]} gives {"a":[{},{"c":3}]}.
engine::Json Without(const engine::Json& value, const Place& place, size_t step = 0)
{
    if (step == place.size())
        return value;
    if (value.IsArray() && place[step] == "[]")
    {
        engine::Json items = engine::Json::Array();
        for (const engine::Json& item : value.Items())
            items.Append(Without(item, place, step + 1));
        return items;
    }
    // Elements of one list may differ in kind. One that is no object cannot hold the member, so it
    // stays as it is.
    if (!value.IsObject())
        return value;
    engine::Json members = engine::Json::Object();
    for (size_t index = 0; index < value.Size(); ++index)
    {
        // A key off the path is copied whole, a key on the path is followed further down, and the
        // key that ends the path is simply not added.
        const std::string& key = value.Keys()[index];
        if (key != place[step])
            members.AddNew(key, value.Items()[index]);
        else if (step + 1 < place.size())
            members.AddNew(key, Without(value.Items()[index], place, step + 1));
    }
    return members;
}

// Puts a dot before a member unless it comes first, and none before "[]": the steps a, [] and b
// read "a[].b".
std::string Describe(const Place& place)
{
    std::string text;
    for (const std::string& step : place)
        text += step == "[]" ? step : (text.empty() ? "" : ".") + step;
    return text;
}

struct Answer
{
    int Status = 0;
    std::string Body;
    std::string ContentType;
};

// Leaves the answer unfinished, as a connection that breaks does.
void BreakOff(httplib::Response& response)
{
    // Promises a body of one byte and then fails to provide it, so the client sees a connection
    // that ends early and not an empty answer.
    response.set_content_provider(1, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
}

} // namespace faulty_link

struct FaultyLink::State
{
    httplib::Server Server;
    std::thread Serving;
    mutable std::mutex Lock;
    std::condition_variable Stopping;
    bool IsStopping = false;
    std::string Target;
    std::map<std::string, std::deque<Fault>, std::less<>> Armed;
    // Counted by path without the query string, as are the armed faults and the last answers.
    std::map<std::string, int, std::less<>> SeenCounts;
    // Kept beside the counts because the map sorts its paths and so loses the order of arrival.
    std::vector<std::string> SeenPaths;
    // The server's genuine answers, stored before any fault touches them.
    std::map<std::string, std::string, std::less<>> LastAnswers;
    // Starts from a fixed seed, so the draws repeat from run to run even when Seed is never
    // called.
    std::mt19937 Dice{1};
    Fault Scattered = Fault::Lack;
    int ScatterEvery = 0;
    std::set<std::string, std::less<>> ScatteredPaths;
    std::vector<std::string> Log;

    // Armed faults go first and cost no draw. Otherwise the dice are thrown only while scattering
    // is on and the path has not been hit yet; the check for a positive ScatterEvery also keeps
    // the remainder from dividing by zero. With ScatterEvery at 1, the first unarmed request of
    // each path is hit.
    std::optional<Fault> Take(const std::string& path)
    {
        const std::scoped_lock hold(Lock);
        if (++SeenCounts[path] == 1)
            SeenPaths.push_back(path);
        const auto armed = Armed.find(path);
        if (armed == Armed.end() || armed->second.empty())
        {
            if (ScatterEvery > 0 && !ScatteredPaths.contains(path) && Dice() % ScatterEvery == 0)
            {
                ScatteredPaths.insert(path);
                return Scattered;
            }
            return std::nullopt;
        }
        const Fault fault = armed->second.front();
        armed->second.pop_front();
        return fault;
    }

    void Note(const std::string& path, Fault fault, const std::string& detail = {})
    {
        const std::scoped_lock hold(Lock);
        Log.push_back(path + " " + std::string(faulty_link::NameOf(fault)) + (detail.empty() ? "" : " " + detail));
    }

    // Leaves out one member, chosen by the dice; an answer without members is left as it is.
    void Lack(const std::string& path, std::string& body)
    {
        // A body that does not parse yields no places and is treated like one without members.
        const auto answer = engine::Json::Parse(body);
        std::vector<faulty_link::Place> places;
        faulty_link::Place at;
        if (answer)
            faulty_link::CollectPlaces(*answer, at, places);
        // Without its mark, a refusal would pass for an answer of another shape, which no game can tell.
        std::erase(places, faulty_link::Place{"is_error"});
        if (places.empty())
        {
            Note(path, Fault::Lack, "(no member)");
            return;
        }
        size_t chosen = 0;
        {
            // Held for the draw alone, because Note below takes the same lock.
            const std::scoped_lock hold(Lock);
            chosen = Dice() % places.size();
        }
        body = faulty_link::Without(*answer, places[chosen]).Dump();
        Note(path, Fault::Lack, faulty_link::Describe(places[chosen]));
    }

    std::optional<faulty_link::Answer> Forward(const httplib::Request& request)
    {
        std::string target;
        {
            // Copied so that the lock is not held during the network call, which would stall the
            // other requests and SetTarget.
            const std::scoped_lock hold(Lock);
            target = Target;
        }
        httplib::Client client(target);
        client.set_read_timeout(std::chrono::seconds(60));
        httplib::Headers headers;
        // The client writes its own Host, Content-Length and Connection, and the four address
        // entries are added by httplib's server to what it received; none of them belongs in the
        // forwarded request.
        for (const auto& [name, value] : request.headers)
        {
            if (name != "Host" && name != "Content-Length" && name != "Connection" && name != "REMOTE_ADDR" &&
                name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
                headers.emplace(name, value);
        }
        // httplib splits the query off the path, so it has to be put back.
        const std::string path = httplib::append_query_params(request.path, request.params);
        const std::string contentType = request.get_header_value("Content-Type");
        const httplib::Result result =
            request.method == "GET" ? client.Get(path, headers) : client.Post(path, headers, request.body, contentType);
        if (!result)
            return std::nullopt;
        return faulty_link::Answer{result->status, result->body, result->get_header_value("Content-Type")};
    }

    // Requests are handled side by side, and the dice are shared.
    void Garble(std::string& body)
    {
        const std::scoped_lock hold(Lock);
        // Draws may land on the same byte, so between one and three bytes change. An empty body is
        // skipped, as the remainder would divide by zero.
        for (int flip = 0; flip < faulty_link::GarbledBytes && !body.empty(); ++flip)
            body[Dice() % body.size()] = faulty_link::GarbleByte;
    }

    // Waiting on the condition and not sleeping lets the destructor cut the delay short. The lock
    // is released during the wait, so other requests carry on.
    void Hold(std::chrono::milliseconds time)
    {
        std::unique_lock hold(Lock);
        Stopping.wait_for(hold, time, [this] { return IsStopping; });
    }

    void Handle(const httplib::Request& request, httplib::Response& response)
    {
        using namespace faulty_link;
        const std::optional<Fault> fault = Take(request.path);
        // Lack writes its own line, because the member it leaves out is known only later.
        if (fault && fault != Fault::Lack)
            Note(request.path, *fault);
        if (fault == Fault::Page)
        {
            response.status = 502;
            response.set_content(GatewayPage, "text/html");
            return;
        }
        std::optional<Answer> answer = Forward(request);
        if (!answer)
        {
            BreakOff(response);
            return;
        }
        std::string previous;
        {
            const std::scoped_lock hold(Lock);
            // Done for spoilt and unspoilt requests alike, so Stale repeats what the server really
            // said last time, not what the game was shown.
            previous = std::exchange(LastAnswers[request.path], answer->Body);
        }
        // A request without a fault borrows the Late case, where the test of `fault` spares it the
        // delay.
        switch (fault.value_or(Fault::Late))
        {
        // The content length is set from the shortened body, so the client takes it as complete:
        // 101 bytes become 50.
        case Fault::Cut: answer->Body.resize(answer->Body.size() / 2); break;
        case Fault::Garble: Garble(answer->Body); break;
        case Fault::Types: answer->Body = WithOtherKinds(answer->Body); break;
        case Fault::Missing: answer->Body = "{}"; break;
        case Fault::Lack: Lack(request.path, answer->Body); break;
        case Fault::Banned: answer->Body = BannedAnswer; break;
        case Fault::Error:
            response.status = 500;
            response.set_content("Internal Server Error", "text/plain");
            return;
        case Fault::Drop: BreakOff(response); return;
        case Fault::Never:
            Hold(NeverAnswer);
            BreakOff(response);
            return;
        case Fault::Late:
            if (fault)
                Hold(LateAnswer);
            break;
        case Fault::Stale:
            // The first answer of a path has no predecessor and goes through unchanged.
            if (!previous.empty())
                answer->Body = previous;
            break;
        case Fault::Page: break;
        }
        response.status = answer->Status;
        response.set_content(answer->Body, answer->ContentType.empty() ? "application/json" : answer->ContentType);
    }
};

FaultyLink::FaultyLink(const std::string& target) : _state(std::make_unique<State>())
{
    _state->Target = target;
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        _state->Handle(request, response);
    };
    // A held request occupies its worker for the whole delay, so a small pool would block
    // unrelated requests.
    _state->Server.new_task_queue = [] { return new httplib::ThreadPool(faulty_link::Workers); };
    _state->Server.Get(".*", handle);
    _state->Server.Post(".*", handle);
    const int port = _state->Server.bind_to_any_port("127.0.0.1");
    // Without a port the server below would never run, and the wait for it never end.
    if (port < 0)
        throw std::runtime_error("the faulty link found no free port");
    _url = "http://127.0.0.1:" + std::to_string(port);
    _state->Serving = std::thread([this] { _state->Server.listen_after_bind(); });
    // Waits until the server runs, because stopping it earlier would have no effect and the
    // destructor's join would hang.
    while (!_state->Server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FaultyLink::~FaultyLink()
{
    {
        // Set under the lock, so that a handler about to wait in Hold cannot miss the
        // notification. Waking the handlers must come before the join, which would otherwise last
        // until their delays run out.
        const std::scoped_lock hold(_state->Lock);
        _state->IsStopping = true;
    }
    _state->Stopping.notify_all();
    _state->Server.stop();
    _state->Serving.join();
}

void FaultyLink::SetTarget(const std::string& target)
{
    const std::scoped_lock hold(_state->Lock);
    // The answers of a server that has gone, with the address it had, are nothing a network could give again.
    if (std::exchange(_state->Target, target) != target)
        _state->LastAnswers.clear();
}

std::optional<FaultyLink::Fault> FaultyLink::ParseFault(std::string_view name)
{
    for (const auto& [known, fault] : faulty_link::FaultNames)
    {
        if (known == name)
            return fault;
    }
    return std::nullopt;
}

// Adds to what is already waiting: arming Cut and then Late for one path cuts the first answer,
// delays the second and leaves the third alone.
void FaultyLink::Arm(const std::string& path, const std::vector<Fault>& faults)
{
    const std::scoped_lock hold(_state->Lock);
    auto& armed = _state->Armed[path];
    armed.insert(armed.end(), faults.begin(), faults.end());
}

void FaultyLink::Scatter(Fault fault, int every)
{
    const std::scoped_lock hold(_state->Lock);
    _state->Scattered = fault;
    _state->ScatterEvery = every;
    _state->ScatteredPaths.clear();
}

// With requests side by side, the draw each one gets also depends on the order in which they reach
// the dice.
void FaultyLink::Seed(unsigned seed)
{
    const std::scoped_lock hold(_state->Lock);
    _state->Dice.seed(seed);
}

std::vector<std::string> FaultyLink::Log() const
{
    const std::scoped_lock hold(_state->Lock);
    return _state->Log;
}

// Take counts a request on arrival, so those that got a Page or never reached the server are
// included.
int FaultyLink::Seen(const std::string& path) const
{
    const std::scoped_lock hold(_state->Lock);
    const auto found = _state->SeenCounts.find(path);
    return found != _state->SeenCounts.end() ? found->second : 0;
}

// A fault leaves the queue when its request arrives, so one that is still being held back no
// longer counts.
int FaultyLink::Pending(const std::string& path) const
{
    const std::scoped_lock hold(_state->Lock);
    const auto found = _state->Armed.find(path);
    return found != _state->Armed.end() ? static_cast<int>(found->second.size()) : 0;
}

std::vector<std::string> FaultyLink::SeenPaths() const
{
    const std::scoped_lock hold(_state->Lock);
    return _state->SeenPaths;
}

} // namespace drive

/*
 * Runs a server program as a child process on a temporary folder and talks to it over HTTP as one
 * signed-up player. The constructor does the whole sequence: start the process, learn its ports,
 * connect, register a device, get a token and sign up. Later requests go through `Post`, which
 * adds the token and turns a failure into an exception; `Ask` wraps it in JSON.
 */
#pragma once

#include "core/ServerListeners.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "net/api/records/AccountRecords.h"
#include "net/api/records/CommonRecords.h"

#include <httplib.h>

namespace bench
{
/// A vantorin-server of its own, on a fresh database, with one player signed up.
class BenchServer
{
public:
    static constexpr float PatienceSeconds = 30;

    BenchServer()
    {
        // VANTORIN_BENCH_SERVER names another server program to measure, such as an optimised build.
        const char* other = std::getenv("VANTORIN_BENCH_SERVER");
        // A variable that is set but empty counts as unset.
        const std::filesystem::path program =
            other && *other ? std::filesystem::path(other) : engine::ProgramFolder() / "vantorin-server";
        // Port 0 lets the system pick free ports, so several servers can run side by side; the
        // real numbers are then read from the process.
        _Process = engine::ChildProcess::Start(
            program, {"--data", _Folder.string(), "--port", "0", "--seed", "1", "--debug-api"});
        const std::optional<ServerListeners> listeners = ServerListeners::Read(*_Process, PatienceSeconds);
        if (!listeners)
            throw std::runtime_error("The server did not start");
        MatchingPort = listeners->Port(ServerListeners::Matching);
        SessionPort = listeners->Port(ServerListeners::Session);
        _Http = std::make_unique<httplib::Client>(listeners->Url(ServerListeners::Api));
        // Without this, Nagle's algorithm may hold small requests back and add its delay to the
        // measured times.
        _Http->set_tcp_nodelay(true);

        const std::string secret = "a-long-enough-secret-of-the-bench";
        // Order matters: the token request needs the device id from the registration, and the
        // signup needs the token.
        const auto device = Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret});
        _Token = Ask<api::AccessTokenReply>("/auth/accesstoken",
                                            api::AccessTokenSend{.device_id = device.device_id, .secret_key = secret})
                     .access_token;
        Ask<api::Empty>("/api/player/signup", api::SignupSend{.name = "ベンチ", .is_tutorial_clear = true});
    }

    ~BenchServer()
    {
        // The process goes first, since its data lies in the folder.
        _Process.reset();
        std::filesystem::remove_all(_Folder);
    }

    /// The body of the answer; throws with it unless the request succeeds. A transaction id is kept with the answer.
    std::string Post(const std::string& path, const std::string& body, const std::string& transaction = "")
    {
        httplib::Headers headers = {{"Authorization", "velmar " + _Token}};
        if (!transaction.empty())
            headers.emplace("X-VELMAR-TRANSACTION", transaction);
        const auto result = _Http->Post(path, headers, body, "application/json");
        // Without any answer there is no status to read, so `result` is tested first. Only 200
        // counts as success, not the other 2xx codes.
        if (!result || result->status != 200)
            throw std::runtime_error(path + " failed: " + (result ? result->body : "no answer"));
        return result->body;
    }

    template <class Reply, class Send>
    Reply Ask(const std::string& path, const Send& send)
    {
        const std::string body = Post(path, engine::ToJson(send).Dump());
        Reply reply;
        // An empty body leaves the reply at its defaults; parsing it would give no value, and
        // `value()` would throw.
        if (!body.empty())
            engine::FromJson(engine::Json::Parse(body).value(), reply);
        return reply;
    }

    /// Moves the server's clock, so that the player's stamina comes back between quests.
    void SetClock(int hours)
    {
        // Hours count from the start of the month: 30 gives day 2 at 06:00. The day is not carried
        // into the next month, so 743, day 31 at 23:00, is the last valid value.
        const std::string now = engine::Format("2026-03-{:02} {:02}:00:00", 1 + hours / 24, hours % 24);
        Post("/api/debug/set_clock", R"({"now":")" + now + "\"}");
    }

    int MatchingPort = 0;
    int SessionPort = 0;

private:
    // The fresh id gives each instance a database of its own, even when two run at once.
    std::filesystem::path _Folder =
        std::filesystem::temp_directory_path() / ("vantorin-bench-server-" + engine::NewGuid());
    std::unique_ptr<engine::ChildProcess> _Process;
    std::unique_ptr<httplib::Client> _Http;
    std::string _Token;
};

} // namespace bench

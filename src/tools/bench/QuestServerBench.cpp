// How long the local server takes to answer a quest's start and its finish, over loopback HTTP.
#include "engine/platform/ChildProcess.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "net/api/records/AccountRecords.h"
#include "net/api/records/BattleRecords.h"
#include "net/api/records/CommonRecords.h"
#include "tools/bench/FrameSamples.h"

#include <httplib.h>

namespace quest_server_bench
{
constexpr int FirstQuest = 1;
constexpr float PatienceSeconds = 30;

/// A vantorin-server of its own, on a fresh database, with one player signed up.
class QuestServer
{
public:
    QuestServer()
    {
        _Process =
            engine::ChildProcess::Start(engine::ProgramFolder() / "vantorin-server",
                                        {"--data", _Folder.string(), "--port", "0", "--seed", "1", "--debug-api"});
        const std::optional<std::string> line = _Process->ReadLine(PatienceSeconds);
        if (!line || line->find("http") == std::string::npos)
            throw std::runtime_error("The server did not start");
        _Http = std::make_unique<httplib::Client>(line->substr(line->find("http")));
        _Http->set_tcp_nodelay(true);

        const std::string secret = "a-long-enough-secret-of-the-bench";
        const auto device = Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret});
        _Token = Ask<api::AccessTokenReply>("/auth/accesstoken",
                                            api::AccessTokenSend{.device_id = device.device_id, .secret_key = secret})
                     .access_token;
        Ask<api::Empty>("/api/player/signup", api::SignupSend{.name = "ベンチ", .is_tutorial_clear = true});
    }

    ~QuestServer()
    {
        _Process.reset();
        std::filesystem::remove_all(_Folder);
    }

    /// The body of the answer; throws with it unless the request succeeds.
    std::string Post(const std::string& path, const std::string& body)
    {
        const httplib::Headers headers = {{"Authorization", "velmar " + _Token}};
        const auto result = _Http->Post(path, headers, body, "application/json");
        if (!result || result->status != 200)
            throw std::runtime_error(path + " failed: " + (result ? result->body : "no answer"));
        return result->body;
    }

    template <class Reply, class Send>
    Reply Ask(const std::string& path, const Send& send)
    {
        const std::string body = Post(path, engine::ToJson(send).Dump());
        Reply reply;
        if (!body.empty())
            engine::FromJson(engine::Json::Parse(body).value(), reply);
        return reply;
    }

    /// Moves the server's clock, so that the player's stamina comes back between quests.
    void SetClock(int hours)
    {
        const std::string now = engine::Format("2026-03-{:02} {:02}:00:00", 1 + hours / 24, hours % 24);
        Post("/api/debug/set_clock", R"({"now":")" + now + "\"}");
    }

private:
    std::filesystem::path _Folder =
        std::filesystem::temp_directory_path() / ("vantorin-bench-server-" + engine::NewGuid());
    std::unique_ptr<engine::ChildProcess> _Process;
    std::unique_ptr<httplib::Client> _Http;
    std::string _Token;
};

void QuestStartAndFinish(benchmark::State& state)
{
    std::optional<QuestServer> server;
    try
    {
        server.emplace();
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return;
    }
    bench::FrameSamples starts;
    bench::FrameSamples finishes;
    api::QuestFinishSend report;
    report.quest_id = FirstQuest;
    int hours = 0;
    for (auto _ : state)
    {
        try
        {
            server->SetClock(hours++);
            auto start = bench::FrameSamples::Clock::now();
            server->Ask<api::QuestStartReply>("/api/quest/start", api::QuestStartSend{FirstQuest, 1});
            const auto started = bench::FrameSamples::Clock::now();
            starts.Add(started - start);
            server->Ask<api::QuestFinishReply>("/api/quest/finish", report);
            finishes.Add(bench::FrameSamples::Clock::now() - started);
            state.SetIterationTime(bench::SecondsSince(start));
        }
        catch (const std::exception& error)
        {
            state.SkipWithError(error.what());
            break;
        }
    }
    state.counters["start_median_ms"] = starts.Percentile(0.5);
    state.counters["finish_median_ms"] = finishes.Percentile(0.5);
    state.counters["start_p99_ms"] = starts.Percentile(0.99);
    state.counters["finish_p99_ms"] = finishes.Percentile(0.99);
}

BENCHMARK(QuestStartAndFinish)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace quest_server_bench

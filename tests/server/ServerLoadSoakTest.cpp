// Many players at once against a server that is killed at random moments. Each client plays quests under transaction
// ids, sends again what got no answer, and after every round compares its player as the server tells it with what it
// was answered: nothing answered may be lost, nothing paid twice, and no answer may take long. Short here, where the
// whole suite shares the machine and an answer may take up to three seconds, well short of the database's five-second
// wait for a lock; scripts/soak's "load" area sets SOAK_LOAD_CLIENTS, SOAK_LOAD_SECONDS, SOAK_LOAD_KILLS and SOAK_SEED,
// and holds each answer to a second with SOAK_LOAD_LONGEST_WAIT_MS.
#include "engine/platform/TextFormat.h"
#include "net/api/records/BattleRecords.h"
#include "net/api/records/EditRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/ServerProcess.h"

#include <fstream>
#include <random>
#include <thread>

namespace server_load_soak
{
using Clock = std::chrono::steady_clock;

int Setting(const char* name, int otherwise)
{
    const char* value = std::getenv(name);
    return value && *value ? std::stoi(value) : otherwise;
}

const double LongestWaitMilliseconds = Setting("SOAK_LOAD_LONGEST_WAIT_MS", 3000);
// How long a client sends again while the server is down before it counts the request as lost.
constexpr auto GiveUpAfter = std::chrono::seconds(60);
constexpr auto ResendPause = std::chrono::milliseconds(20);

// What all clients found, summed at the end.
struct Findings
{
    std::mutex Mutex;
    std::vector<std::string> Faults;
    std::vector<double> Waits;
    int64_t Resends = 0;

    void Fault(std::string text)
    {
        const std::scoped_lock lock(Mutex);
        if (Faults.size() < 20)
            Faults.push_back(std::move(text));
    }
};

// One player's client, on its own connection and thread.
class SoakClient
{
public:
    SoakClient(const std::string& url, std::string token, int number, Findings& findings)
        : _Http(url), _Token(std::move(token)), _Number(number), _Findings(findings)
    {
        _Http.set_connection_timeout(1);
        _Http.set_read_timeout(10);
    }

    void Play(const std::atomic<bool>& isDone)
    {
        const api::HomeReply first = Home();
        int challenges = first.player->total_quest_challenge_count;
        const std::vector<std::string> firstIds = records::Map(first.equipments, &PacketObjectDataEquipment::id);
        const std::set<std::string> kept(firstIds.begin(), firstIds.end());
        std::vector<std::string> sold;
        for (int round = 0; !isDone && _Faults == 0; ++round)
        {
            const std::string id = engine::Format("{}-{}", _Number, round);
            Send("/api/quest/start", R"({"quest_id":1,"party_number":1})", id + "-start");
            api::QuestFinishSend report;
            report.quest_id = 1;
            const auto finish = server::FromText<api::QuestFinishReply>(
                Send("/api/quest/finish", server::ToText(report), id + "-finish"));
            ++challenges;

            const api::HomeReply home = Home();
            if (home.player->total_quest_challenge_count != challenges)
                Fault(engine::Format("after {} answered starts the server counts {}", challenges,
                                     home.player->total_quest_challenge_count));
            if (home.player->gold != finish.response_player.after.gold)
                Fault(engine::Format("the last finish left {} gold, the server has {}",
                                     finish.response_player.after.gold, home.player->gold));
            for (const std::string& piece : sold)
                if (records::Locate(home.equipments, &PacketObjectDataEquipment::id, piece))
                    Fault("equipment that was sold is still there: " + piece);

            // What the quests dropped is sold, so that the box never fills however long the soak.
            sold.clear();
            for (const PacketObjectDataEquipment& piece : home.equipments)
                if (!kept.contains(piece.id))
                    sold.push_back(piece.id);
            if (!sold.empty())
                Send("/api/equipment/sell", server::ToText(api::EquipmentIds{sold}), id + "-sell");
        }
    }

private:
    api::HomeReply Home() { return server::FromText<api::HomeReply>(Send("/api/home/home", "{}", "")); }

    // Sends until answered; only a wait that ends in an answer counts, since a killed server answers nothing.
    std::string Send(const std::string& path, const std::string& body, const std::string& transaction)
    {
        const httplib::Headers headers = {{"Authorization", "velmar " + _Token}, {"X-VELMAR-TRANSACTION", transaction}};
        const auto giveUp = Clock::now() + GiveUpAfter;
        for (int attempt = 0; Clock::now() < giveUp; ++attempt)
        {
            const auto start = Clock::now();
            const auto result = _Http.Post(path, headers, body, "application/json");
            if (!result)
            {
                std::this_thread::sleep_for(ResendPause);
                continue;
            }
            const double waited = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            {
                const std::scoped_lock lock(_Findings.Mutex);
                _Findings.Waits.push_back(waited);
                _Findings.Resends += attempt > 0;
            }
            if (waited > LongestWaitMilliseconds)
                Fault(engine::Format("{} waited {:.0f} ms", path, waited));
            if (result->status != 200)
                Fault(engine::Format("{} answered {}: {}", path, result->status, result->body.substr(0, 200)));
            return result->status == 200 ? result->body : "{}";
        }
        Fault(path + " got no answer");
        return "{}";
    }

    void Fault(const std::string& text)
    {
        ++_Faults;
        _Findings.Fault(engine::Format("client {}: {}", _Number, text));
    }

    httplib::Client _Http;
    std::string _Token;
    int _Number;
    Findings& _Findings;
    int _Faults = 0;
};

class ServerLoadSoak : public ServerProcess
{
protected:
    // The server's own clock, since it is started again and again on its first port. A port in the kernel's range for
    // the sources of outgoing connections may be taken by any client while the server is down, even by one of the
    // soak's own that meets itself there, so the port is a free one below that range.
    void SetUp() override
    {
        int lowestSource = 32768;
        std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> lowestSource;
        std::mt19937 random(std::random_device{}());
        std::uniform_int_distribution<int> ports(LowestPort, std::max(lowestSource, LowestPort + PortChoices) - 1);
        for (int tries = 0; tries < PortTries; ++tries)
            if (TryStart({}, ports(random)))
                return;
        FAIL() << "the server found no free port below " << lowestSource;
    }

    static constexpr int LowestPort = 10000, PortChoices = 1000, PortTries = 20;
};

TEST_F(ServerLoadSoak, KilledAtRandomItLosesAndDoublesNothingAndNoAnswerWaits)
{
    const int clients = Setting("SOAK_LOAD_CLIENTS", 8);
    const int seconds = Setting("SOAK_LOAD_SECONDS", 6);
    const int kills = Setting("SOAK_LOAD_KILLS", 2);
    std::mt19937 random(static_cast<uint32_t>(Setting("SOAK_SEED", 1)));

    std::vector<std::string> tokens;
    for (int i = 0; i < clients; ++i)
        tokens.push_back(SignUp(engine::Format("客{}", i)));
    const int port = Port;

    Findings findings;
    std::atomic<bool> isDone = false;
    std::vector<std::jthread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] { SoakClient(Url, tokens[i], i, findings).Play(isDone); });

    // The kills fall at random moments, none in the last second, so that every client meets a live server again.
    std::uniform_real_distribution<double> moment(0.5, std::max(1.0, seconds - 1.0));
    std::vector<double> moments;
    for (int kill = 0; kill < kills; ++kill)
        moments.push_back(moment(random));
    std::ranges::sort(moments);
    const auto start = Clock::now();
    for (const double at : moments)
    {
        std::this_thread::sleep_until(start + std::chrono::duration<double>(at));
        Kill();
        Start({}, port);
    }
    std::this_thread::sleep_until(start + std::chrono::seconds(seconds));
    isDone = true;
    threads.clear();

    std::vector<double>& waits = findings.Waits;
    std::ranges::sort(waits);
    const auto at = [&](double share) {
        return waits.empty() ? 0.0 : waits[static_cast<size_t>(share * (waits.size() - 1))];
    };
    std::cout << engine::Format("load soak: {} clients for {} s, {} kills; {} answers ({:.0f} a second), {} after a "
                                "resend; waits median {:.1f} ms, 99th percentile {:.1f} ms, longest {:.1f} ms\n",
                                clients, seconds, kills, waits.size(), waits.size() / double(seconds), findings.Resends,
                                at(0.5), at(0.99), at(1));
    EXPECT_THAT(findings.Faults, testing::IsEmpty());
    EXPECT_GT(waits.size(), static_cast<size_t>(clients));
}
} // namespace server_load_soak

#pragma once

#include "core/ServerListeners.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "net/api/records/AccountRecords.h"
#include "net/api/records/EditRecords.h"
#include "server/core/JsonText.h"
#include "support/engine/EngineTest.h"

#include <httplib.h>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>

// A real vantorin-server on a database of its own, with one player signed up.
class ServerProcess : public testing::Test
{
protected:
    struct Answer
    {
        int Status = 0;
        std::string Body;

        std::string Code() const { return As<api::ErrorEnvelope>().code; }

        template <class T>
        T As() const
        {
            return Body.empty() ? T() : server::FromText<T>(Body);
        }
    };

    void SetUp() override
    {
        Start({"--debug-api"});
        SetClock("2026-03-01 12:00:00");
        Token = SignUp("アルファ");
    }

    void TearDown() override
    {
        // Stopped as a person would stop it, the server checks itself on the way out.
        if (_Process)
        {
            const engine::ChildProcess::Ending ending = Stop();
            EXPECT_TRUE(ending.IsClean()) << "the server " << ending.Describe();
        }
        _Process.reset();
        std::filesystem::remove_all(Folder);
    }

    // Port 0 takes a free one. With its log, what the server logs can be read like what it prints.
    void Start(std::vector<std::string> options, int port = 0, bool withLog = false)
    {
        if (!TryStart(std::move(options), port, withLog))
            throw std::runtime_error(engine::Format("the server did not start on port {}", port));
    }

    // Starts the server and says whether it listens: on a port that is taken, it ends instead.
    [[nodiscard]] bool TryStart(std::vector<std::string> options, int port = 0, bool withLog = false)
    {
        _Process = Launch(std::move(options), port, withLog);
        const std::optional<ServerListeners> listeners = ServerListeners::Read(*_Process, 30);
        if (!listeners)
        {
            _Process.reset();
            return false;
        }
        MatchingPort = listeners->Port(ServerListeners::Matching);
        SessionPort = listeners->Port(ServerListeners::Session);
        StorePort = listeners->Port(ServerListeners::Store);
        Url = listeners->Url(ServerListeners::Api);
        Port = listeners->Port(ServerListeners::Api);
        Http = std::make_unique<httplib::Client>(Url);
        return true;
    }

    std::unique_ptr<engine::ChildProcess> Launch(std::vector<std::string> options, int port, bool withLog) const
    {
        options.insert(options.end(), {"--data", Folder.string(), "--port", std::to_string(port), "--seed", "7"});
        const auto program = engine::ProgramFolder() / "vantorin-server";
        if (!withLog && !SoftDescriptorLimit && !HardDescriptorLimit)
            return engine::ChildProcess::Start(program, options);
        const std::string limit =
            (SoftDescriptorLimit ? engine::Format("ulimit -S -n {} && ", *SoftDescriptorLimit) : std::string()) +
            (HardDescriptorLimit ? engine::Format("ulimit -H -n {} && ", *HardDescriptorLimit) : std::string());
        options.insert(options.begin(),
                       {"-c", limit + R"(exec "$0" "$@")" + (withLog ? " 2>&1" : ""), program.string()});
        return engine::ChildProcess::Start("/bin/sh", options);
    }

    // How much of the server's memory is resident, from the system's table of the process.
    size_t ServerResidentBytes() const { return ServerStatusBytes("VmRSS:"); }
    // The most of it that has ever been resident.
    size_t ServerPeakBytes() const { return ServerStatusBytes("VmHWM:"); }

    // The processor time that the server has used so far, its own and the kernel's on its behalf, to the nanosecond:
    // what a loaded machine's other work changes little, where the time that passes varies by half.
    double ServerCpuSeconds() const
    {
        clockid_t clock = {};
        timespec used = {};
        if (clock_getcpuclockid(_Process->Id(), &clock) != 0 || clock_gettime(clock, &used) != 0)
            return 0;
        return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
    }

    void Kill()
    {
        _Process->Kill();
        _Process.reset();
    }
    engine::ChildProcess::Ending Stop(int signal = SIGTERM)
    {
        return _Process->Stop(engine::ChildProcess::StopSeconds, signal);
    }
    // Sends the server a signal as this process sends one; with another code, as the kernel does on the process's
    // behalf (a queue's notice, for one), which names no sender.
    void Signal(int signal, int code = SI_USER)
    {
        if (code == SI_USER)
        {
            ::kill(_Process->Id(), signal);
            return;
        }
        siginfo_t info = {};
        info.si_signo = signal;
        info.si_code = code;
        info.si_pid = ::getpid();
        info.si_uid = ::getuid();
        ::syscall(SYS_rt_sigqueueinfo, _Process->Id(), signal, &info);
    }
    int ServerId() const { return _Process->Id(); }
    // Waits for the server to end by itself, as a signal already sent has it do, and lets go of it.
    engine::ChildProcess::Ending Ended()
    {
        const engine::ChildProcess::Ending ending = _Process->Stop(engine::ChildProcess::StopSeconds, 0);
        _Process.reset();
        return ending;
    }
    // What the server printed since it started listening.
    std::optional<std::string> ReadLine(float seconds = 1) { return _Process->ReadLine(seconds); }

    Answer PostText(const std::string& path, const std::string& body, const std::string& transaction = "")
    {
        const httplib::Headers headers = {{"Authorization", "velmar " + Token}, {"X-VELMAR-TRANSACTION", transaction}};
        const auto result = Http->Post(path, headers, body, "application/json");
        return result ? Answer{result->status, result->body} : Answer();
    }

    template <class Send = api::Empty>
    Answer Post(const std::string& path, const Send& send = {}, const std::string& transaction = "")
    {
        return PostText(path, server::ToText(send), transaction);
    }

    // A request that must succeed.
    template <class Reply = api::Empty, class Send = api::Empty>
    Reply Ask(const std::string& path, const Send& send = {}, const std::string& transaction = "")
    {
        const Answer answer = Post(path, send, transaction);
        EXPECT_EQ(answer.Status, 200) << path << ' ' << answer.Body;
        return answer.As<Reply>();
    }

    void SetClock(const std::string& now)
    {
        EXPECT_EQ(PostText("/api/debug/set_clock", R"({"now":")" + now + "\"}").Status, 200);
    }
    api::HomeReply Home() { return Ask<api::HomeReply>("/api/home/home"); }

    // Gives party `number` the members of the first, so that the player may switch to it.
    void FillParty(int number)
    {
        api::PartySetSend send{.party_number = Home().player->party_number};
        send.member = Ask<api::PartyListReply>("/api/party/list").parties;
        for (PacketObjectDataParty slot : std::vector(send.member))
        {
            if (slot.number != 1)
                continue;
            slot.number = number;
            send.member.push_back(slot);
        }
        Ask("/api/party/set", send);
    }

    std::string NewToken(const std::string& secret)
    {
        const std::string device =
            Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret}).device_id;
        return Ask<api::AccessTokenReply>("/auth/accesstoken",
                                          api::AccessTokenSend{.device_id = device, .secret_key = secret})
            .access_token;
    }

    // Gives the new player's token; the current one stays in use.
    std::string SignUp(const std::string& name)
    {
        const std::string previous = std::exchange(Token, NewToken(SecretOf(name)));
        Ask("/api/player/signup", api::SignupSend{name, true});
        _SignedUp.push_back(Token);
        return std::exchange(Token, previous);
    }

    // The matching server's keys as the API hands them to the player of this short id, one signed up here: the
    // matching server seats a player only with its own key.
    api::MatchingHostReply MatchingKeysOf(int64_t shortId)
    {
        const std::string previous = Token;
        for (; !_TokenOf.contains(shortId) && _Named < _SignedUp.size(); ++_Named)
        {
            Token = _SignedUp[_Named];
            _TokenOf[Home().player->short_id] = Token;
        }
        const auto token = _TokenOf.find(shortId);
        EXPECT_NE(token, _TokenOf.end()) << "no player of short id " << shortId << " was signed up";
        Token = token != _TokenOf.end() ? token->second : previous;
        const auto keys = Ask<api::MatchingHostReply>("/api/multi_server/active_matching_host");
        Token = previous;
        return keys;
    }

    static std::string SecretOf(const std::string& name) { return "a-long-enough-secret-of-" + name; }

    const std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("vantorin-server-" + engine::NewGuid());
    // The address that the server said it listens on, and its port.
    std::string Url;
    int Port = 0;
    std::unique_ptr<httplib::Client> Http;
    std::string Token;
    int MatchingPort = 0;
    int SessionPort = 0;
    int StorePort = 0;
    // The soft limit of open descriptors that the server starts with, when not the test's own.
    std::optional<int> SoftDescriptorLimit;
    // The limit that the server may not raise its own beyond.
    std::optional<int> HardDescriptorLimit;

private:
    size_t ServerStatusBytes(std::string_view field) const
    {
        std::ifstream status(engine::Format("/proc/{}/status", _Process->Id()));
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(field))
                return std::stoul(line.substr(field.size())) * 1024;
        return 0;
    }

    std::unique_ptr<engine::ChildProcess> _Process;
    // Every player signed up, by token, and those whose short id is known so far.
    std::vector<std::string> _SignedUp;
    size_t _Named = 0;
    std::map<int64_t, std::string> _TokenOf;
};

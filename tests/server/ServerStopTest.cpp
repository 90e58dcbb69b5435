#include "engine/assets/PackedContent.h"
#include "engine/platform/Strings.h"
#include "net/api/records/EditRecords.h"
#include "server/RawConnection.h"
#include "server/ServerProcess.h"
#include "server/StoppedTogether.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

using namespace std::chrono_literals;

namespace
{

// As much of this process's command line as the server keeps of a sender's.
std::string ThisCommandLine()
{
    std::ifstream commandLine("/proc/self/cmdline");
    std::string command(std::istreambuf_iterator<char>(commandLine), {});
    command.resize(std::min<size_t>(command.size(), 256));
    std::ranges::replace(command, '\0', ' ');
    return engine::Trim(command);
}

std::string AskedToStopBy(int signal)
{
    return engine::Format("asked to stop by signal {} ({})", signal, ::strsignal(signal));
}

} // namespace

class ServerStop : public ServerProcess, public testing::WithParamInterface<int>
{
};

// Ctrl-C, or a kill without -9: the server closes its database, says so and exits normally. It names the signal and
// the process that sent it, with its command line, so that a stop that nobody meant to ask for can be traced.
TEST_P(ServerStop, ASignalClosesTheDatabaseAndEndsTheProcessNormally)
{
    FillParty(3);
    Ask("/api/party/set_number", api::PartyNumberSend{3});
    const engine::ChildProcess::Ending ending = Stop(GetParam());
    EXPECT_TRUE(ending.IsClean()) << ending.Describe();
    EXPECT_EQ(ReadLine(),
              engine::Format("{} from process {} ({})", AskedToStopBy(GetParam()), ::getpid(), ThisCommandLine()));
    EXPECT_EQ(ReadLine(), "stopped");
    // The last connection to close folds the write-ahead log into the database.
    EXPECT_FALSE(std::filesystem::exists(Folder / "server.db-wal"));

    Start({});
    Token = NewToken(SecretOf("アルファ"));
    EXPECT_EQ(Home().player->party_number, 3);
}

INSTANTIATE_TEST_SUITE_P(Signals, ServerStop, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) { return info.param == SIGINT ? "Int" : "Term"; });

// A client that takes large answers slowly, yet above the least rate, holds the server's stop up to the front's last
// moment once the kernel holds all that it takes of them: a second signal then comes while the first one's stop is
// being carried out.
class ServerHeldStop : public ServerProcess
{
protected:
    void TearDown() override
    {
        LetGo();
        ServerProcess::TearDown();
    }

    // Asks for copies of the largest public file at once, more than the kernel's buffers hold, and returns once the
    // server's end has stopped taking more of them, or false if it never does.
    bool HoldTheStop()
    {
        const httplib::Headers headers = {{"Authorization", "velmar " + Token}};
        const std::string url =
            server::FromText<api::LocationsReply>(Http->Get("/dlc/locations", headers)->body).urls.at(0);
        std::filesystem::path largest;
        for (const auto& file :
             std::filesystem::directory_iterator(engine::PackedContentFolder() / "public" / "Android"))
            if (largest.empty() || file.file_size() > std::filesystem::file_size(largest))
                largest = file.path();
        const std::string request = engine::Format("GET {}/Android/{} HTTP/1.1\r\nHost: here\r\n\r\n",
                                                   url.substr(url.find("/content/")), largest.filename().string());
        // Four times the most that the kernel lets a sending socket hold, and 16 MiB at least.
        std::ifstream sendBuffers("/proc/sys/net/ipv4/tcp_wmem");
        size_t least = 0;
        size_t usual = 0;
        size_t most = 0;
        sendBuffers >> least >> usual >> most;
        std::string requests;
        for (size_t bytes = 0; bytes < std::max<size_t>(16u << 20, 4 * most);
             bytes += std::filesystem::file_size(largest))
            requests += request;
        _Reader = std::make_unique<RawConnection>(Port, "", 4096);
        if (!_Reader->Send(requests) || !_Reader->ReceiveAtMost(12, 30).starts_with("HTTP/1.1 200"))
            return false;
        // An answer that the kernel has taken whole lets the stop close the connection before the next one; the
        // server's queue stays put once it holds all that the kernel takes.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (auto [queued, still] = std::pair(QueuedFor(_Reader->LocalPort()), 0); still < 3;)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(100ms);
            const size_t now = QueuedFor(_Reader->LocalPort());
            still = now == queued ? still + 1 : 0;
            queued = now;
        }
        _Reading.Start([reader = _Reader.get()](std::stop_token token) {
            while (!token.stop_requested())
            {
                reader->ReceiveAtMost(4096, 0.05);
                std::this_thread::sleep_for(50ms);
            }
        });
        return true;
    }

    // What the server's end of the connection from that port holds unsent, from the system's table of its sockets.
    size_t QueuedFor(int clientPort) const
    {
        std::ifstream table(engine::Format("/proc/{}/net/tcp", ServerId()));
        std::string line;
        std::getline(table, line);
        const std::string ends = engine::Format(":{:04X} 0100007F:{:04X}", Port, clientPort);
        while (std::getline(table, line))
            if (const size_t at = line.find(ends); at != std::string::npos)
            {
                const size_t queue = line.find(' ', line.find(' ', at + ends.size()) + 1) + 1;
                return std::stoul(line.substr(queue, 8), nullptr, 16);
            }
        return 0;
    }

    // Sends SIGINT from this process, and waits until the server has begun to stop: its API takes no connection.
    // False when the stop has ended already: the connection was closed between two answers.
    bool BeginStop()
    {
        Signal(SIGINT);
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (RawConnection(Port).IsConnected() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(RawConnection(Port).IsConnected()) << "the server did not begin to stop";
        return !ReadLine(0.2);
    }

    // Whether the server still catches the signal, from the system's table of the process: one that it has begun to
    // handle is caught no more, since its handler is used once.
    bool Catches(int signal) const
    {
        std::ifstream status(engine::Format("/proc/{}/status", ServerId()));
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("SigCgt:"))
                return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
        return false;
    }

    void LetGo()
    {
        _Reading.Stop();
        _Reader.reset();
    }

    // Holds a stop begun by SIGINT and sends the second signal then; a round whose stop ended before is tried again,
    // on a new server.
    void SecondSignalInHeldStop(int signal, int code)
    {
        for (int round = 0; round < 5; ++round)
        {
            if (HoldTheStop() && BeginStop())
            {
                Signal(signal, code);
                return;
            }
            LetGo();
            Ended();
            Start({});
            Token = NewToken(SecretOf("アルファ"));
        }
        FAIL() << "no stop was held";
    }

private:
    std::unique_ptr<RawConnection> _Reader;
    StoppedTogether _Reading;
};

// For a stop that hangs: the second Ctrl-C ends the process then and there, without waiting for the stop to finish.
TEST_F(ServerHeldStop, ASecondSignalOfTheSameKindEndsTheProcessAtOnce)
{
    SecondSignalInHeldStop(SIGINT, SI_USER);
    const engine::ChildProcess::Ending ending = Ended();
    EXPECT_EQ(ending.Signal, SIGINT) << "the server " << ending.Describe();
}

// A signal of the other kind that comes during the stop is told instead of the first, with its own sender, or with
// none where the kernel sent it on a process's behalf: never with the first one's sender.
TEST_F(ServerHeldStop, ASecondSignalOfTheOtherKindIsToldWithItsOwnSenderOrNone)
{
    struct Case
    {
        int Code;
        std::string Told;
    };
    for (const auto& [code, told] : {Case{SI_USER, engine::Format("{} from process {} ({})", AskedToStopBy(SIGTERM),
                                                                  ::getpid(), ThisCommandLine())},
                                     Case{SI_MESGQ, AskedToStopBy(SIGTERM)}})
    {
        SCOPED_TRACE(code);
        SecondSignalInHeldStop(SIGTERM, code);
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (Catches(SIGTERM) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        LetGo();
        EXPECT_EQ(ReadLine(30), told);
        EXPECT_EQ(ReadLine(30), "stopped");
        const engine::ChildProcess::Ending ending = Ended();
        EXPECT_TRUE(ending.IsClean()) << "the server " << ending.Describe();
        Start({});
        Token = NewToken(SecretOf("アルファ"));
    }
}

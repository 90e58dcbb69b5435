#include "engine/platform/Strings.h"
#include "net/api/records/EditRecords.h"
#include "server/ServerProcess.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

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
    // As much of this process's command line as the server keeps.
    std::ifstream commandLine("/proc/self/cmdline");
    std::string command(std::istreambuf_iterator<char>(commandLine), {});
    command.resize(std::min<size_t>(command.size(), 256));
    std::ranges::replace(command, '\0', ' ');
    EXPECT_EQ(ReadLine(), engine::Format("asked to stop by signal {} ({}) from process {} ({})", GetParam(),
                                         ::strsignal(GetParam()), ::getpid(), engine::Trim(command)));
    EXPECT_EQ(ReadLine(), "stopped");
    // The last connection to close folds the write-ahead log into the database.
    EXPECT_FALSE(std::filesystem::exists(Folder / "server.db-wal"));

    Start({});
    Token = NewToken(SecretOf("アルファ"));
    EXPECT_EQ(Home().player->party_number, 3);
}

INSTANTIATE_TEST_SUITE_P(Signals, ServerStop, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) { return info.param == SIGINT ? "Int" : "Term"; });

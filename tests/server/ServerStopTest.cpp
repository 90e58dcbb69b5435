#include "net/api/records/EditRecords.h"
#include "server/ServerProcess.h"

class ServerStop : public ServerProcess, public testing::WithParamInterface<int>
{
};

// Ctrl-C, or a kill without -9: the server closes its database, says so and exits normally.
TEST_P(ServerStop, ASignalClosesTheDatabaseAndEndsTheProcessNormally)
{
    FillParty(3);
    Ask("/api/party/set_number", api::PartyNumberSend{3});
    const engine::ChildProcess::Ending ending = Stop(GetParam());
    EXPECT_TRUE(ending.IsClean()) << ending.Describe();
    EXPECT_EQ(ReadLine(), "stopped");
    // The last connection to close folds the write-ahead log into the database.
    EXPECT_FALSE(std::filesystem::exists(Folder / "server.db-wal"));

    Start({});
    Token = NewToken(SecretOf("アルファ"));
    EXPECT_EQ(Home().player->party_number, 3);
}

INSTANTIATE_TEST_SUITE_P(Signals, ServerStop, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) { return info.param == SIGINT ? "Int" : "Term"; });

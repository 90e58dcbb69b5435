/*
 * Runs sign-up requests and whole sessions against a local server that starts late, is stopped, or
 * never listens, and checks that a session uses the records of its own profile. The address
 * source, the profile folder and the records in memory are static and outlive a test, so the
 * fixture sets them up afresh and clears them. Requests and sessions move on as frames run, which
 * is why the tests wait through RunUntil.
 */
#include "app/GameSession.h"
#include "app/LocalServer.h"
#include "engine/platform/Device.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scenes.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "support/engine/EngineTest.h"
#include "userdata/persist/Persist.h"

#include <gmock/gmock.h>

namespace game_session_test
{
using support::RunFrames;
using support::RunUntil;

class GameSessionStart : public testing::Test
{
protected:
    void SetUp() override
    {
        _Profile = std::filesystem::temp_directory_path() / ("vantorin-start-" + engine::NewGuid());
        engine::SetProfileFolder(_Profile);
        // Records are loaded once and then kept, so without this a record read under the previous
        // folder would still be served for the new one.
        SaveFileBase::ForgetAll();
    }
    void TearDown() override
    {
        // The tests install lambdas that capture their own locals by reference. Those locals are
        // gone by now, so the source must not stay in place.
        PacketSystem::UrlBaseSource = nullptr;
        SaveFileBase::ForgetAll();
        std::filesystem::remove_all(_Profile);
    }

    std::filesystem::path _Profile;
};

TEST_F(GameSessionStart, ARequestMadeBeforeTheServerListensWaitsForItAndGoesThrough)
{
    std::unique_ptr<LocalServer> server;
    int asked = 0;
    // The server is only started when the address is asked for, so the request is surely made before it listens.
    PacketSystem::UrlBaseSource = [&] {
        // Counts the calls, because a second one would put a new server in place of the one that
        // the first request is using.
        ++asked;
        server = std::make_unique<LocalServer>(_Profile / "server");
        return server->Url() + "/";
    };
    const Ref<PacketSystem> packets = support::Spawn<PacketSystem>();
    RunFrames(3);
    EXPECT_EQ(asked, 0) << "nothing needs the server before a request goes out";

    const auto first = packets->CreatePacket<PacketObjectAuthRegister>();
    first->SendData->secret_key = engine::NewGuid();
    first->Send();
    // Sent without waiting for the first, so that both requests have to share a single start of
    // the server.
    const auto second = packets->CreatePacket<PacketObjectAuthRegister>();
    second->SendData->secret_key = engine::NewGuid();
    second->Send();
    ASSERT_TRUE(RunUntil([&] { return first->IsDone() && second->IsDone(); }));

    EXPECT_EQ(asked, 1);
    for (const auto& packet : {first, second})
    {
        EXPECT_TRUE(packet->IsSuccess) << packet->ErrorCode;
        EXPECT_EQ(packet->ApiPath, server->Url() + "/auth/register");
    }
}

TEST_F(GameSessionStart, TheOwnServerStopsAtOnceAndClosesItsDatabase)
{
    auto server = std::make_unique<LocalServer>(_Profile / "server");
    PacketSystem::UrlBaseSource = [&] { return server->Url() + "/"; };
    const Ref<PacketSystem> packets = support::Spawn<PacketSystem>();
    const auto registered = packets->CreatePacket<PacketObjectAuthRegister>();
    registered->SendData->secret_key = engine::NewGuid();
    registered->Send();
    // The request must be finished first, so that the server has a used database and a connection
    // left open when it is stopped.
    ASSERT_TRUE(RunUntil([&] { return registered->IsDone(); }));
    ASSERT_TRUE(registered->IsSuccess) << registered->ErrorCode;

    // The connection that the request left open would hold the server for five seconds.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point asked = Clock::now();
    // From here on nothing may ask for the address, since the source above would go through an
    // empty pointer.
    server.reset();
    EXPECT_LT(std::chrono::duration<float>(Clock::now() - asked).count(), 4.0f);
    EXPECT_TRUE(std::filesystem::exists(_Profile / "server" / "server.db"));
    // SQLite removes its write-ahead file when the last connection closes properly, so a file left
    // here would mean that the database was not closed.
    EXPECT_FALSE(std::filesystem::exists(_Profile / "server" / "server.db-wal"));
}

TEST_F(GameSessionStart, AServerThatNeverComesUpLetsTheLogosStartAndThenEndsTheGameWithTheReason)
{
    std::optional<GameSession> session;
    // The server refuses an option that it does not know, and ends without listening.
    ASSERT_NO_THROW(session.emplace(GameSession::Options{.Profile = _Profile, .LocalServerArguments = {"--unknown"}}));
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::CurrentName() == "logo"; }));
    // The failure must not show yet: it is reported once signing in needs the server, not while
    // the logos come up.
    EXPECT_TRUE(session->StartFailure().empty());

    // The logo scene starts signing in at once.
    ASSERT_TRUE(RunUntil([] { return engine::Application::IsQuitRequested; }));
    EXPECT_THAT(session->StartFailure(), testing::HasSubstr("The local server"));
    EXPECT_THAT(session->StartFailure(), testing::HasSubstr("did not start"));
    EXPECT_THROW(session->ServerUrl(), std::runtime_error);
}

TEST_F(GameSessionStart, ASessionOnAnotherProfileSignsInWithThatProfilesRecordsOnly)
{
    // Flushed to the file and also still held in memory, so a session that merely changed the
    // folder would go on seeing this DeviceID.
    Persist::auth.Data().DeviceID = "of-the-profile-before";
    ASSERT_TRUE(Persist::auth.Flush());
    // Lies inside the fixture's folder, so TearDown removes it as well.
    const std::filesystem::path other = _Profile / "other";
    {
        // Nothing needs the server before the first frame.
        const GameSession session(GameSession::Options{.Profile = other, .ServerUrl = "http://127.0.0.1:9"});
        EXPECT_TRUE(Persist::auth.Data().IsNeedAuthRegister()) << Persist::auth.Data().DeviceID;
    }
    engine::SetProfileFolder(_Profile);
    // No ForgetAll comes before this, so it holds only if the other profile's record has already
    // left memory and this profile's file was not written over.
    EXPECT_EQ(Persist::auth.Data().DeviceID, "of-the-profile-before");
}
} // namespace game_session_test

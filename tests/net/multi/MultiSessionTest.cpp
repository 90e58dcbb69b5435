#include "engine/platform/Strings.h"
#include "net/api/requests/AccountRequests.h"
#include "net/multi/MultiManager.h"
#include "net/multi/MultiPeer.h"
#include "support/OnlineFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace multi_session_test
{
using multi_peer::Report;
using Peer = std::unique_ptr<engine::ChildProcess>;

// Skips the peer's reports up to this one.
bool AwaitReport(engine::ChildProcess& peer, const std::string& expected)
{
    for (std::string line = Report(peer); !line.empty(); line = Report(peer))
    {
        if (line == expected)
            return true;
    }
    return false;
}

// Sessions between separate processes through the matching and session servers of one vantorin-server.
class MultiSession : public support::OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        LogIn();
        const auto packet = Exchange<PacketObjectMultiServerActiveMatchingHost>();
        ASSERT_TRUE(packet->IsSuccess);
        Matching = *packet->ReceiveData;
    }

    // A host that has opened its room, and the room's number.
    std::pair<Peer, uint32_t> Host(int members, bool plays = false) const
    {
        Peer host = multi_peer::Start(Matching, {.IsHost = true, .Members = members, .Plays = plays});
        const std::string room = Report(*host);
        EXPECT_TRUE(room.starts_with("room ")) << room;
        return {std::move(host), room.starts_with("room ") ? std::stoul(room.substr(5)) : 0};
    }

    Peer Guest(uint32_t room, int members, bool plays = false) const
    {
        return multi_peer::Start(Matching, {.Room = room, .Members = members, .Plays = plays});
    }

    // This process's own manager, on the same servers.
    Ref<MultiManager> Manager() const
    {
        const Ref<MultiManager> manager =
            MultiManager::Instance() ? MultiManager::Instance() : support::Spawn<MultiManager>();
        manager->MatchingAddress = Matching.host;
        manager->MatchingPort = Matching.port;
        manager->ConvertKey = Matching.first;
        manager->AuthKey = Matching.value;
        manager->InitManager(true);
        return manager;
    }

    api::MatchingHostReply Matching;
};

TEST_F(MultiSession, GuestsJoinByNumberAndApplyTheHostsTurnSoThatAllAgree)
{
    auto [host, room] = Host(4);
    ASSERT_GE(room, 1u);
    ASSERT_LE(room, 99999u);
    std::vector<Peer> guests;
    for (int i = 0; i < 3; ++i)
        guests.push_back(Guest(room, 4));

    EXPECT_EQ(Report(*host), "members 4 myself true host true");
    const std::string sent = Report(*host);
    const std::string truth = Report(*host);
    ASSERT_TRUE(truth.starts_with("state ")) << truth;
    // The record of three units: 8 bytes of its own, 46 for each unit, and the frame's 19.
    EXPECT_EQ(sent, "sent 165");
    for (const Peer& guest : guests)
    {
        EXPECT_EQ(Report(*guest), "members 4 myself true host false");
        const std::string before = Report(*guest);
        EXPECT_NE(before.substr(7), truth.substr(6)) << "the guest agreed before it heard the host";
        EXPECT_EQ(Report(*guest), truth);
    }
}

TEST_F(MultiSession, ARandomJoinFindsNoRoomOrAnOpenOne)
{
    const Ref<MultiManager> manager = Manager();
    manager->JoinSession(0, 0, 0, 0, CREATE_TYPE::RANDOM_MATCHING);
    ASSERT_TRUE(support::RunUntil([&] { return manager->IsError(); }, 1200));
    EXPECT_EQ(manager->GetError(), NET_ERROR::SESSION_FIND_SESSIONID_ZERO1);
    EXPECT_EQ(manager->GetErrorString()[1], "指定の条件での募集は\nありませんでした。");

    manager->InitManager(true);
    manager->CreateSession(0, 0, 0, CREATE_TYPE::RANDOM_MATCHING);
    ASSERT_TRUE(support::RunUntil([&] { return manager->IsConnect(); }, 1200));
    const Peer guest = Guest(0, 2);
    ASSERT_TRUE(support::RunUntil([&] { return manager->getConnectUserCount() == 2; }, 1200));
    EXPECT_EQ(Report(*guest), "members 2 myself true host false");
    EXPECT_TRUE(manager->IsHost());
    EXPECT_EQ(manager->getUserInfo().front()->userId, manager->getUserId());
}

TEST_F(MultiSession, AnUnknownRoomNumberIsRefused)
{
    const Ref<MultiManager> manager = Manager();
    manager->CreateSession(0, 0, 0, CREATE_TYPE::SESSION_SEARCH);
    ASSERT_TRUE(support::RunUntil([&] { return manager->IsConnect(); }, 1200));
    const uint32_t unused = manager->GetSessionId() % 99999 + 1;

    const Peer guest = Guest(unused, 2);
    EXPECT_EQ(Report(*guest), "error 15083 参加できませんでした");
}

// With three, the one who leaves is marked gone and the others play on; with two, the session ends.
TEST_F(MultiSession, AKilledMemberIsDroppedAndTheLastButOneEndsTheSession)
{
    auto [host, room] = Host(3, true);
    Peer first = Guest(room, 3, true);
    Peer second = Guest(room, 3, true);
    for (const Peer* peer : {&host, &first, &second})
        ASSERT_TRUE(AwaitReport(**peer, "playing"));

    first->Kill();
    EXPECT_TRUE(Report(*host).ends_with("connected 2"));
    EXPECT_TRUE(Report(*second).ends_with("connected 2"));
    second->Kill();
    EXPECT_TRUE(Report(*host).ends_with("connected 1"));
    EXPECT_EQ(Report(*host), "error 2 通信が切断されました");
}

TEST_F(MultiSession, ADeadServerTimesOutInTenSeconds)
{
    // A port that nobody listens on.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET};
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    close(listener);
    Matching.port = ntohs(address.sin_port);

    const Ref<MultiManager> manager = Manager();
    const auto started = std::chrono::steady_clock::now();
    manager->CreateSession(0, 0, 0, CREATE_TYPE::SESSION_SEARCH);
    ASSERT_TRUE(support::RunUntil([&] { return manager->IsError(); }, 1200));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(manager->GetError(), NET_ERROR::TIMEOUT);
    EXPECT_EQ(manager->GetErrorString()[0], "通信がタイムアウトしました");
    EXPECT_GE(waited, std::chrono::milliseconds(9900));
    // Frames come late on a loaded machine, and the time-out is counted from the frame that sees it; a wait twice as
    // long is still told from one that never ends.
    EXPECT_LE(waited, std::chrono::milliseconds(20000));
}
} // namespace multi_session_test

#include "net/api/records/BattleRecords.h"
#include "net/api/records/CollectionRecords.h"
#include "net/api/records/DebugRecords.h"
#include "server/AddressedClient.h"
#include "server/ServerProcess.h"
#include "server/SessionPeer.h"
#include "server/StoppedTogether.h"
#include "server/core/ClientBounds.h"
#include "server/core/DescriptorBudget.h"
#include "server/core/ReadyWork.h"
#include "server/core/SharedBattles.h"
#include "server/multi/FrameListener.h"
#include "server/multi/GuessGuard.h"
#include "server/multi/MatchingServer.h"
#include "server/multi/Rooms.h"
#include "server/multi/SessionServer.h"

#include <sys/resource.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

namespace multi_server_test
{
using namespace std::chrono_literals;
using Peer = std::unique_ptr<SessionPeer>;

// As the servers are built: the requests that one connection may make, how long it stays unanswered, one address's
// share of the session listener's connections, and how long a seat is held for a member who has not come.
constexpr int MatchingServerAnswers = 3;
constexpr auto MatchingLinkLife = 10s;
constexpr int ListenerShare = 64;
constexpr auto ReservationLife = 10s;
// Each address of a crowd once held this many connections of either listener, which let a few of them fill it.
constexpr int FormerAddressShare = 1024;
// Addresses that one machine can take on the loopback network.
constexpr std::array<const char*, 8> Crowd = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5",
                                              "127.0.0.6", "127.0.0.7", "127.0.0.8", "127.0.0.9"};
// Networks of a crowd, one address of each: 127.0.1.2, 127.0.2.2, ...
std::string CrowdNetwork(int n)
{
    return "127.0." + std::to_string(n + 1) + ".2";
}

// The largest frame that a member may send to the others.
constexpr size_t LargestRelayed = 16 * 1024;
// The wrong room numbers that the whole server takes before every numbered join takes its turn.
constexpr int ServerFreeGuesses = 60;

uint16_t Code(NET_ERROR error)
{
    return static_cast<uint16_t>(error);
}

session_wire::SessionMembers MembersOf(const SocketData& frame)
{
    session_wire::SessionMembers members;
    EXPECT_TRUE(session_wire::Read(frame, members));
    return members;
}

int MemberCount(const session_wire::SessionMembers& members)
{
    return static_cast<int>(std::ranges::count_if(members.userid, [](uint32_t id) { return id != 0; }));
}

// A member's message to the others, as the lobby sends it.
SocketData CharSelect(uint8_t first)
{
    return SocketData::FromPayload(std::vector<uint8_t>{first, 255});
}

class MultiServer : public ServerProcess
{
protected:
    void SetUp() override
    {
        ServerProcess::SetUp();
        Keys = Ask<api::MatchingHostReply>("/api/multi_server/active_matching_host");
    }

    // Idle connections to the port, this many from each address of the crowd, whether the server keeps them or not.
    std::vector<Peer> Flood(int port, int perAddress) const
    {
        std::vector<Peer> held;
        for (const char* from : Crowd)
        {
            for (int i = 0; i < perAddress; ++i)
                held.push_back(std::make_unique<SessionPeer>(port, Keys.first, from));
        }
        return held;
    }

    // Lets this process open as many descriptors as a flood takes; false when the system does not allow it.
    static bool AllowDescriptors(rlim_t count)
    {
        rlimit limit = {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::max(limit.rlim_cur, std::min(limit.rlim_max, count));
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
        return limit.rlim_cur >= count;
    }

    // What the matching server says to a create (number 0) or a join request.
    std::optional<session_wire::SessionResult> Request(MULTI_DATA_TYPE kind, uint32_t number = 0,
                                                       CREATE_TYPE type = CREATE_TYPE::SESSION_SEARCH,
                                                       const std::string& key = "")
    {
        SessionPeer matching(MatchingPort, Keys.first);
        return matching.Ask(kind, key.empty() ? Keys.value : key, number, type);
    }

    // A guess from one address of a crowd: a join by the next room number in turn, from 1 to 99999 and round again,
    // passing over the one room that there is.
    std::optional<session_wire::SessionResult> GuessAnother(std::atomic<uint32_t>& next, uint32_t roomNumber,
                                                            const std::string& from) const
    {
        uint32_t number = next.fetch_add(1) % 99999 + 1;
        while (number == roomNumber)
            number = next.fetch_add(1) % 99999 + 1;
        SessionPeer guesser(MatchingPort, Keys.first, from.c_str());
        return guesser.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, number, CREATE_TYPE::SESSION_SEARCH, 10101, 0,
                           10s);
    }

    // A member that has made or joined a room and has connected to the session server, from this address.
    Peer Seat(uint32_t number, CREATE_TYPE type = CREATE_TYPE::SESSION_SEARCH, const char* from = nullptr)
    {
        SessionPeer matching(MatchingPort, Keys.first, from);
        const auto kind = number == 0 && type != CREATE_TYPE::RANDOM_MATCHING ? MULTI_DATA_TYPE::CREATE_SESSION
                                                                              : MULTI_DATA_TYPE::JOIN_SESSION;
        const auto result = matching.Ask(kind, Keys.value, number, type);
        EXPECT_TRUE(result && result->result == session_wire::Success)
            << (result ? "refused: " + std::to_string(result->result) : "unanswered");
        EXPECT_TRUE(result && result->portNo == SessionPort);
        auto member = std::make_unique<SessionPeer>(SessionPort, Keys.first, from);
        member->Connect(matching);
        // Before the first member list, or the member would not find itself in it.
        const auto first = member->Read();
        EXPECT_TRUE(first && session_wire::KindOf(first->getDataType()) == MULTI_DATA_TYPE::CONNECT_SESSION_RESULT);
        EXPECT_TRUE(first && BitConv::ToUInt16(first->Payload(), 0) == session_wire::Success);
        return member;
    }

    Peer Host(CREATE_TYPE type = CREATE_TYPE::SESSION_SEARCH)
    {
        SessionPeer matching(MatchingPort, Keys.first);
        const auto result = matching.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value, 0, type);
        EXPECT_TRUE(result && result->result == session_wire::Success);
        auto member = std::make_unique<SessionPeer>(SessionPort, Keys.first);
        member->Connect(matching);
        EXPECT_TRUE(member->Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT));
        return member;
    }

    // Reads member lists until one has this many members.
    static std::optional<session_wire::SessionMembers> AwaitMembers(SessionPeer& peer, int count)
    {
        while (const auto frame = peer.Await(MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT))
        {
            if (const auto members = MembersOf(*frame); MemberCount(members) == count)
                return members;
        }
        return std::nullopt;
    }

    // Reads member lists until one lists this member, or until one no longer does.
    static bool AwaitListed(SessionPeer& peer, uint32_t userId, bool isListed)
    {
        while (const auto frame = peer.Await(MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT))
        {
            const auto members = MembersOf(*frame);
            if ((std::ranges::find(members.userid, userId) != members.userid.end()) == isListed)
                return true;
        }
        return false;
    }

    // Whether the frame that `from` sends reaches `to` within the wait: a long one where it must, which a loaded
    // machine cannot outlast, and a short one where it must not.
    static bool Reaches(SessionPeer& from, SessionPeer& to, uint8_t marker, std::chrono::milliseconds wait = 10s)
    {
        from.Write(CharSelect(marker), static_cast<uint8_t>(MULTI_DATA_TYPE::CHAR_SELECT));
        while (const auto frame = to.Await(MULTI_DATA_TYPE::CHAR_SELECT, wait))
        {
            if (frame->Payload()[0] == marker)
                return frame->getUserId() == from.UserId;
        }
        return false;
    }

    // Starts the server again with these limits of open descriptors.
    void Restart(int softLimit, std::optional<int> hardLimit)
    {
        Stop();
        SoftDescriptorLimit = softLimit;
        HardDescriptorLimit = hardLimit;
        Start({"--debug-api"});
        SetClock("2026-03-01 12:00:00");
        Keys = Ask<api::MatchingHostReply>("/api/multi_server/active_matching_host");
    }

    struct Bystander
    {
        int Failed = 0;
        double Slowest = 0;
    };

    // A bystander asks for its home page again and again, each time on a connection of its own, while `flood` comes
    // and holds.
    Bystander HomeWhile(const std::function<void()>& flood) const
    {
        std::atomic<bool> isFlooding = true;
        Bystander seen;
        std::jthread bystander([&] {
            while (isFlooding)
            {
                const auto asked = std::chrono::steady_clock::now();
                httplib::Client http(Url);
                http.set_read_timeout(20);
                const auto home =
                    http.Post("/api/home/home", {{"Authorization", "velmar " + Token}}, "{}", "application/json");
                seen.Failed += !home || home->status != 200;
                seen.Slowest = std::max(
                    seen.Slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
            }
        });
        flood();
        isFlooding = false;
        bystander.join();
        return seen;
    }

    api::MatchingHostReply Keys;
};

TEST_F(MultiServer, TheApiHandsOutTheMatchingServerAndItsKeys)
{
    EXPECT_EQ(Keys.host, "127.0.0.1");
    EXPECT_EQ(Keys.port, MatchingPort);
    EXPECT_FALSE(Keys.value.empty());
    EXPECT_NE(Keys.first, 0u);
}

TEST_F(MultiServer, AHostsRoomIsJoinedByNumberAndItsMembersTalkWithoutEcho)
{
    const Peer host = Host();
    ASSERT_GE(host->SessionId, 1u);
    ASSERT_LE(host->SessionId, 99999u);
    const Peer guest = Seat(host->SessionId);

    const auto seen = AwaitMembers(*host, 2);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->hostid, host->UserId);
    EXPECT_EQ(seen->userid[1], guest->UserId);
    ASSERT_TRUE(AwaitMembers(*guest, 2));

    EXPECT_TRUE(Reaches(*guest, *host, 2));
    EXPECT_FALSE(guest->Await(MULTI_DATA_TYPE::CHAR_SELECT, 200ms)) << "the sender heard itself";
    // The keep-alive stays with the server.
    host->Write(SocketData::FromPayload({}), session_wire::SystemType(MULTI_DATA_TYPE::PERIOD_CONTACT), 30005);
    EXPECT_FALSE(guest->Read(200ms));

    // Only the host may start, and then everyone hears it; the room takes no one else.
    guest->WriteSystem(MULTI_DATA_TYPE::GAME_START);
    const auto refused = guest->Await(MULTI_DATA_TYPE::GAME_START_RESULT);
    ASSERT_TRUE(refused);
    EXPECT_EQ(BitConv::ToUInt16(refused->Payload(), 0), Code(NET_ERROR::SESSION_STATUS_INCORRECT1));
    host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
    for (SessionPeer* member : {host.get(), guest.get()})
    {
        const auto started = member->Await(MULTI_DATA_TYPE::GAME_START_RESULT);
        ASSERT_TRUE(started);
        EXPECT_EQ(BitConv::ToUInt16(started->Payload(), 0), session_wire::Success);
    }
    EXPECT_EQ(Request(MULTI_DATA_TYPE::JOIN_SESSION, host->SessionId)->result, Code(NET_ERROR::SESSION_GAME_PLAYED1));
}

TEST_F(MultiServer, RefusesUnknownRoomsFullRoomsAndWrongKeys)
{
    const Peer host = Host();
    std::vector<Peer> guests;
    for (int i = 0; i < 3; ++i)
        guests.push_back(Seat(host->SessionId));
    const uint32_t unused = host->SessionId % 99999 + 1;

    struct Case
    {
        MULTI_DATA_TYPE Kind;
        uint32_t Number;
        std::string Key;
        NET_ERROR Expected;
    };
    for (const auto& [kind, number, key, expected] : std::vector<Case>{
             {MULTI_DATA_TYPE::JOIN_SESSION, unused, "", NET_ERROR::SESSION_NOT_EXIST4},
             {MULTI_DATA_TYPE::JOIN_SESSION, 100000, "", NET_ERROR::SESSION_NOT_EXIST4},
             {MULTI_DATA_TYPE::JOIN_SESSION, host->SessionId, "", NET_ERROR::SESSION_GAME_PLAYED2},
             {MULTI_DATA_TYPE::JOIN_SESSION, host->SessionId, "wrong", NET_ERROR::ACCOUNT_CREATE_FAILED2},
             {MULTI_DATA_TYPE::CREATE_SESSION, 0, "wrong", NET_ERROR::ACCOUNT_CREATE_FAILED1},
         })
    {
        const auto result = Request(kind, number, CREATE_TYPE::SESSION_SEARCH, key);
        ASSERT_TRUE(result) << number;
        EXPECT_EQ(result->result, Code(expected)) << number << ' ' << key;
        EXPECT_EQ(NetError::Texts(static_cast<NET_ERROR>(result->result))[0],
                  kind == MULTI_DATA_TYPE::JOIN_SESSION ? "参加できませんでした" : "募集の開始をできませんでした");
    }

    // An invited newcomer typing the number of a room made for another quest, by number or for random matching, is
    // told there is no such room; anybody else typing it gets in, as does the newcomer in an invitation's room.
    struct Entry
    {
        CREATE_TYPE Room;
        CREATE_TYPE Guest;
        uint16_t Expected;
    };
    for (const auto& [type, guest, expected] : std::vector<Entry>{
             {CREATE_TYPE::SESSION_SEARCH, CREATE_TYPE::IKINARI_MULTI, Code(NET_ERROR::SESSION_NOT_EXIST4)},
             {CREATE_TYPE::RANDOM_MATCHING, CREATE_TYPE::IKINARI_MULTI, Code(NET_ERROR::SESSION_NOT_EXIST4)},
             {CREATE_TYPE::IKINARI_MULTI, CREATE_TYPE::IKINARI_MULTI, session_wire::Success},
             {CREATE_TYPE::SESSION_SEARCH, CREATE_TYPE::SESSION_SEARCH, session_wire::Success},
             {CREATE_TYPE::RANDOM_MATCHING, CREATE_TYPE::SESSION_SEARCH, session_wire::Success},
         })
    {
        const Peer numbered = Host(type);
        const auto joined = Request(MULTI_DATA_TYPE::JOIN_SESSION, numbered->SessionId, guest);
        ASSERT_TRUE(joined);
        EXPECT_EQ(joined->result, expected)
            << "room " << static_cast<int>(type) << ", guest " << static_cast<int>(guest);
    }
}

TEST_F(MultiServer, ARandomJoinFindsAnOpenRoomOfTheQuestOrSaysThereIsNone)
{
    const auto none = Request(MULTI_DATA_TYPE::JOIN_SESSION, 0, CREATE_TYPE::RANDOM_MATCHING);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->result, Code(NET_ERROR::SESSION_FIND_SESSIONID_ZERO1));

    const Peer closed = Host();
    const Peer open = Host(CREATE_TYPE::RANDOM_MATCHING);
    const Peer guest = Seat(0, CREATE_TYPE::RANDOM_MATCHING);
    EXPECT_EQ(guest->SessionId, open->SessionId);

    // A room entered by its number opens to random matching when its host says so.
    SocketData status =
        SocketData::FromPayload(std::vector<uint8_t>{static_cast<uint8_t>(SESSION_STATUS::RANDOM_MATCHING)});
    closed->WriteSystem(MULTI_DATA_TYPE::CHANGE_SESSION_STATUS, status);
    const auto changed = closed->Await(MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->Payload()[2], static_cast<uint8_t>(SESSION_STATUS::RANDOM_MATCHING));
    std::vector<Peer> more;
    for (int i = 0; i < 3; ++i)
        more.push_back(Seat(0, CREATE_TYPE::RANDOM_MATCHING));
    EXPECT_TRUE(std::ranges::any_of(more, [&](const Peer& peer) { return peer->SessionId == closed->SessionId; }));
}

TEST_F(MultiServer, TheSessionServerTrustsOnlyReservedMembersSpeakingForThemselves)
{
    const Peer host = Host();
    const Peer guest = Seat(host->SessionId);
    ASSERT_TRUE(AwaitMembers(*host, 2));

    // A stranger that presents the room and the id of a seat that a member holds takes no seat.
    for (const uint32_t taken : {host->UserId, guest->UserId})
    {
        SessionPeer stranger(SessionPort, Keys.first);
        stranger.UserId = taken;
        stranger.SessionTime = host->SessionTime;
        stranger.SessionId = host->SessionId;
        stranger.WriteSystem(MULTI_DATA_TYPE::CONNECT_SESSION);
        const auto refused = stranger.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT);
        ASSERT_TRUE(refused) << taken;
        EXPECT_EQ(BitConv::ToUInt16(refused->Payload(), 0), Code(NET_ERROR::SESSION_NOT_EXIST2)) << taken;
        EXPECT_TRUE(stranger.AwaitClosed(10s)) << taken;
    }

    const uint32_t own = guest->UserId;
    guest->UserId = host->UserId;
    EXPECT_FALSE(Reaches(*guest, *host, 3, 1s)) << "a member spoke for the host";
    guest->UserId = own;
    EXPECT_TRUE(Reaches(*guest, *host, 3));
}

// A broken stream costs its sender the link, and no one else waits for it.
TEST_F(MultiServer, GarbageTruncatedAndOversizedFramesCutOnlyTheirSender)
{
    const Peer host = Host();
    const Peer guest = Seat(host->SessionId);
    std::vector<Peer> vandals;
    for (int i = 0; i < 2; ++i)
        vandals.push_back(Seat(host->SessionId));
    ASSERT_TRUE(AwaitMembers(*host, 4));

    // A frame that claims more than it brings stalls only its own link.
    const std::vector<uint8_t> truncated{0, 0x10, 0x00, 0, 1, 2, 3};
    vandals[0]->WriteBytes(truncated);
    std::vector<uint8_t> garbage(300);
    std::ranges::generate(garbage, [n = 7u]() mutable { return static_cast<uint8_t>(n = n * 1103515245u + 12345u); });
    garbage[1] = 0x00;
    garbage[2] = 0x40;
    vandals[1]->WriteBytes(garbage);
    EXPECT_TRUE(vandals[1]->AwaitClosed(10s));
    EXPECT_TRUE(Reaches(*guest, *host, 1));
    EXPECT_TRUE(Reaches(*host, *guest, 1));

    // The largest frame that a member may send goes through whole.
    SocketData largest =
        SocketData::FromPayload(std::vector<uint8_t>(LargestRelayed - MULTI_DATA::EMPTY_FRAME_SIZE, 9));
    guest->Write(largest, 0, 30010);
    // The member list that the vandal's departure pushes may come first.
    std::optional<SocketData> relayed;
    while ((relayed = host->Read()) && relayed->getSize() != LargestRelayed)
    {
    }
    ASSERT_TRUE(relayed) << "the largest frame did not arrive whole";

    // A member cut for a frame too short to be one, or for a whole frame whose seal is broken, finds its seat free
    // when it comes straight back, and the host hears it go. The stalled vandal is cut in its turn once its frame's
    // time is up, which a slow machine may reach here.
    uint32_t cut = 0;
    for (const int shortSize : {0, 18, -1})
    {
        const Peer member = Seat(host->SessionId);
        if (cut != 0)
            EXPECT_TRUE(AwaitListed(*host, cut, false)) << shortSize;
        ASSERT_TRUE(AwaitListed(*host, member->UserId, true)) << shortSize;
        std::vector<uint8_t> bytes{0, 0, static_cast<uint8_t>(shortSize), 0, 0};
        if (shortSize < 0)
        {
            bytes = member->Sealed(CharSelect(5), static_cast<uint8_t>(MULTI_DATA_TYPE::CHAR_SELECT));
            bytes.back() ^= 0x5A;
        }
        member->WriteBytes(bytes);
        EXPECT_TRUE(member->AwaitClosed(10s)) << shortSize;
        cut = member->UserId;
    }
    EXPECT_TRUE(AwaitListed(*host, cut, false));
    EXPECT_TRUE(Reaches(*guest, *host, 4));
}

// What one member may send is bounded well above the game's own traffic, so that a member that floods the room is cut
// off before one that reads slowly falls behind.
TEST_F(MultiServer, AMemberThatFloodsTheRoomIsCutBeforeASlowReaderFallsBehind)
{
    constexpr uint16_t BattleChannel = 30010;
    // The most that the game sends at once: the records of a turn change, the units' own among them, and more.
    const Peer host = Host();
    const Peer guest = Seat(host->SessionId);
    ASSERT_TRUE(AwaitMembers(*host, 2));
    for (int i = 0; i < 200; ++i)
        guest->Write(SocketData::FromPayload(std::vector<uint8_t>(40, static_cast<uint8_t>(i))), 0, BattleChannel);
    guest->Write(SocketData::FromPayload(std::vector<uint8_t>(12000, 1)), 0, BattleChannel);
    int arrived = 0;
    while (const auto frame = host->Read(5s))
    {
        if (frame->getNetworkId() == BattleChannel && ++arrived == 201)
            break;
    }
    EXPECT_EQ(arrived, 201) << "the game's own burst was cut short";

    struct Flood
    {
        size_t FrameBytes;
        int Frames;
    };
    for (const auto& [frameBytes, frames] : {Flood{60000, 200}, Flood{8000, 1500}})
    {
        const Peer room = Host();
        const Peer slow = Seat(room->SessionId);
        const Peer griefer = Seat(room->SessionId);
        ASSERT_TRUE(AwaitMembers(*slow, 3));
        const int small = 4096;
        setsockopt(slow->Descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));

        std::jthread flood([&, frameBytes, frames] {
            const SocketData big = SocketData::FromPayload(std::vector<uint8_t>(frameBytes, 7));
            for (int i = 0; i < frames; ++i)
                griefer->Write(big, 0, BattleChannel);
        });
        // The slow member reads 64 KB a second.
        const auto until = std::chrono::steady_clock::now() + 4s;
        while (std::chrono::steady_clock::now() < until)
        {
            const auto frame = slow->Read(100ms);
            if (frame)
                std::this_thread::sleep_for(std::chrono::microseconds(frame->getSize() * 1000000 / 65536));
        }
        EXPECT_TRUE(griefer->AwaitClosed(10s)) << frameBytes;
        EXPECT_TRUE(Reaches(*room, *slow, 8, 30s)) << frameBytes << ": the slow member was dropped";
    }
}

// An account that rests as long as its listener remembers it takes a fresh turn, so a crowd whose accounts take turns
// and rest between them keeps every place with places * (turn + memory) / turn accounts, and makes them once. The
// session listener has 1,200 seats on a process of 4,096 descriptors: keeping them all must take more accounts than
// may be made in an hour, a memory of some 17 turns or more; one of a turn or two lets an hour's new accounts keep
// every seat for good. The matching listener's turn is far shorter, and is held the same.
TEST(MultiServerTurns, TheListenersRememberAnAccountForManyOfItsTurns)
{
    boost::asio::io_context context;
    server::ReadyWork ready(context, 1);
    server::multi::Rooms rooms;
    server::multi::GuessGuard guesses;
    const auto keys = server::multi::Keys::Random();
    const server::multi::MatchingServer matching(ready, rooms, keys, guesses, 1024);
    const server::multi::SessionServer session(ready, rooms, keys, guesses, 1024);
    constexpr size_t SessionSeats = 1200;
    for (const auto& [name, turns] : {std::pair{"matching", matching.Turns()}, std::pair{"session", session.Turns()}})
    {
        ASSERT_GT(turns.Turn.count(), 0) << name;
        const auto accountsAPlace = static_cast<size_t>((turns.Turn + turns.Memory) / turns.Turn);
        EXPECT_GT(SessionSeats * accountsAPlace, server::ClientBounds::NewAccountsAnHour)
            << name << ": an account is remembered for " << accountsAPlace - 1 << " turns";
    }
}

// What a member may send: the game's own burst at once, then a steady pace, in bytes and in frames alike, each bound
// holding whatever the other allows; a frame larger than the session listener takes, never.
TEST(SendAllowance, AMemberSendsABurstAtOnceAndThenOnlyAtItsPace)
{
    using server::multi::SendAllowance;
    struct Pace
    {
        size_t FrameBytes;
        int AtOnce;
        int ASecondLater;
    };
    const auto start = SendAllowance::Clock::now();
    // 64 KB at once and then 16 KB a second; 256 frames at once and then 64 a second.
    for (const auto& [frameBytes, atOnce, aSecondLater] :
         {Pace{16 * 1024, 4, 1}, Pace{8 * 1024, 8, 2}, Pace{64, 256, 64}})
    {
        SendAllowance allowance;
        const auto sent = [&](SendAllowance::Clock::time_point at) {
            int taken = 0;
            while (taken < 2000 && allowance.Take(frameBytes, at))
                ++taken;
            return taken;
        };
        EXPECT_EQ(sent(start), atOnce) << frameBytes;
        EXPECT_EQ(sent(start + 1s), aSecondLater) << frameBytes;
    }
    EXPECT_FALSE(SendAllowance().Take(SendAllowance::MostFrameBytes + 1, start));
}

TEST_F(MultiServer, AMemberThatDropsLeavesTheListAndTheHostPassesOn)
{
    Peer host = Host();
    const Peer guest = Seat(host->SessionId);
    const Peer third = Seat(host->SessionId);
    ASSERT_TRUE(AwaitMembers(*guest, 3));

    const uint32_t hostId = host->UserId;
    host.reset();
    const auto left = AwaitMembers(*guest, 2);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->hostid, guest->UserId);
    EXPECT_EQ(std::ranges::count(left->userid, hostId), 0);
    EXPECT_TRUE(Reaches(*third, *guest, 5));
}

// Frames that the game would take for the servers' results, or for its host's, if a guest could send them.
TEST_F(MultiServer, OnlyPeerMessagesAreRelayedAndTheHostsOnlyFromTheHost)
{
    const Peer host = Host();
    const Peer guest = Seat(host->SessionId);
    ASSERT_TRUE(AwaitMembers(*host, 2));
    ASSERT_TRUE(AwaitMembers(*guest, 2));

    const SocketData forged = SocketData::FromPayload(std::vector<uint8_t>(53, 0));
    for (const auto kind : {MULTI_DATA_TYPE::CREATE_SESSION_RESULT, MULTI_DATA_TYPE::CONNECT_SESSION_RESULT,
                            MULTI_DATA_TYPE::JOIN_SESSION_RESULT, MULTI_DATA_TYPE::GAME_START_RESULT,
                            MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT, MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT,
                            MULTI_DATA_TYPE::LAST_SELECT, MULTI_DATA_TYPE::GAME_START_SYNC})
        guest->Write(forged, static_cast<uint8_t>(kind));
    // A battle channel's frame has no kind of its own.
    guest->Write(forged, static_cast<uint8_t>(MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT), 30010);
    // The relay keeps a sender's order: whatever of the above got through comes before the marker.
    guest->Write(CharSelect(7), static_cast<uint8_t>(MULTI_DATA_TYPE::CHAR_SELECT));
    std::vector<uint8_t> relayed;
    while (const auto frame = host->Read(10s))
    {
        if (session_wire::KindOf(frame->getDataType()) == MULTI_DATA_TYPE::CHAR_SELECT)
            break;
        relayed.push_back(frame->getDataType());
    }
    EXPECT_TRUE(relayed.empty()) << "the first forged type that reached the host: " << int(relayed.front());

    // The host's own messages reach the guests.
    for (const auto kind : {MULTI_DATA_TYPE::LAST_SELECT, MULTI_DATA_TYPE::GAME_START_SYNC})
    {
        host->Write(SocketData::FromPayload(std::vector<uint8_t>(kind == MULTI_DATA_TYPE::LAST_SELECT ? 24 : 0, 0)),
                    static_cast<uint8_t>(kind));
        const auto frame = guest->Await(kind, 10s);
        ASSERT_TRUE(frame) << int(kind);
        EXPECT_EQ(frame->getUserId(), host->UserId);
    }
}

// A stranger who has joined knows the room's time and number; the next guest's id must still be out of its reach.
TEST_F(MultiServer, AStrangerWhoJoinedCannotTakeTheNextGuestsSeat)
{
    const Peer host = Host();
    SessionPeer stranger(MatchingPort, Keys.first);
    ASSERT_EQ(stranger.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId)->result, session_wire::Success);
    SessionPeer guest(MatchingPort, Keys.first);
    ASSERT_EQ(guest.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId)->result, session_wire::Success);

    for (const uint32_t guess : {stranger.UserId + 1, host->UserId + 2})
    {
        SessionPeer taker(SessionPort, Keys.first);
        taker.UserId = guess;
        taker.SessionTime = stranger.SessionTime;
        taker.SessionId = stranger.SessionId;
        taker.WriteSystem(MULTI_DATA_TYPE::CONNECT_SESSION);
        const auto refused = taker.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT);
        ASSERT_TRUE(refused);
        EXPECT_EQ(BitConv::ToUInt16(refused->Payload(), 0), Code(NET_ERROR::SESSION_NOT_EXIST2)) << guess;
    }
    SessionPeer seated(SessionPort, Keys.first);
    seated.Connect(guest);
    const auto accepted = seated.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(BitConv::ToUInt16(accepted->Payload(), 0), session_wire::Success);
}

TEST_F(MultiServer, OneConnectionTakesOneSeat)
{
    const Peer host = Host();
    SessionPeer hoarder(MatchingPort, Keys.first);
    ASSERT_EQ(hoarder.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId)->result, session_wire::Success);
    const auto second = hoarder.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->result, Code(NET_ERROR::SESSION_JOIN_FAILED1));
    EXPECT_TRUE(hoarder.AwaitClosed(5s));
    // Two seats are left for others.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Request(MULTI_DATA_TYPE::JOIN_SESSION, host->SessionId)->result, session_wire::Success);
}

TEST_F(MultiServer, GuessingRoomNumbersCutsTheConnectionAndSlowsTheAddress)
{
    const Peer host = Host();
    // Numbers that no room has: the host's is the only one.
    uint32_t guess = host->SessionId;
    const auto nextGuess = [&guess] { return guess = guess % 99999 + 1; };
    // Enough for the address to have used up its free guesses even on a machine slow enough to forgive some.
    for (int connection = 0; connection < 4; ++connection)
    {
        SessionPeer guesser(MatchingPort, Keys.first);
        for (int i = 0; i < MatchingServerAnswers; ++i)
        {
            const auto answer = guesser.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, nextGuess());
            ASSERT_TRUE(answer) << connection << ' ' << i;
            EXPECT_EQ(answer->result, Code(NET_ERROR::SESSION_NOT_EXIST4));
        }
        EXPECT_TRUE(guesser.AwaitClosed(5s)) << "a connection went on guessing";
    }

    // The address has used up its guesses: its requests now take turns, a second apart, also for a room that is there.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Request(MULTI_DATA_TYPE::JOIN_SESSION, nextGuess())->result, Code(NET_ERROR::SESSION_NOT_EXIST4));
    // One naming a player that its key was not made for is refused before anything is weighed: it takes no turn of
    // the address's, and learns nothing of the rooms.
    const auto impostor = std::chrono::steady_clock::now();
    SessionPeer naming(MatchingPort, Keys.first);
    const auto named = naming.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId,
                                  CREATE_TYPE::SESSION_SEARCH, 10101, 987654321);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->result, Code(NET_ERROR::ACCOUNT_CREATE_FAILED2));
    EXPECT_LT(std::chrono::steady_clock::now() - impostor, 500ms)
        << "a join naming another player than its key's waited for a turn";
    EXPECT_EQ(Request(MULTI_DATA_TYPE::JOIN_SESSION, host->SessionId)->result, session_wire::Success);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 900ms);

    // A random join names no number, and takes no turn.
    const Peer open = Host(CREATE_TYPE::RANDOM_MATCHING);
    const auto random = std::chrono::steady_clock::now();
    EXPECT_EQ(Request(MULTI_DATA_TYPE::JOIN_SESSION, 0, CREATE_TYPE::RANDOM_MATCHING)->result, session_wire::Success);
    EXPECT_LT(std::chrono::steady_clock::now() - random, 500ms) << "a random join waited for the address's turn";
}

// A key that this server never made is refused before the guess guard weighs anything: from an address that has used
// up its free guesses, each join by number with such a key is told so at once, none waiting for a turn of the
// address's line or told to come back later.
TEST_F(MultiServer, AWrongKeyFromAGuessersAddressIsRefusedBeforeItsTurn)
{
    const Peer host = Host();
    uint32_t guess = host->SessionId;
    for (int connection = 0; connection < 4; ++connection)
    {
        SessionPeer guesser(MatchingPort, Keys.first);
        for (int i = 0; i < MatchingServerAnswers; ++i)
            ASSERT_TRUE(guesser.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, guess = guess % 99999 + 1))
                << connection << ' ' << i;
    }
    for (int i = 0; i < 3; ++i)
    {
        const auto asked = std::chrono::steady_clock::now();
        const auto answer =
            Request(MULTI_DATA_TYPE::JOIN_SESSION, host->SessionId, CREATE_TYPE::SESSION_SEARCH, "wrong");
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->result, Code(NET_ERROR::ACCOUNT_CREATE_FAILED2)) << i;
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 500ms)
            << "a wrong key waited for the address's turn: " << i;
    }
}

// A crowd of addresses guessing room numbers as fast as the server answers is held to one line for them all, and
// every guess is answered but for one held past its link's life now and then on a loaded machine. Each address is in a
// network of its own, so that no network's line paces them and only the server's holds them: each alone may guess its
// free numbers and one a second beyond.
TEST_F(MultiServer, GuessesFromManyAddressesTakeTurnsFromOneLine)
{
    const Peer host = Host();
    constexpr int Addresses = 64;
    constexpr auto Attack = 8s;
    std::atomic<int> judged = 0;
    std::atomic<int> deferred = 0;
    std::atomic<int> expired = 0;
    std::atomic<int> closedSooner = 0;
    std::atomic<int> leftOpen = 0;
    std::atomic<uint32_t> next = host->SessionId;
    const auto started = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> guessers;
        for (int i = 0; i < Addresses; ++i)
        {
            guessers.emplace_back([&, from = CrowdNetwork(i)] {
                while (std::chrono::steady_clock::now() - started < Attack)
                {
                    uint32_t number = next.fetch_add(1) % 99999 + 1;
                    while (number == host->SessionId)
                        number = next.fetch_add(1) % 99999 + 1;
                    const auto asked = std::chrono::steady_clock::now();
                    SessionPeer guesser(MatchingPort, Keys.first, from.c_str());
                    // Waiting well past the link's life, which starts only once the server has taken the connection
                    // in, so that the server either answers or closes the link however long the kernel held it.
                    const auto answer = guesser.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, number,
                                                    CREATE_TYPE::SESSION_SEARCH, 10101, 0, MatchingLinkLife + 20s);
                    // A guess's turn is at most 5 s away, and the link lives 10 s from when it was taken in; on a
                    // machine loaded enough that a guess sits longer than that before its turn comes, its link is
                    // closed unanswered at the end of its life, as the server promises. A guess unanswered any other
                    // way, or whose link was closed sooner, was lost.
                    if (!answer && !guesser.IsOpen() && std::chrono::steady_clock::now() - asked >= MatchingLinkLife)
                        ++expired;
                    else if (!answer && !guesser.IsOpen())
                        ++closedSooner;
                    else if (!answer)
                        ++leftOpen;
                    else if (answer->result == Code(NET_ERROR::SESSION_NOT_EXIST4))
                        ++judged;
                    else if (answer->result == Code(NET_ERROR::NEW_FAILED2))
                        ++deferred;
                }
            });
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(closedSooner, 0) << "guesses closed unanswered before their links' end";
    EXPECT_EQ(leftOpen, 0) << "guesses neither answered nor closed";
    // Only a guess that the load held past its link's life, one of an address now and then: a server that let the
    // guesses given a turn wait until their links died would leave about one an address.
    EXPECT_LE(expired, Addresses / 16) << "guesses given a turn were left to their links' end";
    EXPECT_GT(deferred, 0);
    // Beyond what the server takes at full speed and the one quick guess of each address, which may overlap, about two
    // numbers a second at the most: all 99,999 take many hours.
    const double rate = std::max(0, judged - ServerFreeGuesses - Addresses) / seconds;
    std::cout << judged << " numbers judged in " << seconds << " s, " << deferred << " told to wait, " << expired
              << " closed at their link's end; at most " << rate << " a second beyond the first "
              << ServerFreeGuesses + Addresses << "\n";
    EXPECT_LT(judged, ServerFreeGuesses + Addresses + 4 * seconds);
}

// While a crowd of addresses guesses, a friend from an address that has named no wrong number is let into the room
// by its number at once.
TEST_F(MultiServer, AFriendFromACleanAddressJoinsByNumberWhileACrowdGuesses)
{
    const Peer host = Host();
    constexpr int Addresses = 64;
    std::atomic<uint32_t> next = host->SessionId;
    // A party that has named one wrong number, alone in its network, is held back by nothing but the server's line.
    const std::string probe = CrowdNetwork(Addresses + 1);
    ASSERT_EQ(GuessAnother(next, host->SessionId, probe)->result, Code(NET_ERROR::SESSION_NOT_EXIST4));
    // Each guesser in a network of its own, so that only the server's line holds the crowd together.
    StoppedTogether guessers;
    for (int i = 0; i < Addresses; ++i)
    {
        guessers.Start([&, from = CrowdNetwork(i)](const std::stop_token& stop) {
            while (!stop.stop_requested())
                GuessAnother(next, host->SessionId, from);
        });
    }
    const auto isServersLineFull = [&] {
        for (int i = 0; i < 5; ++i)
        {
            std::this_thread::sleep_for(1s);
            const auto asked = std::chrono::steady_clock::now();
            const auto answer = GuessAnother(next, host->SessionId, probe);
            if (answer &&
                (answer->result == Code(NET_ERROR::NEW_FAILED2) || std::chrono::steady_clock::now() - asked > 900ms))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(isServersLineFull()) << "the crowd never filled the server's line";

    const auto begun = std::chrono::steady_clock::now();
    SessionPeer friendly(MatchingPort, Keys.first, "127.0.0.20");
    const auto answer = friendly.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId,
                                     CREATE_TYPE::SESSION_SEARCH, 10101, 0, 10s);
    const auto waited = std::chrono::steady_clock::now() - begun;
    guessers.Stop();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, session_wire::Success);
    EXPECT_LT(waited, 1s) << "the friend waited on the crowd's line";
}

// A LAN party, each member at an address of its own in one /24, two of whom mistyped a room number: its 15 friends,
// the first and then the others together, each sit down within the longest wait, whether the two named the right
// number after or never did (they gave up, or their friend's room closed). Without the mistypes told apart from
// guessing, 5 of them sat down in it and the rest were told to come back later, the last after 14 s; and so they still
// did where no right number followed the mistypes.
TEST_F(MultiServer, ALanPartyWhoseMembersMistypedANumberSitsDownTogether)
{
    constexpr int Friends = 15;
    constexpr int RoomsMade = 6;
    struct Case
    {
        const char* Name;
        const char* Network;
        int WrongEach;
        bool NameTheRight;
    };
    for (const Case& test : {Case{"each then naming the right number", "127.0.50.", 1, true},
                             Case{"each mistyping once and never naming a right one", "127.0.51.", 1, false},
                             Case{"each mistyping twice and never naming a right one", "127.0.52.", 2, false}})
    {
        const auto lan = [&](int host) { return test.Network + std::to_string(host); };
        std::vector<Peer> hosts;
        std::vector<uint32_t> rooms;
        for (int n = 0; n < RoomsMade; ++n)
        {
            hosts.push_back(Seat(0, CREATE_TYPE::SESSION_SEARCH, lan(100 + n).c_str()));
            rooms.push_back(hosts.back()->SessionId);
        }
        ASSERT_TRUE(std::ranges::none_of(rooms, [](uint32_t room) { return room == 0; })) << test.Name;
        const auto join = [&](const std::string& from, uint32_t number) {
            SessionPeer joining(MatchingPort, Keys.first, from.c_str());
            return joining.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, number, CREATE_TYPE::SESSION_SEARCH, 10101, 0,
                               10s);
        };
        // Each mistypes the number of a room of its own, and may then name it.
        std::vector<int> seatsLeft(RoomsMade, 3);
        for (int n = 0; n < 2; ++n)
        {
            uint32_t typo = rooms[n];
            for (int wrong = 0; wrong < test.WrongEach; ++wrong)
            {
                typo = typo % 99999 + 1;
                while (std::ranges::find(rooms, typo) != rooms.end())
                    typo = typo % 99999 + 1;
                const auto answer = join(lan(1 + n), typo);
                ASSERT_TRUE(answer && answer->result == Code(NET_ERROR::SESSION_NOT_EXIST4)) << test.Name << " " << n;
            }
            if (!test.NameTheRight)
                continue;
            const auto right = join(lan(1 + n), rooms[n]);
            ASSERT_TRUE(right && right->result == session_wire::Success) << test.Name << " " << n;
            --seatsLeft[n];
        }
        std::vector<uint32_t> numbers;
        for (int n = 0; n < RoomsMade; ++n)
            for (; seatsLeft[n] > 0 && std::ssize(numbers) < Friends; --seatsLeft[n])
                numbers.push_back(rooms[n]);
        std::vector<uint16_t> results(Friends, 0);
        std::vector<double> waited(Friends, 0);
        const auto begun = std::chrono::steady_clock::now();
        const auto ask = [&](int n) {
            const auto answer = join(lan(10 + n), numbers[n]);
            results[n] = answer ? answer->result : 0;
            waited[n] = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        };
        // The first friend is answered before the others ask. Until a right number has been named from within the
        // party, its newcomers asking in the same instant as the first take turns of its line a second apart, and those
        // beyond the longest wait are told to come back later: a loaded machine stretches that instant until all of
        // them ask within it, while the first one's join is still being judged.
        ask(0);
        {
            std::vector<std::jthread> friends;
            for (int n = 1; n < Friends; ++n)
                friends.emplace_back(ask, n);
        }
        for (int n = 0; n < Friends; ++n)
        {
            EXPECT_EQ(results[n], session_wire::Success) << test.Name << ": friend " << n;
            EXPECT_LT(waited[n], 5.0) << test.Name << ": friend " << n;
        }
    }
}

// One player guessing behind an address that others share (a carrier's, a school's) holds back only the numbered joins
// from it, and those are answered: a seat taken with its right ids, or a room made, is never held up.
TEST_F(MultiServer, AGuesserBehindASharedAddressHoldsUpNoSeat)
{
    const char* const shared = "127.0.0.9";
    const Peer other = Host();
    std::atomic<uint32_t> guess = other->SessionId;
    const auto guessFromShared = [&](std::chrono::milliseconds wait) {
        SessionPeer guesser(MatchingPort, Keys.first, shared);
        return guesser.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, guess.fetch_add(1) % 99999 + 1,
                           CREATE_TYPE::SESSION_SEARCH, 10101, 0, wait);
    };
    // More than the address may guess at once, even on a machine slow enough to forgive one.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(guessFromShared(5s));
    // The address's line is full.
    std::vector<std::jthread> guessers;
    for (int i = 0; i < 8; ++i)
        guessers.emplace_back([&] { guessFromShared(10s); });
    std::this_thread::sleep_for(300ms);

    // A host behind the address makes its room and takes its seat at once.
    const auto begun = std::chrono::steady_clock::now();
    SessionPeer matching(MatchingPort, Keys.first, shared);
    const auto made = matching.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->result, session_wire::Success);
    SessionPeer host(SessionPort, Keys.first, shared);
    host.Connect(matching);
    const auto seated = host.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT);
    ASSERT_TRUE(seated);
    EXPECT_EQ(BitConv::ToUInt16(seated->Payload(), 0), session_wire::Success);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 1s) << "the seat waited for the guesser's turns";

    // A friend behind the address is answered, if only to come back later; one elsewhere gets in at once.
    SessionPeer behind(MatchingPort, Keys.first, shared);
    const auto answer = behind.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host.SessionId,
                                   CREATE_TYPE::SESSION_SEARCH, 10101, 0, 10s);
    ASSERT_TRUE(answer) << "a friend's join went unanswered";
    EXPECT_TRUE(answer->result == session_wire::Success || answer->result == Code(NET_ERROR::NEW_FAILED2));
    const auto elsewhere = std::chrono::steady_clock::now();
    SessionPeer friendly(MatchingPort, Keys.first, "127.0.0.10");
    EXPECT_EQ(friendly.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host.SessionId)->result, session_wire::Success);
    EXPECT_LT(std::chrono::steady_clock::now() - elsewhere, 1s);
}

// A guesser behind an address that a friend shares, a player of its own: its wrong numbers hold back its own line and
// not every newcomer behind the address, and the friend, asking with its own key, has its joins by number answered at
// once.
TEST_F(MultiServer, AFriendBehindAGuessersAddressJoinsByNumberAtOnce)
{
    const char* const shared = "127.0.0.15";
    const std::string guesserToken = SignUp("ゲッサー");
    const int64_t guesserId = [&] {
        const std::string previous = std::exchange(Token, guesserToken);
        const int64_t id = Home().player->short_id;
        Token = previous;
        return id;
    }();
    const api::MatchingHostReply guesserKeys = MatchingKeysOf(guesserId);
    std::vector<Peer> hosts;
    for (int i = 0; i < 6; ++i)
        hosts.push_back(Host());
    // Some numbers a second, each waiting for its answer, from connections of its own.
    std::atomic<uint32_t> next = hosts.front()->SessionId;
    const auto guess = [&](const std::stop_token& stop) {
        while (!stop.stop_requested())
        {
            const uint32_t number = next.fetch_add(1) % 99999 + 1;
            if (std::ranges::any_of(hosts, [&](const Peer& host) { return host->SessionId == number; }))
                continue;
            SessionPeer guessing(MatchingPort, Keys.first, shared);
            guessing.Ask(MULTI_DATA_TYPE::JOIN_SESSION, guesserKeys.value, number, CREATE_TYPE::SESSION_SEARCH, 10101,
                         guesserId, 10s);
            std::this_thread::sleep_for(1s);
        }
    };
    StoppedTogether guessers;
    for (int i = 0; i < 4; ++i)
        guessers.Start(guess);
    // Long enough for the guesser's own line to be full.
    std::this_thread::sleep_for(10s);
    // The friend asks as the game does, with its own key and short id.
    const int64_t friendId = Home().player->short_id;
    for (const Peer& host : hosts)
    {
        const auto begun = std::chrono::steady_clock::now();
        SessionPeer friendly(MatchingPort, Keys.first, shared);
        const auto answer = friendly.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId,
                                         CREATE_TYPE::SESSION_SEARCH, 10101, friendId, 10s);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->result, session_wire::Success);
        // A turn of a crowded address's line is a second.
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 900ms) << "the friend waited on the guesser's address";
    }
}

// Wrong seat ids count against the address as wrong numbers do; and a join whose turn is too far off is told to come
// back later, with a text that the game shows, rather than held or left unanswered.
TEST_F(MultiServer, WrongSeatsCountAgainstTheAddressAndAFarTurnIsAnsweredAtOnce)
{
    const Peer host = Host();
    const auto join = [&](const char* from, std::chrono::milliseconds wait = 5s) {
        SessionPeer joiner(MatchingPort, Keys.first, from);
        return joiner.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId % 99999 + 1,
                          CREATE_TYPE::SESSION_SEARCH, 10101, 0, wait);
    };
    const auto timed = [](const auto& ask) {
        const auto begun = std::chrono::steady_clock::now();
        ask();
        return std::chrono::steady_clock::now() - begun;
    };

    // Beyond the first eight, each wrong seat is answered later than the one before, holding its connection.
    for (int i = 0; i < 10; ++i)
    {
        SessionPeer taker(SessionPort, Keys.first, "127.0.0.11");
        taker.UserId = host->UserId + 1 + static_cast<uint32_t>(i);
        taker.SessionTime = host->SessionTime;
        taker.SessionId = host->SessionId;
        const auto asked = std::chrono::steady_clock::now();
        taker.WriteSystem(MULTI_DATA_TYPE::CONNECT_SESSION);
        const auto refused = taker.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT);
        ASSERT_TRUE(refused);
        EXPECT_EQ(BitConv::ToUInt16(refused->Payload(), 0), Code(NET_ERROR::SESSION_NOT_EXIST2));
        if (i == 9)
            EXPECT_GE(std::chrono::steady_clock::now() - asked, 900ms) << "wrong seats have no bound of their own";
    }
    for (const auto& [from, isHeld] : {std::pair{"127.0.0.11", true}, std::pair{"127.0.0.12", false}})
    {
        join(from);
        const auto waited = timed([&] { join(from); });
        if (isHeld)
            EXPECT_GE(waited, 900ms) << from;
        else
            EXPECT_LT(waited, 900ms) << from;
    }

    // Turns a second apart: of eight joins at once, the last ones would wait more than five seconds.
    const char* const crowded = "127.0.0.13";
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(join(crowded)->result, Code(NET_ERROR::SESSION_NOT_EXIST4));
    std::vector<std::optional<session_wire::SessionResult>> answers(8);
    std::vector<std::chrono::steady_clock::duration> waits(answers.size());
    {
        std::vector<std::jthread> joins;
        for (size_t i = 0; i < answers.size(); ++i)
            joins.emplace_back([&, i] { waits[i] = timed([&] { answers[i] = join(crowded, 10s); }); });
    }
    int toldToWait = 0;
    for (size_t i = 0; i < answers.size(); ++i)
    {
        ASSERT_TRUE(answers[i]) << "a join went unanswered";
        if (answers[i]->result != Code(NET_ERROR::NEW_FAILED2))
            continue;
        ++toldToWait;
        EXPECT_LT(waits[i], 1s) << "a join was held before it was told to wait";
        EXPECT_EQ(NetError::Texts(NET_ERROR::NEW_FAILED2)[0], "参加できませんでした");
    }
    EXPECT_GE(toldToWait, 1);
    EXPECT_LE(toldToWait, 4);
}

// A session connection whose seat was refused and whose refusal is held back, as a guesser's is, is closed at the next
// frame it sends, a keep-alive or another request for a seat: the game sends nothing while it waits for its seat, and
// a second request on the link would be judged while the first's refusal waits.
TEST_F(MultiServer, ASessionConnectionThatTalksWhileItsRefusalIsHeldIsClosed)
{
    // So is one whose first frame asks for no seat, without an answer and without counting as a wrong seat.
    SessionPeer silent(SessionPort, Keys.first, "127.0.0.22");
    silent.WriteSystem(MULTI_DATA_TYPE::PERIOD_CONTACT);
    EXPECT_FALSE(silent.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT, 5s)) << "a keep-alive was answered as a seat";
    EXPECT_TRUE(silent.AwaitClosed(5s));

    const Peer host = Host();
    const auto wrongSeat = [&](uint32_t offset) {
        auto taker = std::make_unique<SessionPeer>(SessionPort, Keys.first, "127.0.0.21");
        taker->UserId = host->UserId + offset;
        taker->SessionTime = host->SessionTime;
        taker->SessionId = host->SessionId;
        taker->WriteSystem(MULTI_DATA_TYPE::CONNECT_SESSION);
        return taker;
    };
    for (uint32_t i = 1; i <= 9; ++i)
        ASSERT_TRUE(wrongSeat(i)->Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT)) << i;
    // Past the free ones, the refusal is held back; a frame meanwhile ends the connection unanswered.
    for (const MULTI_DATA_TYPE then : {MULTI_DATA_TYPE::PERIOD_CONTACT, MULTI_DATA_TYPE::CONNECT_SESSION})
    {
        const auto talker = wrongSeat(10 + static_cast<uint32_t>(then));
        talker->WriteSystem(then);
        EXPECT_FALSE(talker->Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT, 10s))
            << "the held refusal was sent after " << static_cast<int>(then);
        EXPECT_TRUE(talker->AwaitClosed(5s)) << static_cast<int>(then);
    }
}

// Whether the server has closed the connection, past whatever it said before it closed (a link that gives its place
// up is told the server is crowded), without waiting. What it said is dropped.
bool HasEnded(const SessionPeer& peer)
{
    std::array<char, 512> said{};
    ssize_t read = 0;
    while ((read = recv(peer.Descriptor(), said.data(), said.size(), MSG_DONTWAIT)) > 0)
    {
    }
    return read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}

// Griefers that each stay within their allowance fill a slow reader's queue faster than it reads, 36 KB a second
// against 8: it is a griefer that is cut, and the reader keeps its seat.
TEST_F(MultiServer, GriefersWithinTheirAllowanceFillingASlowReadersQueueAreCutNotTheReader)
{
    constexpr uint16_t BattleChannel = 30010;
    const Peer slow = Host();
    std::vector<Peer> griefers;
    for (int i = 0; i < 3; ++i)
        griefers.push_back(Seat(slow->SessionId));
    ASSERT_TRUE(AwaitMembers(*slow, 4));
    const int small = 4096;
    setsockopt(slow->Descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));

    // Each sends 4 KiB three times a second, three quarters of its pace, after a burst of half its allowance, and
    // takes what it is sent.
    std::atomic<bool> isCut = false;
    StoppedTogether flooding;
    for (const Peer& griefer : griefers)
    {
        flooding.Start([&, member = griefer.get()](const std::stop_token& stop) {
            const SocketData frame = SocketData::FromPayload(std::vector<uint8_t>(4096, 7));
            for (int i = 0; !stop.stop_requested() && member->IsOpen(); ++i)
            {
                member->Write(frame, 0, BattleChannel);
                if (i >= 8)
                    std::this_thread::sleep_for(333ms);
                while (member->Read(1ms))
                {
                }
            }
            isCut = isCut || !member->IsOpen();
        });
    }
    // The reader takes 8 KB a second, and sends its keep-alives, until a griefer is cut or for 40 s.
    const auto until = std::chrono::steady_clock::now() + 40s;
    auto keptAlive = std::chrono::steady_clock::now();
    while (!isCut && slow->IsOpen() && std::chrono::steady_clock::now() < until)
    {
        if (const auto frame = slow->Read(100ms))
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<int64_t>(frame->getSize()) * 1000000 / 8192));
        if (std::chrono::steady_clock::now() - keptAlive > 5s)
        {
            slow->WriteSystem(MULTI_DATA_TYPE::PERIOD_CONTACT);
            keptAlive = std::chrono::steady_clock::now();
        }
    }
    EXPECT_TRUE(isCut) << "no griefer was cut";
    EXPECT_TRUE(slow->IsOpen()) << "the slow reader was cut";
    flooding.Stop();
    const auto stayed = std::ranges::find_if(griefers, [](const Peer& griefer) { return griefer->IsOpen(); });
    ASSERT_NE(stayed, griefers.end());
    EXPECT_TRUE(Reaches(**stayed, *slow, 9, 30s)) << "the slow reader lost its seat";
}

// One address holds at most its share of either listener, however few descriptors the process has; beyond it, a
// newcomer's request is answered as the game tells a player that the server is crowded, never dropped unanswered.
TEST_F(MultiServer, OneAddressBeyondItsShareIsToldTheServerIsCrowded)
{
    const Peer host = Host();
    SessionPeer matching(MatchingPort, Keys.first);
    ASSERT_EQ(matching.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId)->result, session_wire::Success);

    // Idle connections from one address, the host's among them, up to its share of the session listener, each having
    // sent a byte so that the kernel hands it over.
    std::vector<Peer> idle;
    for (int i = 1; i < ListenerShare; ++i)
    {
        idle.push_back(std::make_unique<SessionPeer>(SessionPort, Keys.first));
        ASSERT_EQ(send(idle.back()->Descriptor(), "", 1, 0), 1);
    }
    // A guest, told as a guest: the joiner's refusal, not a maker's.
    SessionPeer beyond(SessionPort, Keys.first);
    beyond.Connect(matching);
    const auto crowded = beyond.AwaitSeat();
    ASSERT_TRUE(crowded) << "a newcomer beyond the address's share was not answered";
    EXPECT_EQ(*crowded, Code(NET_ERROR::NEW_FAILED2));
    EXPECT_TRUE(beyond.AwaitClosed(5s));
    // One beyond the share that asks nothing is handed over once the kernel has waited for its request, and let go
    // 3 s after that, its refusal's place with it.
    SessionPeer silent(SessionPort, Keys.first);
    const auto opened = std::chrono::steady_clock::now();
    EXPECT_TRUE(silent.AwaitClosed(12s)) << "a refused link that asked nothing was kept";
    EXPECT_GT(std::chrono::steady_clock::now() - opened, 5s);

    // The same on the matching listener, for a room made and a room joined.
    std::vector<Peer> asking;
    for (int i = 0; i < ListenerShare; ++i)
    {
        asking.push_back(std::make_unique<SessionPeer>(MatchingPort, Keys.first, Crowd[1]));
        ASSERT_EQ(send(asking.back()->Descriptor(), "", 1, 0), 1);
    }
    for (const auto& [kind, code] : {std::pair{MULTI_DATA_TYPE::CREATE_SESSION, NET_ERROR::SESSION_SERVER_FULL1},
                                     std::pair{MULTI_DATA_TYPE::JOIN_SESSION, NET_ERROR::NEW_FAILED2}})
    {
        SessionPeer more(MatchingPort, Keys.first, Crowd[1]);
        const auto answer = more.Ask(kind, Keys.value, kind == MULTI_DATA_TYPE::JOIN_SESSION ? host->SessionId : 0);
        ASSERT_TRUE(answer) << "a newcomer beyond the address's share was not answered";
        EXPECT_EQ(answer->result, Code(code));
        EXPECT_FALSE(NetError::Texts(code)[1].empty());
    }
    // Another device is let in.
    SessionPeer guest(SessionPort, Keys.first, "127.0.0.2");
    guest.Connect(matching);
    const auto accepted = guest.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(BitConv::ToUInt16(accepted->Payload(), 0), session_wire::Success);
}

// A process of 1,024 descriptors: its matching listener holds some hundred links. A crowd from many networks fills it
// and reopens every link that the server closes; newcomers from a network of their own still make their rooms, each
// taking the place of a link of the networks that hold the most.
TEST_F(MultiServer, NewcomersMakeRoomsWhileACrowdKeepsTheMatchingListenerFull)
{
    constexpr int Networks = 16;
    constexpr int PerNetwork = 8;
    Restart(1024, 1024);
    std::atomic<bool> isFlooding = true;
    std::atomic<int> reopened = 0;
    std::jthread crowd([&] {
        std::vector<Peer> held;
        for (int i = 0; i < Networks * PerNetwork; ++i)
            held.push_back(std::make_unique<SessionPeer>(MatchingPort, Keys.first, CrowdNetwork(i % Networks).c_str()));
        while (isFlooding)
        {
            for (size_t i = 0; i < held.size() && isFlooding; ++i)
            {
                if (held[i]->IsOpen() && !HasEnded(*held[i]))
                    continue;
                held[i] = std::make_unique<SessionPeer>(MatchingPort, Keys.first,
                                                        CrowdNetwork(static_cast<int>(i) % Networks).c_str());
                ++reopened;
            }
        }
    });
    // The kernel hands the crowd's silent links over once it has waited 3 s for their requests.
    std::this_thread::sleep_for(4s);
    // Only once the crowd has stopped may a failure end the test.
    std::vector<std::optional<session_wire::SessionResult>> made;
    for (int i = 0; i < 8; ++i)
        made.push_back(Request(MULTI_DATA_TYPE::CREATE_SESSION));
    isFlooding = false;
    crowd.join();
    for (size_t i = 0; i < made.size(); ++i)
    {
        ASSERT_TRUE(made[i]) << i << ": no answer";
        EXPECT_EQ(made[i]->result, session_wire::Success) << i;
    }
    EXPECT_GT(reopened, 0) << "the crowd never filled the listener";
}

// The same process's session listener holds some two hundred links; a crowd from several networks fills it with
// seated members, and newcomers still sit down, as does a friend who joins one of them.
TEST_F(MultiServer, NewcomersSitDownWhileACrowdHoldsEverySeatOfTheSessionListener)
{
    constexpr int Networks = 8;
    constexpr int PerNetwork = 28;
    Restart(1024, 1024);
    std::vector<Peer> seated;
    for (int i = 0; i < Networks * PerNetwork; ++i)
    {
        const std::string from = CrowdNetwork(i % Networks);
        SessionPeer matching(MatchingPort, Keys.first, from.c_str());
        if (const auto made = matching.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value);
            !made || made->result != session_wire::Success)
            continue;
        auto member = std::make_unique<SessionPeer>(SessionPort, Keys.first, from.c_str());
        member->Connect(matching);
        if (const auto first = member->AwaitSeat(true); first == session_wire::Success)
            seated.push_back(std::move(member));
    }
    ASSERT_GT(seated.size(), 200u) << "the crowd did not fill the listener";

    for (int i = 0; i < 3; ++i)
    {
        const Peer host = Host();
        const Peer guest = Seat(host->SessionId);
        EXPECT_TRUE(AwaitMembers(*host, 2)) << i;
    }
}

// When the session listener is full, a newcomer takes the place of the heaviest network's least recently active link,
// and a seated member's keep-alives make it active: members who keep alive outlast idle ones of their own address,
// even those seated after them.
TEST_F(MultiServer, ASeatedMembersKeepAlivesKeepItsPlaceInAFullSessionListener)
{
    constexpr const char* Busy = "127.0.77.2";
    constexpr int Networks = 8;
    constexpr int PerNetwork = 20;
    // As many as the listener takes from one address.
    constexpr int FromBusy = 64;
    Restart(1024, 1024);
    std::vector<Peer> active;
    std::vector<Peer> idle;
    for (int i = 0; i < FromBusy; ++i)
        (i < 10 ? active : idle).push_back(Seat(0, CREATE_TYPE::SESSION_SEARCH, Busy));
    // A link's activity is marked once a second at most.
    std::this_thread::sleep_for(1100ms);
    const auto keepAlive = [&] {
        for (const Peer& member : active)
            member->Write(SocketData::FromPayload({}), session_wire::SystemType(MULTI_DATA_TYPE::PERIOD_CONTACT),
                          30005);
    };
    keepAlive();
    std::this_thread::sleep_for(100ms);
    std::vector<Peer> crowd;
    for (int i = 0; i < Networks * PerNetwork; ++i)
    {
        const std::string from = CrowdNetwork(i % Networks);
        SessionPeer matching(MatchingPort, Keys.first, from.c_str());
        if (const auto made = matching.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value);
            !made || made->result != session_wire::Success)
            continue;
        crowd.push_back(std::make_unique<SessionPeer>(SessionPort, Keys.first, from.c_str()));
        crowd.back()->Connect(matching);
        crowd.back()->AwaitSeat(true);
    }
    keepAlive();
    const auto closed = std::ranges::count_if(idle, [](const Peer& member) { return member->AwaitClosed(50ms); });
    EXPECT_GT(closed, 0) << "the crowd never filled the listener";
    for (size_t i = 0; i < active.size(); ++i)
        EXPECT_FALSE(active[i]->AwaitClosed(50ms)) << "a member that kept alive lost its place: " << i;
}

// Thirty players at a party behind one address, on a process that may open 4,096 descriptors: each sits down in one of
// the rooms that they make among them, all within five seconds.
TEST_F(MultiServer, APartyOfThirtyBehindOneAddressSitsDownOnAFewDescriptors)
{
    constexpr int Players = 30;
    constexpr const char* Party = "127.0.0.20";
    Restart(1024, 4096);
    const auto started = std::chrono::steady_clock::now();
    std::vector<Peer> seated;
    while (seated.size() < Players)
    {
        seated.push_back(Seat(0, CREATE_TYPE::SESSION_SEARCH, Party));
        const uint32_t room = seated.back()->SessionId;
        for (int guest = 1; guest < session_wire::MemberSlots && seated.size() < Players; ++guest)
            seated.push_back(Seat(room, CREATE_TYPE::SESSION_SEARCH, Party));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // Every one of them is still there: the last room's host hears its guests.
    EXPECT_TRUE(AwaitMembers(*seated[28], 2));
}

// More networks than the session listener has places for, seats and refusals together, each holding one silent link
// and opening it again whenever the server closes it: 30 players at a LAN party behind one address, each with its room
// made, ask for their seats at once, and every one is answered, seated or told that the server is crowded, rather
// than finding its connection dropped (26 of 30 were, from outside, beside 8,400 networks).
TEST_F(MultiServer, ALanPartyBesideMoreNetworksThanTheSessionListenerHoldsIsAnsweredEveryOne)
{
    constexpr int Players = 30;
    const char* const party = "127.50.0.1";
    Restart(1024, 1024);
    const size_t places = server::DescriptorBudget::Of(1024).Session;
    std::vector<std::unique_ptr<SessionPeer>> tickets;
    for (int i = 0; i < Players; ++i)
    {
        tickets.push_back(std::make_unique<SessionPeer>(MatchingPort, Keys.first, party));
        const auto made = tickets.back()->Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value);
        ASSERT_TRUE(made && made->result == session_wire::Success) << i;
    }
    std::atomic<bool> isFlooding = true;
    std::atomic<int> reopened = 0;
    std::jthread crowd([&] {
        const auto network = [](size_t n) { return engine::Format("127.{}.{}.1", 60 + n / 256, n % 256); };
        // What the server answers the crowd is read and dropped, so that its end is seen.
        const auto isGone = [](const SessionPeer& peer) {
            std::array<uint8_t, 256> piece{};
            ssize_t received = 0;
            while ((received = recv(peer.Descriptor(), piece.data(), piece.size(), MSG_DONTWAIT)) > 0)
            {
            }
            return received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        };
        std::vector<Peer> held;
        for (size_t n = 0; n < places * 3 / 2; ++n)
            held.push_back(std::make_unique<SessionPeer>(SessionPort, Keys.first, network(n).c_str()));
        while (isFlooding)
        {
            for (size_t n = 0; n < held.size() && isFlooding; ++n)
            {
                if (!isGone(*held[n]))
                    continue;
                held[n] = std::make_unique<SessionPeer>(SessionPort, Keys.first, network(n).c_str());
                ++reopened;
            }
        }
    });
    // The kernel hands the crowd's silent links over once it has waited 3 s for their requests.
    std::this_thread::sleep_for(4s);
    std::vector<Peer> members;
    for (const auto& ticket : tickets)
    {
        members.push_back(std::make_unique<SessionPeer>(SessionPort, Keys.first, party));
        members.back()->Connect(*ticket);
    }
    std::vector<int> results;
    for (const Peer& member : members)
    {
        const auto answer = member->AwaitSeat(true);
        results.push_back(answer ? *answer : -1);
    }
    // Only once the crowd has stopped may a failure end the test.
    isFlooding = false;
    crowd.join();
    ASSERT_GT(reopened, 0) << "the crowd never filled the listener";
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_TRUE(results[i] == session_wire::Success || results[i] == Code(NET_ERROR::SESSION_SERVER_FULL1))
            << "player " << i << ": " << (results[i] < 0 ? "dropped unanswered" : std::to_string(results[i]));
}

// More networks than the session server has seats for on a few descriptors, each holding one: a newcomer from a fresh
// network is answered, with a seat or with `SESSION_SERVER_FULL1`, and a seat once given is kept while the next
// newcomers come. Taking turns in such a crowd would seat each newcomer only until the next came, and cut some before
// their seat was even answered.
TEST_F(MultiServer, NewcomersBesideMoreNetworksThanSeatsAreAnsweredAndKeepTheSeatTheyAreGiven)
{
    Restart(1024, 1024);
    // The session server's share of 1,024 descriptors, less its refusals' part.
    const size_t seats = server::DescriptorBudget::Of(1024).Session -
                         server::multi::FrameListener::RefusalLinksOf(server::DescriptorBudget::Of(1024).Session);
    const auto network = [](size_t n) { return engine::Format("127.{}.{}.1", 60 + n / 256, n % 256); };
    const auto trySeat = [&](const std::string& from) -> std::pair<int, Peer> {
        SessionPeer matching(MatchingPort, Keys.first, from.c_str());
        const auto made = matching.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value);
        if (!made || made->result != session_wire::Success)
            return {made ? made->result : -1, nullptr};
        auto member = std::make_unique<SessionPeer>(SessionPort, Keys.first, from.c_str());
        member->Connect(matching);
        const auto first = member->AwaitSeat(true);
        if (!first)
            return {-1, nullptr};
        const int result = *first;
        return {result, result == session_wire::Success ? std::move(member) : nullptr};
    };
    std::vector<Peer> crowd;
    for (size_t n = 0; n < seats; ++n)
    {
        auto [result, member] = trySeat(network(n));
        ASSERT_EQ(result, session_wire::Success) << n;
        crowd.push_back(std::move(member));
    }
    std::vector<Peer> newcomers;
    for (size_t n = seats; n < seats + 4; ++n)
    {
        auto [result, member] = trySeat(network(n));
        ASSERT_TRUE(result == session_wire::Success || result == Code(NET_ERROR::SESSION_SERVER_FULL1))
            << "newcomer " << n - seats << ": " << (result < 0 ? "unanswered" : std::to_string(result));
        if (member)
            newcomers.push_back(std::move(member));
    }
    for (const Peer& newcomer : newcomers)
        EXPECT_FALSE(newcomer->AwaitClosed(300ms)) << "a newcomer's seat was taken by the next";
}

TEST_F(MultiServer, OnlyItsAnswersKeepAMatchingConnectionOpen)
{
    // From several addresses, well-sealed frames that the matching server has no answer for, every half second.
    std::vector<Peer> talkers;
    for (size_t i = 0; i < 4; ++i)
        talkers.push_back(std::make_unique<SessionPeer>(MatchingPort, Keys.first, Crowd[i]));
    const auto opened = std::chrono::steady_clock::now();
    while (std::ranges::any_of(talkers, &SessionPeer::IsOpen) &&
           std::chrono::steady_clock::now() - opened < MatchingLinkLife + 5s)
    {
        for (const Peer& talker : talkers)
        {
            if (!talker->IsOpen())
                continue;
            talker->WriteSystem(MULTI_DATA_TYPE::PERIOD_CONTACT);
            talker->Write(CharSelect(1), static_cast<uint8_t>(MULTI_DATA_TYPE::CHAR_SELECT));
            talker->AwaitClosed(500ms / talkers.size());
        }
    }
    EXPECT_TRUE(std::ranges::none_of(talkers, &SessionPeer::IsOpen)) << "talk kept a connection open";
    EXPECT_LT(std::chrono::steady_clock::now() - opened, MatchingLinkLife + 3s);

    // Answers keep it only as long as a game could want: it asks once.
    SessionPeer asker(MatchingPort, Keys.first, Crowd[4]);
    for (int i = 0; i < MatchingServerAnswers; ++i)
    {
        const auto answer = asker.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, 0, CREATE_TYPE::RANDOM_MATCHING);
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->result, Code(NET_ERROR::SESSION_FIND_SESSIONID_ZERO1));
    }
    EXPECT_TRUE(asker.AwaitClosed(5s)) << "a connection went on asking";

    // Requests sent together are answered no more often: those that came with the last one answered are dropped.
    SessionPeer together(MatchingPort, Keys.first, Crowd[5]);
    std::vector<uint8_t> requests;
    for (int i = 0; i < 2 * MatchingServerAnswers; ++i)
        std::ranges::copy(together.Sealed(SessionPeer::RequestFrame(Keys.value, CREATE_TYPE::RANDOM_MATCHING),
                                          session_wire::SystemType(MULTI_DATA_TYPE::JOIN_SESSION)),
                          std::back_inserter(requests));
    together.WriteBytes(requests);
    int answered = 0;
    while (together.Await(MULTI_DATA_TYPE::JOIN_SESSION_RESULT, 5s))
        ++answered;
    EXPECT_EQ(answered, MatchingServerAnswers);
    EXPECT_FALSE(together.IsOpen());
}

// A join that waits its turn in a crowded network's line holds its connection; one that sends more joins meanwhile is
// closed at the second, the waiting one unanswered, as the game asks once and waits. So its join has cost that line one
// turn, and a friend of that network who joins next waits one turn more, rather than the five turns that the joins
// would each have taken until the line was full and the friend told to come back later.
TEST_F(MultiServer, AJoinSentWhileAnotherWaitsItsTurnClosesTheConnection)
{
    const Peer host = Host();
    // Three of the network guess wrong, more than the few mistypes that a right number excuses, so that its newcomers
    // take turns from its line, a second apart.
    for (const char* guesser : {"127.0.40.2", "127.0.40.3", "127.0.40.7"})
    {
        SessionPeer guessing(MatchingPort, Keys.first, guesser);
        const auto answer = guessing.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId % 99999 + 1);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->result, Code(NET_ERROR::SESSION_NOT_EXIST4));
    }
    // A newcomer takes the line's turn now, so that the next one's waits.
    SessionPeer first(MatchingPort, Keys.first, "127.0.40.4");
    const auto joined = first.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId);
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->result, session_wire::Success);

    SessionPeer asker(MatchingPort, Keys.first, "127.0.40.5");
    asker.SessionId = host->SessionId;
    const auto request = SessionPeer::RequestFrame(Keys.value);
    asker.WriteSystem(MULTI_DATA_TYPE::JOIN_SESSION, request);
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < 8; ++i)
        asker.WriteSystem(MULTI_DATA_TYPE::JOIN_SESSION, request);
    // Closed at once: had the joins each taken a turn, the sixth would have been told the line is full.
    EXPECT_FALSE(asker.Await(MULTI_DATA_TYPE::JOIN_SESSION_RESULT, 1s)) << "the joins were judged in turn";
    EXPECT_FALSE(asker.IsOpen());

    const auto begun = std::chrono::steady_clock::now();
    SessionPeer friendly(MatchingPort, Keys.first, "127.0.40.6");
    const auto answer = friendly.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId,
                                     CREATE_TYPE::SESSION_SEARCH, 10101, 0, 10s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, session_wire::Success) << "the friend was told the line is full";
    // Its turn came a second after the waiting join's, which the line kept though the join went unanswered.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 3s);
}

// A numbered join read so late in its connection's life that its turn would come after the connection's end is told at
// once to come back later, as the game tells a player when the server is crowded, rather than waiting for a turn that
// its connection is closed before.
TEST_F(MultiServer, AJoinWhoseTurnWouldComeAfterItsConnectionsEndIsToldToComeBackAtOnce)
{
    const Peer host = Host();
    const char* const guesser = "127.0.43.2";
    const auto opened = std::chrono::steady_clock::now();
    SessionPeer late(MatchingPort, Keys.first, guesser);
    std::this_thread::sleep_until(opened + MatchingLinkLife - 2s);
    // The address spends its free numbers, and its next few joins take its line's turns for the next few seconds.
    uint32_t guess = host->SessionId;
    for (int connection = 0; connection < 3; ++connection)
    {
        SessionPeer guessing(MatchingPort, Keys.first, guesser);
        for (int i = 0; i < MatchingServerAnswers; ++i)
            ASSERT_TRUE(guessing.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, guess = guess % 99999 + 1));
    }
    std::vector<std::jthread> waiting;
    for (int i = 0; i < 3; ++i)
        waiting.emplace_back([&, number = guess + 1 + i] {
            SessionPeer guessing(MatchingPort, Keys.first, guesser);
            guessing.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, number % 99999 + 1, CREATE_TYPE::SESSION_SEARCH,
                         10101, 0, 10s);
        });
    std::this_thread::sleep_for(300ms);

    const auto asked = std::chrono::steady_clock::now();
    const auto answer =
        late.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, host->SessionId, CREATE_TYPE::SESSION_SEARCH, 10101, 0, 5s);
    ASSERT_TRUE(answer) << "the join went unanswered; its connection "
                        << (late.IsOpen() ? "stayed open" : "was closed");
    EXPECT_EQ(answer->result, Code(NET_ERROR::NEW_FAILED2));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
}

// A link that shows no player's key holds its place on either listener for the deadline of a frame of the largest
// size at most, though the listener has room: a matching link that has not asked, a session link that has not asked
// for its seat. A matching link whose key is answered lives 10 s from its answer.
TEST_F(MultiServer, ALinkThatShowsNoKeyIsClosedAtItsFramesDeadline)
{
    // A frame's deadline, for each listener's largest frame: 3 s and a second for each 4 KiB.
    constexpr auto MatchingDeadline = 3250ms;
    constexpr auto SessionDeadline = 7s;
    const auto opened = std::chrono::steady_clock::now();
    const auto until = [](std::chrono::steady_clock::time_point end) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    };
    SessionPeer matching(MatchingPort, Keys.first, "127.0.41.1");
    SessionPeer session(SessionPort, Keys.first, "127.0.41.2");
    SessionPeer answered(MatchingPort, Keys.first, "127.0.41.3");
    std::this_thread::sleep_for(2s);
    // A silent link is told what a crowded server tells a newcomer, in case its request was on its way.
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(answered.Ask(MULTI_DATA_TYPE::JOIN_SESSION, Keys.value, 0, CREATE_TYPE::RANDOM_MATCHING));
    const auto told = matching.Await(MULTI_DATA_TYPE::CREATE_SESSION_RESULT, until(opened + 7s));
    ASSERT_TRUE(told) << "a silent matching link was not told why it closed";
    EXPECT_EQ(session_wire::SessionResult::Read(told->Payload())->result, Code(NET_ERROR::SESSION_SERVER_FULL1));
    EXPECT_GT(std::chrono::steady_clock::now() - opened, MatchingDeadline - 250ms);
    EXPECT_TRUE(matching.AwaitClosed(1s));
    EXPECT_TRUE(session.AwaitClosed(until(opened + SessionDeadline + 4s)));
    EXPECT_GT(std::chrono::steady_clock::now() - opened, SessionDeadline - 250ms);
    // One that has shown its key stays for the life that its answer renewed.
    std::this_thread::sleep_for(until(asked + 8s));
    EXPECT_FALSE(answered.AwaitClosed(100ms)) << "its answer did not renew its life";
    EXPECT_TRUE(answered.AwaitClosed(until(asked + 13s)));
    EXPECT_GT(std::chrono::steady_clock::now() - asked, 9s);
}

// A matching connection is asked nothing but to make or join a room: one that sends anything else, or a request that
// cannot be read, is closed there and then, and a request that follows it goes unanswered.
TEST_F(MultiServer, AMatchingConnectionIsClosedAtItsFirstFrameThatAsksNothing)
{
    struct Junk
    {
        const char* Name;
        SocketData Frame;
        uint8_t Type;
    };
    const std::vector<Junk> junks{
        {"keep-alive", SocketData::FromPayload({}), session_wire::SystemType(MULTI_DATA_TYPE::PERIOD_CONTACT)},
        {"game start", SocketData::FromPayload({}), session_wire::SystemType(MULTI_DATA_TYPE::GAME_START)},
        {"peer message", CharSelect(1), static_cast<uint8_t>(MULTI_DATA_TYPE::CHAR_SELECT)},
        {"largest frame", SocketData::FromPayload(std::vector<uint8_t>(1024 - MULTI_DATA::EMPTY_FRAME_SIZE, 7)), 0},
        {"request too short to read", SocketData::FromPayload(std::vector<uint8_t>{1, 2}),
         session_wire::SystemType(MULTI_DATA_TYPE::CREATE_SESSION)},
    };
    for (size_t i = 0; i < junks.size(); ++i)
    {
        SessionPeer talker(MatchingPort, Keys.first, Crowd[i]);
        talker.Write(junks[i].Frame, junks[i].Type);
        EXPECT_FALSE(talker.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value)) << junks[i].Name;
        EXPECT_TRUE(talker.AwaitClosed(5s)) << junks[i].Name;
    }
    // The game's own request, alone on its connection, is answered as before.
    const auto made = Request(MULTI_DATA_TYPE::CREATE_SESSION);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->result, session_wire::Success);
}

TEST_F(MultiServer, ACrowdOfAddressesCannotFillEitherListener)
{
    if (!AllowDescriptors(2 * Crowd.size() * (FormerAddressShare + 1) + 1000))
        GTEST_SKIP() << "the system allows too few open descriptors for the crowd";
    // As many idle connections as each address of the crowd could once hold, and one more; the session server's are
    // the first to go, once they have not connected within their time.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<Peer> sessions = Flood(SessionPort, FormerAddressShare + 1);
    const std::vector<Peer> matchings = Flood(MatchingPort, FormerAddressShare + 1);
    ASSERT_LT(std::chrono::steady_clock::now() - started, MatchingLinkLife / 2) << "the crowd came too slowly";

    // A new player still makes a room and takes its seat, and a friend joins it.
    const Peer host = Host();
    const Peer guest = Seat(host->SessionId);
    EXPECT_TRUE(AwaitMembers(*host, 2));
    EXPECT_LT(std::chrono::steady_clock::now() - started, MatchingLinkLife) << "the crowd may have gone by now";
}

TEST_F(MultiServer, AFloodOnTheMultiplayerServersLeavesTheApiItsDescriptors)
{
    if (!AllowDescriptors(2 * Crowd.size() * (FormerAddressShare + 1) + 1000))
        GTEST_SKIP() << "the system allows too few open descriptors for the crowd";
    // As on most systems, the server starts allowed far fewer descriptors than it may raise its allowance to.
    Restart(1024, std::nullopt);
    const Bystander seen = HomeWhile([&] {
        const std::vector<Peer> sessions = Flood(SessionPort, FormerAddressShare + 1);
        const std::vector<Peer> matchings = Flood(MatchingPort, FormerAddressShare + 1);
        std::this_thread::sleep_for(1s);
    });
    EXPECT_EQ(seen.Failed, 0);
    EXPECT_LT(seen.Slowest, 1.0) << "seconds for the slowest";
}

// A process that may open only 4,096 descriptors, and a crowd of addresses that each stay within their share of the
// multiplayer listeners but together open more connections than the process may hold: the listeners keep to their
// shares of the descriptors, and the API keeps its own.
TEST_F(MultiServer, AFloodBeyondTheProcesssDescriptorsLeavesTheApiItsShare)
{
    constexpr int HardLimit = 4096;
    constexpr int SessionFlooders = 160;
    constexpr int MatchingFlooders = 80;
    constexpr int PerAddress = 26;
    if (!AllowDescriptors((SessionFlooders + MatchingFlooders) * PerAddress + 1000))
        GTEST_SKIP() << "the system allows too few open descriptors for the crowd";
    Restart(1024, HardLimit);
    const Bystander seen = HomeWhile([&] {
        std::vector<Peer> held;
        for (int i = 0; i < SessionFlooders + MatchingFlooders; ++i)
        {
            const std::string from = LoopbackAddress(i);
            for (int n = 0; n < PerAddress; ++n)
                held.push_back(std::make_unique<SessionPeer>(i < SessionFlooders ? SessionPort : MatchingPort,
                                                             Keys.first, from.c_str()));
        }
        std::this_thread::sleep_for(3s);
    });
    EXPECT_EQ(seen.Failed, 0);
    EXPECT_LT(seen.Slowest, 1.0) << "seconds for the slowest";
}

TEST_F(MultiServer, ARandomJoinerIsSentOnlyToARoomWhoseHostHasTakenItsSeat)
{
    // Rooms open to random matching, made from several addresses by hosts that never take their seats.
    for (int i = 0; i < 40; ++i)
    {
        SessionPeer maker(MatchingPort, Keys.first, Crowd[i % Crowd.size()]);
        const auto made = maker.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value, 0, CREATE_TYPE::RANDOM_MATCHING);
        ASSERT_TRUE(made && made->result == session_wire::Success) << i;
    }
    const auto none = Request(MULTI_DATA_TYPE::JOIN_SESSION, 0, CREATE_TYPE::RANDOM_MATCHING);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->result, Code(NET_ERROR::SESSION_FIND_SESSIONID_ZERO1));

    const Peer host = Host(CREATE_TYPE::RANDOM_MATCHING);
    const Peer guest = Seat(0, CREATE_TYPE::RANDOM_MATCHING);
    EXPECT_EQ(guest->SessionId, host->SessionId);
}

// A client that makes rooms in a loop and never takes their seats, from one address, is told that the server is full
// once it holds as many as a crowd of players behind one address would: rooms are left for everyone else, and a host
// who takes its seat is not counted.
TEST_F(MultiServer, OneAddressMakingRoomsItNeverTakesCannotFillTheServer)
{
    constexpr int MostAwaited = 64;
    const char* const maker = "127.0.0.2";
    const auto make = [&](const char* from) {
        SessionPeer matching(MatchingPort, Keys.first, from);
        return matching.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value)->result;
    };
    // One of the address's hosts takes its seat.
    SessionPeer seated(MatchingPort, Keys.first, maker);
    ASSERT_EQ(seated.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value)->result, session_wire::Success);
    SessionPeer host(SessionPort, Keys.first, maker);
    host.Connect(seated);
    ASSERT_TRUE(host.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT));

    for (int i = 0; i < MostAwaited; ++i)
        ASSERT_EQ(make(maker), session_wire::Success) << i;
    EXPECT_EQ(make(maker), Code(NET_ERROR::SESSION_SERVER_FULL1));
    EXPECT_EQ(make("127.0.0.3"), session_wire::Success);
}

TEST_F(MultiServer, ARoomWhoseHostNeverCameBreaksUpAndItsMembersHearIt)
{
    // The host's link fails between the two servers: it has its room's number, and never takes the seat.
    SessionPeer lost(MatchingPort, Keys.first);
    const auto made = lost.Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.value);
    ASSERT_TRUE(made && made->result == session_wire::Success);
    const Peer guest = Seat(lost.SessionId);

    // As the game hears it: the room's status is now BREAK. Then the room is gone.
    const auto broken = guest->Await(MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT, ReservationLife + 3s);
    ASSERT_TRUE(broken) << "the guest was left waiting in the room";
    EXPECT_EQ(BitConv::ToUInt16(broken->Payload(), 0), session_wire::Success);
    EXPECT_EQ(broken->Payload()[2], static_cast<uint8_t>(SESSION_STATUS::BREAK));
    EXPECT_TRUE(guest->AwaitClosed(2s));
    EXPECT_EQ(Request(MULTI_DATA_TYPE::JOIN_SESSION, lost.SessionId)->result, Code(NET_ERROR::SESSION_NOT_EXIST4));
}
} // namespace multi_server_test

namespace multi_battle_test
{
constexpr int EventQuest = 2001;

// Two players who fight one event quest together, each with their first character.
class MultiBattle : public ServerProcess
{
protected:
    void SetUp() override
    {
        ServerProcess::SetUp();
        Guest = SignUp("ブラボー");
    }

    // The room's start request of either member: the same party and key for both.
    api::MultiStartSend Room(int questId = EventQuest)
    {
        api::MultiStartSend start{.quest_id = questId, .multi_unique_key = "4294967298"};
        const std::string host = std::exchange(Token, Guest);
        const api::HomeReply guest = Home();
        Token = host;
        const api::HomeReply own = Home();
        start.player_id1 = own.player->id;
        start.character_player_character_id1 = own.parties.at(0).character_player_character_id;
        start.player_id2 = guest.player->id;
        start.character_player_character_id2 = guest.parties.at(0).character_player_character_id;
        return start;
    }

    api::MultiFinishSend Finish(const std::string& key = "4294967298")
    {
        api::MultiFinishSend report;
        report.quest_id = EventQuest;
        report.multi_unique_key = key;
        return report;
    }

    // A request as the player of this token, on a connection of its own, so that several can wait at once.
    Answer PostAs(const std::string& token, const std::string& path, const api::MultiStartSend& send) const
    {
        httplib::Client http(Url);
        http.set_read_timeout(30);
        const httplib::Headers headers = {{"Authorization", "velmar " + token}};
        const auto result = http.Post(path, headers, server::ToText(send), "application/json");
        return result ? Answer{result->status, result->body} : Answer();
    }

    // Runs as the guest.
    template <class Function>
    auto AsGuest(Function function)
    {
        const std::string host = std::exchange(Token, Guest);
        auto result = function();
        Token = host;
        return result;
    }

    // A member of a room, a plain socket seated through both servers as the player of this short id, with its key;
    // number 0 opens the room for the quest.
    std::unique_ptr<SessionPeer> SeatIn(uint32_t number, int64_t shortId, int questId = EventQuest,
                                        CREATE_TYPE type = CREATE_TYPE::SESSION_SEARCH, const char* from = nullptr)
    {
        const auto keys = MatchingKeysOf(shortId);
        SessionPeer matching(MatchingPort, keys.first, from);
        const auto result = matching.Ask(number == 0 ? MULTI_DATA_TYPE::CREATE_SESSION : MULTI_DATA_TYPE::JOIN_SESSION,
                                         keys.value, number, type, questId, shortId);
        EXPECT_TRUE(result && result->result == session_wire::Success);
        auto member = std::make_unique<SessionPeer>(SessionPort, keys.first, from);
        member->Connect(matching);
        EXPECT_TRUE(member->Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT));
        return member;
    }

    std::unique_ptr<SessionPeer> SeatSudden(uint32_t number, int64_t shortId)
    {
        return SeatIn(number, shortId, SuddenMultiQuest, CREATE_TYPE::IKINARI_MULTI);
    }

    static std::string KeyOf(const SessionPeer& room)
    {
        return std::to_string((uint64_t{room.SessionTime} << 32) + room.SessionId);
    }

    // The member's start of the room's battle on the game server, with the lent party.
    void StartSudden(const SessionPeer& room)
    {
        const auto lent = Ask<api::HomeReply>("/api/suddenly_multi/home");
        api::MultiStartSend start{.quest_id = SuddenMultiQuest, .multi_unique_key = KeyOf(room)};
        start.player_id1 = lent.player->id;
        start.character_player_character_id1 = lent.parties.at(0).character_player_character_id;
        ASSERT_EQ(Post("/api/eventquest/multistart", start).Status, 200);
    }

    static constexpr int SuddenMultiQuest = 119;
    std::string Guest;
};

TEST_F(MultiBattle, TheRoomsMembersFightOneBattleAndEachIsPaidOnce)
{
    const api::MultiStartSend room = Room();
    const auto hosts = Ask<api::QuestStartReply>("/api/eventquest/multistart", room);
    ASSERT_FALSE(hosts.stage_infos.empty());
    const auto guests = AsGuest([&] { return Ask<api::QuestStartReply>("/api/eventquest/multistart", room); });
    EXPECT_EQ(server::ToText(guests.stage_infos), server::ToText(hosts.stage_infos));
    // A start sent again, as after a lost answer, is the same battle and pays nothing more.
    const PacketObjectDataPlayer before = *Home().player;
    const auto again = Ask<api::QuestStartReply>("/api/eventquest/multistart", room);
    EXPECT_EQ(server::ToText(again.stage_infos), server::ToText(hosts.stage_infos));
    EXPECT_EQ(Home().player->dungeon_stamina, before.dungeon_stamina);
    EXPECT_EQ(Home().player->total_quest_challenge_count, before.total_quest_challenge_count);

    // Another quest under the same key, or a party without the player, is refused.
    EXPECT_EQ(AsGuest([&] { return Post("/api/eventquest/multistart", Room(2002)); }).Code(), "RUL001");
    api::MultiStartSend strangers = room;
    strangers.player_id1 = strangers.player_id2 = "nobody";
    EXPECT_EQ(Post("/api/eventquest/multistart", strangers).Code(), "RUL001");

    EXPECT_EQ(Post("/api/eventquest/multifinish", Finish("another room")).Code(), "QST001");
    const int gold = Home().player->gold;
    const Answer paid = Post("/api/eventquest/multifinish", Finish(), "finish-1");
    ASSERT_EQ(paid.Status, 200) << paid.Body;
    EXPECT_EQ(Post("/api/eventquest/multifinish", Finish(), "finish-1").Body, paid.Body);
    EXPECT_EQ(Post("/api/eventquest/multifinish", Finish(), "finish-2").Code(), "QST001");
    const int earned = Home().player->gold - gold;
    EXPECT_GT(earned, 0);

    const int guestGold = AsGuest([&] { return Home().player->gold; });
    EXPECT_EQ(AsGuest([&] { return Post("/api/eventquest/multifinish", Finish()); }).Status, 200);
    EXPECT_GT(AsGuest([&] { return Home().player->gold; }), guestGold);
}

// A room plays its host's quest: a guest seated in it need not have opened that quest itself, once the host has started
// the battle, and its battle is then its own. Neither claiming to host nor knowing the key of a started battle opens
// the quest to a player who holds no seat in that room.
TEST_F(MultiBattle, AGuestPlaysTheHostsQuestThatItHasNotOpened)
{
    constexpr int RankedQuest = 5003;
    Ask("/api/debug/change_rank", api::DebugRank{5});
    const int64_t own = Home().player->short_id;
    const int64_t guestId = AsGuest([&] { return Home().player->short_id; });
    const auto host = SeatIn(0, own, RankedQuest);
    api::MultiStartSend room = Room(RankedQuest);
    room.multi_unique_key = KeyOf(*host);
    api::MultiStartSend claimed = room;
    claimed.is_create_room = true;
    EXPECT_EQ(AsGuest([&] { return Post("/api/eventquest/multistart", claimed); }).Code(), "EVT001");

    room.is_create_room = true;
    const auto hosts = Ask<api::QuestStartReply>("/api/eventquest/multistart", room);
    room.is_create_room = false;
    const auto guestStarts = [&] { return AsGuest([&] { return Post("/api/eventquest/multistart", room); }); };
    EXPECT_EQ(guestStarts().Code(), "EVT001") << "a player seated in no room joined the battle of its key";
    {
        const auto otherRoom = SeatIn(0, own, RankedQuest);
        const auto elsewhere = SeatIn(otherRoom->SessionId, guestId, RankedQuest);
        EXPECT_EQ(guestStarts().Code(), "EVT001") << "a player seated in another room joined the battle of its key";
    }

    auto guest = SeatIn(host->SessionId, guestId, RankedQuest);
    const Answer joined = guestStarts();
    ASSERT_EQ(joined.Status, 200) << joined.Body;
    EXPECT_EQ(server::ToText(joined.As<api::QuestStartReply>().stage_infos), server::ToText(hosts.stage_infos));

    // The start sent again once the guest has left the room, as after a lost answer: the same battle, paid once.
    const auto hasMembers = [&](int count) {
        while (const auto frame = host->Await(MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT))
        {
            if (multi_server_test::MemberCount(multi_server_test::MembersOf(*frame)) == count)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(hasMembers(2));
    guest.reset();
    ASSERT_TRUE(hasMembers(1));
    const PacketObjectDataPlayer before = *AsGuest([&] { return Home().player; });
    const Answer again = guestStarts();
    ASSERT_EQ(again.Status, 200) << again.Body;
    EXPECT_EQ(again.Body, joined.Body);
    const PacketObjectDataPlayer after = *AsGuest([&] { return Home().player; });
    EXPECT_EQ(after.dungeon_stamina, before.dungeon_stamina);
    EXPECT_EQ(after.total_quest_challenge_count, before.total_quest_challenge_count);

    // Its battle is its own, and ends paid.
    api::MultiFinishSend report = Finish(room.multi_unique_key);
    report.quest_id = RankedQuest;
    EXPECT_EQ(AsGuest([&] { return Post("/api/eventquest/multifinish", report); }).Status, 200);
    EXPECT_GT(AsGuest([&] { return Home().player->gold; }), after.gold);
}

// A start sent again is the same battle, paid once, only while that battle is kept: once its life is over, a start
// under its key is a new one, paid again, and a guest who holds no seat in the room may no longer make it, nor join
// the battle that its host rolls anew under that key as though it were the one that it started.
TEST_F(MultiBattle, AStartSentAgainAfterItsBattleIsForgottenIsANewStart)
{
    constexpr int RankedQuest = 5003;
    SetClock("2026-03-01 12:00:00");
    Ask("/api/debug/change_rank", api::DebugRank{5});
    const auto host = SeatIn(0, Home().player->short_id, RankedQuest);
    auto guest = SeatIn(host->SessionId, AsGuest([&] { return Home().player->short_id; }), RankedQuest);
    api::MultiStartSend room = Room(RankedQuest);
    room.multi_unique_key = KeyOf(*host);
    room.is_create_room = true;
    ASSERT_EQ(Post("/api/eventquest/multistart", room).Status, 200);
    api::MultiStartSend joined = room;
    joined.is_create_room = false;
    ASSERT_EQ(AsGuest([&] { return Post("/api/eventquest/multistart", joined); }).Status, 200);
    guest.reset();

    SetClock("2026-03-01 18:00:01");
    const auto guestStartsAgain = [&] { return AsGuest([&] { return Post("/api/eventquest/multistart", joined); }); };
    EXPECT_EQ(guestStartsAgain().Code(), "EVT001") << "a guest who has left the room rolled its battle anew";
    const int challenges = Home().player->total_quest_challenge_count;
    ASSERT_EQ(Post("/api/eventquest/multistart", room).Status, 200);
    EXPECT_EQ(Home().player->total_quest_challenge_count, challenges + 1) << "a battle rolled anew was not paid";
    EXPECT_EQ(guestStartsAgain().Code(), "EVT001") << "a guest who has left the room joined the battle rolled anew";
}

// A guest plays the host's quest, which it has not opened, whether its start reaches the server before the host's or
// after: one that comes first waits a moment for the host's start. The seat alone admits no one, since a room can be
// opened under any short id.
TEST_F(MultiBattle, ASeatedGuestStartsTheHostsQuestWhicheverStartComesFirst)
{
    constexpr int KnightsQuest = 5003;
    Ask("/api/debug/change_rank", api::DebugRank{5});
    const int64_t own = Home().player->short_id;
    const int64_t guestId = AsGuest([&] { return Home().player->short_id; });
    const api::MultiStartSend start = Room(KnightsQuest);
    const auto startAs = [&](const std::string& token, bool isHost, const SessionPeer& room) {
        api::MultiStartSend send = start;
        send.is_create_room = isHost;
        send.multi_unique_key = KeyOf(room);
        return PostAs(token, "/api/eventquest/multistart", send);
    };
    const std::string strangerToken = SignUp("チャーリー");

    {
        const auto host = SeatIn(0, own, KnightsQuest);
        const auto guest = SeatIn(host->SessionId, guestId, KnightsQuest);
        const Answer first = startAs(Token, true, *host);
        const Answer second = startAs(Guest, false, *host);
        ASSERT_EQ(first.Status, 200) << first.Body;
        ASSERT_EQ(second.Status, 200) << second.Body;
        EXPECT_EQ(first.Body, second.Body) << "the members fight different battles";
    }

    // The guest's start comes first. The room is opened under the host's short id each time; in the last case by
    // another player, who seats a second account of its own and cannot start the quest itself.
    struct Case
    {
        const char* Name;
        std::string HostToken;
        bool IsAdmitted;
    };
    for (const Case& test : {Case{"the host's start follows", Token, true}, Case{"no host's start", "", false},
                             Case{"the host is claimed", strangerToken, false}})
    {
        const auto host = SeatIn(0, own, KnightsQuest);
        const auto guest = SeatIn(host->SessionId, guestId, KnightsQuest);
        Answer guests;
        const auto sent = std::chrono::steady_clock::now();
        std::jthread waiting([&] { guests = startAs(Guest, false, *host); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Answer hosts = test.HostToken.empty() ? Answer() : startAs(test.HostToken, true, *host);
        waiting.join();
        const auto waited = std::chrono::steady_clock::now() - sent;
        if (test.IsAdmitted)
        {
            ASSERT_EQ(hosts.Status, 200) << test.Name << hosts.Body;
            ASSERT_EQ(guests.Status, 200) << test.Name << guests.Body;
            EXPECT_EQ(guests.Body, hosts.Body) << test.Name << ": the members fight different battles";
            EXPECT_LT(waited, std::chrono::seconds(3)) << test.Name;
            continue;
        }
        EXPECT_EQ(guests.Code(), "EVT001") << test.Name << guests.Body;
        EXPECT_TRUE(test.HostToken.empty() || hosts.Code() == "EVT001") << test.Name << hosts.Body;
        EXPECT_GT(waited, std::chrono::seconds(4)) << test.Name << ": the guest's start did not wait";
        EXPECT_LT(waited, std::chrono::seconds(8)) << test.Name;
    }

    // Not seated, seated in a room of another quest, or seated under a host who may not start it.
    const int64_t strangerId = [&] {
        const std::string previous = std::exchange(Token, strangerToken);
        const int64_t id = Home().player->short_id;
        Token = previous;
        return id;
    }();
    const auto host = SeatIn(0, own, KnightsQuest);
    const auto guest = SeatIn(host->SessionId, guestId, KnightsQuest);
    const auto otherQuest = SeatIn(0, own, EventQuest);
    const auto seatedGuest = SeatIn(otherQuest->SessionId, guestId, EventQuest);
    const auto lowHost = SeatIn(0, strangerId, KnightsQuest);
    const auto underLowHost = SeatIn(lowHost->SessionId, guestId, KnightsQuest);
    for (const SessionPeer* room : {otherQuest.get(), lowHost.get()})
        EXPECT_EQ(startAs(Guest, false, *room).Code(), "EVT001") << KeyOf(*room);
    const std::string previous = std::exchange(Token, strangerToken);
    api::MultiStartSend strangers = start;
    strangers.multi_unique_key = KeyOf(*host);
    strangers.player_id2 = Home().player->id;
    strangers.character_player_character_id2 = Home().parties.at(0).character_player_character_id;
    EXPECT_EQ(Post("/api/eventquest/multistart", strangers).Code(), "EVT001");
    Token = previous;
}

// A room's key is only its time and number, which its guests are told: a player who holds no seat in the room rolls no
// battle under it, for its own quest or the room's, and pays nothing for trying, so the room's members fight the battle
// that they start. Any member may roll it, since the members' starts come in no order.
TEST_F(MultiBattle, AStrangerWhoKnowsARoomsKeyRollsNoBattleUnderIt)
{
    constexpr int KnightsQuest = 5003;
    const std::string strangerToken = SignUp("チャーリー");
    const auto asStranger = [&](auto function) {
        const std::string own = std::exchange(Token, strangerToken);
        auto result = function();
        Token = own;
        return result;
    };
    asStranger([&] { return Ask("/api/debug/change_rank", api::DebugRank{5}), 0; });
    const auto host = SeatIn(0, Home().player->short_id);
    const auto guest = SeatIn(host->SessionId, AsGuest([&] { return Home().player->short_id; }));
    const int stamina = asStranger([&] { return Home().player->dungeon_stamina; });
    for (const int questId : {KnightsQuest, EventQuest})
    {
        const Answer refused = asStranger([&] {
            const api::HomeReply own = Home();
            api::MultiStartSend start{.quest_id = questId, .multi_unique_key = KeyOf(*host)};
            start.player_id1 = own.player->id;
            start.character_player_character_id1 = own.parties.at(0).character_player_character_id;
            start.is_create_room = true;
            return Post("/api/eventquest/multistart", start);
        });
        EXPECT_EQ(refused.Code(), "RUL001") << questId << ": " << refused.Body;
    }
    EXPECT_EQ(asStranger([&] { return Home().player->dungeon_stamina; }), stamina) << "a refused start was paid for";

    api::MultiStartSend room = Room();
    room.multi_unique_key = KeyOf(*host);
    const Answer guests = AsGuest([&] { return Post("/api/eventquest/multistart", room); });
    ASSERT_EQ(guests.Status, 200) << guests.Body;
    room.is_create_room = true;
    const Answer hosts = Post("/api/eventquest/multistart", room);
    ASSERT_EQ(hosts.Status, 200) << hosts.Body;
    EXPECT_EQ(hosts.Body, guests.Body) << "the members fight different battles";
}

// A start refused for its stamina rolls no battle: the room's key stays free for the battle that its members do start,
// where the refused one's quest held it ("The room plays another quest").
TEST_F(MultiBattle, AStartRefusedForItsStaminaRollsNoBattle)
{
    constexpr int KnightsQuest = 5003;
    Ask("/api/debug/change_rank", api::DebugRank{5});
    const std::string refused = AsGuest([&] {
        api::MultiStartSend start = Room();
        for (int i = 0; i < 20; ++i)
        {
            start.multi_unique_key = "spent-" + std::to_string(i);
            if (Post("/api/eventquest/multistart", start).Code() == "PAY001")
                break;
        }
        start.multi_unique_key = "4294967299";
        return Post("/api/eventquest/multistart", start).Code();
    });
    ASSERT_EQ(refused, "PAY001");
    api::MultiStartSend knights = Room(KnightsQuest);
    knights.multi_unique_key = "4294967299";
    const Answer started = Post("/api/eventquest/multistart", knights);
    EXPECT_EQ(started.Status, 200) << "a refused start left its battle under the key: " << started.Body;
}

// What a battle holds is what its quest rolls, whatever the client sends: a room's key longer than the game's could
// be as long as the request, so it is refused before anything is paid, and every player who may start the quest may
// join a known battle by its key, so one holds no more starters than a few rooms' worth.
TEST_F(MultiBattle, ABattleIsKeptUnderNoLongerKeyNorForMorePlayersThanARoomNeeds)
{
    using server::SharedBattles;
    api::MultiStartSend room = Room();
    const int stamina = Home().player->dungeon_stamina;
    room.multi_unique_key = std::string(SharedBattles::MostKeyBytes + 1, '7');
    EXPECT_EQ(Post("/api/eventquest/multistart", room).Code(), "REQ001");
    EXPECT_EQ(Home().player->dungeon_stamina, stamina) << "a refused key was paid for";
    room.multi_unique_key.pop_back();
    ASSERT_EQ(Post("/api/eventquest/multistart", room).Status, 200);

    const auto startAs = [&](const std::string& token) {
        const std::string own = std::exchange(Token, token);
        const api::HomeReply home = Home();
        api::MultiStartSend start{.quest_id = EventQuest, .multi_unique_key = room.multi_unique_key};
        start.player_id1 = home.player->id;
        start.character_player_character_id1 = home.parties.at(0).character_player_character_id;
        const Answer answer = Post("/api/eventquest/multistart", start);
        Token = own;
        return answer;
    };
    std::vector<std::string> joiners = {Guest};
    while (joiners.size() + 1 < SharedBattles::MostStarters)
        joiners.push_back(SignUp("加わる人" + std::to_string(joiners.size())));
    for (const std::string& joiner : joiners)
        EXPECT_EQ(startAs(joiner).Status, 200);
    EXPECT_EQ(startAs(SignUp("あふれる人")).Code(), "RUL001");
    // One that has started it may send its start again, as after a lost answer.
    EXPECT_EQ(startAs(joiners.back()).Status, 200);
}

// Sudden multiplayer: every member fights with the lent party, which grows nothing, and the end pays the bonuses.
TEST_F(MultiBattle, TheSuddenQuestIsFoughtWithTheLentPartyAndPaysItsBonusesOnce)
{
    constexpr int SuddenQuest = 119;
    const api::HomeReply owned = Home();
    EXPECT_EQ(owned.remain_suddenly_multi_count, 3);
    const auto lent = Ask<api::HomeReply>("/api/suddenly_multi/home");
    ASSERT_EQ(lent.parties.size(), 4u);
    EXPECT_EQ(lent.player->id, owned.player->id);
    for (const auto& character : lent.characters)
        EXPECT_TRUE(std::ranges::none_of(owned.characters, [&](const auto& own) { return own.id == character.id; }));

    api::MultiStartSend start{.quest_id = SuddenQuest, .multi_unique_key = "77"};
    start.player_id1 = owned.player->id;
    start.character_player_character_id1 = owned.parties.at(0).character_player_character_id;
    EXPECT_NE(Post("/api/eventquest/multistart", start).Status, 200) << "an owned character went into the lent party";
    start.character_player_character_id1 = lent.parties.at(0).character_player_character_id;
    ASSERT_EQ(Post("/api/eventquest/multistart", start).Status, 200);
    api::MultiFinishSend finish;
    finish.quest_id = SuddenQuest;
    finish.multi_unique_key = "77";
    const auto cleared = Ask<api::QuestFinishReply>("/api/eventquest/multifinish", finish);
    EXPECT_TRUE(cleared.response_characters.after.empty());

    // A room has at most three guests; the bonuses for them are the next tests'.
    using Sent = api::SuddenlyMultiFinishSend;
    EXPECT_EQ(Post("/api/suddenly_multi/finish", Sent{true, 4}).Code(), "REQ001");
}

// A guest's first clear pays once and marks the player, whom the title then no longer invites; but only for a sudden
// room that the session server saw the guest in, from the start of its battle to its end.
TEST_F(MultiBattle, TheSuddenGuestIsPaidOnlyForABattleThatItWasSeenToFight)
{
    using Sent = api::SuddenlyMultiFinishSend;
    const int64_t own = Home().player->short_id;
    const int64_t guestId = AsGuest([&] { return Home().player->short_id; });
    const auto presents = [&] {
        return AsGuest([&] { return Ask<api::PresentListReply>("/api/present/list").presents.size(); });
    };
    const auto isMarked = [&] {
        return AsGuest([&] { return Ask<api::SigninReply>("/api/player/signin").is_suddenly_multi_clear; });
    };
    const auto claim = [&] { return AsGuest([&] { return Post("/api/suddenly_multi/finish", Sent{false, 0}); }); };
    const size_t before = presents();

    EXPECT_EQ(claim().Status, 200);
    EXPECT_EQ(presents(), before) << "paid with no room";
    {
        const auto host = SeatSudden(0, own);
        const auto guest = SeatSudden(host->SessionId, guestId);
        StartSudden(*host);
        AsGuest([&] { return StartSudden(*guest), 0; });
        EXPECT_EQ(claim().Status, 200);
        EXPECT_EQ(presents(), before) << "paid for a battle that never started";
    }
    EXPECT_FALSE(isMarked());

    {
        // Another guest, seen in the room from the start of its battle to the end, who never started that battle here.
        const std::string absentToken = SignUp("フォックス");
        const std::string hostToken = std::exchange(Token, absentToken);
        const int64_t absentId = Home().player->short_id;
        const size_t absentsBefore = Ask<api::PresentListReply>("/api/present/list").presents.size();
        Token = hostToken;
        auto host = SeatSudden(0, own);
        auto absent = SeatSudden(host->SessionId, absentId);
        StartSudden(*host);
        host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
        ASSERT_TRUE(absent->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
        absent.reset();
        host.reset();
        Token = absentToken;
        EXPECT_EQ(Post("/api/suddenly_multi/finish", Sent{false, 0}).Status, 200);
        EXPECT_EQ(Ask<api::PresentListReply>("/api/present/list").presents.size(), absentsBefore)
            << "paid a guest that never started the battle on the game server";
        EXPECT_FALSE(Ask<api::SigninReply>("/api/player/signin").is_suddenly_multi_clear);
        Token = hostToken;
    }

    // The guest's device reports a moment before its host's has left the room.
    auto host = SeatSudden(0, own);
    auto guest = SeatSudden(host->SessionId, guestId);
    StartSudden(*host);
    AsGuest([&] { return StartSudden(*guest), 0; });
    host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
    ASSERT_TRUE(guest->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
    guest.reset();
    std::jthread leaving([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        host.reset();
    });
    EXPECT_EQ(claim().Status, 200);
    EXPECT_EQ(claim().Status, 200);
    EXPECT_EQ(presents(), before + 1);
    EXPECT_TRUE(isMarked());
    leaving.join();

    // Only its first clear pays: another battle seen from its start to its end pays the marked guest nothing more.
    host = SeatSudden(0, own);
    guest = SeatSudden(host->SessionId, guestId);
    StartSudden(*host);
    AsGuest([&] { return StartSudden(*guest), 0; });
    host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
    ASSERT_TRUE(guest->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
    host.reset();
    guest.reset();
    EXPECT_EQ(claim().Status, 200);
    EXPECT_EQ(presents(), before + 1) << "a marked guest was paid again";
}

// A seat's short id is what a sudden battle's end lists its members by, and a guest's start is admitted by: a player
// asking with its own key under another's short id is refused as with a key the server never made, answered on a
// connection that may ask again. So a guest that never sat is not seen at a battle through a stand-in's seat, and
// neither it nor its host is paid for it.
TEST_F(MultiBattle, AKeySeatsOnlyThePlayerItWasMadeFor)
{
    using Sent = api::SuddenlyMultiFinishSend;
    using Reply = api::SuddenlyMultiFinishReply;
    const int64_t own = Home().player->short_id;
    const int64_t guestId = AsGuest([&] { return Home().player->short_id; });
    const std::string standInToken = SignUp("スタンドイン");
    const int64_t standInId = [&] {
        const std::string previous = std::exchange(Token, standInToken);
        const int64_t id = Home().player->short_id;
        Token = previous;
        return id;
    }();
    const api::MatchingHostReply standIn = MatchingKeysOf(standInId);

    auto host = SeatSudden(0, own);
    StartSudden(*host);
    SessionPeer asOther(MatchingPort, standIn.first);
    const auto asGuest = asOther.Ask(MULTI_DATA_TYPE::JOIN_SESSION, standIn.value, host->SessionId,
                                     CREATE_TYPE::IKINARI_MULTI, SuddenMultiQuest, guestId);
    ASSERT_TRUE(asGuest) << "the connection was dropped";
    EXPECT_EQ(asGuest->result, multi_server_test::Code(NET_ERROR::ACCOUNT_CREATE_FAILED2));
    std::unique_ptr<SessionPeer> seated;
    if (asGuest->result == session_wire::Success)
    {
        seated = std::make_unique<SessionPeer>(SessionPort, standIn.first);
        seated->Connect(asOther);
        EXPECT_TRUE(seated->Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT));
    }
    {
        // A room of its own under the host's short id; then, on the same connection, under its own.
        SessionPeer making(MatchingPort, standIn.first);
        const auto asHost = making.Ask(MULTI_DATA_TYPE::CREATE_SESSION, standIn.value, 0, CREATE_TYPE::IKINARI_MULTI,
                                       SuddenMultiQuest, own);
        ASSERT_TRUE(asHost) << "the connection was dropped";
        EXPECT_EQ(asHost->result, multi_server_test::Code(NET_ERROR::ACCOUNT_CREATE_FAILED1));
        const auto asItself = making.Ask(MULTI_DATA_TYPE::CREATE_SESSION, standIn.value, 0, CREATE_TYPE::IKINARI_MULTI,
                                         SuddenMultiQuest, standInId);
        ASSERT_TRUE(asItself);
        EXPECT_EQ(asItself->result, session_wire::Success);
    }

    // The guest, which never sat, starts the battle on the game server; the host starts it and leaves.
    AsGuest([&] {
        const auto lent = Ask<api::HomeReply>("/api/suddenly_multi/home");
        api::MultiStartSend start{.quest_id = SuddenMultiQuest, .multi_unique_key = KeyOf(*host)};
        start.player_id1 = lent.player->id;
        start.character_player_character_id1 = lent.parties.at(0).character_player_character_id;
        return Post("/api/eventquest/multistart", start).Status;
    });
    host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
    ASSERT_TRUE(host->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
    seated.reset();
    host.reset();

    EXPECT_EQ(Ask<Reply>("/api/suddenly_multi/finish", Sent{true, 1}).reward_count, 0)
        << "the host was paid for a guest seen only through a stand-in";
    AsGuest([&] {
        EXPECT_EQ(Post("/api/suddenly_multi/finish", Sent{false, 0}).Status, 200);
        EXPECT_FALSE(Ask<api::SigninReply>("/api/player/signin").is_suddenly_multi_clear)
            << "the guest was paid for a battle it was seen at only through a stand-in";
        return 0;
    });
}

// Guests' requests that wait for their host are held on their connections and hold no worker, and no bound of the
// server's stands between a guest and its host. Outsiders, each from a network of its own and seated as a guest in a
// room of a real host, send starts that wait for a host's start that never comes; meanwhile an honest guest's start
// that comes before its host's is answered as the host's lands, a sudden guest's report of its end before its host has
// left is paid as the host leaves, and a bystander is served at once. The outsiders are answered as their waits lapse.
TEST_F(MultiBattle, OutsidersWaitingUnderARealHostHoldUpNoHonestGuestNorAnyWorker)
{
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    constexpr int KnightsQuest = 5003;
    // Waits lapse after these.
    constexpr auto HostWait = 5s;
    constexpr auto EndWait = 2s;
    Ask("/api/debug/change_rank", api::DebugRank{5});
    const int64_t own = Home().player->short_id;
    const int64_t guestId = AsGuest([&] { return Home().player->short_id; });
    const api::MultiStartSend start = Room(KnightsQuest);

    // More outsiders than the API has workers, as well as the few that once filled every wait.
    for (const int outsiders : {4, 40})
    {
        std::vector<std::unique_ptr<SessionPeer>> seats;
        std::vector<std::string> tokens;
        std::vector<api::MultiStartSend> sends;
        for (int i = 0; i < outsiders; ++i)
        {
            const std::string from = LoopbackAddress(i * 250);
            tokens.push_back(SignUp("待ち人" + std::to_string(outsiders) + "-" + std::to_string(i)));
            const std::string previous = std::exchange(Token, tokens.back());
            const int64_t shortId = Home().player->short_id;
            Token = previous;
            seats.push_back(SeatIn(0, own, KnightsQuest, CREATE_TYPE::SESSION_SEARCH, from.c_str()));
            seats.push_back(
                SeatIn(seats.back()->SessionId, shortId, KnightsQuest, CREATE_TYPE::SESSION_SEARCH, from.c_str()));
            sends.push_back(start);
            sends.back().is_create_room = false;
            sends.back().multi_unique_key = KeyOf(*seats.back());
        }
        std::vector<Answer> starts(outsiders);
        std::vector<Clock::duration> took(outsiders);
        std::vector<std::jthread> waiting;
        for (int i = 0; i < outsiders; ++i)
            waiting.emplace_back([&, i] {
                const auto sent = Clock::now();
                const auto result = PostFromAddress(Url, LoopbackAddress(i * 250), "/api/eventquest/multistart",
                                                    server::ToText(sends[i]), tokens[i]);
                took[i] = Clock::now() - sent;
                starts[i] = result ? Answer{result->status, result->body} : Answer();
            });
        std::this_thread::sleep_for(500ms);

        const auto asked = Clock::now();
        EXPECT_EQ(Post("/api/home/home").Status, 200) << "the guests' waits held up a bystander";
        EXPECT_LT(Clock::now() - asked, 1s) << "the guests' waits held up a bystander";

        // An honest guest's start comes a moment before its host's, in the host's own room.
        const auto host = SeatIn(0, own, KnightsQuest);
        const auto guest = SeatIn(host->SessionId, guestId, KnightsQuest);
        api::MultiStartSend honest = start;
        honest.multi_unique_key = KeyOf(*host);
        Answer guests;
        Clock::time_point answered;
        std::jthread early([&] {
            api::MultiStartSend send = honest;
            send.is_create_room = false;
            guests = PostAs(Guest, "/api/eventquest/multistart", send);
            answered = Clock::now();
        });
        std::this_thread::sleep_for(300ms);
        honest.is_create_room = true;
        const Answer hosts = PostAs(Token, "/api/eventquest/multistart", honest);
        const auto hostsLanded = Clock::now();
        early.join();
        ASSERT_EQ(hosts.Status, 200) << hosts.Body;
        EXPECT_EQ(guests.Status, 200) << outsiders << " outsiders took an honest guest's wait: " << guests.Body;
        EXPECT_LT(answered - hostsLanded, HostWait / 2) << "the guest's start was answered only as its wait lapsed";

        // A sudden guest, new each round since it is paid once, reports its end a moment before its host leaves, and
        // is paid as it leaves.
        const std::string suddenToken = SignUp("急な客" + std::to_string(outsiders));
        const auto asSudden = [&](auto function) {
            const std::string previous = std::exchange(Token, suddenToken);
            auto result = function();
            Token = previous;
            return result;
        };
        auto sudden = SeatSudden(0, own);
        auto suddenGuest = SeatSudden(sudden->SessionId, asSudden([&] { return Home().player->short_id; }));
        StartSudden(*sudden);
        asSudden([&] { return StartSudden(*suddenGuest), 0; });
        sudden->WriteSystem(MULTI_DATA_TYPE::GAME_START);
        ASSERT_TRUE(suddenGuest->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
        suddenGuest.reset();
        Clock::time_point left;
        std::jthread leaving([&] {
            std::this_thread::sleep_for(300ms);
            left = Clock::now();
            sudden.reset();
        });
        const Answer reported =
            asSudden([&] { return Post("/api/suddenly_multi/finish", api::SuddenlyMultiFinishSend{false, 0}); });
        const auto reportedAt = Clock::now();
        leaving.join();
        EXPECT_EQ(reported.Status, 200) << reported.Body;
        EXPECT_LT(reportedAt - left, EndWait / 2) << "the sudden guest's report was judged only as its wait lapsed";
        EXPECT_TRUE(asSudden([&] { return Ask<api::SigninReply>("/api/player/signin").is_suddenly_multi_clear; }))
            << "the sudden guest lost its wait to outsiders";

        waiting.clear();
        for (int i = 0; i < outsiders; ++i)
        {
            EXPECT_EQ(starts[i].Code(), "EVT001") << starts[i].Body;
            EXPECT_GT(took[i], HostWait - 1s) << "an outsider's start was judged before its wait lapsed";
        }
    }
}

// A server that stops judges the guests' waits that it holds at once, as if their hosts never came, and is not held
// back by them.
TEST_F(MultiBattle, AStoppingServerJudgesTheWaitsThatItHoldsAtOnce)
{
    using namespace std::chrono_literals;
    constexpr int KnightsQuest = 5003;
    Ask("/api/debug/change_rank", api::DebugRank{5});
    const int64_t own = Home().player->short_id;
    const int64_t guestId = AsGuest([&] { return Home().player->short_id; });
    api::MultiStartSend send = Room(KnightsQuest);
    const auto host = SeatIn(0, own, KnightsQuest);
    const auto guest = SeatIn(host->SessionId, guestId, KnightsQuest);
    send.is_create_room = false;
    send.multi_unique_key = KeyOf(*host);
    Answer guests;
    std::jthread waiting([&] { guests = PostAs(Guest, "/api/eventquest/multistart", send); });
    std::this_thread::sleep_for(500ms);

    const auto stopped = std::chrono::steady_clock::now();
    EXPECT_TRUE(Stop().IsClean());
    waiting.join();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 3s) << "the guest's wait held the stop back";
    EXPECT_EQ(guests.Code(), "EVT001") << guests.Status << guests.Body;
}

// The host's bonus is paid for what the session server saw: a sudden room that this player hosted and started, and the
// guests who started its battle and stayed in it to the end. The count that the client sends can only lower it.
TEST_F(MultiBattle, TheSuddenHostIsPaidForTheGuestsThatStayedInARoomItHosted)
{
    using Sent = api::SuddenlyMultiFinishSend;
    using Reply = api::SuddenlyMultiFinishReply;
    const auto finish = [this](int count) { return Ask<Reply>("/api/suddenly_multi/finish", Sent{true, count}); };
    const int64_t own = Home().player->short_id;
    const int64_t guestId = AsGuest([&] { return Home().player->short_id; });
    const std::string impostorToken = SignUp("インポスター");
    const int64_t impostorId = [&] {
        const std::string previous = std::exchange(Token, impostorToken);
        const int64_t id = Home().player->short_id;
        Token = previous;
        return id;
    }();

    EXPECT_EQ(finish(3).reward_count, 0) << "paid with no room";
    {
        // The battle never started.
        const auto host = SeatSudden(0, own);
        const auto guest = SeatSudden(host->SessionId, guestId);
        StartSudden(*host);
        AsGuest([&] { return StartSudden(*guest), 0; });
        EXPECT_EQ(finish(1).reward_count, 0) << "paid for a battle that never started";
    }
    EXPECT_EQ(Home().remain_suddenly_multi_count, 3);

    // The host's report comes as its device leaves the room: before the server has seen it go, or after. The title
    // pays a host for three battles: the fourth pays nothing.
    constexpr int PaidBattles = 3;
    for (int battle = 0; battle <= PaidBattles; ++battle)
    {
        const bool isHostGoneFirst = battle == 1;
        auto host = SeatSudden(0, own);
        const auto guest = SeatSudden(host->SessionId, guestId);
        // A guest that never started the battle on the game server.
        const auto impostor = SeatSudden(host->SessionId, impostorId);
        StartSudden(*host);
        AsGuest([&] { return StartSudden(*guest), 0; });
        host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
        ASSERT_TRUE(guest->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
        if (isHostGoneFirst)
        {
            host.reset();
            while (const auto list = guest->Await(MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT))
            {
                session_wire::SessionMembers members;
                ASSERT_TRUE(session_wire::Read(*list, members));
                if (std::ranges::count(members.userid, 0u) == 2)
                    break;
            }
        }
        EXPECT_EQ(finish(3).reward_count, battle < PaidBattles ? 1 : 0) << battle;
        EXPECT_EQ(finish(3).reward_count, 0) << "the room paid twice";
        if (host)
            EXPECT_TRUE(host->AwaitClosed(std::chrono::seconds(5)))
                << "the host played on in a battle it reported over";
    }
    EXPECT_EQ(Home().remain_suddenly_multi_count, 0);
}

// A host seated again in its own sudden room, as a guest from a second connection with its own key, is no guest of its
// own: the battle, which it started on the game server and stayed in to the end, pays it no host's bonus for itself.
TEST_F(MultiBattle, AHostSeatedAgainAsItsOwnGuestIsPaidNothingForItself)
{
    const int64_t own = Home().player->short_id;
    const auto host = SeatSudden(0, own);
    const auto again = SeatSudden(host->SessionId, own);
    StartSudden(*host);
    host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
    ASSERT_TRUE(again->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
    EXPECT_EQ(Ask<api::SuddenlyMultiFinishReply>("/api/suddenly_multi/finish", api::SuddenlyMultiFinishSend{true, 1})
                  .reward_count,
              0)
        << "the host was paid for itself";
}

// A report claims only the ends of the newest sudden battles that its player started: eight of them. The end of a
// battle started before the eight newest is no longer its host's to take, while the oldest of the eight still is.
TEST_F(MultiBattle, AHostsReportClaimsTheEndsOfItsEightNewestSuddenBattlesAlone)
{
    using Sent = api::SuddenlyMultiFinishSend;
    using Reply = api::SuddenlyMultiFinishReply;
    const auto finish = [this] { return Ask<Reply>("/api/suddenly_multi/finish", Sent{true, 1}).reward_count; };
    const int64_t own = Home().player->short_id;
    const int64_t guestId = AsGuest([&] { return Home().player->short_id; });
    // A room's key orders by its second first, so each step starts in a later second than the one before.
    uint32_t lastTime = 0;
    const auto seatInALaterSecond = [&](uint32_t number, int64_t shortId) {
        while (static_cast<uint32_t>(std::time(nullptr)) <= lastTime)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return SeatSudden(number, shortId);
    };
    // Two battles fought to their end with a guest, the oldest first.
    for (int battle = 0; battle < 2; ++battle)
    {
        auto host = seatInALaterSecond(0, own);
        auto guest = SeatSudden(host->SessionId, guestId);
        lastTime = host->SessionTime;
        StartSudden(*host);
        AsGuest([&] { return StartSudden(*guest), 0; });
        host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
        ASSERT_TRUE(guest->Await(MULTI_DATA_TYPE::GAME_START_RESULT)) << battle;
        // The battle ends as its host leaves; the guest stays a moment and sees it go.
        host.reset();
        while (const auto list = guest->Await(MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT))
        {
            if (multi_server_test::MemberCount(multi_server_test::MembersOf(*list)) == 1)
                break;
        }
    }
    // Seven newer battles started and never fought, so that the older of the two is the ninth newest.
    for (int battle = 0; battle < 7; ++battle)
    {
        const auto host = seatInALaterSecond(0, own);
        StartSudden(*host);
    }

    EXPECT_EQ(finish(), 1) << "the end of the eighth newest battle was not the host's to take";
    EXPECT_EQ(finish(), 0) << "the end of a battle older than the eight newest was taken";
}

// Members leave a finished battle one by one; a guest who left more than 15 s before the host did not stay to the end,
// and brings neither the host's bonus nor its own.
TEST_F(MultiBattle, ASuddenGuestWhoLeftLongBeforeTheHostDoesNotCount)
{
    using Sent = api::SuddenlyMultiFinishSend;
    using Reply = api::SuddenlyMultiFinishReply;
    const int64_t own = Home().player->short_id;
    struct Member
    {
        std::string Token;
        std::unique_ptr<SessionPeer> Seat;
    };
    std::vector<Member> guests;
    for (const std::string& token : {Guest, SignUp("デルタ"), SignUp("エコー")})
        guests.push_back({token});
    const auto as = [this](const std::string& token, const auto& work) {
        const std::string previous = std::exchange(Token, token);
        work();
        Token = previous;
    };

    auto host = SeatSudden(0, own);
    StartSudden(*host);
    for (Member& guest : guests)
    {
        as(guest.Token, [&] {
            guest.Seat = SeatSudden(host->SessionId, Home().player->short_id);
            StartSudden(*guest.Seat);
        });
    }
    host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
    for (Member& guest : guests)
        ASSERT_TRUE(guest.Seat->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
    // The first leaves well before the host, the second a moment before it, the third with it.
    guests[0].Seat.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(16500));
    guests[1].Seat.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    host.reset();
    guests[2].Seat.reset();

    EXPECT_EQ(Ask<Reply>("/api/suddenly_multi/finish", Sent{true, 3}).reward_count, 2);
    for (size_t i = 0; i < guests.size(); ++i)
    {
        as(guests[i].Token, [&] {
            Ask<Reply>("/api/suddenly_multi/finish", Sent{false, 0});
            EXPECT_EQ(Ask<api::SigninReply>("/api/player/signin").is_suddenly_multi_clear, i != 0) << i;
        });
    }
}
} // namespace multi_battle_test

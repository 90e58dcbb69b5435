#include "server/LoopbackMultiServers.h"
#include "server/SessionPeer.h"
#include "server/core/NetworkFront.h"
#include "server/core/ReadyWork.h"
#include "server/multi/GuessGuard.h"
#include "server/multi/MatchingServer.h"
#include "server/multi/Rooms.h"
#include "server/multi/SessionServer.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace session_server_seats_test
{
using namespace std::chrono_literals;
using Peer = std::unique_ptr<SessionPeer>;

// The matching server and a session server of four seats in this process, whose seats take turns after a second and
// stay in play for a few seconds without their battle's frames.
class SessionServerSeats : public testing::Test
{
protected:
    static constexpr auto Turn = 1s;
    static constexpr auto PlayQuiet = 5s;

    void SetUp() override
    {
        const auto ports = ServeOnLoopback(_Front, _Matching, _Session);
        ASSERT_TRUE(ports);
        std::tie(_MatchingPort, _SessionPort) = *ports;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        _Stop = true;
        if (_Running.joinable())
            _Running.join();
        _Ready.Drop();
    }

    // A player of its own account seated in a room that it made (number 0) or joined, or none where it found no seat.
    Peer Seated(uint32_t number, int64_t shortId) const
    {
        SessionPeer matching(_MatchingPort, _Keys.ConvertKey);
        const auto kind = number == 0 ? MULTI_DATA_TYPE::CREATE_SESSION : MULTI_DATA_TYPE::JOIN_SESSION;
        const auto made = matching.Ask(kind, _Keys.For(shortId), number, CREATE_TYPE::SESSION_SEARCH, Quest, shortId);
        if (!made || made->result != session_wire::Success)
            return nullptr;
        auto member = std::make_unique<SessionPeer>(_SessionPort, _Keys.ConvertKey);
        member->Connect(matching);
        const auto result = member->Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT, 10s);
        return result && BitConv::ToUInt16(result->Payload(), 0) == session_wire::Success ? std::move(member) : nullptr;
    }

    // The game API's start of the member's room's battle for the player of this short id, rolled `age` before, of
    // this quest, as the API tells the table of rooms once the quest is open to the player and its stamina spent.
    bool StartOnTheApi(const SessionPeer& member, int64_t shortId, std::chrono::seconds age = 0s, int32_t quest = Quest)
    {
        return _Rooms.StartedFor((uint64_t{member.SessionTime} << 32) + member.SessionId, shortId, quest, age);
    }

    static void StartRoom(SessionPeer& host)
    {
        host.WriteSystem(MULTI_DATA_TYPE::GAME_START);
        const auto started = host.Await(MULTI_DATA_TYPE::GAME_START_RESULT);
        ASSERT_TRUE(started);
        ASSERT_EQ(BitConv::ToUInt16(started->Payload(), 0), session_wire::Success);
    }

    static constexpr int32_t Quest = 10101;

    // Two rooms of two players of their own accounts, which hold every seat: the first room's host and guest, of the
    // first two short ids, then the second's; their seats, where each found one.
    static constexpr std::array<int64_t, 4> RoomsOfTwo{1001, 1002, 2001, 2002};
    testing::AssertionResult SeatRoomsOfTwo(std::array<Peer, 4>& seats) const
    {
        for (size_t i = 0; i < seats.size(); ++i)
            if (!(seats[i] = Seated(i % 2 == 0 ? 0 : seats[i - 1]->SessionId, RoomsOfTwo[i])))
                return testing::AssertionFailure() << "player " << RoomsOfTwo[i] << " found no seat";
        return testing::AssertionSuccess();
    }

    // A battle's frame for the other members, as the game's channels send them.
    static void Play(const SessionPeer& member)
    {
        member.Write(SocketData::FromPayload(std::vector<uint8_t>{1, 2, 3}), 0, 30005);
    }
    static void KeepAlive(const SessionPeer& member)
    {
        member.Write(SocketData::FromPayload({}), session_wire::SystemType(MULTI_DATA_TYPE::PERIOD_CONTACT), 30005);
    }

    // Whether the server has closed the member's link, given a moment; what came meanwhile is dropped.
    static bool IsClosed(SessionPeer& member)
    {
        while (member.Read(200ms))
        {
        }
        return !member.IsOpen();
    }

private:
    const server::multi::Keys _Keys = server::multi::Keys::Random();
    int _MatchingPort = 0;
    int _SessionPort = 0;
    server::NetworkFront _Front{2};
    // Declared after the front, so that it goes before the context that its lines refer to.
    server::ReadyWork _Ready{_Front.Context(), 1};
    server::multi::Rooms _Rooms;
    server::multi::GuessGuard _Guesses;
    server::multi::MatchingServer _Matching{_Ready, _Rooms, _Keys, _Guesses, 1024};
    // Five descriptors: four seats and one to answer a refused newcomer.
    // Its newcomers are answered at once, rather than waiting for the next of these short turns' ends.
    server::multi::SessionServer _Session{_Ready, _Rooms, _Keys, _Guesses, 5, Turn, PlayQuiet, 0ms};
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// Two rooms of two accounts each hold every seat, and both start their battles, which the game API starts for each
// member. In one, the host passes its battle's frames on and on to its guest, which says nothing; in the other, both
// members only send keep-alives. Once the play's quiet has passed, a third account's host takes the place of a seat
// whose battle has passed it nothing (the guest's, the idlest of all, keeps its own as long as frames come to it),
// where it was refused while every seat was in play.
TEST_F(SessionServerSeats, ASeatIsInPlayOnlyWhileItsBattlesFramesComeToIt)
{
    std::array<Peer, 4> seats;
    ASSERT_TRUE(SeatRoomsOfTwo(seats));
    const auto& [playingHost, playingGuest, idleHost, idleGuest] = seats;
    for (SessionPeer* host : {playingHost.get(), idleHost.get()})
        StartRoom(*host);
    for (size_t i = 0; i < seats.size(); ++i)
        ASSERT_TRUE(StartOnTheApi(*seats[i], RoomsOfTwo[i]));
    const auto begun = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(Turn + 200ms);
    EXPECT_FALSE(Seated(0, 3001)) << "a newcomer took a seat in play";

    // The seats keep their links open past the quiet; only the playing guest is passed its battle's frames.
    while (std::chrono::steady_clock::now() - begun < PlayQuiet + 500ms)
    {
        Play(*playingHost);
        for (SessionPeer* member : {idleHost.get(), idleGuest.get()})
            KeepAlive(*member);
        std::this_thread::sleep_for(300ms);
    }
    Play(*playingHost);
    const Peer newcomer = Seated(0, 3002);
    EXPECT_TRUE(newcomer) << "a seat whose battle passed it nothing was held in play";
    EXPECT_FALSE(IsClosed(*playingGuest)) << "a seat to which its battle's frames came lost its place";
}

// Two rooms of two accounts each hold every seat and start their battles, whose frames pass on and on between their
// members. The game API starts one room's battle for both of its members, its host's start before the room's and its
// guest's after, as a game sends them; it starts nothing for the other room, whose host sent the room's start as any
// maker of a room of two can. Once the seats have had their turn, newcomers take the places of that room's seats,
// which protect nothing, and never those of the battle that the API started.
TEST_F(SessionServerSeats, OnlyABattleThatTheApiStartedHoldsItsSeatsInPlay)
{
    std::array<Peer, 4> seats;
    ASSERT_TRUE(SeatRoomsOfTwo(seats));
    const auto& [playingHost, playingGuest, crowdHost, crowdGuest] = seats;
    ASSERT_TRUE(StartOnTheApi(*playingHost, 1001));
    StartRoom(*playingHost);
    StartRoom(*crowdHost);
    ASSERT_TRUE(StartOnTheApi(*playingGuest, 1002));
    EXPECT_FALSE(StartOnTheApi(*playingGuest, 3001)) << "a start was taken for a player who holds no seat there";
    EXPECT_FALSE(StartOnTheApi(*crowdGuest, 2002, 0s, Quest + 1))
        << "a start of another quest than the room's was taken";

    std::vector<Peer> newcomers;
    for (const auto until = std::chrono::steady_clock::now() + Turn + 300ms; std::chrono::steady_clock::now() < until;)
    {
        for (const Peer& member : seats)
            Play(*member);
        std::this_thread::sleep_for(100ms);
    }
    for (int n = 0; n < 3; ++n)
    {
        for (SessionPeer* member : {playingHost.get(), playingGuest.get()})
            Play(*member);
        if (Peer newcomer = Seated(0, 3001 + n))
            newcomers.push_back(std::move(newcomer));
    }
    EXPECT_EQ(newcomers.size(), 2u) << "newcomers seated in the places of the room that the API started nothing for";
    EXPECT_TRUE(IsClosed(*crowdHost) && IsClosed(*crowdGuest)) << "a room's start alone held its seats in play";
    EXPECT_FALSE(IsClosed(*playingHost) || IsClosed(*playingGuest)) << "a battle that the API started lost a seat";
}

// A room's battle that the game API started for both members nearly the longest battle ago holds its seats in play
// only until the longest battle has passed, however its frames go on: then a newcomer takes a seat's place.
TEST_F(SessionServerSeats, ASeatIsInPlayNoLongerThanTheLongestBattle)
{
    std::array<Peer, 4> seats;
    ASSERT_TRUE(SeatRoomsOfTwo(seats));
    const auto& [host, guest, otherHost, otherGuest] = seats;
    constexpr auto Left = 3s;
    const auto age = std::chrono::duration_cast<std::chrono::seconds>(server::multi::Rooms::LongestBattle) - Left;
    for (SessionPeer* room : {host.get(), otherHost.get()})
        StartRoom(*room);
    for (size_t i = 0; i < seats.size(); ++i)
        ASSERT_TRUE(StartOnTheApi(*seats[i], RoomsOfTwo[i], i < 2 ? age : 0s));
    const auto begun = std::chrono::steady_clock::now();
    const auto playOn = [&](std::chrono::steady_clock::duration until) {
        while (std::chrono::steady_clock::now() - begun < until)
        {
            for (const Peer& member : seats)
                Play(*member);
            std::this_thread::sleep_for(100ms);
        }
    };
    playOn(Turn + 300ms);
    ASSERT_LT(std::chrono::steady_clock::now() - begun, Left) << "the machine was too slow to judge the play's end";
    EXPECT_FALSE(Seated(0, 3001)) << "a newcomer took a seat in play";
    playOn(Left + 500ms);
    const Peer newcomer = Seated(0, 3002);
    EXPECT_TRUE(newcomer) << "a seat was held in play past the longest battle";
    EXPECT_FALSE(IsClosed(*otherHost) || IsClosed(*otherGuest)) << "a seat in play within the longest battle lost it";
}

} // namespace session_server_seats_test

#include "server/LoopbackMultiServers.h"
#include "server/SessionPeer.h"
#include "server/core/NetworkFront.h"
#include "server/core/ReadyWork.h"
#include "server/multi/GuessGuard.h"
#include "server/multi/MatchingServer.h"
#include "server/multi/Rooms.h"
#include "server/multi/SessionServer.h"

#include <gtest/gtest.h>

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
        const auto made = matching.Ask(kind, _Keys.For(shortId), number, CREATE_TYPE::SESSION_SEARCH, 10101, shortId);
        if (!made || made->result != session_wire::Success)
            return nullptr;
        auto member = std::make_unique<SessionPeer>(_SessionPort, _Keys.ConvertKey);
        member->Connect(matching);
        const auto result = member->Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT, 10s);
        return result && BitConv::ToUInt16(result->Payload(), 0) == session_wire::Success ? std::move(member) : nullptr;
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
    server::multi::SessionServer _Session{_Ready, _Rooms, _Keys, _Guesses, 5, Turn, PlayQuiet};
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// Two rooms of two accounts each hold every seat, and both start their battles. In one, the host passes its battle's
// frames on and on to its guest, which says nothing; in the other, both members only send keep-alives. Once the play's
// quiet has passed, a third account's host takes the place of a seat whose battle has passed it nothing (the guest's,
// the idlest of all, keeps its own as long as frames come to it), where it was refused while every seat was in play.
TEST_F(SessionServerSeats, ASeatIsInPlayOnlyWhileItsBattlesFramesComeToIt)
{
    const Peer playingHost = Seated(0, 1001);
    ASSERT_TRUE(playingHost);
    const Peer playingGuest = Seated(playingHost->SessionId, 1002);
    const Peer idleHost = Seated(0, 2001);
    ASSERT_TRUE(playingGuest && idleHost);
    const Peer idleGuest = Seated(idleHost->SessionId, 2002);
    ASSERT_TRUE(idleGuest);
    for (SessionPeer* host : {playingHost.get(), idleHost.get()})
    {
        host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
        const auto started = host->Await(MULTI_DATA_TYPE::GAME_START_RESULT);
        ASSERT_TRUE(started);
        ASSERT_EQ(BitConv::ToUInt16(started->Payload(), 0), session_wire::Success);
    }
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

} // namespace session_server_seats_test

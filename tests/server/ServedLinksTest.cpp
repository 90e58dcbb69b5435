#include "server/HeldLines.h"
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

namespace served_links_test
{
using Peer = std::unique_ptr<SessionPeer>;

constexpr auto Patience = HeldLines::Patience;
constexpr auto Glance = HeldLines::Glance;

// The matching and session servers in this process, on one network thread more than their ready work's lines have
// turns, which a crowd's newcomer's step holds (HeldLines).
class ServedLinks : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto ports = ServeOnLoopback(_Front, _Matching, _Session);
        ASSERT_TRUE(ports);
        std::tie(MatchingPort, SessionPort) = *ports;
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        Release();
        _Stop = true;
        if (_Running.joinable())
            _Running.join();
        _Ready.Drop();
    }

    void HoldTheLines() { Lines.Hold(); }
    void Release() { Lines.Release(); }

    // A player that has made (number 0) or joined a room on the matching server, its link there still open.
    Peer Matched(uint32_t number, int64_t shortId) const
    {
        auto matching = std::make_unique<SessionPeer>(MatchingPort, Keys.ConvertKey);
        const auto kind = number == 0 ? MULTI_DATA_TYPE::CREATE_SESSION : MULTI_DATA_TYPE::JOIN_SESSION;
        const auto result = matching->Ask(kind, Keys.For(shortId), number, CREATE_TYPE::SESSION_SEARCH, 10101, shortId);
        EXPECT_TRUE(result && result->result == session_wire::Success)
            << (result ? "refused: " + std::to_string(result->result) : "unanswered");
        return matching;
    }

    // The member that `matched` sends to its seat, which has asked for it and not yet been answered.
    Peer Asking(const SessionPeer& matched) const
    {
        auto member = std::make_unique<SessionPeer>(SessionPort, Keys.ConvertKey);
        member->Connect(matched);
        return member;
    }

    static bool IsSeated(SessionPeer& member)
    {
        const auto result = member.Await(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT, Patience);
        return result && BitConv::ToUInt16(result->Payload(), 0) == session_wire::Success;
    }

    // Whether a lobby message of `from` reaches `to`.
    static bool Reaches(const SessionPeer& from, SessionPeer& to, uint8_t marker)
    {
        from.Write(SocketData::FromPayload(std::vector<uint8_t>{marker, 255}),
                   static_cast<uint8_t>(MULTI_DATA_TYPE::CHAR_SELECT));
        while (const auto frame = to.Await(MULTI_DATA_TYPE::CHAR_SELECT, Patience))
        {
            if (frame->Payload()[0] == marker)
                return frame->getUserId() == from.UserId;
        }
        return false;
    }

    int MatchingPort = 0;
    int SessionPort = 0;
    const server::multi::Keys Keys = server::multi::Keys::Random();

private:
    server::NetworkFront _Front{2};
    // Declared after the front, so that it goes before the context that its lines refer to.
    server::ReadyWork _Ready{_Front.Context(), 1};
    server::multi::Rooms _Rooms;
    server::multi::GuessGuard _Guesses;
    server::multi::MatchingServer _Matching{_Ready, _Rooms, Keys, _Guesses, 1024};
    server::multi::SessionServer _Session{_Ready, _Rooms, Keys, _Guesses, 1024};
    HeldLines Lines{_Ready};
    std::atomic<bool> _Stop = false;
    std::thread _Running;
};

// A player whose room has been made is one the matching server has served: while a crowd holds the lines, what else
// it asks on its link is answered (a second room is refused, a connection holding one seat), where a stranger's
// request waits for its turn there until the crowd lets go.
TEST_F(ServedLinks, AMatchedPlayersNextRequestIsAnsweredWhileACrowdHoldsTheLines)
{
    const Peer host = Matched(0, 1001);
    ASSERT_NO_FATAL_FAILURE(HoldTheLines());
    SessionPeer stranger(MatchingPort, Keys.ConvertKey);
    stranger.WriteSystem(MULTI_DATA_TYPE::CREATE_SESSION,
                         SessionPeer::RequestFrame(Keys.For(1002), CREATE_TYPE::SESSION_SEARCH, 10101, 1002));
    const auto again = host->Ask(MULTI_DATA_TYPE::CREATE_SESSION, Keys.For(1001), 0, CREATE_TYPE::SESSION_SEARCH, 10101,
                                 1001, Patience);
    ASSERT_TRUE(again) << "the matched player's link waited for the lines";
    EXPECT_EQ(again->result, static_cast<uint16_t>(NET_ERROR::SESSION_CREATE_FAILED1));
    EXPECT_FALSE(stranger.Read(Glance))
        << "a stranger's request was answered: the lines were not held, or it took no turn of them";
    Release();
    const auto made = stranger.Await(MULTI_DATA_TYPE::CREATE_SESSION_RESULT, Patience);
    ASSERT_TRUE(made);
    const auto result = session_wire::SessionResult::Read(made->Payload());
    EXPECT_TRUE(result && result->result == session_wire::Success);
}

// Seated members are ones the session server has served: while a crowd holds the lines, their lobby messages reach
// each other, where a member still asking for its seat waits for its turn there until the crowd lets go.
TEST_F(ServedLinks, SeatedMembersTalkWhileACrowdHoldsTheLines)
{
    const Peer hostTicket = Matched(0, 1001);
    const Peer host = Asking(*hostTicket);
    ASSERT_TRUE(IsSeated(*host));
    const Peer guestTicket = Matched(host->SessionId, 1002);
    const Peer guest = Asking(*guestTicket);
    ASSERT_TRUE(IsSeated(*guest));
    const Peer lateTicket = Matched(host->SessionId, 1003);
    ASSERT_NO_FATAL_FAILURE(HoldTheLines());
    const Peer late = Asking(*lateTicket);
    ASSERT_TRUE(Reaches(*host, *guest, 1)) << "the host's message waited for the lines";
    ASSERT_TRUE(Reaches(*guest, *host, 2)) << "the guest's message waited for the lines";
    EXPECT_FALSE(late->Read(Glance))
        << "a member asking for its seat was answered: the lines were not held, or it took no turn of them";
    Release();
    EXPECT_TRUE(IsSeated(*late));
}

} // namespace served_links_test

/*
 * Feeds hand-built session frames straight into a MultiManager and checks what its member list,
 * flags and handshake state become. The fixture brings the manager to the point where its own
 * connect result has been handled. Each of its tests then goes on with frames from FrameOf or
 * Members, or sets the handshake state by hand to stand at a later step. Checks depend on the
 * frames before them, so the order of the lines within a test matters. The version test at the end
 * needs no manager.
 */
#include "net/multi/MultiManager.h"
#include "support/engine/EngineTest.h"

namespace matching_test
{
constexpr uint32_t Me = 7;

// What the session server or a member sent, as the handler sees it.
template <class Record>
SocketData FrameOf(Record record, MULTI_DATA_TYPE kind, uint32_t sender = 0, bool isSystem = true)
{
    SocketData frame = session_wire::Frame(record);
    // A system kind goes through SystemType, while a member's own message carries the bare kind as
    // its byte. The tests use the second form with a sender's id to play another member.
    frame.setDataType(isSystem ? session_wire::SystemType(kind) : static_cast<uint8_t>(kind));
    frame.setUserId(sender);
    return frame;
}

SocketData Members(std::vector<uint32_t> ids, uint32_t host = Me)
{
    session_wire::SessionMembers list{.hostid = host};
    // The ids fill the record from its front and the rest keeps its initial value. The copy does
    // not check for room, so pass no more ids than the record holds.
    std::ranges::copy(ids, list.userid.begin());
    return FrameOf(list, MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT);
}

class MultiMatching : public testing::Test
{
protected:
    MultiMatching() : Manager(support::Spawn<MultiManager>())
    {
        Manager->InitManager(false);
        Manager->userId = Me;
        // The connect result carries this member's own id. After it alone the list has an entry
        // marked as myself, which the first test asserts before it sends anything.
        Manager->HandleMatchingFrame(
            FrameOf(session_wire::ConnectSessionResult{}, MULTI_DATA_TYPE::CONNECT_SESSION_RESULT, Me));
    }

    std::vector<uint32_t> Listed() const
    {
        std::vector<uint32_t> ids;
        // Keeps the list's order, because the tests compare positions as well as membership.
        for (const auto& member : Manager->getUserInfo())
            ids.push_back(member->userId);
        return ids;
    }

    Ref<MultiManager> Manager;
};

TEST_F(MultiMatching, MemberListsRenumberTheRoomBeforeTheStartAndOnlyMarkDeparturesAfterIt)
{
    ASSERT_TRUE(Manager->getUserInfo(Me)->isMyself);
    Manager->HandleMatchingFrame(Members({9, Me, 11}, 9));
    EXPECT_EQ(Listed(), (std::vector<uint32_t>{9, Me, 11}));
    // Positions count from zero in the order of the record: 9 is 0, Me is 1 and 11 is 2.
    EXPECT_EQ(Manager->getPartyOrder(11), 2);
    EXPECT_FALSE(Manager->IsHost());
    // Reading the flag also clears it, so the same call gives true and then false.
    EXPECT_TRUE(Manager->IsChangeMember());
    EXPECT_FALSE(Manager->IsChangeMember());

    // The zero is a gap and takes no position, so 11 moves from 2 to 1. The member 9 is no longer
    // named and has no position, which reads as -1. The host is Me again by default.
    Manager->HandleMatchingFrame(Members({Me, 0, 11}));
    EXPECT_EQ(Listed(), (std::vector<uint32_t>{Me, 11}));
    EXPECT_EQ(Manager->getPartyOrder(11), 1);
    EXPECT_EQ(Manager->getPartyOrder(9), -1);
    EXPECT_TRUE(Manager->IsHost());
    EXPECT_TRUE(Manager->IsCreateUser());

    Manager->setGameStart(true);
    // Once the game has started, a list without 11 leaves its entry in place and marks it
    // disconnected. The next list names 11 again, and that does not bring it back.
    Manager->HandleMatchingFrame(Members({Me}));
    Manager->HandleMatchingFrame(Members({Me, 11}));
    EXPECT_EQ(Listed(), (std::vector<uint32_t>{Me, 11}));
    EXPECT_FALSE(Manager->getUserInfo(uint32_t{11})->isConnect);
    EXPECT_TRUE(Manager->checkDisconnect(11));
    EXPECT_EQ(Manager->getConnectUserCount(), 1);

    // A list too short for its record changes nothing.
    SocketData cut = Members({Me});
    cut.data.resize(cut.data.size() - 4);
    Manager->HandleMatchingFrame(cut);
    EXPECT_EQ(Listed(), (std::vector<uint32_t>{Me, 11}));
}

TEST_F(MultiMatching, TheLastSelectFillsEmptySlotsAndCountsOnlyFromTheHost)
{
    Manager->HandleMatchingFrame(Members({Me, 8, 9, 10}));
    // Each row pairs a member's choice, where -1 is an empty slot, with the bytes that the host
    // sends for it. An empty slot gets the lowest position that the other slot does not hold: {-1,
    // -1} becomes {0, 1}, and {-1, 0} becomes {1, 0} because 0 is taken.
    const std::vector<std::pair<std::array<int, 2>, std::array<uint8_t, 2>>> fills = {
        {{-1, -1}, {0, 1}}, {{1, -1}, {1, 0}}, {{-1, 0}, {1, 0}}, {{3, -1}, {3, 0}}};
    for (size_t k = 0; k < fills.size(); ++k)
        Manager->getUserInfo().at(k)->selectId = fills[k].first;

    LastSelectRecord forged;
    forged.selectData[0] = {.userId = Me, .selectId = {3, 3}};
    // Member 8 is in the room but is not its host, so neither its last select nor its start sync
    // may raise a flag.
    Manager->HandleMatchingFrame(FrameOf(forged, MULTI_DATA_TYPE::LAST_SELECT, 8, false));
    Manager->HandleMatchingFrame(FrameOf(EmptyRecord{}, MULTI_DATA_TYPE::GAME_START_SYNC, 8, false));
    EXPECT_FALSE(Manager->IsLastSelectRecv());
    EXPECT_FALSE(Manager->IsGameStartSync());

    // The host's own game start sends it, to itself as well.
    Manager->mRno = MATCH_RNO::SESSION_START_WAIT;
    Manager->HandleMatchingFrame(FrameOf(session_wire::ResultOnly{}, MULTI_DATA_TYPE::GAME_START_RESULT));
    Manager->Move();
    Manager->Move();
    ASSERT_TRUE(Manager->IsLastSelectRecv());
    EXPECT_EQ(Manager->mRno, MATCH_RNO::SESSION_PLAYING);
    for (size_t k = 0; k < fills.size(); ++k)
        EXPECT_EQ(Manager->matchingMessage->meslastselectrecv.selectData[k].selectId, fills[k].second) << k;
    Manager->DeployLastSelectRecv();
    // Deploying writes the received bytes back to the members: the choice of 8 was {1, -1} and is
    // now {1, 0}.
    EXPECT_EQ(Manager->getUserInfo(uint32_t{8})->selectId, (std::array<int, 2>{1, 0}));

    // The host's last word stands as it was sent, a position outside the party too: no look-up finds a character
    // there, so it brings nobody into the battle.
    Manager->matchingMessage->meslastselectrecv.selectData[1].selectId = {9, 255};
    Manager->DeployLastSelectRecv();
    // The bytes widen to int unchanged, so 255 stays 255 and does not turn into the -1 of an empty
    // slot.
    EXPECT_EQ(Manager->getUserInfo(uint32_t{8})->selectId, (std::array<int, 2>{9, 255}));
}

TEST_F(MultiMatching, PeerMessagesKeepTheirBytesInRangeAndRaiseTheirFlagsForStrangersToo)
{
    Manager->HandleMatchingFrame(Members({Me, 8}));
    Manager->HandleMatchingFrame(FrameOf(CharSelectRecord{{3, 4}}, MULTI_DATA_TYPE::CHAR_SELECT, 8, false));
    // Of the two bytes, 3 is a position in the party and stays, while 4 lies outside it and
    // becomes -1, an empty slot.
    EXPECT_EQ(Manager->getUserInfo(uint32_t{8})->selectId, (std::array<int, 2>{3, -1}));
    // No member has the id 99. The room's ready flag rises all the same, but no listed member is
    // marked, as the check on 8 shows.
    Manager->HandleMatchingFrame(FrameOf(GameReadyRecord{1}, MULTI_DATA_TYPE::GAME_READY, 99, false));
    EXPECT_TRUE(Manager->IsGameReady());
    EXPECT_FALSE(Manager->getUserInfo(uint32_t{8})->isReady);
    Manager->HandleMatchingFrame(FrameOf(GameReadyRecord{1}, MULTI_DATA_TYPE::GAME_READY, 8, false));
    EXPECT_TRUE(Manager->getUserInfo(uint32_t{8})->isReady);
}

TEST_F(MultiMatching, RefusalsEndTheHandshakeWithTheServersCodeAndAGameStartMayBeAskedAgain)
{
    Manager->mRno = MATCH_RNO::MATCHING_JOIN_WAIT;
    session_wire::SessionResult full{.result = static_cast<uint16_t>(NET_ERROR::SESSION_GAME_PLAYED1)};
    SocketData result = SocketData::FromPayload(full.Pack());
    result.setDataType(session_wire::SystemType(MULTI_DATA_TYPE::JOIN_SESSION_RESULT));
    Manager->HandleMatchingFrame(result);
    EXPECT_EQ(Manager->mRno, MATCH_RNO::INVALID);
    EXPECT_EQ(Manager->ServerError(), "SESSION_GAME_PLAYED1");
    EXPECT_EQ(Manager->GetErrorString()[0], "参加できませんでした");

    Manager->ClearError();
    Manager->GameStart();
    EXPECT_FALSE(Manager->matchingMessage->mesgamestart.getSocketData().data.empty());
    // The request is emptied by hand so that a second one would show. The next GameStart leaves it
    // empty, because the first is still unanswered.
    Manager->matchingMessage->mesgamestart.setSocketData({});
    Manager->GameStart();
    EXPECT_TRUE(Manager->matchingMessage->mesgamestart.getSocketData().data.empty()) << "asked twice";
    // The refusal takes back the started state, and so the GameStart after it writes a request
    // again.
    Manager->HandleMatchingFrame(
        FrameOf(session_wire::ResultOnly{static_cast<uint16_t>(NET_ERROR::SESSION_STATUS_INCORRECT1)},
                MULTI_DATA_TYPE::GAME_START_RESULT));
    EXPECT_FALSE(Manager->isGameStart());
    Manager->GameStart();
    EXPECT_FALSE(Manager->matchingMessage->mesgamestart.getSocketData().data.empty());
}

// A crowded server that has not read what a newcomer asked tells it both a maker's refusal and a joiner's, and so does
// the session server to a request for a seat, which no more tells a host from a guest: a host and a guest each end the
// handshake with the one that answers its own request, under its own title, whether it waits for its room or its seat.
TEST_F(MultiMatching, ARefusalOfTheOtherRequestAnswersNothingThisClientAsked)
{
    const auto result = [](MULTI_DATA_TYPE kind, NET_ERROR error) {
        SocketData frame = SocketData::FromPayload(session_wire::SessionResult{.result = uint16_t(error)}.Pack());
        frame.setDataType(session_wire::SystemType(kind));
        return frame;
    };
    const struct
    {
        bool isHost;
        MATCH_RNO waiting;
        const char* error;
        const char* title;
    } roles[] = {{true, MATCH_RNO::MATCHING_CREATE_WAIT, "SESSION_SERVER_FULL1", "募集の開始をできませんでした"},
                 {false, MATCH_RNO::MATCHING_JOIN_WAIT, "NEW_FAILED2", "参加できませんでした"},
                 {true, MATCH_RNO::SESSION_JOIN_WAIT, "SESSION_SERVER_FULL1", "募集の開始をできませんでした"},
                 {false, MATCH_RNO::SESSION_JOIN_WAIT, "NEW_FAILED2", "参加できませんでした"}};
    for (const auto& role : roles)
    {
        SCOPED_TRACE(role.error);
        Manager->ClearError();
        Manager->setHost(role.isHost);
        Manager->mRno = role.waiting;
        // Both refusals arrive in the same order for every role. A guest must pass over the first,
        // and a host must keep its own code when the second comes.
        for (const auto& [kind, error] :
             {std::pair{MULTI_DATA_TYPE::CREATE_SESSION_RESULT, NET_ERROR::SESSION_SERVER_FULL1},
              std::pair{MULTI_DATA_TYPE::JOIN_SESSION_RESULT, NET_ERROR::NEW_FAILED2}})
            Manager->HandleMatchingFrame(result(kind, error));
        EXPECT_EQ(Manager->mRno, MATCH_RNO::INVALID);
        EXPECT_EQ(Manager->ServerError(), role.error);
        EXPECT_EQ(Manager->GetErrorString()[0], role.title);
    }
}

TEST(MultiMatchingVersion, TakesTheDigitsBeforeTheLastDot)
{
    // The last dot and what follows it are cut, and the remaining dots dropped: "2.0.2" gives
    // "2.0" and then 20. Text without a dot counts whole, and ".5", with nothing before its dot,
    // gives 5. Text that is no number, or one too large for 32 bits, gives 0.
    for (const auto& [text, number] : std::vector<std::pair<std::string, uint32_t>>{
             {"2.0.2", 20}, {"1.10", 1}, {"3", 3}, {".5", 5}, {"abc", 0}, {"99999999999.1", 0}})
        EXPECT_EQ(MatchingMessage::getVersion(text), number) << text;
}
} // namespace matching_test

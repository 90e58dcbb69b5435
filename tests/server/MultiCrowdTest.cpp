#include "engine/platform/TextFormat.h"
#include "net/api/records/BattleRecords.h"
#include "net/api/records/DebugRecords.h"
#include "server/RawConnection.h"
#include "server/ServerProcess.h"
#include "server/SessionPeer.h"
#include "server/core/AccountHoldings.h"
#include "server/multi/MatchingServer.h"
#include "server/multi/SessionServer.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace multi_crowd_test
{
using namespace std::chrono_literals;
using Peer = std::unique_ptr<SessionPeer>;

// An event quest that the room's host has opened by its rank and its guest has not: the guest's seat in the room is
// what lets it join the host's battle.
constexpr int RankedQuest = 5003;

// A real server that may open 4,096 descriptors, as a public server left at a common default may: its matching
// listener holds some 600 links and its session listener some 1,200. Beside it, a crowd from more networks than a
// listener holds keeps one link from each and opens it again as soon as the server closes it; the players who come
// meanwhile make rooms, are joined by their friends, sit down at a LAN party and start their battles.
class MultiCrowd : public ServerProcess
{
protected:
    void SetUp() override
    {
        SoftDescriptorLimit = Descriptors;
        HardDescriptorLimit = Descriptors;
        rlimit limit = {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 8192));
        setrlimit(RLIMIT_NOFILE, &limit);
        ServerProcess::SetUp();
        Ask("/api/debug/change_rank", api::DebugRank{5});
        Host = Home().player->short_id;
        GuestToken = SignUp("ブラボー");
        const std::string previous = std::exchange(Token, GuestToken);
        Guest = Home().player->short_id;
        Token = previous;
    }

    void TearDown() override
    {
        StopCrowd();
        ServerProcess::TearDown();
    }

    // The `n`th network of the crowd: a /24 of its own.
    static std::string CrowdNetwork(size_t n) { return engine::Format("127.{}.{}.1", 100 + n / 256, n % 256); }

    // One link to `port` from each of `networks` /24s, each sending `opening` once it has been open `after` (never,
    // where none) and opened again as soon as the server closes it, whatever it was told; returns once the server has
    // closed some.
    testing::AssertionResult StartCrowd(int port, size_t networks, const std::string& opening,
                                        std::optional<std::chrono::milliseconds> after = 0ms)
    {
        return StartCrowd(port, std::vector<std::string>(networks, opening), after);
    }

    // As above, the `n`th network's link sending `openings[n]`.
    testing::AssertionResult StartCrowd(int port, std::vector<std::string> openings,
                                        std::optional<std::chrono::milliseconds> after = 0ms)
    {
        const size_t networks = openings.size();
        _Crowd =
            std::jthread([this, port, networks, openings = std::move(openings), after](const std::stop_token& stop) {
                std::vector<std::unique_ptr<RawConnection>> held(networks);
                // When each link that has not sent its opening yet sends it.
                std::vector<std::optional<std::chrono::steady_clock::time_point>> due(networks);
                while (!stop.stop_requested())
                {
                    bool isAnyBusy = false;
                    for (size_t n = 0; n < held.size() && !stop.stop_requested(); ++n)
                    {
                        const auto now = std::chrono::steady_clock::now();
                        if (held[n] && !held[n]->IsGone())
                        {
                            if (due[n] && *due[n] <= now)
                            {
                                held[n]->Send(openings[n]);
                                due[n].reset();
                                isAnyBusy = true;
                            }
                            continue;
                        }
                        if (held[n])
                            ++Reopened;
                        held[n] = std::make_unique<RawConnection>(port, CrowdNetwork(n));
                        due[n].reset();
                        if (after && *after > 0ms)
                            due[n] = now + *after;
                        else if (after)
                            held[n]->Send(openings[n]);
                        isAnyBusy = true;
                    }
                    if (!isAnyBusy)
                        std::this_thread::sleep_for(1ms);
                }
            });
        for (const auto until = std::chrono::steady_clock::now() + 20s;
             Reopened < 50 && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(10ms);
        if (Reopened < 50)
            return testing::AssertionFailure() << "the crowd never filled the listener";
        return testing::AssertionSuccess();
    }

    void StopCrowd()
    {
        if (!_Crowd.joinable())
            return;
        _Crowd.request_stop();
        _Crowd.join();
    }

    // A member seated through both servers as the player of this short id with its own key, from this address; number
    // 0 makes a room of the quest. None when either server refuses it or says nothing, since a crowd is about.
    Peer TrySeat(uint32_t number, int64_t shortId, const char* from = nullptr)
    {
        return TrySeatWith(MatchingKeysOf(shortId), number, shortId, from);
    }

    // As `TrySeat`, with the keys that the API gave the player: asking nothing of the API, many may sit down at once.
    Peer TrySeatWith(const api::MatchingHostReply& keys, uint32_t number, int64_t shortId, const char* from) const
    {
        SessionPeer matching(MatchingPort, keys.first, from);
        std::this_thread::sleep_for(PlayerPause);
        const auto result = matching.Ask(number == 0 ? MULTI_DATA_TYPE::CREATE_SESSION : MULTI_DATA_TYPE::JOIN_SESSION,
                                         keys.value, number, CREATE_TYPE::SESSION_SEARCH, RankedQuest, shortId);
        if (!result || result->result != session_wire::Success)
            return nullptr;
        auto member = std::make_unique<SessionPeer>(SessionPort, keys.first, from);
        std::this_thread::sleep_for(PlayerPause);
        member->Connect(matching);
        return member->AwaitSeat(number == 0) == session_wire::Success ? std::move(member) : nullptr;
    }

    // A request through the API from `source` with this token, or none; its answer, or status 0 where none came.
    Answer PostFrom(const std::string& source, const std::string& path, const std::string& token,
                    const std::string& body) const
    {
        RawConnection link(Port, source);
        const std::string request =
            engine::Format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: velmar {}\r\nContent-Type: "
                           "application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                           path, token, body.size(), body);
        if (!link.Send(request))
            return {};
        const std::string answer = link.ReceiveUntilClosed(30);
        const size_t head = answer.find("\r\n\r\n");
        if (!answer.starts_with("HTTP/1.1 ") || head == std::string::npos)
            return {};
        return {std::stoi(answer.substr(9, 3)), answer.substr(head + 4)};
    }

    // A player of its own made through the API from `source`, and the request to make a room with its key, sealed as
    // its game seals it; none where the API refused any step.
    std::optional<std::string> RoomRequestOfANewPlayerFrom(const std::string& source, const std::string& name)
    {
        const auto ask = [&](const std::string& path, const std::string& token, const std::string& body) {
            const Answer answer = PostFrom(source, path, token, body);
            return answer.Status == 200 ? std::optional(answer) : std::nullopt;
        };
        const std::string secret = SecretOf(name);
        const auto device = ask("/auth/register", "", server::ToText(api::RegisterSend{.secret_key = secret}));
        const auto token =
            device ? ask("/auth/accesstoken", "",
                         server::ToText(api::AccessTokenSend{.device_id = device->As<api::RegisterReply>().device_id,
                                                             .secret_key = secret}))
                   : std::nullopt;
        const std::string bearer = token ? token->As<api::AccessTokenReply>().access_token : "";
        const auto signedUp =
            token ? ask("/api/player/signup", bearer, server::ToText(api::SignupSend{name, true})) : std::nullopt;
        const auto home = signedUp ? ask("/api/home/home", bearer, "{}") : std::nullopt;
        const auto keys = home ? ask("/api/multi_server/active_matching_host", bearer, "{}") : std::nullopt;
        if (!keys)
            return std::nullopt;
        const auto matching = keys->As<api::MatchingHostReply>();
        const int64_t shortId = home->As<api::HomeReply>().player->short_id;
        SocketData frame = SessionPeer::RequestFrame(matching.value, CREATE_TYPE::SESSION_SEARCH, RankedQuest, shortId);
        frame.setDataType(session_wire::SystemType(MULTI_DATA_TYPE::CREATE_SESSION));
        frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
        frame.setNetworkId(MULTI_DATA::NETWORK_ID_MATCHING);
        frame.encode(matching.first);
        frame.setCrc();
        return std::string(frame.data.begin(), frame.data.end());
    }

    // Players of their own, each made through the API from the crowd's `n`th network, and each one's request to make a
    // room with its own key; fewer where the API refused any.
    std::vector<std::string> RoomRequestsOfNewPlayers(size_t accounts)
    {
        std::vector<std::optional<std::string>> made(accounts);
        {
            std::vector<std::jthread> makers;
            for (size_t worker = 0; worker < 6; ++worker)
                makers.emplace_back([&, worker] {
                    for (size_t n = worker; n < accounts; n += 6)
                        made[n] = RoomRequestOfANewPlayerFrom(CrowdNetwork(n), engine::Format("群衆{}", n));
                });
        }
        std::vector<std::string> requests;
        for (auto& request : made)
            if (request)
                requests.push_back(std::move(*request));
        return requests;
    }

    // The room's battle as each of its two members starts it on the game server, the host first: whether both go
    // through. The fixture's host and guest, unless others are named.
    bool StartsTogether(const SessionPeer& room, std::optional<std::pair<std::string, std::string>> tokens = {})
    {
        const std::string previous = Token;
        if (tokens)
            Token = tokens->first;
        const std::string hostToken = Token;
        api::MultiStartSend start{.quest_id = RankedQuest,
                                  .multi_unique_key =
                                      std::to_string((uint64_t{room.SessionTime} << 32) + room.SessionId)};
        const auto host = Home();
        const std::string guestToken = tokens ? tokens->second : GuestToken;
        Token = guestToken;
        const auto guest = Home();
        Token = hostToken;
        start.player_id1 = host.player->id;
        start.character_player_character_id1 = host.parties.at(0).character_player_character_id;
        start.player_id2 = guest.player->id;
        start.character_player_character_id2 = guest.parties.at(0).character_player_character_id;
        start.is_create_room = true;
        const Answer hosts = Post("/api/eventquest/multistart", start);
        start.is_create_room = false;
        Token = guestToken;
        const Answer guests = Post("/api/eventquest/multistart", start);
        Token = previous;
        return hosts.Status == 200 && guests.Status == 200 && hosts.Body == guests.Body;
    }

    // The players' share of the crowd's time: rooms made and joined by a friend, each pair within a few seconds, then
    // a LAN party of 30 behind one address sitting down in the rooms it makes among itself, then a guest's start.
    // Only once the crowd has stopped may a failure end the test.
    void ExpectPlayersThrough()
    {
        constexpr int Tries = 12;
        int seatedPairs = 0;
        std::vector<std::string> slow;
        Peer lastHost;
        Peer lastGuest;
        for (int i = 0; i < Tries; ++i)
        {
            const auto started = std::chrono::steady_clock::now();
            Peer host = TrySeat(0, Host);
            Peer guest = host ? TrySeat(host->SessionId, Guest) : nullptr;
            const auto took = std::chrono::steady_clock::now() - started;
            if (!guest)
                continue;
            if (took > SlowPair)
                slow.push_back(
                    engine::Format("{} ms", std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
            ++seatedPairs;
            lastHost = std::move(host);
            lastGuest = std::move(guest);
        }
        std::vector<Peer> party;
        for (size_t i = 0; i < LanParty.size();)
        {
            Peer host = TrySeat(0, LanParty[i++], "127.250.0.1");
            if (!host)
                continue;
            const uint32_t room = host->SessionId;
            party.push_back(std::move(host));
            for (int guest = 1; guest < session_wire::MemberSlots && i < LanParty.size(); ++guest)
                if (Peer seated = TrySeat(room, LanParty[i++], "127.250.0.1"))
                    party.push_back(std::move(seated));
        }
        const bool isStarted = lastGuest && StartsTogether(*lastHost);
        const int reopened = Reopened;
        StopCrowd();
        RecordProperty("seated_pairs", seatedPairs);
        RecordProperty("lan_party_seated", static_cast<int>(party.size()));
        RecordProperty("crowd_reopened", reopened);
        EXPECT_GE(seatedPairs, Tries - 1) << "rooms made and joined beside the crowd";
        EXPECT_LE(slow.size(), 1u) << "pairs seated slowly: " << testing::PrintToString(slow);
        EXPECT_EQ(party.size(), LanParty.size()) << "players of the LAN party seated beside the crowd";
        EXPECT_TRUE(isStarted) << "a guest's start beside the crowd";
    }

    // Thirty players of their own, each with its own key.
    void SignUpLanParty()
    {
        for (int i = 0; i < 30; ++i)
        {
            LanPartyTokens.push_back(SignUp(engine::Format("パーティー{}", i)));
            const std::string previous = std::exchange(Token, LanPartyTokens.back());
            LanParty.push_back(Home().player->short_id);
            Token = previous;
        }
    }

    int64_t Host = 0;
    int64_t Guest = 0;
    std::string GuestToken;
    std::vector<int64_t> LanParty;
    std::vector<std::string> LanPartyTokens;
    std::atomic<int> Reopened = 0;
    // How long a player's request follows its connection's handshake: as long as the server takes to accept it, on a
    // network slower than this machine's own.
    std::chrono::milliseconds PlayerPause{0};
    // What the server may open: its listeners' places follow from it.
    int Descriptors = 4096;
    // A pair seated later than this is slow.
    std::chrono::milliseconds SlowPair = 3s;

private:
    std::jthread _Crowd;
};

// 700 networks hold the matching listener with links that have sent one byte each, more than its places: a byte
// showed as much as a request, so newcomers found no place. A request with a player's key takes the place of such a
// link.
TEST_F(MultiCrowd, PlayersMakeRoomsBesideACrowdThatSendsTheMatchingListenerAByteALink)
{
    SignUpLanParty();
    ASSERT_TRUE(StartCrowd(MatchingPort, 700, std::string(1, '\0')));
    ExpectPlayersThrough();
}

// 1,300 networks hold the session listener with links that have sent one byte each, more than its places.
TEST_F(MultiCrowd, PlayersSitDownBesideACrowdThatSendsTheSessionListenerAByteALink)
{
    SignUpLanParty();
    ASSERT_TRUE(StartCrowd(SessionPort, 1300, std::string(1, '\0')));
    ExpectPlayersThrough();
}

// 700 networks make rooms with one player's key, each holding the matching link that it asked on: a key that the
// server accepts, but one account's over and over. Beyond the link a player needs, its links give their places up.
TEST_F(MultiCrowd, PlayersMakeRoomsBesideACrowdThatMakesRoomsWithOneAccountsKey)
{
    SignUpLanParty();
    const std::string crowdToken = SignUp("クラウド");
    const std::string previous = std::exchange(Token, crowdToken);
    const int64_t crowdPlayer = Home().player->short_id;
    Token = previous;
    const auto keys = MatchingKeysOf(crowdPlayer);
    const SessionPeer maker(MatchingPort, keys.first);
    const std::vector<uint8_t> request =
        maker.Sealed(SessionPeer::RequestFrame(keys.value, CREATE_TYPE::SESSION_SEARCH, RankedQuest, crowdPlayer),
                     session_wire::SystemType(MULTI_DATA_TYPE::CREATE_SESSION));
    ASSERT_TRUE(StartCrowd(MatchingPort, 700, std::string(request.begin(), request.end())));
    ExpectPlayersThrough();
}

// 700 players of their own, each made through the API from its own /24 and making rooms from there with its own key,
// hold the matching listener, more than its places, one link each, and open it again as soon as it is closed: no
// network and no account held more than its share, so newcomers found no place. The links take turns: a player whose
// account holds nothing takes the place of one that has held its own for a turn, and whose account then sits a turn
// out.
TEST_F(MultiCrowd, PlayersMakeRoomsBesideACrowdOfManyAccountsEachMakingRoomsWithItsOwnKey)
{
    SignUpLanParty();
    std::vector<std::string> requests = RoomRequestsOfNewPlayers(700);
    ASSERT_EQ(requests.size(), 700u) << "players made through the API";
    ASSERT_TRUE(StartCrowd(MatchingPort, std::move(requests)));
    // A crowd holds on: its links have held their places for a turn by the time the players come.
    std::this_thread::sleep_for(server::multi::MatchingServer::Turn);
    ExpectPlayersThrough();
}

// 700 networks hold the matching listener with links that send their byte 20 ms after they are open, as a crowd does
// that waits to be accepted first, and each player's request follows its handshake by a few milliseconds. Taken as
// they connected, the crowd's links and the players' alike showed nothing yet, and waited side by side among the
// refused, where the crowd's next newcomer took the newest waiting place, a player's, before it asked.
TEST_F(MultiCrowd, PlayersMakeRoomsBesideACrowdWhoseLinksSpeakOnlyOnceTheyAreOpen)
{
    SignUpLanParty();
    PlayerPause = 5ms;
    ASSERT_TRUE(StartCrowd(MatchingPort, 700, std::string(1, '\0'), 20ms));
    ExpectPlayersThrough();
}

// 1,300 networks open links to the session listener and never send anything, and each player's request follows its
// handshake by a few milliseconds.
TEST_F(MultiCrowd, PlayersSitDownBesideACrowdThatOpensSessionLinksAndSaysNothing)
{
    SignUpLanParty();
    PlayerPause = 5ms;
    ASSERT_TRUE(StartCrowd(SessionPort, 1300, "", std::nullopt));
    ExpectPlayersThrough();
}

// A server that may open 512 descriptors, whose session listener holds 42 seats: the crowd's seats are so many fewer
// than on 4,096 descriptors, and the rule that holds them the same.
class MultiCrowdOfSeats : public MultiCrowd
{
protected:
    MultiCrowdOfSeats() { Descriptors = 512; }

    // The session listener's seats on `Descriptors`.
    size_t Seats = 42;

    // A battle's frame for the other members, as the game's channels send them: the crowd's 4 bytes of junk too.
    static void Relay(const SessionPeer& member)
    {
        member.Write(SocketData::FromPayload(std::vector<uint8_t>{0, 0, 0, 0}), 0, 30005);
    }

    int64_t ShortIdOf(const std::string& token)
    {
        const std::string previous = std::exchange(Token, token);
        const int64_t shortId = Home().player->short_id;
        Token = previous;
        return shortId;
    }

    // Players of their own, signed up as `name` and their number.
    std::vector<int64_t> SignUpPlayers(size_t count, const char* name)
    {
        std::vector<int64_t> players;
        for (size_t i = 0; i < count; ++i)
            players.push_back(ShortIdOf(SignUp(engine::Format("{}{}", name, i))));
        return players;
    }

    // The player of this token fights the first story quest as the game does: a start that spends its stamina, and a
    // finish that reports the damage and hits of its own party's leader, which the API judges fought. Whether both
    // went through.
    bool Fights(const std::string& token)
    {
        const std::string previous = std::exchange(Token, token);
        const std::string member = Home().parties.at(0).character_player_character_id;
        const Answer start = Post("/api/quest/start", api::QuestStartSend{1, 1});
        api::QuestFinishSend report;
        report.quest_id = 1;
        report.max_damage = {member, 180};
        report.max_hit = {member, 3};
        const Answer finish = start.Status == 200 ? Post("/api/quest/finish", report) : Answer();
        Token = previous;
        return start.Status == 200 && finish.Status == 200;
    }

    // Rooms of two of these players, each room's pair from an address of its own (by default in one /24), each room's
    // start sent by its host and answered 0: their members, or none where a seat or a start was refused.
    std::vector<Peer> SeatRoomsOfTwo(
        const std::vector<int64_t>& players, const std::function<std::string(size_t room)>& addressOf =
                                                 [](size_t room) { return engine::Format("127.240.0.{}", 2 + room); })
    {
        std::vector<Peer> rooms;
        for (size_t i = 0; i + 1 < players.size(); i += 2)
        {
            const std::string from = addressOf(i / 2);
            Peer host = TrySeat(0, players[i], from.c_str());
            Peer guest = host ? TrySeat(host->SessionId, players[i + 1], from.c_str()) : nullptr;
            if (!guest)
                return {};
            host->WriteSystem(MULTI_DATA_TYPE::GAME_START);
            const auto started = guest->Await(MULTI_DATA_TYPE::GAME_START_RESULT);
            if (!started || BitConv::ToUInt16(started->Payload(), 0) != session_wire::Success)
                return {};
            rooms.push_back(std::move(host));
            rooms.push_back(std::move(guest));
        }
        return rooms;
    }
};

// A server of 704 descriptors, whose session listener holds 104 seats: room enough for a LAN party of 30 within its
// share beside a crowd from one /24 and the players' own network.
class MultiCrowdOfFreshSeats : public MultiCrowdOfSeats
{
protected:
    MultiCrowdOfFreshSeats()
    {
        Descriptors = 704;
        Seats = 104;
    }
};

// Rooms of two of fresh accounts from one /24 hold every seat, each room started alone, its members relaying junk.
// Links within their accounts' turns kept their places against the networks' shares whatever their party held, so for
// the crowd's first two minutes every newcomer was refused and no one of a LAN party sat down. Judged by its share of
// the seats within their turns, the crowd gives its idlest up to each newcomer under its share.
TEST_F(MultiCrowdOfFreshSeats, PlayersSitDownBesideACrowdOfFreshAccountsRoomsWithinTheirTurns)
{
    SignUpLanParty();
    const std::vector<int64_t> crowd = SignUpPlayers(Seats, "群衆");
    const auto seated = std::chrono::steady_clock::now();
    const std::vector<Peer> rooms = SeatRoomsOfTwo(crowd);
    ASSERT_EQ(rooms.size(), Seats) << "the crowd's seats";
    for (const Peer& member : rooms)
        Relay(*member);
    ExpectPlayersThrough();
    EXPECT_LT(std::chrono::steady_clock::now() - seated, server::multi::SessionServer::Turn)
        << "the players came only once the crowd's first seats had had their turn";
}

// Rooms of two of fresh accounts hold every seat, each room from a /24 of its own, as many /24s as half the seats, each
// room started alone, its members relaying junk. Within the crowd's accounts' first turns every network held under two
// seats and no more than its share, so the players' own network held one or two at once, and a LAN party of thirty
// sat down only by turns. Players who have fought rank above the crowd's accounts, which never have: each newcomer
// of theirs takes the idlest of the crowd's seats.
TEST_F(MultiCrowdOfFreshSeats, PlayersWhoHaveFoughtSitDownBesideACrowdOfFreshAccountsFromAsManyNetworksAsRooms)
{
    SignUpLanParty();
    std::vector<std::string> players = {Token, GuestToken};
    players.insert(players.end(), LanPartyTokens.begin(), LanPartyTokens.end());
    for (const std::string& player : players)
        ASSERT_TRUE(Fights(player)) << "a player's fight through the API";
    const std::vector<int64_t> crowd = SignUpPlayers(Seats, "群衆");
    const auto seated = std::chrono::steady_clock::now();
    const std::vector<Peer> rooms = SeatRoomsOfTwo(crowd, CrowdNetwork);
    ASSERT_EQ(rooms.size(), Seats) << "the crowd's seats";
    for (const Peer& member : rooms)
        Relay(*member);
    ExpectPlayersThrough();
    EXPECT_LT(std::chrono::steady_clock::now() - seated, server::multi::SessionServer::Turn)
        << "the players came only once the crowd's first seats had had their turn";
}

// Rooms of two of fresh accounts hold every seat, each room from a /24 of its own, as many /24s as half the seats. A
// LAN party of thirty who have fought sits down in the crowd's idlest seats, and the crowd's accounts whose seats went
// sit down again at once, each from its own /24. The party's network held far more than its share of the networks, so a
// newcomer who never fought took a seat of the party's by the shares: 16 to 28 of the 30 went in a run. A newcomer who
// never fought takes seats only from those who never fought, and the party keeps every seat.
TEST_F(MultiCrowdOfFreshSeats, ACrowdOfFreshAccountsSittingDownAgainTakesNoSeatOfALanPartyWhoHaveFought)
{
    SignUpLanParty();
    for (const std::string& player : LanPartyTokens)
        ASSERT_TRUE(Fights(player)) << "a player's fight through the API";
    const std::vector<int64_t> crowd = SignUpPlayers(Seats, "群衆");
    std::vector<Peer> rooms = SeatRoomsOfTwo(crowd, CrowdNetwork);
    ASSERT_EQ(rooms.size(), Seats) << "the crowd's seats";
    for (const Peer& member : rooms)
        Relay(*member);

    std::vector<Peer> party;
    for (size_t i = 0; i < LanParty.size();)
    {
        Peer host = TrySeat(0, LanParty[i++], "127.250.0.1");
        if (!host)
            continue;
        const uint32_t room = host->SessionId;
        party.push_back(std::move(host));
        for (int guest = 1; guest < session_wire::MemberSlots && i < LanParty.size(); ++guest)
            if (Peer seated = TrySeat(room, LanParty[i++], "127.250.0.1"))
                party.push_back(std::move(seated));
    }
    ASSERT_EQ(party.size(), LanParty.size()) << "players of the LAN party seated beside the crowd";

    // The crowd's members whose seats went sit down again all at once, each from its room's /24.
    std::vector<size_t> displaced;
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i]->AwaitClosed(5ms))
            displaced.push_back(i);
    EXPECT_EQ(displaced.size(), LanParty.size()) << "the crowd's seats that the party took";
    std::vector<api::MatchingHostReply> keys;
    for (const size_t i : displaced)
        keys.push_back(MatchingKeysOf(crowd[i]));
    std::atomic<int> reseated = 0;
    {
        std::vector<std::jthread> comers;
        for (size_t n = 0; n < displaced.size(); ++n)
            comers.emplace_back([&, n] {
                const std::string from = CrowdNetwork(displaced[n] / 2);
                if (TrySeatWith(keys[n], 0, crowd[displaced[n]], from.c_str()))
                    ++reseated;
            });
    }
    RecordProperty("crowd_reseated", reseated.load());
    int kept = 0;
    for (const Peer& member : party)
    {
        while (member->Read(200ms))
        {
        }
        kept += member->IsOpen() ? 1 : 0;
    }
    RecordProperty("lan_party_kept", kept);
    EXPECT_EQ(kept, static_cast<int>(LanParty.size())) << "seats of the LAN party kept beside the crowd";
}

// 140 players of their own, each made through the API from its own /24 and making rooms from there with its own key,
// hold the matching listener's 20 places and open it again as soon as it is closed, as the crowd on 4,096 descriptors
// does at 4,100. Each place whose account had had its turn went to the first to ask once it might go, and the crowd
// asked far more often than a player: no player's room was made, and no one of a LAN party sat down. A player who finds
// no place waits for the next turn's end, before accounts whose places went to turns lately.
TEST_F(MultiCrowdOfSeats, PlayersMakeRoomsBesideACrowdOfManyAccountsReopeningAsSoonAsRefused)
{
    constexpr size_t Accounts = 140;
    SignUpLanParty();
    std::vector<std::string> requests = RoomRequestsOfNewPlayers(Accounts);
    ASSERT_EQ(requests.size(), Accounts) << "players made through the API";
    ASSERT_TRUE(StartCrowd(MatchingPort, std::move(requests)));
    // The players come while the crowd's accounts have their first turns, the first holders' over, as many at once as
    // there are places: ahead of them stand only the newcomers that were not refused lately. The crowd's turns end
    // together, so that a room's maker and then its friend may each wait for the next of their ends.
    std::this_thread::sleep_for(server::multi::MatchingServer::Turn);
    SlowPair = 5s;
    ExpectPlayersThrough();
}

// A host and its friend who made a room a few seconds before make rooms again beside 140 fresh accounts of their own
// that reopen as soon as refused, and each of the two, refused, asks again as the game lets it: once its player has
// closed the refusal's dialog. Ranked as refused lately like the crowd, and having had their turns where the crowd's
// accounts had not, the players stood after all of those for as long as the crowd's first turns lasted, refused at
// each ask.
TEST_F(MultiCrowdOfSeats, PlayersRefusedBesideAFreshCrowdSitDownAskingAgainAsTheGameDoes)
{
    constexpr size_t Accounts = 140;
    // Well after the least that the game takes, and as a player quick to close the dialog takes.
    constexpr auto DialogPause = 1500ms;
    static_assert(DialogPause > server::AccountHoldings::RetryPause);
    std::vector<std::string> requests = RoomRequestsOfNewPlayers(Accounts);
    ASSERT_EQ(requests.size(), Accounts) << "players made through the API";
    {
        const Peer host = TrySeat(0, Host);
        ASSERT_TRUE(host);
        ASSERT_TRUE(TrySeat(host->SessionId, Guest));
    }
    // Both accounts came to hold their places before this: their turns are over by then.
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + server::multi::MatchingServer::Turn);
    ASSERT_TRUE(StartCrowd(MatchingPort, std::move(requests)));
    int refusals = 0;
    const auto seatAsTheGameDoes = [&](uint32_t number, int64_t player) {
        for (int ask = 0; ask < 4; ++ask)
        {
            if (Peer seated = TrySeat(number, player))
                return seated;
            ++refusals;
            std::this_thread::sleep_for(DialogPause);
        }
        return Peer();
    };
    constexpr int Tries = 6;
    int seatedPairs = 0;
    for (int i = 0; i < Tries; ++i)
    {
        const Peer host = seatAsTheGameDoes(0, Host);
        if (host && seatAsTheGameDoes(host->SessionId, Guest))
            ++seatedPairs;
    }
    StopCrowd();
    RecordProperty("refusals", refusals);
    EXPECT_EQ(seatedPairs, Tries) << "rooms made and joined asking again as the game does; refusals: " << refusals;
}

// Two players fight a real battle, which the game API started for each; beside them 20 rooms of two, each of two
// accounts of their own from one /24, hold every other seat: each room's host sent its start, answered 0, and its
// members relay junk now and then; each member sent the API its start as well, which the API refused, the quest not
// being open to it. The room's start alone held their seats in play, and newcomers found none; nor does a start that
// the API refused hold them. Once
// the crowd's seats have had their turn, rooms are made and friends seated, the LAN party sits down and a guest's start
// goes through; then newcomers take every seat that they can, and never the real battle's.
TEST_F(MultiCrowdOfSeats, PlayersSitDownBesideACrowdOfRoomsOfTwoThatStartedTheirRoomsAlone)
{
    SignUpLanParty();
    const std::string realHostToken = SignUp("リアル");
    const std::string realGuestToken = SignUp("リアルゲスト");
    {
        const std::string previous = std::exchange(Token, realHostToken);
        Ask("/api/debug/change_rank", api::DebugRank{5});
        Token = previous;
    }
    std::vector<std::string> crowdTokens;
    std::vector<int64_t> crowd;
    for (size_t i = 0; i < Seats - 2; ++i)
        crowd.push_back(ShortIdOf(crowdTokens.emplace_back(SignUp(engine::Format("群衆{}", i)))));
    const std::vector<int64_t> newcomers = SignUpPlayers(Seats, "新顔");

    const Peer realHost = TrySeat(0, ShortIdOf(realHostToken));
    ASSERT_TRUE(realHost);
    const Peer realGuest = TrySeat(realHost->SessionId, ShortIdOf(realGuestToken));
    ASSERT_TRUE(realGuest);
    realHost->WriteSystem(MULTI_DATA_TYPE::GAME_START);
    ASSERT_TRUE(realGuest->Await(MULTI_DATA_TYPE::GAME_START_RESULT));
    ASSERT_TRUE(StartsTogether(*realHost, std::pair(realHostToken, realGuestToken)));
    const std::vector<Peer> rooms = SeatRoomsOfTwo(crowd);
    ASSERT_EQ(rooms.size(), crowd.size()) << "the crowd's seats";
    // Each member of the crowd sends the API its start too, which the API refuses: the quest is not open to it.
    for (size_t i = 0; i + 1 < rooms.size(); i += 2)
        EXPECT_FALSE(StartsTogether(*rooms[i], std::pair(crowdTokens[i], crowdTokens[i + 1])))
            << "the API started a quest that the crowd has not opened";
    {
        // The listener is full: a newcomer sits down in a seat of the crowd's, which holds more than its share of the
        // seats within their turns.
        const Peer newcomer = TrySeat(0, newcomers.back());
        EXPECT_TRUE(newcomer) << "a newcomer beside a crowd over its share";
        bool isAnyClosed = false;
        for (const auto until = std::chrono::steady_clock::now() + 5s;
             !isAnyClosed && std::chrono::steady_clock::now() < until;)
            for (const Peer& member : rooms)
                isAnyClosed = member->AwaitClosed(5ms) || isAnyClosed;
        EXPECT_TRUE(isAnyClosed) << "the listener held more seats than it should";
    }
    // The real battle's frames pass on; the crowd relays its junk.
    const auto playOn = [&] {
        for (const SessionPeer* member : {realHost.get(), realGuest.get()})
            Relay(*member);
        for (const Peer& member : rooms)
            if (member->IsOpen())
                Relay(*member);
    };
    for (const auto until = std::chrono::steady_clock::now() + server::multi::SessionServer::Turn + 2s;
         std::chrono::steady_clock::now() < until;)
    {
        playOn();
        std::this_thread::sleep_for(5s);
    }
    playOn();
    ExpectPlayersThrough();
    playOn();

    std::vector<Peer> seated;
    for (const int64_t newcomer : newcomers)
    {
        if (Peer member = TrySeat(0, newcomer))
            seated.push_back(std::move(member));
        if (seated.size() % 8 == 0)
            playOn();
    }
    RecordProperty("newcomers_seated", static_cast<int>(seated.size()));
    EXPECT_GE(seated.size(), Seats - 2 - 2) << "newcomers seated in the crowd's places";
    for (SessionPeer* member : {realHost.get(), realGuest.get()})
    {
        while (member->Read(200ms))
        {
        }
        EXPECT_TRUE(member->IsOpen()) << "a member of a battle that the API started lost its seat";
    }
}

} // namespace multi_crowd_test

#include "server/multi/Rooms.h"

#include <boost/asio/ip/address_v4.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace rooms_test
{
using server::Party;
using server::multi::Rooms;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A loopback address: 127.0.0.1 and on, 256 to each /24.
Party Address(uint32_t n)
{
    return Party::Of(boost::asio::ip::make_address_v4(0x7F000001u + n));
}

session_wire::SessionRequest Request(CREATE_TYPE type = CREATE_TYPE::SESSION_SEARCH)
{
    return {.questId = 10101, .createType = static_cast<uint8_t>(type), .shortId = 1};
}

// A request that names no player, made with no key's holder: the table judges its maker by network and address alone.
session_wire::SessionRequest Unkeyed()
{
    auto request = Request();
    request.shortId = 0;
    return request;
}

// A room of a host and a guest, both connected; each member's relayed frames land in `received`.
struct Pair
{
    uint32_t Number = 0;
    uint32_t Host = 0;
};

Pair Seated(Rooms& rooms, const Party& maker, const Rooms::Forward& received,
            const session_wire::SessionRequest& request = Request())
{
    const auto host = rooms.Create(request, maker);
    const auto guest = rooms.Join(Request(), host.SessionId);
    const auto quiet = [](const SocketData&) {};
    const auto connect = [&](const Rooms::Ticket& ticket) {
        return rooms.Connect(ticket.SessionId, ticket.SessionTime, ticket.UserId, quiet, received, [] {}).first;
    };
    EXPECT_EQ(connect(host), session_wire::Success);
    EXPECT_EQ(connect(guest), session_wire::Success);
    return {host.SessionId, host.UserId};
}

// Seats a member, counting into `broke` every time its room breaks up under it; the seat's result.
uint16_t SitCountingBreaks(Rooms& rooms, const Rooms::Ticket& member, int& broke)
{
    const auto breakUp = session_wire::SystemType(MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT);
    return rooms
        .Connect(
            member.SessionId, member.SessionTime, member.UserId,
            [&broke, breakUp](const SocketData& sent) { broke += sent.getDataType() == breakUp; },
            [](const auto&, auto) {}, [] {})
        .first;
}

// A player's key shows whose it is: its own short id with this server's seal, and nothing else; and whether the player
// had fought, under the same seal, so that no key of one who had not passes for one who had.
TEST(MatchingKeys, AKeyShowsThePlayerItWasMadeForAndNoOther)
{
    const auto keys = server::multi::Keys::Random();
    const auto packed = [](const std::string& text) {
        std::array<uint8_t, session_wire::AuthKeySize> key{};
        std::ranges::copy(SocketLib::string2byte(text, session_wire::AuthKeySize), key.begin());
        return key;
    };
    const std::string own = keys.For(123456789);
    ASSERT_LE(own.size(), size_t{session_wire::AuthKeySize});
    std::string tampered = own;
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    const std::string otherSeal = keys.For(987654321);
    const std::string foreign = server::multi::Keys::Random().For(123456789);
    const std::string fought = keys.For(123456789, true);
    ASSERT_LE(fought.size(), size_t{session_wire::AuthKeySize});
    struct Case
    {
        std::string Key;
        std::optional<int64_t> Holder;
        bool HasFought = false;
    };
    for (const auto& [key, holder, hasFought] : std::vector<Case>{
             {own, 123456789},
             {keys.For(100000000), 100000000},
             {fought, 123456789, true},
             // A key of one who had not fought marked as one who had, and the other way round.
             {"123456789:" + own.substr(own.find('.') + 1), std::nullopt},
             {"123456789." + fought.substr(fought.find(':') + 1), std::nullopt},
             // Another player's seal under this player's id, or a seal that was changed.
             {"123456789" + otherSeal.substr(otherSeal.find('.')), std::nullopt},
             {tampered, std::nullopt},
             // Another server's key; the secret that seals the keys; nothing.
             {foreign, std::nullopt},
             {keys.AuthKey, std::nullopt},
             {"", std::nullopt},
             {"." + own.substr(own.find('.') + 1), std::nullopt},
             {"12x456789" + own.substr(own.find('.')), std::nullopt},
         })
    {
        EXPECT_EQ(keys.HolderOf(packed(key)), holder) << key;
        EXPECT_EQ(keys.ShownBy(packed(key)).value_or(server::multi::Keys::Holder{}).HasFought, hasFought) << key;
        // A request is admitted for its key's holder, or naming no player; never naming another.
        EXPECT_EQ(keys.Admits(packed(key), 0), holder.has_value()) << key;
        EXPECT_EQ(keys.Admits(packed(key), 123456789), holder == 123456789) << key;
        EXPECT_EQ(keys.Admits(packed(key), 100000000), holder == 100000000) << key;
    }
}

// Every relayed frame takes the table's lock, so making rooms must not walk the table under it: with the table nearly
// full of seated rooms and others making rooms from many addresses some thousands of times a second (ten times what
// one core of the matching server answers), a playing room's frames still pass within a few milliseconds.
TEST(Rooms, MakingRoomsAsFastAsPossibleLeavesTheRelayQuick)
{
    Rooms rooms(7);
    constexpr int SeatedRooms = 8190;
    const Rooms::Forward ignored = [](const auto&, auto) {};
    for (int i = 0; i < SeatedRooms; ++i)
        Seated(rooms, Address(i % 300), ignored);

    std::atomic<Clock::rep> sentAt = 0;
    std::vector<Clock::duration> delays;
    const Pair playing = Seated(rooms, Address(5000), [&](const auto&, auto) {
        delays.push_back(Clock::now() - Clock::time_point(Clock::duration(sentAt.load())));
    });

    std::atomic<int> made = 0;
    {
        std::vector<std::jthread> makers;
        for (int thread = 0; thread < 2; ++thread)
        {
            makers.emplace_back([&, thread](const std::stop_token& stop) {
                for (int i = 0; !stop.stop_requested(); ++i)
                {
                    const auto ticket = rooms.Create(Request(), Address(1000 + (i * 2 + thread) % 300));
                    made += ticket.Result == session_wire::Success;
                    std::this_thread::sleep_for(200us);
                }
            });
        }
        const auto frame = std::make_shared<const std::vector<uint8_t>>(8, uint8_t{1});
        for (int i = 0; i < 400; ++i)
        {
            sentAt = Clock::now().time_since_epoch().count();
            rooms.Relay(playing.Number, playing.Host, frame, false);
            std::this_thread::sleep_for(2ms);
        }
    }
    ASSERT_EQ(delays.size(), 400u);
    std::ranges::sort(delays);
    const auto p99 = delays[delays.size() * 99 / 100];
    EXPECT_GT(made, 1000) << "the makers were not under way";
    std::cout << "relay p99 " << std::chrono::duration<double, std::milli>(p99).count() << " ms, " << made
              << " rooms made\n";
    EXPECT_LT(p99, 10ms) << "99th percentile of the relay " << std::chrono::duration<double, std::milli>(p99).count()
                         << " ms, with " << made << " rooms made";
}

// Making a room holds the lock that every relayed frame takes for no longer as the table fills: a table of 8,190 seated
// rooms makes one in about the time that a table of 2,048 does, where a walk of the table would take four times as
// long. Both tables are filled alike and timed in turn, so that what a larger map costs anyway, the draws of secrets
// before and a loaded machine's pauses fall on both.
TEST(Rooms, MakingARoomTakesNoLongerInAFullTable)
{
    const Rooms::Forward ignored = [](const auto&, auto) {};
    const auto filled = [&](int seated) {
        auto rooms = std::make_unique<Rooms>(7);
        for (int i = 0; i < seated; ++i)
            Seated(*rooms, Address(i % 300), ignored);
        return rooms;
    };
    const auto smaller = filled(2048);
    const auto full = filled(8190);
    const auto making = [](Rooms& rooms, uint32_t maker) {
        const auto start = Clock::now();
        const auto ticket = rooms.Create(Request(), Address(maker));
        const auto took = Clock::now() - start;
        EXPECT_EQ(ticket.Result, session_wire::Success);
        return took;
    };
    std::vector<Clock::duration> inSmaller;
    std::vector<Clock::duration> inFull;
    for (uint32_t i = 0; i < 101; ++i)
    {
        inSmaller.push_back(making(*smaller, 1000 + i));
        inFull.push_back(making(*full, 1000 + i));
    }
    const auto median = [](std::vector<Clock::duration>& took) {
        std::ranges::sort(took);
        return took[took.size() / 2];
    };
    const Clock::duration small = median(inSmaller);
    const Clock::duration crowded = median(inFull);
#if defined(__has_feature) && __has_feature(address_sanitizer)
    // The sanitizer makes each look-up in a large map dearer; a walk of the table costs hundreds of microseconds more.
    constexpr auto Slack = 40us;
#else
    constexpr auto Slack = 5us;
#endif
    std::cout << "making a room: " << std::chrono::duration<double, std::micro>(crowded).count() << " µs in 8,190, "
              << std::chrono::duration<double, std::micro>(small).count() << " µs in 2,048\n";
    EXPECT_LT(crowded, 2 * small + Slack)
        << std::chrono::duration<double, std::micro>(crowded).count() << " µs against "
        << std::chrono::duration<double, std::micro>(small).count() << " µs";
}

// The highest number is a room like any other: a seed whose first room gets it, found by trying seeds in turn.
TEST(Rooms, TheHighestNumberCanBeJoined)
{
    for (uint64_t seed = 0; seed < 2'000'000; ++seed)
    {
        Rooms rooms(seed);
        const auto host = rooms.Create(Request(), Address(0));
        if (host.SessionId != Rooms::HighestNumber)
            continue;
        const auto guest = rooms.Join(Request(), Rooms::HighestNumber);
        EXPECT_EQ(guest.Result, session_wire::Success);
        EXPECT_EQ(guest.SessionId, Rooms::HighestNumber);
        EXPECT_EQ(rooms.Join(Request(), Rooms::HighestNumber + 1).Result,
                  static_cast<uint16_t>(NET_ERROR::SESSION_NOT_EXIST4));
        return;
    }
    FAIL() << "no seed gave the highest number";
}
// Crowds of hundreds of addresses make rooms they never take, each as many as it may, until the table is full: a
// newcomer still makes its room, in place of one of theirs, and takes its seat. Packed into two /24s, or one address
// to each /24.
TEST(Rooms, ACrowdMakingRoomsItNeverTakesLeavesANewcomerARoom)
{
    constexpr size_t Table = 2000;
    constexpr uint32_t Crowd = 400;
    const struct
    {
        const char* name;
        uint32_t stride; // between the crowd's addresses
    } crowds[] = {{"packed", 1}, {"one to each /24", 256}};
    for (const auto& crowd : crowds)
    {
        SCOPED_TRACE(crowd.name);
        Rooms rooms(7, Table);
        size_t made = 0;
        size_t refused = 0;
        for (size_t round = 0; round < Rooms::MostAwaitedPerAddress; ++round)
        {
            for (uint32_t member = 0; member < Crowd; ++member)
            {
                const auto ticket = rooms.Create(Unkeyed(), Address(member * crowd.stride));
                made += ticket.Result == session_wire::Success;
                refused += ticket.Result == static_cast<uint16_t>(NET_ERROR::SESSION_SERVER_FULL1);
            }
        }
        ASSERT_GE(made, Table) << "the table never filled";
        EXPECT_GT(refused, 0u) << "the crowd was never refused";

        const Party newcomer = Party::Of(boost::asio::ip::make_address_v4("127.250.0.9"));
        const auto host = rooms.Create(Unkeyed(), newcomer);
        ASSERT_EQ(host.Result, session_wire::Success);
        std::vector<uint8_t> heard;
        const auto [seated, slot] = rooms.Connect(
            host.SessionId, host.SessionTime, host.UserId,
            [&](const SocketData& frame) { heard.push_back(frame.getDataType()); }, [](const auto&, auto) {}, [] {});
        EXPECT_EQ(seated, session_wire::Success);
        EXPECT_EQ(slot, 0);
        EXPECT_NE(std::ranges::find(heard, session_wire::SystemType(MULTI_DATA_TYPE::CONNECT_SESSION_RESULT)),
                  heard.end());
    }
}

// In a full table a party over its share gives up its oldest room that nobody sits in before any room it plays in; a
// party of only playing rooms over its share gives up its idlest, whose members hear that it broke up; and a newcomer
// whose party holds its share already is told that the server is full, and keeps what it has.
TEST(Rooms, AFullTableTakesFromThePartyOverItsShareItsIdlestRoom)
{
    constexpr size_t Table = 8;
    const Party player = Address(0);
    const Party newcomer = Address(300);
    int relayed = 0;
    const Rooms::Forward counted = [&](const auto&, auto) { ++relayed; };
    const auto frame = std::make_shared<const std::vector<uint8_t>>(8, uint8_t{1});
    const auto join = [](Rooms& rooms, uint32_t number) { return rooms.Join(Request(), number).Result; };
    constexpr auto Gone = static_cast<uint16_t>(NET_ERROR::SESSION_NOT_EXIST4);
    constexpr auto Full = static_cast<uint16_t>(NET_ERROR::SESSION_SERVER_FULL1);
    {
        Rooms rooms(7, Table);
        const Pair playing = Seated(rooms, player, counted, Unkeyed());
        std::vector<uint32_t> waiting;
        while (waiting.size() + 1 < Table)
            waiting.push_back(rooms.Create(Unkeyed(), player).SessionId);
        ASSERT_EQ(rooms.Create(Unkeyed(), newcomer).Result, session_wire::Success);
        EXPECT_EQ(join(rooms, waiting.front()), Gone) << "the oldest waiting room gave way";
        rooms.Relay(playing.Number, playing.Host, frame, false);
        EXPECT_EQ(relayed, 1) << "the playing room was taken";
    }
    {
        Rooms rooms(7, Table);
        bool broke = false;
        const auto first = rooms.Create(Unkeyed(), player);
        ASSERT_EQ(rooms
                      .Connect(
                          first.SessionId, first.SessionTime, first.UserId,
                          [&](const SocketData& sent) {
                              broke = broke || sent.getDataType() == session_wire::SystemType(
                                                                         MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT);
                          },
                          counted, [] {})
                      .first,
                  session_wire::Success);
        for (size_t i = 1; i < Table; ++i)
            Seated(rooms, player, counted, Unkeyed());
        ASSERT_EQ(rooms.Create(Unkeyed(), newcomer).Result, session_wire::Success);
        EXPECT_TRUE(broke) << "the idlest playing room's host never heard that it broke up";
        EXPECT_EQ(join(rooms, first.SessionId), Gone);
        // Each party now holds its share: the next of either is refused, and keeps what it has.
        for (size_t i = 0; i < Table / 2 - 1; ++i)
            ASSERT_EQ(rooms.Create(Unkeyed(), newcomer).Result, session_wire::Success) << i;
        EXPECT_EQ(rooms.Create(Unkeyed(), newcomer).Result, Full);
    }
}
// A crowd of more /24s than the table has places, each holding one room (every other one seated), makes rooms as fast
// as it can, and then a fresh player comes to make one. A room of the fresh player's that the crowd's next create broke
// up would only tell its members a moment later that it is gone, so the newcomer is told at once that the server is
// crowded; the crowd gains nothing from its own creates, none of its rooms breaking another up, and a player who made
// its room before the crowd filled the table keeps it throughout.
TEST(Rooms, ACrowdOfMoreNetworksThanPlacesTakesNoTurnsFromEachOtherOrANewcomer)
{
    constexpr size_t Table = 64;
    constexpr uint32_t Networks = Table * 3 / 2;
    constexpr auto Full = static_cast<uint16_t>(NET_ERROR::SESSION_SERVER_FULL1);
    const auto network = [](uint32_t n) { return Address(n * 256); };
    Rooms rooms(7, Table);
    const auto sit = [&](const Rooms::Ticket& member, int& broke) { return SitCountingBreaks(rooms, member, broke); };

    int earlyBroke = 0;
    const Party early = Party::Of(boost::asio::ip::make_address_v4("127.251.0.7"));
    const auto earlyHost = rooms.Create(Unkeyed(), early);
    ASSERT_EQ(sit(earlyHost, earlyBroke), session_wire::Success);

    int crowdBroke = 0;
    size_t crowdMade = 0;
    size_t crowdFull = 0;
    // Each network makes a room again and again, seating its host in every other one: one that holds its room is
    // refused, one whose room is gone makes another.
    const auto crowdRound = [&] {
        for (uint32_t n = 0; n < Networks; ++n)
        {
            const auto host = rooms.Create(Unkeyed(), network(n));
            crowdMade += host.Result == session_wire::Success;
            crowdFull += host.Result == Full;
            if (host.Result == session_wire::Success && n % 2 == 0)
                ASSERT_EQ(sit(host, crowdBroke), session_wire::Success);
        }
    };
    for (int round = 0; round < 4; ++round)
        crowdRound();
    ASSERT_GE(crowdMade + 1, Table) << "the crowd did not fill the table";
    const size_t crowdMadeFilling = crowdMade;

    // The fresh player makes a room, sits down in it with a friend, and the crowd goes on.
    int freshBroke = 0;
    const Party fresh = Party::Of(boost::asio::ip::make_address_v4("127.250.0.9"));
    const auto freshHost = rooms.Create(Unkeyed(), fresh);
    // The crowd's creates until the fresh room broke up, and the rooms that they made.
    size_t freshLastedFor = 0;
    size_t freshOutlivedMade = 0;
    Clock::duration freshLasted{};
    if (freshHost.Result == session_wire::Success)
    {
        const auto madeAt = Clock::now();
        const auto friendsSeat = rooms.Join(Request(), freshHost.SessionId);
        ASSERT_EQ(sit(freshHost, freshBroke), session_wire::Success);
        ASSERT_EQ(sit(friendsSeat, freshBroke), session_wire::Success);
        const size_t before = crowdMade + crowdFull;
        const size_t madeBefore = crowdMade;
        for (int round = 0; round < 4 && freshBroke == 0; ++round)
        {
            for (uint32_t n = 0; n < Networks && freshBroke == 0; ++n)
            {
                const auto host = rooms.Create(Unkeyed(), network(n));
                crowdMade += host.Result == session_wire::Success;
                crowdFull += host.Result == Full;
            }
        }
        freshLastedFor = crowdMade + crowdFull - before;
        freshOutlivedMade = crowdMade - madeBefore;
        freshLasted = Clock::now() - madeAt;
    }
    std::cout << "fresh player beside " << Networks << " /24s over " << Table << " places: ";
    if (freshHost.Result == session_wire::Success)
        std::cout << "made, broke up after " << freshLastedFor << " of the crowd's creates, " << freshOutlivedMade
                  << " made (" << std::chrono::duration<double, std::micro>(freshLasted).count()
                  << " µs), its two members heard " << freshBroke << " breaks";
    else
        std::cout << "refused (" << freshHost.Result << ")";
    std::cout << "; the crowd made " << crowdMade << ", was refused " << crowdFull << ", its seated hosts heard "
              << crowdBroke << " breaks\n";
    EXPECT_EQ(freshHost.Result, Full) << "the newcomer was given a room that the crowd's next create takes";
    EXPECT_EQ(freshBroke, 0);
    EXPECT_EQ(crowdBroke, 0) << "the crowd's creates broke up its own seated rooms in turn";
    EXPECT_EQ(earlyBroke, 0) << "the room of a player who came before the crowd was taken";
    EXPECT_EQ(crowdMadeFilling + 1, Table) << "the crowd made rooms in places of its own";
    EXPECT_EQ(crowdMade, crowdMadeFilling) << "the crowd made rooms in a full table";
}
// A crowd of networks making rooms with one player's key fills the table and goes on making them, seating its host in
// every fourth. Players of other accounts, each host on a network of its own and a LAN party of thirty behind one
// address, make their rooms among the crowd's creates and sit down only after its next round: every room is made and
// kept, and a friend joins it, the crowd's creates turning over its own rooms alone. A host of the crowd whose room
// gave way before it sat down is told that its party broke up, and one that sat down hears its room break up. A player
// within its one room that makes another gives up its own first.
TEST(Rooms, OneAccountsRoomsFromManyNetworksGiveWayToOtherPlayersAndTakeNoneOfTheirs)
{
    constexpr size_t Table = 256;
    constexpr uint32_t CrowdNetworks = 32;
    constexpr int64_t Crowd = 77;
    Rooms rooms(7, Table);
    const auto as = [](int64_t player) {
        auto request = Request();
        request.shortId = player;
        return request;
    };
    const auto sit = [&](const Rooms::Ticket& member, int& broke) { return SitCountingBreaks(rooms, member, broke); };
    int crowdBroke = 0;
    size_t crowdMade = 0;
    const auto crowdRound = [&] {
        for (uint32_t n = 0; n < 2 * CrowdNetworks; ++n)
        {
            const auto host = rooms.Create(as(Crowd), Address((n % CrowdNetworks) * 256 + 1), Crowd);
            if (host.Result != session_wire::Success)
                continue;
            ++crowdMade;
            if (n % 4 == 0)
                ASSERT_EQ(sit(host, crowdBroke), session_wire::Success);
        }
    };
    for (int round = 0; round < 8; ++round)
        crowdRound();
    ASSERT_GE(crowdMade, Table) << "the crowd did not fill the table";

    struct Player
    {
        int64_t ShortId;
        Party From;
        Rooms::Ticket Host;
        int Broke = 0;
    };
    std::vector<Player> players;
    for (uint32_t i = 0; i < 8; ++i)
        players.push_back({.ShortId = 1000 + i, .From = Address((100 + i) * 256)});
    for (uint32_t i = 0; i < 30; ++i)
        players.push_back({.ShortId = 2000 + i, .From = Address(250 * 256)});
    for (Player& player : players)
    {
        player.Host = rooms.Create(as(player.ShortId), player.From, player.ShortId);
        EXPECT_EQ(player.Host.Result, session_wire::Success) << player.ShortId;
        crowdRound();
    }
    for (Player& player : players)
    {
        if (player.Host.Result != session_wire::Success)
            continue;
        EXPECT_EQ(sit(player.Host, player.Broke), session_wire::Success)
            << player.ShortId << "'s fresh room went to the crowd";
        const auto friendsSeat = rooms.Join(as(player.ShortId + 500), player.Host.SessionId, player.ShortId + 500);
        EXPECT_EQ(friendsSeat.Result, session_wire::Success) << player.ShortId;
    }
    for (int round = 0; round < 8; ++round)
        crowdRound();
    for (const Player& player : players)
        EXPECT_EQ(player.Broke, 0) << player.ShortId << "'s room broke up under it";
    EXPECT_GT(crowdBroke, 0) << "the crowd's seated rooms never gave way to its own creates";
    // A host of the crowd on its way to its seat, told as it comes once its room has gone to the crowd's next creates.
    const auto late = rooms.Create(as(Crowd), Address(1), Crowd);
    ASSERT_EQ(late.Result, session_wire::Success);
    for (int round = 0; round < 16 && rooms.HolderOfSeat(late.SessionId, late.SessionTime, late.UserId); ++round)
        crowdRound();
    ASSERT_FALSE(rooms.HolderOfSeat(late.SessionId, late.SessionTime, late.UserId)) << "the room never gave way";
    EXPECT_EQ(sit(late, crowdBroke), static_cast<uint16_t>(NET_ERROR::CLOSE_SESSION))
        << "a host whose room gave way was not told that its party broke up";
    EXPECT_EQ(sit(late, crowdBroke), static_cast<uint16_t>(NET_ERROR::SESSION_NOT_EXIST2)) << "told twice";

    // A player within its one room that makes another in the full table gives up its own first, not the crowd's.
    Player& again = players.front();
    const auto second = rooms.Create(as(again.ShortId), again.From, again.ShortId);
    ASSERT_EQ(second.Result, session_wire::Success);
    EXPECT_EQ(again.Broke, 1) << "the player's first room stood beside its second";
}

// A room that closes gives its place in the table back: a party that has played many more rooms than the table holds,
// one after another, still makes a room in a table of none but its own, and a new room's number does not break up
// a room that another party plays in.
TEST(Rooms, ARoomThatClosesGivesItsPlaceBack)
{
    constexpr size_t Table = 8;
    const Party player = Address(0);
    int relayed = 0;
    const Rooms::Forward counted = [&](const auto&, auto) { ++relayed; };
    Rooms rooms(7, Table);
    const Pair playing = Seated(rooms, Address(300), counted);
    for (size_t round = 0; round < 4 * Table; ++round)
    {
        const auto host = rooms.Create(Request(), player);
        const auto guest = rooms.Join(Request(), host.SessionId);
        for (const auto& member : {host, guest})
            ASSERT_EQ(
                rooms
                    .Connect(
                        member.SessionId, member.SessionTime, member.UserId, [](const SocketData&) {}, counted, [] {})
                    .first,
                session_wire::Success);
        rooms.Leave(host.SessionId, guest.UserId);
        rooms.Leave(host.SessionId, host.UserId);
        ASSERT_EQ(rooms.Join(Request(), host.SessionId).Result, static_cast<uint16_t>(NET_ERROR::SESSION_NOT_EXIST4))
            << "the room did not close";
    }
    for (size_t made = 0; made + 1 < Table; ++made)
        ASSERT_EQ(rooms.Create(Request(), player).Result, session_wire::Success) << made;
    const auto frame = std::make_shared<const std::vector<uint8_t>>(8, uint8_t{1});
    rooms.Relay(playing.Number, playing.Host, frame, false);
    EXPECT_EQ(relayed, 1) << "the other party's playing room was taken";
}

// A sudden room of a host and a guest whose battle has started and is under way; the members, to end it, and the
// room's key, 0 when the room could not be made.
struct Underway
{
    Rooms::Ticket Host;
    Rooms::Ticket Guest;
    uint64_t Key = 0;
};

Underway StartASuddenBattle(Rooms& rooms, const Party& maker, int64_t hostShortId, int64_t guestShortId)
{
    auto request = Request(CREATE_TYPE::IKINARI_MULTI);
    request.shortId = hostShortId;
    const auto host = rooms.Create(request, maker);
    request.shortId = guestShortId;
    const auto guest = rooms.Join(request, host.SessionId);
    EXPECT_EQ(host.Result, session_wire::Success);
    EXPECT_EQ(guest.Result, session_wire::Success);
    if (host.Result != session_wire::Success || guest.Result != session_wire::Success)
        return {};
    for (const auto& member : {host, guest})
        EXPECT_EQ(rooms
                      .Connect(
                          member.SessionId, member.SessionTime, member.UserId, [](const SocketData&) {},
                          [](const auto&, auto) {}, [] {})
                      .first,
                  session_wire::Success);
    rooms.Start(host.SessionId, host.UserId);
    return {host, guest, (uint64_t{host.SessionTime} << 32) + host.SessionId};
}

// A sudden battle started and ended by its host and then its guest leaving: its end is kept, and the room closes. The
// room's key, or 0 when it could not be made.
uint64_t EndASuddenBattle(Rooms& rooms, const Party& maker, int64_t hostShortId, int64_t guestShortId)
{
    const Underway battle = StartASuddenBattle(rooms, maker, hostShortId, guestShortId);
    if (battle.Key == 0)
        return 0;
    rooms.Leave(battle.Host.SessionId, battle.Host.UserId);
    rooms.Leave(battle.Host.SessionId, battle.Guest.UserId);
    return battle.Key;
}

// The ends of sudden battles are shared by the parties that made their rooms: a crowd of fifty /24s that ends sudden
// battles as fast as it can, many times what the record holds, before and after an honest host's battle, pushes out
// its own oldest ends but not the honest host's, whose host and guest both still find it.
TEST(Rooms, ACrowdEndingSuddenBattlesLeavesAnHonestHostsEnd)
{
    constexpr size_t Kept = 256;
    Rooms rooms(7, Rooms::MostRooms, Kept);
    constexpr int64_t HonestHost = 900001;
    constexpr int64_t HonestGuest = 900002;
    std::vector<uint64_t> crowds;
    const auto crowd = [&](int from) {
        for (int i = from; i < from + 4 * static_cast<int>(Kept); ++i)
            crowds.push_back(EndASuddenBattle(rooms, Address((i % 50) * 256), 1000 + i, 100000 + i));
    };
    crowd(0);
    const std::array honest{EndASuddenBattle(rooms, Address(200 * 256), HonestHost, HonestGuest)};
    crowd(4 * Kept);

    EXPECT_FALSE(rooms.TakeSuddenEnd(HonestHost, std::array{crowds.back()}).has_value())
        << "an end was taken by a host that another room had";
    const auto hosts = rooms.TakeSuddenEnd(HonestHost, honest);
    ASSERT_TRUE(hosts.has_value()) << "the crowd pushed out the honest host's end";
    EXPECT_EQ(hosts->Guests, std::vector<int64_t>{HonestGuest});
    EXPECT_FALSE(rooms.TakeSuddenEnd(HonestHost, honest).has_value()) << "an end is taken once";
    EXPECT_FALSE(rooms.TakeSuddenGuestEnd(HonestHost, honest).has_value()) << "the host took its end as a guest";
    EXPECT_TRUE(rooms.TakeSuddenGuestEnd(HonestGuest, honest).has_value())
        << "the guest's is taken apart from the host's";
    // The crowd's newest ends are still kept, its oldest forgotten.
    const int64_t last = 1000 + 8 * static_cast<int64_t>(Kept) - 1;
    EXPECT_TRUE(rooms.TakeSuddenEnd(last, std::array{crowds.back()}).has_value());
    EXPECT_FALSE(rooms.TakeSuddenEnd(1000, std::array{crowds.front()}).has_value());
}

// A sudden battle's end waits an hour for its host and its guest to claim their bonuses, and no longer: one claimed
// within the hour is paid, one claimed after it is not.
TEST(Rooms, ASuddenBattlesEndIsKeptForAnHour)
{
    Clock::time_point now = Clock::now();
    Rooms rooms(7, Rooms::MostRooms, Rooms::MostSuddenEnds, [&] { return now; });
    const std::array claimed{EndASuddenBattle(rooms, Address(256), 1001, 2001)};
    const std::array lapsed{EndASuddenBattle(rooms, Address(512), 1002, 2002)};
    now += 59min;
    EXPECT_TRUE(rooms.TakeSuddenEnd(1001, claimed).has_value()) << "the host's end was forgotten within the hour";
    EXPECT_TRUE(rooms.TakeSuddenGuestEnd(2001, claimed).has_value()) << "the guest's end was forgotten within the hour";
    now += 2min;
    EXPECT_FALSE(rooms.TakeSuddenEnd(1002, lapsed).has_value()) << "the host's end outlived the hour";
    EXPECT_FALSE(rooms.TakeSuddenGuestEnd(2002, lapsed).has_value()) << "the guest's end outlived the hour";
}

// The table seats whatever short id the matching server hands it: with a player's short id seated as a guest in many
// rooms whose battles go on, a guest's report of its end, sent before its host has left, waits for its own battle
// alone, and is let go as its host leaves, while the crowd's battles go on; one whose own battle is over is not held at
// all.
TEST(Rooms, AGuestsReportWaitsForItsOwnBattleAloneWhileACrowdsGoOnUnderItsShortId)
{
    Rooms rooms(7);
    constexpr int64_t Guest = 900002;
    std::vector<Underway> crowd;
    for (uint32_t i = 0; i < 20; ++i)
        crowd.push_back(StartASuddenBattle(rooms, Address(i * 256), 1000 + i, Guest));
    const Underway own = StartASuddenBattle(rooms, Address(400 * 256), 900001, Guest);
    std::vector<uint64_t> claimed{own.Key};
    for (const Underway& other : crowd)
        claimed.push_back(other.Key);

    std::atomic<int> resumed = 0;
    ASSERT_TRUE(rooms.AwaitSuddenGuestEnd(Guest, std::array{own.Key}, [&] { ++resumed; }).has_value())
        << "the report was not held while its own battle went on";
    rooms.Leave(own.Host.SessionId, own.Host.UserId);
    EXPECT_EQ(resumed, 1) << "the host's leaving did not let the guest's report go";
    EXPECT_FALSE(rooms.AwaitSuddenGuestEnd(Guest, std::array{own.Key}, [&] { ++resumed; }).has_value())
        << "the report was held by the crowd's battles";
    EXPECT_TRUE(rooms.TakeSuddenGuestEnd(Guest, std::array{own.Key}).has_value());
    // A battle that the guest did start is waited for, whoever made its room.
    EXPECT_TRUE(rooms.AwaitSuddenGuestEnd(Guest, claimed, [&] { ++resumed; }).has_value());
}

// Medians of 101 turns of `timed` on each of two tables, taken in turn, so that a loaded machine's pauses fall on
// both; each turn times what it returns.
template <class Timed>
std::pair<Clock::duration, Clock::duration> TimedInTurn(Rooms& first, Rooms& second, const Timed& timed)
{
    std::vector<Clock::duration> inFirst;
    std::vector<Clock::duration> inSecond;
    for (uint32_t i = 0; i < 101; ++i)
    {
        inFirst.push_back(timed(first, 1000 + i));
        inSecond.push_back(timed(second, 1000 + i));
    }
    const auto median = [](std::vector<Clock::duration>& took) {
        std::ranges::sort(took);
        return took[took.size() / 2];
    };
    return {median(inFirst), median(inSecond)};
}

#if defined(__has_feature) && __has_feature(address_sanitizer)
// The sanitizer makes each look-up in a large map dearer; a walk of the record costs hundreds of microseconds more.
constexpr auto TimingSlack = 40us;
#else
constexpr auto TimingSlack = 5us;
#endif

double Micros(Clock::duration took)
{
    return std::chrono::duration<double, std::micro>(took).count();
}

// Ending a sudden battle holds the lock that every relayed frame takes for no longer as the record of ends fills: a
// full record of 20,000 keeps one in about the time that a full one of 2,048 does, where finding the oldest or the
// lapsed by a walk would take ten times as long. Both are filled alike and timed in turn.
TEST(Rooms, EndingASuddenBattleTakesNoLongerWithAFullRecord)
{
    const auto filled = [](size_t kept) {
        auto rooms = std::make_unique<Rooms>(7, Rooms::MostRooms, kept);
        for (size_t i = 0; i < kept; ++i)
            EndASuddenBattle(*rooms, Address(static_cast<uint32_t>(i % 300) * 256), 1000 + i, 100000 + i);
        return rooms;
    };
    const auto smaller = filled(2048);
    const auto full = filled(Rooms::MostSuddenEnds);
    uint64_t lastKey = 0;
    // Only the host's leaving, which ends the battle and keeps its end, is timed.
    const auto ending = [&](Rooms& rooms, uint32_t maker) {
        auto request = Request(CREATE_TYPE::IKINARI_MULTI);
        request.shortId = 500000 + maker;
        const auto host = rooms.Create(request, Address(maker * 256));
        request.shortId = 600000 + maker;
        const auto guest = rooms.Join(request, host.SessionId);
        for (const auto& member : {host, guest})
            rooms.Connect(
                member.SessionId, member.SessionTime, member.UserId, [](const SocketData&) {}, [](const auto&, auto) {},
                [] {});
        rooms.Start(host.SessionId, host.UserId);
        const auto start = Clock::now();
        rooms.Leave(host.SessionId, host.UserId);
        const auto took = Clock::now() - start;
        rooms.Leave(host.SessionId, guest.UserId);
        lastKey = (uint64_t{host.SessionTime} << 32) + host.SessionId;
        return took;
    };
    const auto [small, crowded] = TimedInTurn(*smaller, *full, ending);
    ASSERT_TRUE(full->TakeSuddenEnd(500000 + 1100, std::array{lastKey}).has_value()) << "the timed battles did not end";
    std::cout << "ending a sudden battle: " << Micros(crowded) << " µs with 20,000 kept, " << Micros(small)
              << " µs with 2,048\n";
    EXPECT_LT(crowded, 2 * small + TimingSlack) << Micros(crowded) << " µs against " << Micros(small) << " µs";
}

// The table lists ends by the short ids that the matching server seats, and holds no key: a crowd whose ends fill the
// whole record under one host's and one guest's short ids leaves that host and guest taking the end of their own battle
// in about the time that they take it from a record that holds nothing else, where a look through the ends under their
// short ids would take a thousand times as long. Both records are timed in turn.
TEST(Rooms, TakingAnEndCostsNoMoreBesideACrowdsEndsUnderThePlayersShortId)
{
    constexpr int64_t Host = 900001;
    constexpr int64_t Guest = 900002;
    const auto alone = std::make_unique<Rooms>(7);
    const auto crowded = std::make_unique<Rooms>(7);
    for (size_t i = 0; i < Rooms::MostSuddenEnds; ++i)
        EndASuddenBattle(*crowded, Address(static_cast<uint32_t>(i % 300) * 256), Host, Guest);
    // Only taking the two ends of the players' own battle, made from a network of their own, is timed.
    const auto taking = [&](Rooms& rooms, uint32_t) {
        const std::array own{EndASuddenBattle(rooms, Address(400 * 256), Host, Guest)};
        const auto start = Clock::now();
        const auto hosts = rooms.TakeSuddenEnd(Host, own);
        const auto guests = rooms.TakeSuddenGuestEnd(Guest, own);
        const auto took = Clock::now() - start;
        EXPECT_TRUE(hosts && hosts->Key == own[0]) << "the host missed its own end";
        EXPECT_TRUE(guests && guests->Key == own[0]) << "the guest missed its own end";
        return took;
    };
    const auto [small, beside] = TimedInTurn(*alone, *crowded, taking);
    std::cout << "taking a host's and a guest's end: " << Micros(beside) << " µs beside 20,000 under their short ids, "
              << Micros(small) << " µs alone\n";
    EXPECT_LT(beside, 2 * small + TimingSlack) << Micros(beside) << " µs against " << Micros(small) << " µs";
}
// A random joiner for a quest, or for any (quest 0).
session_wire::SessionRequest RandomJoiner(int32_t questId = 10101)
{
    auto request = Request(CREATE_TYPE::RANDOM_MATCHING);
    request.questId = questId;
    return request;
}

// A room open to random matching whose host has taken its seat: the host's ticket.
Rooms::Ticket OpenRoom(Rooms& rooms, const Party& maker, int32_t questId = 10101)
{
    const auto host = rooms.Create(RandomJoiner(questId), maker);
    EXPECT_EQ(rooms
                  .Connect(
                      host.SessionId, host.SessionTime, host.UserId, [](const SocketData&) {}, [](const auto&, auto) {},
                      [] {})
                  .first,
              session_wire::Success);
    return host;
}

uint16_t Connected(Rooms& rooms, const Rooms::Ticket& member)
{
    return rooms
        .Connect(
            member.SessionId, member.SessionTime, member.UserId, [](const SocketData&) {}, [](const auto&, auto) {},
            [] {})
        .first;
}

// A random joiner is given the open room of the lowest number, of its quest if it names one, as the rooms' status,
// host and seats change: a room is offered once its host is seated and while it is open to random matching with a seat
// free, and again once a seat is given back or a guest takes over as host.
TEST(Rooms, ARandomJoinerIsGivenTheFirstRoomOpenToItAsTheRoomsChange)
{
    constexpr auto None = static_cast<uint16_t>(NET_ERROR::SESSION_FIND_SESSIONID_ZERO1);
    const auto joined = [](Rooms& rooms, int32_t questId = 10101) {
        const auto ticket = rooms.Join(RandomJoiner(questId), 0);
        return ticket.Result == session_wire::Success ? ticket.SessionId : uint32_t{ticket.Result};
    };
    {
        SCOPED_TRACE("the host's seat and the room's status");
        Rooms rooms(7);
        const auto host = rooms.Create(RandomJoiner(), Address(0));
        EXPECT_EQ(joined(rooms), None) << "offered before its host took the seat";
        ASSERT_EQ(Connected(rooms, host), session_wire::Success);
        const auto guest = rooms.Join(RandomJoiner(), 0);
        ASSERT_EQ(guest.SessionId, host.SessionId);
        ASSERT_EQ(Connected(rooms, guest), session_wire::Success);
        rooms.ChangeStatus(host.SessionId, host.UserId, static_cast<uint8_t>(SESSION_STATUS::SESSIONID_SEARCH));
        EXPECT_EQ(joined(rooms), None) << "offered once closed to random matching";
        rooms.ChangeStatus(host.SessionId, host.UserId, static_cast<uint8_t>(SESSION_STATUS::RANDOM_MATCHING));
        EXPECT_EQ(joined(rooms), host.SessionId) << "not offered once open again";
        // The host leaves: the guest, seated, hosts the room, which is still open.
        rooms.Leave(host.SessionId, host.UserId);
        EXPECT_EQ(joined(rooms), host.SessionId) << "not offered under its new host";
        const auto third = rooms.Join(RandomJoiner(), 0);
        ASSERT_EQ(third.SessionId, host.SessionId);
        ASSERT_EQ(Connected(rooms, third), session_wire::Success);
        ASSERT_TRUE(rooms.Start(host.SessionId, guest.UserId));
        EXPECT_EQ(joined(rooms), None) << "offered once its battle started";
    }
    {
        SCOPED_TRACE("seats taken and given back");
        Rooms rooms(7);
        const auto host = OpenRoom(rooms, Address(0));
        std::vector<Rooms::Ticket> guests;
        for (int i = 1; i < session_wire::MemberSlots; ++i)
            guests.push_back(rooms.Join(RandomJoiner(), 0));
        ASSERT_TRUE(std::ranges::all_of(guests, [&](const auto& guest) { return guest.SessionId == host.SessionId; }));
        EXPECT_EQ(joined(rooms), None) << "offered with no seat free";
        ASSERT_EQ(Connected(rooms, guests[0]), session_wire::Success);
        rooms.Leave(host.SessionId, guests[0].UserId);
        EXPECT_EQ(joined(rooms), host.SessionId) << "not offered once a seat was given back";
        // Its last member gone, it closes, and nothing is offered in its place.
        rooms.Leave(host.SessionId, host.UserId);
        EXPECT_EQ(joined(rooms), None);
        EXPECT_EQ(rooms.Join(RandomJoiner(), host.SessionId).Result,
                  static_cast<uint16_t>(NET_ERROR::SESSION_NOT_EXIST4));
    }
    {
        SCOPED_TRACE("quests and numbers");
        Rooms rooms(7);
        std::vector<uint32_t> first;
        std::vector<uint32_t> second;
        for (uint32_t i = 0; i < 6; ++i)
            (i % 2 ? second : first).push_back(OpenRoom(rooms, Address(i), i % 2 ? 20202 : 10101).SessionId);
        rooms.Create(RandomJoiner(), Address(9)); // one whose host never comes
        std::vector<uint32_t> all = first;
        all.insert(all.end(), second.begin(), second.end());
        std::ranges::sort(first);
        EXPECT_EQ(joined(rooms, 0), std::ranges::min(all))
            << "a joiner of any quest was not given the lowest open room";
        EXPECT_EQ(joined(rooms, 20202), std::ranges::min(second));
        // Each room had three seats free: each of the quest's is given until it is full, the lowest number first.
        std::vector<uint32_t> expected;
        for (const uint32_t number : first)
            expected.insert(expected.end(), session_wire::MemberSlots - 1 - (number == std::ranges::min(all)), number);
        std::vector<uint32_t> got;
        for (size_t i = 0; i < expected.size(); ++i)
            got.push_back(joined(rooms, 10101));
        EXPECT_EQ(got, expected);
        EXPECT_EQ(joined(rooms, 10101), None);
    }
}

// A random join holds the lock that every relayed frame takes for no longer as the table fills with rooms that are not
// open to it: beside 8,190 seated rooms it takes about what it does beside 2,048, where a walk of the table would take
// four times as long. Each turn joins a room just opened for a quest of its own, and looks for a quest that has none.
// Both tables are filled alike and timed in turn.
TEST(Rooms, ARandomJoinTakesNoLongerBesideAFullTable)
{
    const Rooms::Forward ignored = [](const auto&, auto) {};
    const auto filled = [&](int seated) {
        auto rooms = std::make_unique<Rooms>(7);
        for (int i = 0; i < seated; ++i)
            Seated(*rooms, Address(i % 300), ignored);
        return rooms;
    };
    const auto smaller = filled(2048);
    const auto full = filled(8190);
    const auto joining = [](Rooms& rooms, uint32_t maker) {
        const auto quest = static_cast<int32_t>(30000 + maker);
        const auto host = OpenRoom(rooms, Address(maker), quest);
        const auto start = Clock::now();
        const auto joined = rooms.Join(RandomJoiner(quest), 0);
        const auto none = rooms.Join(RandomJoiner(quest + 1000), 0);
        const auto took = Clock::now() - start;
        EXPECT_EQ(joined.SessionId, host.SessionId);
        EXPECT_EQ(none.Result, static_cast<uint16_t>(NET_ERROR::SESSION_FIND_SESSIONID_ZERO1));
        return took;
    };
    const auto [small, crowded] = TimedInTurn(*smaller, *full, joining);
    std::cout << "two random joins: " << Micros(crowded) << " µs beside 8,190, " << Micros(small)
              << " µs beside 2,048\n";
    EXPECT_LT(crowded, 2 * small + TimingSlack) << Micros(crowded) << " µs against " << Micros(small) << " µs";
}
// Only the host changes its room's status, to one that the game has, and only until the battle starts: each change
// that is refused is answered `SESSION_STATUS_INCORRECT1` to its sender with the status as it stands, and leaves the
// room as it was.
TEST(Rooms, OnlyTheHostChangesItsRoomsStatusAndNotOnceItPlays)
{
    Rooms rooms(7);
    const auto host = rooms.Create(Request(), Address(0));
    const auto guest = rooms.Join(Request(), host.SessionId);
    std::map<uint32_t, std::vector<session_wire::SessionStatusResult>> told;
    for (const auto& member : {host, guest})
    {
        const auto heard = [&told, id = member.UserId](const SocketData& frame) {
            session_wire::SessionStatusResult result;
            if (frame.getDataType() == session_wire::SystemType(MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT) &&
                session_wire::Read(frame, result))
                told[id].push_back(result);
        };
        ASSERT_EQ(
            rooms.Connect(
                     member.SessionId, member.SessionTime, member.UserId, heard, [](const auto&, auto) {}, [] {})
                .first,
            session_wire::Success);
    }
    constexpr auto Refused = static_cast<uint16_t>(NET_ERROR::SESSION_STATUS_INCORRECT1);
    constexpr auto Search = static_cast<uint8_t>(SESSION_STATUS::SESSIONID_SEARCH);
    constexpr auto Random = static_cast<uint8_t>(SESSION_STATUS::RANDOM_MATCHING);
    constexpr auto Playing = static_cast<uint8_t>(SESSION_STATUS::PLAYING_GAME);
    struct Case
    {
        const char* What;
        const Rooms::Ticket& By;
        uint8_t Asked;
        uint16_t Result;
        uint8_t Status;
        bool IsStartedFirst = false;
    };
    for (const auto& [what, by, asked, result, status, isStartedFirst] : std::vector<Case>{
             {"a guest's change", guest, Random, Refused, Search},
             {"a status the game does not have", host, static_cast<uint8_t>(SESSION_STATUS::BREAK) + 1, Refused,
              Search},
             {"the host's change", host, Random, session_wire::Success, Random},
             {"a change once the battle started", host, Search, Refused, Playing, true},
         })
    {
        if (isStartedFirst)
            rooms.Start(host.SessionId, host.UserId);
        told.clear();
        rooms.ChangeStatus(host.SessionId, by.UserId, asked);
        ASSERT_EQ(told[by.UserId].size(), 1u) << what;
        EXPECT_EQ(told[by.UserId].front().result, result) << what;
        EXPECT_EQ(told[by.UserId].front().status, status) << what;
        // The answer is the sender's alone: the others hear of a change by their member list.
        EXPECT_TRUE(told[by.UserId == host.UserId ? guest.UserId : host.UserId].empty()) << what;
    }
}

// The game never begins a battle with its host alone, and ends one that starts so at once: a host whose guests have
// not connected yet, or have left, is told so with the game's own error and stays in its lobby, which a guest that
// connects then starts with it.
TEST(Rooms, AHostAloneIsRefusedItsStartUntilAnotherMemberIsConnected)
{
    Rooms rooms(7);
    const auto host = rooms.Create(Request(), Address(0));
    const auto guest = rooms.Join(Request(), host.SessionId);
    std::map<uint32_t, std::vector<uint16_t>> told;
    const auto connect = [&](const Rooms::Ticket& member) {
        const auto heard = [&told, id = member.UserId](const SocketData& frame) {
            session_wire::ResultOnly result;
            if (frame.getDataType() == session_wire::SystemType(MULTI_DATA_TYPE::GAME_START_RESULT) &&
                session_wire::Read(frame, result))
                told[id].push_back(result.result);
        };
        return rooms
            .Connect(
                member.SessionId, member.SessionTime, member.UserId, heard, [](const auto&, auto) {}, [] {})
            .first;
    };
    ASSERT_EQ(connect(host), session_wire::Success);
    EXPECT_FALSE(rooms.Start(host.SessionId, host.UserId)) << "a host alone began its battle";
    EXPECT_EQ(told[host.UserId], std::vector{static_cast<uint16_t>(NET_ERROR::CLOSE_SESSION)});

    ASSERT_EQ(connect(guest), session_wire::Success);
    told.clear();
    EXPECT_TRUE(rooms.Start(host.SessionId, host.UserId));
    for (const auto& member : {host, guest})
        EXPECT_EQ(told[member.UserId], std::vector{session_wire::Success});
}

// A player seated twice in its own sudden room, as its host and as a guest from a second connection with its own key,
// is paid its host's bonus for the battle and not a guest's besides; a guest beside it is paid its own.
TEST(Rooms, AHostSeatedAgainAsAGuestOfItsOwnRoomTakesNoGuestsEnd)
{
    Rooms rooms(7);
    constexpr int64_t Host = 1001;
    auto request = Request(CREATE_TYPE::IKINARI_MULTI);
    request.shortId = Host;
    const auto host = rooms.Create(request, Address(0));
    const auto again = rooms.Join(request, host.SessionId);
    request.shortId = 2001;
    const auto guest = rooms.Join(request, host.SessionId);
    for (const auto& member : {host, again, guest})
        ASSERT_EQ(Connected(rooms, member), session_wire::Success);
    rooms.Start(host.SessionId, host.UserId);
    for (const auto& member : {host, again, guest})
        rooms.Leave(host.SessionId, member.UserId);
    const std::array key{(uint64_t{host.SessionTime} << 32) + host.SessionId};
    EXPECT_FALSE(rooms.TakeSuddenGuestEnd(Host, key).has_value()) << "the host took a guest's end of its own room";
    EXPECT_TRUE(rooms.TakeSuddenGuestEnd(2001, key).has_value());
    EXPECT_TRUE(rooms.TakeSuddenEnd(Host, key).has_value());
}
// A sudden battle under way whose room gives way in a full table ends there, as its host's leaving would end it: the
// host whose next room takes its place, and a stranger whose room takes the place of the heaviest party's idlest, leave
// the battle's host and guest their ends.
TEST(Rooms, ASuddenBattleWhoseRoomGivesWayEndsForItsHostAndGuests)
{
    constexpr int64_t Host = 1001;
    constexpr int64_t Guest = 2001;
    for (const bool isTakenByItsHost : {true, false})
    {
        Clock::time_point now = Clock::now();
        Rooms rooms(7, 2, Rooms::MostSuddenEnds, [&] { return now; });
        auto request = Request(CREATE_TYPE::IKINARI_MULTI);
        request.shortId = Host;
        const int64_t holder = isTakenByItsHost ? Host : 0;
        const auto host = rooms.Create(request, Address(0), holder);
        auto joining = request;
        joining.shortId = Guest;
        const auto guest = rooms.Join(joining, host.SessionId, Guest);
        int broke = 0;
        ASSERT_EQ(SitCountingBreaks(rooms, host, broke), session_wire::Success);
        ASSERT_EQ(Connected(rooms, guest), session_wire::Success);
        rooms.Start(host.SessionId, host.UserId);
        // The table's other room, of the battle's party, active since later.
        now += 1min;
        Seated(rooms, Address(0), [](const auto&, auto) {}, Unkeyed());
        const auto next =
            isTakenByItsHost ? rooms.Create(request, Address(0), holder) : rooms.Create(Unkeyed(), Address(900));
        ASSERT_EQ(next.Result, session_wire::Success);
        ASSERT_EQ(broke, 1) << "the battle's room did not give way, " << isTakenByItsHost;
        const std::array key{(uint64_t{host.SessionTime} << 32) + host.SessionId};
        EXPECT_TRUE(rooms.TakeSuddenEnd(Host, key).has_value()) << "the host lost its end, " << isTakenByItsHost;
        EXPECT_TRUE(rooms.TakeSuddenGuestEnd(Guest, key).has_value()) << "the guest lost its end, " << isTakenByItsHost;
    }
}
// A guest's start of the host's quest is admitted by the room that it holds a seat in: its host is found by the room's
// key and quest, for a guest only, so that the host seated again as a guest from a second connection, a stranger, a
// room of the same number made at another time and another quest find none.
TEST(Rooms, AGuestsHostIsFoundByTheRoomsKeyAndQuestAndNeverForTheHostItself)
{
    Rooms rooms(7);
    constexpr int64_t Host = 1001;
    constexpr int64_t Guest = 2001;
    auto request = Request();
    request.shortId = Host;
    const auto host = rooms.Create(request, Address(0));
    const auto again = rooms.Join(request, host.SessionId);
    request.shortId = Guest;
    const auto guest = rooms.Join(request, host.SessionId);
    for (const auto& member : {host, again, guest})
        ASSERT_EQ(Connected(rooms, member), session_wire::Success);
    const uint64_t key = (uint64_t{host.SessionTime} << 32) + host.SessionId;
    const int32_t quest = Request().questId;
    struct Case
    {
        const char* What;
        uint64_t Key;
        int64_t Player;
        int32_t Quest;
        std::optional<int64_t> Found;
    };
    for (const auto& [what, asked, player, questId, found] : std::vector<Case>{
             {"the guest", key, Guest, quest, Host},
             {"the host seated again as a guest", key, Host, quest, std::nullopt},
             {"a player with no seat", key, 3001, quest, std::nullopt},
             {"another time", key + (uint64_t{1} << 32), Guest, quest, std::nullopt},
             {"another quest", key, Guest, quest + 1, std::nullopt},
         })
        EXPECT_EQ(rooms.HostOf(asked, player, questId), found) << what;
}
// Who may roll a room's battle in the game API: a player who holds a seat in the room of the key, taken or still
// reserved, and nobody else; a key of no room of the table, another time's or a closed room's, names none.
TEST(Rooms, AMemberIsFoundByTheRoomsKeyWhileTheRoomLasts)
{
    Rooms rooms(7);
    constexpr int64_t Host = 1001;
    constexpr int64_t Guest = 2001;
    constexpr int64_t OnItsWay = 2002;
    auto request = Request();
    request.shortId = Host;
    const auto host = rooms.Create(request, Address(0));
    request.shortId = Guest;
    const auto guest = rooms.Join(request, host.SessionId);
    request.shortId = OnItsWay;
    ASSERT_EQ(rooms.Join(request, host.SessionId).Result, session_wire::Success);
    for (const auto& member : {host, guest})
        ASSERT_EQ(Connected(rooms, member), session_wire::Success);
    const uint64_t key = (uint64_t{host.SessionTime} << 32) + host.SessionId;
    for (const auto& [what, asked, player, found] :
         std::vector<std::tuple<const char*, uint64_t, int64_t, std::optional<bool>>>{
             {"the host", key, Host, true},
             {"a guest", key, Guest, true},
             {"a guest on its way", key, OnItsWay, true},
             {"a player with no seat", key, 3001, false},
             {"no player", key, 0, false},
             {"another time", key + (uint64_t{1} << 32), Host, std::nullopt},
         })
        EXPECT_EQ(rooms.HoldsSeatIn(asked, player), found) << what;
    rooms.Leave(host.SessionId, guest.UserId);
    EXPECT_EQ(rooms.HoldsSeatIn(key, Guest), false) << "a guest who left";
    rooms.Leave(host.SessionId, host.UserId);
    EXPECT_EQ(rooms.HoldsSeatIn(key, Host), std::nullopt) << "a closed room";
}
// A room's number comes round again, so a seat is taken, a host's battle ended and a guest's report held only under the
// room's own time: the ids of an earlier room of the same number reach nothing of this one.
TEST(Rooms, ARoomsSeatsAndBattleAreFoundOnlyUnderItsOwnTime)
{
    Rooms rooms(7);
    const auto host = rooms.Create(Request(), Address(0));
    EXPECT_EQ(rooms
                  .Connect(
                      host.SessionId, host.SessionTime + 1, host.UserId, [](const SocketData&) {},
                      [](const auto&, auto) {}, [] {})
                  .first,
              static_cast<uint16_t>(NET_ERROR::SESSION_NOT_EXIST2))
        << "a seat was taken under another time";
    EXPECT_EQ(Connected(rooms, host), session_wire::Success);

    const Underway battle = StartASuddenBattle(rooms, Address(256), 1001, 2001);
    const std::array earlier{battle.Key - (uint64_t{1} << 32)};
    EXPECT_FALSE(rooms.AwaitSuddenGuestEnd(2001, earlier, [] {}).has_value())
        << "a guest's report was held for a battle under another time";
    EXPECT_FALSE(rooms.TakeSuddenEnd(1001, earlier).has_value());
    const auto held = rooms.AwaitSuddenGuestEnd(2001, std::array{battle.Key}, [] {});
    EXPECT_TRUE(held.has_value()) << "a host's report under another time ended its battle";
    if (held)
        rooms.GuestsAwaitingEnd.Unpark(*held);
}
// A join by number finds the room as its reservations stand, before any sweep: seats whose members never came within
// their 10 s are free again, and a room whose host never came is no more.
TEST(Rooms, AJoinByNumberFindsTheSeatsOfLapsedReservationsFreeAndARoomWhoseHostNeverCameGone)
{
    Clock::time_point now = Clock::now();
    Rooms rooms(7, Rooms::MostRooms, Rooms::MostSuddenEnds, [&] { return now; });
    const auto seated = rooms.Create(Request(), Address(0));
    ASSERT_EQ(Connected(rooms, seated), session_wire::Success);
    for (int i = 1; i < session_wire::MemberSlots; ++i)
        ASSERT_EQ(rooms.Join(Request(), seated.SessionId).Result, session_wire::Success);
    const auto unseated = rooms.Create(Request(), Address(256));
    EXPECT_EQ(rooms.Join(Request(), seated.SessionId).Result, static_cast<uint16_t>(NET_ERROR::SESSION_GAME_PLAYED2));
    now += Rooms::ReservationLife + 1s;
    EXPECT_EQ(rooms.Join(Request(), seated.SessionId).Result, session_wire::Success)
        << "the seats of lapsed reservations were still held";
    EXPECT_EQ(rooms.Join(Request(), unseated.SessionId).Result, static_cast<uint16_t>(NET_ERROR::SESSION_NOT_EXIST4))
        << "a room whose host never came was joined";
}
// A room counts an hour more recent from its start as from its host's seat: in a full table, of a party's seated
// rooms the one that started its battle half an hour after they all sat down is the last to give way.
TEST(Rooms, ARoomCountsAsActiveFromItsStart)
{
    constexpr size_t Table = 4;
    Clock::time_point now = Clock::now();
    Rooms rooms(7, Table, Rooms::MostSuddenEnds, [&] { return now; });
    int relayed = 0;
    const Pair playing = Seated(rooms, Address(0), [&](const auto&, auto) { ++relayed; });
    now += 1min;
    for (size_t i = 1; i < Table; ++i)
        Seated(rooms, Address(0), [](const auto&, auto) {});
    now += 29min;
    rooms.Start(playing.Number, playing.Host);
    now += 1min;
    ASSERT_EQ(rooms.Create(Request(), Address(300)).Result, session_wire::Success);
    rooms.Relay(playing.Number, playing.Host, std::make_shared<const std::vector<uint8_t>>(8, uint8_t{1}), false);
    EXPECT_EQ(relayed, 1) << "the room that started last gave way";
}
// The game API's start of a room's battle holds its member's seat in play from the room's start, for what is left of
// the longest battle since the battle was rolled. A start sent again holds it no longer, and neither does one that
// rolled the battle again under the room's key, its place given up or its life over: the room fights one battle. A
// start for another quest, another time of the room's number or a player with no seat there holds nothing.
TEST(Rooms, AStartInTheApiHoldsASeatInPlayNoLongerThanTheRoomsOneBattle)
{
    Clock::time_point now = Clock::now();
    Rooms rooms(7, Rooms::MostRooms, Rooms::MostSuddenEnds, [&] { return now; });
    constexpr int64_t Host = 1001;
    constexpr int64_t Guest = 2001;
    auto request = Request();
    request.shortId = Host;
    const auto host = rooms.Create(request, Address(0), Host);
    request.shortId = Guest;
    const auto guest = rooms.Join(request, host.SessionId, Guest);
    std::map<uint32_t, std::vector<Clock::duration>> played;
    for (const auto& member : {host, guest})
    {
        const auto play = [&played, id = member.UserId](Clock::duration most) { played[id].push_back(most); };
        ASSERT_EQ(rooms
                      .Connect(
                          member.SessionId, member.SessionTime, member.UserId, [](const SocketData&) {},
                          [](const auto&, auto) {}, [] {}, play)
                      .first,
                  session_wire::Success);
    }
    const uint64_t key = (uint64_t{host.SessionTime} << 32) + host.SessionId;
    const int32_t quest = Request().questId;
    // The host's start comes before the room's, the guest's after it.
    ASSERT_TRUE(rooms.StartedFor(key, Host, quest, 10min));
    EXPECT_TRUE(played.empty()) << "a seat was in play before its room started";
    now += 1min;
    ASSERT_TRUE(rooms.Start(host.SessionId, host.UserId));
    ASSERT_TRUE(rooms.StartedFor(key, Guest, quest, 11min));
    const Clock::duration left = Rooms::LongestBattle - 11min;
    EXPECT_EQ(played[host.UserId], std::vector{left});
    EXPECT_EQ(played[guest.UserId], std::vector{left});

    struct Case
    {
        const char* What;
        std::chrono::minutes Later;
        std::chrono::minutes Age; // since the battle that the start stands behind was rolled
    };
    Clock::duration passed = 0s;
    for (const auto& [what, later, age] : std::vector<Case>{
             {"sent again", 1min, 12min}, {"rolled again", 1h, 0min}, {"rolled again past the first's life", 5h, 0min}})
    {
        now += later;
        passed += later;
        played.clear();
        ASSERT_TRUE(rooms.StartedFor(key, Guest, quest, age)) << what;
        if (passed < left)
            EXPECT_EQ(played[guest.UserId], std::vector{left - passed}) << what;
        else
            EXPECT_TRUE(played.empty()) << what << ": held in play past the room's longest battle";
    }
    for (const auto& [what, asked, player, questId] : std::vector<std::tuple<const char*, uint64_t, int64_t, int32_t>>{
             {"another quest", key, Guest, quest + 1},
             {"another time", key + (uint64_t{1} << 32), Guest, quest},
             {"a player with no seat", key, 3001, quest},
             {"no player", key, 0, quest},
         })
        EXPECT_FALSE(rooms.StartedFor(asked, player, questId, 0s)) << what;
}
} // namespace rooms_test

#include "server/multi/GuessGuard.h"
#include "server/multi/MarkRecord.h"

#include <boost/asio/ip/address.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace guess_guard_test
{
using server::Party;
using server::multi::GuessGuard;

Party At(const std::string& address)
{
    return Party::Of(boost::asio::ip::make_address(address));
}

// Each party in a /24 of its own: 127.0.0.0/8 holds 65,536 of them.
std::vector<Party> Networks(int count, int first = 0)
{
    std::vector<Party> parties;
    for (int i = first; i < first + count; ++i)
        parties.push_back(At("127." + std::to_string(i / 256) + "." + std::to_string(i % 256) + ".1"));
    return parties;
}

// One join by each party, and a wrong number after it; how many were let through clean.
int GuessOnce(GuessGuard& guard, const std::vector<Party>& parties)
{
    int quick = 0;
    for (const Party& party : parties)
    {
        quick += guard.Turn(party).IsUnmarked ? 1 : 0;
        guard.Missed(party);
        guard.Judged(party);
    }
    return quick;
}

// In a memory of four that holds two others of its network, `marked` guesses wrong once and is judged, and another
// network takes the last place; once the wrong number is forgiven, a newcomer elsewhere takes the place of the
// marked party, the newest of the heaviest network. Whether the newcomer was judged clean.
bool ForgetToMakeRoom(GuessGuard& guard, GuessGuard::Clock::time_point& now, const Party& marked)
{
    guard.Turn(marked);
    guard.Missed(marked);
    guard.Judged(marked);
    guard.Turn(At("10.2.2.1"));
    now += GuessGuard::Forgiveness;
    const Party newcomer = At("10.3.3.1");
    const bool isClean = guard.Turn(newcomer).IsUnmarked;
    guard.Judged(newcomer);
    return isClean;
}

// A clean party is let through once at a time and until its first wrong number; a right number leaves it clean.
TEST(GuessGuard, ACleanPartyIsJudgedAtOnceUntilItsFirstWrongNumber)
{
    GuessGuard guard;
    const Party friendly = At("10.0.0.1");
    EXPECT_TRUE(guard.Turn(friendly).IsUnmarked);
    EXPECT_FALSE(guard.Turn(friendly).IsUnmarked) << "a second join let through before the first was judged";
    guard.Judged(friendly);
    guard.Judged(friendly);
    EXPECT_TRUE(guard.Turn(friendly).IsUnmarked);
    guard.Missed(friendly);
    guard.Judged(friendly);
    EXPECT_FALSE(guard.Turn(friendly).IsUnmarked) << "a wrong number left its party clean";
}

// Parties nest: a crowd of addresses gains a quick guess only from the first few of each network, a fresh address in a
// crowded network does not start clean, and a party elsewhere stays clean however large the crowd, which is more than
// the guard remembers.
TEST(GuessGuard, ACrowdGainsAFewQuickGuessesPerNetworkAndLeavesOthersClean)
{
    GuessGuard guard;
    std::vector<Party> crowd;
    for (int i = 0; i < static_cast<int>(GuessGuard::MostParties) + 4000; ++i)
        crowd.push_back(At("127." + std::to_string(1 + i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                           std::to_string(i % 256)));
    const int networks = static_cast<int>(crowd.size() + 255) / 256;
    const int quick = GuessOnce(guard, crowd);
    EXPECT_LE(quick, networks * static_cast<int>(GuessGuard::CrowdedMarks)) << "of " << crowd.size();

    const auto neighbour = guard.Turn(At("127.1.3.77"));
    EXPECT_FALSE(neighbour.IsUnmarked) << "a fresh address in a crowded network started clean";
    for (const char* elsewhere : {"10.0.0.1", "10.0.0.2", "192.168.1.1"})
    {
        const Party party = At(elsewhere);
        const auto verdict = guard.Turn(party);
        EXPECT_TRUE(verdict.IsUnmarked) << elsewhere;
        EXPECT_EQ(verdict.Wait, GuessGuard::Clock::duration::zero()) << elsewhere;
        guard.Judged(party);
    }
    // A LAN party of players behind one clean address joins together, while the server's line is still full.
    const Party lan = At("10.9.9.9");
    for (int player = 1; player <= 30; ++player)
    {
        const auto verdict = guard.Turn(lan.WithAccount("player:" + std::to_string(player)));
        EXPECT_TRUE(verdict.IsUnmarked) << player;
    }
}

// Guessers each in a network of its own crowd no group, and each has its own wrong numbers at full speed: once the
// server has taken its share of wrong numbers, all of them take turns from its one line, a second apart, so that the
// crowd guesses no faster than one party would; a clean party elsewhere is still judged at once.
TEST(GuessGuard, GuessersFromManyNetworksTakeTurnsFromTheServersLine)
{
    GuessGuard guard;
    std::vector<Party> crowd;
    for (int i = 0; i < 300; ++i)
        crowd.push_back(At("127." + std::to_string(1 + i / 256) + "." + std::to_string(i % 256) + ".1"));
    GuessOnce(guard, crowd);

    int granted = 0;
    for (int round = 0; round < static_cast<int>(GuessGuard::FreeGuesses) + 2; ++round)
    {
        for (const Party& guesser : crowd)
        {
            if (!guard.Turn(guesser).Wait)
                continue;
            ++granted;
            guard.Missed(guesser);
        }
    }
    // The turns that fit within the longest wait, and one that the clock may forgive meanwhile.
    EXPECT_LE(granted, GuessGuard::LongestWait / GuessGuard::ServerSpacing + 2) << "of " << crowd.size() << " guessers";
    const Party elsewhere = At("10.0.0.1");
    EXPECT_EQ(guard.Turn(elsewhere).Wait, GuessGuard::Clock::duration::zero());
}

// A join that could wait no longer than it is given (its connection about to end) is told to come back later when its
// turn is further off, and takes no turn: the line's next turn stays where it was. One that waits for nothing is judged
// however little time it has.
TEST(GuessGuard, AJoinRefusedForTheTimeItHasLeftTakesNoTurn)
{
    using namespace std::chrono_literals;
    GuessGuard guard;
    const Party marked = At("198.51.100.10");
    guard.Turn(marked);
    guard.Missed(marked);
    guard.Judged(marked);
    // Marked, with guesses to spare: no line holds it back.
    const auto atOnce = guard.Turn(marked, -1ms).Wait;
    ASSERT_TRUE(atOnce) << "a join that waits for nothing was refused for its time";
    EXPECT_EQ(*atOnce, GuessGuard::Clock::duration::zero());

    const Party guesser = At("198.51.100.9");
    for (int i = 0; i < static_cast<int>(GuessGuard::FreeGuesses) + 1; ++i)
    {
        guard.Turn(guesser);
        guard.Missed(guesser);
        guard.Judged(guesser);
    }
    // Its line is spent: three more take turns a second apart.
    GuessGuard::Clock::duration last{};
    for (int i = 0; i < 3; ++i)
    {
        const auto wait = guard.Turn(guesser).Wait;
        ASSERT_TRUE(wait);
        last = *wait;
    }
    ASSERT_GE(last, 2s - 100ms);
    const auto refused = guard.Turn(guesser, 1500ms).Wait;
    EXPECT_FALSE(refused) << "waits " << std::chrono::duration<double>(refused.value_or(last)).count() << " s";
    // The next is given the turn that the refused join would have taken, not the one after it.
    const auto next = guard.Turn(guesser).Wait;
    ASSERT_TRUE(next);
    EXPECT_LT(*next, last + GuessGuard::Spacing + 500ms) << "the refused join took a turn";
    EXPECT_GT(*next, last + 500ms);
}

// Two wrong numbers from a network crowd it: a newcomer from it is not judged clean but takes its turn from the
// network's line, a second after the one before, and is told to come back once its turn is too far off, so that a
// network's fresh addresses guess no faster than one party; a party elsewhere is judged at once.
TEST(GuessGuard, NewcomersToACrowdedNetworkTakeTurnsFromItsLine)
{
    GuessGuard guard;
    GuessOnce(guard, {At("10.1.1.1"), At("10.1.1.2")});
    std::vector<GuessGuard::Clock::duration> waits;
    int refused = 0;
    for (int i = 3; i < 12; ++i)
    {
        const auto verdict = guard.Turn(At("10.1.1." + std::to_string(i)));
        EXPECT_FALSE(verdict.IsUnmarked) << i;
        if (verdict.Wait)
            waits.push_back(*verdict.Wait);
        else
            ++refused;
    }
    ASSERT_GE(waits.size(), 2u);
    for (size_t i = 1; i < waits.size(); ++i)
        EXPECT_GE(waits[i] - waits[i - 1], GuessGuard::Spacing - std::chrono::milliseconds(100)) << i;
    EXPECT_LE(waits.size(), GuessGuard::LongestWait / GuessGuard::Spacing + 1);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(guard.Turn(At("10.2.2.2")).Wait, GuessGuard::Clock::duration::zero());
}

// Wrong seats mark their party but take nothing from the server's line, which only wrong room numbers spend: a party
// with one wrong number of its own is still judged at once after a flood of wrong seats from elsewhere, however many
// such parties ask together.
TEST(GuessGuard, WrongSeatsLeaveTheServersLineAlone)
{
    GuessGuard guard;
    const std::vector<Party> once = Networks(4, 100);
    GuessOnce(guard, once);
    for (int i = 0; i < static_cast<int>(GuessGuard::ServerFreeGuesses) * 2; ++i)
        guard.MissedSeat(At("10.4.4.4"));
    for (const Party& party : once)
    {
        const auto verdict = guard.Turn(party);
        ASSERT_TRUE(verdict.Wait);
        EXPECT_EQ(*verdict.Wait, GuessGuard::Clock::duration::zero()) << party.Key();
    }
}

// Each wrong seat beyond the free ones is answered a second later than the one before, up to the longest wait, and they
// are forgiven one each 2 s: a minute after its last, a party's next wrong seat is answered at once.
TEST(GuessGuard, WrongSeatsAreAnsweredLaterAndLaterAndForgivenInTime)
{
    auto now = GuessGuard::Clock::now();
    GuessGuard guard(GuessGuard::MostParties, [&] { return now; });
    const Party party = At("10.4.4.4");
    std::vector<GuessGuard::Clock::duration> waits;
    for (int i = 0; i < static_cast<int>(GuessGuard::FreeSeats) + 7; ++i)
        waits.push_back(guard.MissedSeat(party));
    const std::vector<GuessGuard::Clock::duration> free(static_cast<size_t>(GuessGuard::FreeSeats),
                                                        GuessGuard::Clock::duration::zero());
    EXPECT_TRUE(std::ranges::equal(std::span(waits).first(free.size()), free));
    using std::chrono::seconds;
    EXPECT_TRUE(
        std::ranges::equal(std::span(waits).subspan(free.size()),
                           std::vector<GuessGuard::Clock::duration>{seconds(1), seconds(2), seconds(3), seconds(4),
                                                                    seconds(5), seconds(5), seconds(5)}));
    now += std::chrono::minutes(1);
    EXPECT_EQ(guard.MissedSeat(party), GuessGuard::Clock::duration::zero()) << "its wrong seats were never forgiven";
}

// An IPv6 subscriber's /64s within its /56 and a business's /56s within its /48 are one crowd: a fresh /64 beside them
// does not start clean, and one in another /48 does.
TEST(GuessGuard, IPv6PrefixesNestWithinTheirSubscriberAndTheirNetwork)
{
    struct Case
    {
        const char* Name;
        const char* Crowd; // each crowd address adds its number to this prefix's fourth group
        int Step;          // 1: /64s of one /56; 256: /56s of one /48
        const char* Fresh;
        bool IsClean;
    };
    for (const Case& test : {Case{"a /64 of the same /56", "2001:db8:1:", 1, "2001:db8:1:ff::1", false},
                             Case{"a /56 of the same /48", "2001:db8:2:", 256, "2001:db8:2:ff00::1", false},
                             Case{"another /48", "2001:db8:3:", 256, "2001:db8:4::1", true}})
    {
        GuessGuard guard;
        std::vector<Party> crowd;
        for (int i = 0; i < 40; ++i)
        {
            char group[8];
            std::snprintf(group, sizeof group, "%x", i * test.Step);
            crowd.push_back(At(std::string(test.Crowd) + group + "::1"));
        }
        GuessOnce(guard, crowd);
        EXPECT_EQ(guard.Turn(At(test.Fresh)).IsUnmarked, test.IsClean) << test.Name;
    }
}

// Behind one address each player carries its own count: a guesser's wrong numbers hold it back, and friends who join
// from the same address, all at once, are judged at once and clean.
TEST(GuessGuard, AGuesserBehindASharedAddressHoldsBackOnlyItself)
{
    GuessGuard guard;
    const Party shared = At("198.51.100.7");
    const Party guesser = shared.WithAccount("player:1");
    for (int i = 0; i < 20; ++i)
    {
        guard.Turn(guesser);
        guard.Missed(guesser);
        guard.Judged(guesser);
    }
    EXPECT_GT(guard.Turn(guesser).Wait.value_or(GuessGuard::LongestWait), GuessGuard::Clock::duration::zero())
        << "the guesser was not held back";
    // More friends at once than the address's line would take within the longest wait.
    constexpr int Friends = 12;
    std::vector<Party> friends;
    for (int player = 2; player < 2 + Friends; ++player)
        friends.push_back(shared.WithAccount("player:" + std::to_string(player)));
    for (const Party& friendly : friends)
    {
        const auto verdict = guard.Turn(friendly);
        EXPECT_TRUE(verdict.IsUnmarked) << friendly.Key() << " waited on the guesser's address";
        EXPECT_EQ(verdict.Wait, GuessGuard::Clock::duration::zero()) << friendly.Key();
    }
    for (const Party& friendly : friends)
        guard.Judged(friendly);

    // A second player's wrong number crowds the address, so that a guesser who takes a new name for each guess does
    // not start clean each time.
    guard.Turn(friends[0]);
    guard.Missed(friends[0]);
    guard.Judged(friends[0]);
    EXPECT_FALSE(guard.Turn(shared.WithAccount("player:99")).IsUnmarked) << "a new name behind a crowded address";
}

// The memory is a fair share: when it is full, a newcomer takes the place of a party of the heaviest network. A marked
// party that is forgotten so, after its one wrong number was forgiven, comes back marked by its network, not clean.
TEST(GuessGuard, AMarkedPartyForgottenToMakeRoomDoesNotComeBackClean)
{
    auto now = GuessGuard::Clock::now();
    GuessGuard guard(4, [&] { return now; });
    const Party marked = At("10.1.1.9");
    // Its network holds three, the newest of them the marked one, and another network one: the others are remembered
    // while their joins are being judged.
    for (const char* address : {"10.1.1.1", "10.1.1.2"})
        EXPECT_TRUE(guard.Turn(At(address)).IsUnmarked);
    // A newcomer elsewhere takes the marked party's place.
    EXPECT_TRUE(ForgetToMakeRoom(guard, now, marked));
    const auto back = guard.Turn(marked);
    EXPECT_FALSE(back.IsUnmarked) << "the forgotten party came back clean";
}

// A marked player forgotten to make room leaves its mark on its address: while that mark would have lasted, a player
// new to the address is not judged clean, as nothing tells it from the forgotten guesser under a new name.
TEST(GuessGuard, AMarkedPlayerForgottenToMakeRoomLeavesItsAddressCrowded)
{
    auto now = GuessGuard::Clock::now();
    GuessGuard guard(4, [&] { return now; });
    const Party shared = At("198.51.100.7");
    // The address holds three, the marked player the newest of them, and another network one.
    for (const char* player : {"player:2", "player:3"})
        EXPECT_TRUE(guard.Turn(shared.WithAccount(player)).IsUnmarked);
    const Party marked = shared.WithAccount("player:1");
    ASSERT_TRUE(ForgetToMakeRoom(guard, now, marked));

    EXPECT_FALSE(guard.Turn(shared.WithAccount("player:4")).IsUnmarked)
        << "a new player behind the forgotten guesser's address was judged clean";
}

// An address is crowded once two of its players have guessed wrong within the hour, however far apart in it: a third
// player new to it 40 minutes after the first mark and just after the second is not judged clean.
TEST(GuessGuard, TwoMarksWithinTheHourCrowdAnAddressHoweverFarApart)
{
    auto now = GuessGuard::Clock::now();
    GuessGuard guard(GuessGuard::MostParties, [&] { return now; });
    const Party shared = At("198.51.100.7");
    for (const char* player : {"player:1", "player:2"})
    {
        const Party guesser = shared.WithAccount(player);
        guard.Turn(guesser);
        guard.Missed(guesser);
        guard.Judged(guesser);
        now += std::chrono::minutes(40);
    }
    now -= std::chrono::minutes(39);
    EXPECT_FALSE(guard.Turn(shared.WithAccount("player:3")).IsUnmarked)
        << "two marks 40 minutes apart left the address clean";
}

// A full memory that no fair share makes room in (each network holding one, the newcomer's among them) makes room for
// a clean newcomer by forgetting a marked party that loses nothing but its mark, though another was marked longer ago:
// a guesser whose own line still holds it back keeps its count, and does not come back with its wrong numbers
// forgotten.
TEST(GuessGuard, AFullMemoryForgetsAMarkedPartyWithNothingElseToLoseBeforeAGuesser)
{
    auto now = GuessGuard::Clock::now();
    GuessGuard guard(4, [&] { return now; });
    const Party guesser = At("10.1.0.1");
    // The longest marked: more wrong numbers than are forgiven while the test runs, and its line booked ahead.
    for (int i = 0; i < 40; ++i)
    {
        guard.Turn(guesser);
        guard.Missed(guesser);
        guard.Judged(guesser);
    }
    // Two marked after it with one wrong number each, which is forgiven before the newcomer comes, and a neighbour of
    // the newcomer's whose join is being judged.
    GuessOnce(guard, {At("10.2.0.1"), At("10.3.0.1")});
    ASSERT_TRUE(guard.Turn(At("10.4.0.1")).IsUnmarked);
    now += GuessGuard::Forgiveness;

    const Party newcomer = At("10.4.0.2");
    EXPECT_TRUE(guard.Turn(newcomer).IsUnmarked);
    guard.Judged(newcomer);
    // The guesser's line is still its own: of two joins at once, the second waits its turn or is told to come back.
    guard.Turn(guesser);
    const auto next = guard.Turn(guesser);
    EXPECT_NE(next.Wait, GuessGuard::Clock::duration::zero()) << "the guesser was forgotten and came back afresh";
}

// A newcomer to a network crowded on the record, which the memory has no room for, makes none by forgetting a marked
// party: nothing tells it from the network's guessers under a new address, so it takes turns from the network's line
// in any case, and a guesser forgotten for it would come back with its wrong numbers and its line forgotten.
TEST(GuessGuard, ANewcomerToACrowdedNetworkForgetsNoMarkedGuesserToMakeRoom)
{
    auto now = GuessGuard::Clock::now();
    GuessGuard guard(4, [&] { return now; });
    const Party guesser = At("10.2.0.1");
    for (int i = 0; i < 40; ++i)
    {
        guard.Turn(guesser);
        guard.Missed(guesser);
        guard.Judged(guesser);
    }
    // Two wrong numbers crowd the newcomer's network, which holds two places and so has no fair share of another.
    GuessOnce(guard, {At("10.1.1.1"), At("10.1.1.2")});
    guard.Turn(At("10.3.0.1"));

    EXPECT_FALSE(guard.Turn(At("10.1.1.9")).IsUnmarked);
    guard.Turn(guesser);
    EXPECT_NE(guard.Turn(guesser).Wait, GuessGuard::Clock::duration::zero())
        << "the guesser was forgotten and came back afresh";
}

// A memory full of one network's joins being judged has no room for a newcomer of that network: its wrong seat is
// answered as late as any, since nothing counts its wrong seats apart. Once those joins are judged right, their clean
// parties are forgotten, and the newcomer's next wrong seat is one of its free ones.
TEST(GuessGuard, AWrongSeatThatTheMemoryHasNoRoomForWaitsTheLongest)
{
    auto now = GuessGuard::Clock::now();
    GuessGuard guard(4, [&] { return now; });
    std::vector<Party> judging;
    for (int i = 1; i <= 4; ++i)
    {
        judging.push_back(At("10.5.5." + std::to_string(i)));
        guard.Turn(judging.back());
    }
    const Party newcomer = At("10.5.5.9");
    EXPECT_EQ(guard.MissedSeat(newcomer), GuessGuard::LongestWait);
    for (const Party& party : judging)
        guard.Judged(party);
    EXPECT_EQ(guard.MissedSeat(newcomer), GuessGuard::Clock::duration::zero())
        << "clean parties judged right were kept, and the memory had no room";
}

// The compact record holds a mark for its life and no longer, tells a second mark from a first, and holds few keys it
// was never given.
TEST(MarkRecord, HoldsAMarkForItsLifeAndRarelyAKeyNeverMarked)
{
    using server::multi::MarkRecord;
    const std::chrono::minutes life(60);
    MarkRecord record(life);
    const auto now = MarkRecord::Clock::now();
    record.Mark("a", now);
    EXPECT_TRUE(record.Holds("a", now + life - std::chrono::seconds(1)));
    EXPECT_FALSE(record.HoldsTwice("a", now));
    EXPECT_FALSE(record.Holds("a", now + life + life / 6 + std::chrono::seconds(1)))
        << "a mark outlived its life by more than a slice";
    record.Mark("a", now + std::chrono::minutes(30));
    EXPECT_TRUE(record.HoldsTwice("a", now + std::chrono::minutes(31)));

    const int keys = 200000;
    for (int i = 0; i < keys; ++i)
        record.Mark("marked " + std::to_string(i), now);
    int held = 0;
    for (int i = 0; i < keys; ++i)
        held += record.Holds("marked " + std::to_string(i), now) ? 1 : 0;
    EXPECT_EQ(held, keys) << "a marked key was lost";
    int falsely = 0;
    for (int i = 0; i < keys; ++i)
        falsely += record.Holds("never " + std::to_string(i), now) ? 1 : 0;
    EXPECT_LE(falsely, 20) << "of " << keys << " keys never marked";
}

// A crowd of networks, each with one wrong number, marks more parties than the guard remembers: every remembered party
// holds one place, so no fair share gives way. A newcomer of whom nothing is marked is still judged clean at once:
// friends from fresh networks, and a LAN party behind one fresh address all joining together; and the crowd's parties
// are judged as marked, those remembered and those not.
TEST(GuessGuard, AMemoryFullOfMarkedNetworksStillJudgesNewcomersCleanAtOnce)
{
    const size_t memory = 2048;
    GuessGuard guard(memory);
    const std::vector<Party> crowd = Networks(3 * static_cast<int>(memory));
    GuessOnce(guard, crowd);

    for (int network = 0; network < 12; ++network)
    {
        for (int host = 1; host <= 3; ++host)
        {
            const Party friendly = At("10.50." + std::to_string(network) + "." + std::to_string(host));
            const auto verdict = guard.Turn(friendly);
            EXPECT_TRUE(verdict.IsUnmarked) << network << "." << host;
            EXPECT_EQ(verdict.Wait, GuessGuard::Clock::duration::zero()) << network << "." << host;
            guard.Judged(friendly);
        }
    }
    const Party lan = At("10.60.0.1");
    for (int player = 1; player <= 30; ++player)
        EXPECT_TRUE(guard.Turn(lan.WithAccount("player:" + std::to_string(player))).IsUnmarked) << player;
    int clean = 0;
    for (const Party& guesser : crowd)
        clean += guard.Turn(guesser).IsUnmarked ? 1 : 0;
    EXPECT_EQ(clean, 0) << "of " << crowd.size() << " marked parties";
}

// A memory full of a few networks' clean joins still being judged shares itself by network: a clean newcomer from
// elsewhere takes the place of the heaviest network's idlest and is judged at once, not sent to the server's line.
TEST(GuessGuard, AMemoryFullOfACrowdsJoinsGivesANewcomerElsewhereItsPlace)
{
    const size_t memory = 1024;
    GuessGuard guard(memory);
    for (int i = 0; i < static_cast<int>(memory); ++i)
        guard.Turn(At("127.9." + std::to_string(i / 256) + "." + std::to_string(i % 256)));
    for (int network = 0; network < 8; ++network)
    {
        const Party newcomer = At("10.70." + std::to_string(network) + ".1");
        const auto verdict = guard.Turn(newcomer);
        EXPECT_TRUE(verdict.IsUnmarked) << network;
        EXPECT_EQ(verdict.Wait, GuessGuard::Clock::duration::zero()) << network;
        guard.Judged(newcomer);
    }
}

// Marked parties forgotten to make room come back marked, even once so many more have been forgotten since that their
// networks no longer keep their marks, and the memory has room for them again; and a network crowded by its forgotten
// members still holds a fresh address of it back.
TEST(GuessGuard, AMarkedPartyForgottenAmongMoreThanTheGuardRemembersComesBackMarked)
{
    const int memory = 1024;
    GuessGuard guard(memory);
    const std::vector<Party> early = Networks(memory);
    GuessOnce(guard, {At("127.255.0.1"), At("127.255.0.2"), At("127.255.0.3")});
    GuessOnce(guard, early);
    GuessOnce(guard, Networks(static_cast<int>(GuessGuard::MostLingering) + memory, memory));
    // Clean newcomers take every place, and are forgotten once judged.
    std::vector<Party> newcomers;
    for (int i = 0; i < memory; ++i)
        newcomers.push_back(At("10." + std::to_string(i / 256) + "." + std::to_string(i % 256) + ".1"));
    for (const Party& newcomer : newcomers)
        ASSERT_TRUE(guard.Turn(newcomer).IsUnmarked);
    for (const Party& newcomer : newcomers)
        guard.Judged(newcomer);
    EXPECT_FALSE(guard.Turn(At("127.255.0.200")).IsUnmarked) << "a fresh address of a crowded network started clean";

    int clean = 0;
    for (const Party& back : early)
    {
        clean += guard.Turn(back).IsUnmarked ? 1 : 0;
        guard.Judged(back);
    }
    EXPECT_EQ(clean, 0) << "of " << early.size() << " forgotten marked parties";
}
// Clean addresses of one network asking at once, as on the server's several network threads, are each let through
// before any of their numbers is judged: those being judged count against the network as the wrong numbers they may
// be, so that it gains no more quick guesses than one after another would, and right ones leave it clean. Players
// behind one address still join together.
TEST(GuessGuard, CleanAddressesOfANetworkAskingAtOnceGainNoMoreQuickGuessesThanOneAfterAnother)
{
    struct Case
    {
        const char* Name;
        int AtOnce;
        bool AreWrong;
        int Quick;
        bool IsCrowdedAfter;
    };
    for (const Case& test : {Case{"two wrong", 2, true, 2, true}, Case{"four wrong", 4, true, 2, true},
                             Case{"four right", 4, false, 2, false}})
    {
        GuessGuard guard;
        std::vector<Party> together;
        for (int i = 1; i <= test.AtOnce; ++i)
            together.push_back(At("10.7.7." + std::to_string(i)));
        int quick = 0;
        for (const Party& party : together)
            quick += guard.Turn(party).IsUnmarked ? 1 : 0;
        for (const Party& party : together)
        {
            if (test.AreWrong)
                guard.Missed(party);
            guard.Judged(party);
        }
        EXPECT_EQ(quick, test.Quick) << test.Name;
        EXPECT_EQ(guard.Turn(At("10.7.7.200")).IsUnmarked, !test.IsCrowdedAfter) << test.Name;
    }
    GuessGuard guard;
    const Party lan = At("10.8.8.8");
    for (int player = 1; player <= 30; ++player)
        EXPECT_TRUE(guard.Turn(lan.WithAccount("player:" + std::to_string(player))).IsUnmarked) << player;

    // A join being judged whose party a full memory forgets, to make room for a newcomer elsewhere, counts no longer:
    // a network with one wrong number of its own lets a fresh address through clean after it.
    GuessGuard small(4);
    GuessOnce(small, {At("10.9.9.5")});
    const Party forgotten = At("10.9.9.1");
    ASSERT_TRUE(small.Turn(forgotten).IsUnmarked);
    const std::vector<Party> elsewhere = Networks(3, 50);
    for (const Party& newcomer : elsewhere)
        ASSERT_TRUE(small.Turn(newcomer).IsUnmarked);
    small.Judged(forgotten);
    for (const Party& newcomer : elsewhere)
        small.Judged(newcomer);
    EXPECT_TRUE(small.Turn(At("10.9.9.9")).IsUnmarked) << "a forgotten join still counts against its network";
}

// Beside a crowd of networks, each crowded by two wrong numbers, whose other addresses ask for their turns always just
// before anyone else, a friend at a fresh address of one of those networks, asking as the game does with its own
// player, tapping join every 2 s, finds a turn at its first try, whether the crowd names no player of its own and
// asks now and then, names players of its own and asks again and again, or names one player from all its addresses
// now and then; and the crowd's numbers judged stay at the
// lines' pace, which its addresses take first-come as before, only a turn short of the longest wait.
TEST(GuessGuard, AFriendAtAFreshAddressOfAGuessingNetworkFindsALinesLastTurn)
{
    using namespace std::chrono_literals;
    constexpr auto Tick = 100ms;
    struct Case
    {
        const char* Name;
        bool WithPlayers;
        bool IsOnePlayer; // every address names the same player
        int EachTicks;    // how often each address of the crowd asks
        int RestsTicks;   // how often a player of the crowd asks from a fresh address of its own, or never
        bool RestsRight;  // ...naming a room that is there, from one address
    };
    for (const Case& test :
         {Case{"naming no player, each asking once in 3 s", false, false, 30, 0},
          Case{"with players of their own, each asking ten times a second", true, false, 1, 0},
          Case{"naming one player from every address, each asking once in 3 s", true, true, 30, 0},
          Case{"naming no player, and one player from a fresh address once a second", false, false, 30, 10},
          Case{"naming no player, and one player naming a room that is there once a second", false, false, 30, 10,
               true}})
    {
        auto now = GuessGuard::Clock::now();
        GuessGuard guard(GuessGuard::MostParties, [&] { return now; });
        std::vector<Party> crowd;
        for (int network = 0; network < 16; ++network)
        {
            const std::string prefix = "127.40." + std::to_string(network) + ".";
            GuessOnce(guard, {At(prefix + "1"), At(prefix + "2")});
            for (int host = 3; host <= 50; ++host)
            {
                const Party address = At(prefix + std::to_string(host));
                const int player = test.IsOnePlayer ? 1 : host;
                crowd.push_back(test.WithPlayers ? address.WithAccount("player:" + std::to_string(player)) : address);
            }
        }
        const Party friendly = At("127.40.3.200").WithAccount("player:700");
        constexpr auto Attack = 40s;
        constexpr auto Retry = 2s;
        int judged = 0;
        int tries = 0;
        std::optional<int> letInAt;
        int tick = 0;
        for (auto elapsed = GuessGuard::Clock::duration::zero(); elapsed < Attack; elapsed += Tick, now += Tick, ++tick)
        {
            for (size_t i = 0; i < crowd.size(); ++i)
            {
                if ((tick + static_cast<int>(i)) % test.EachTicks != 0 || !guard.Turn(crowd[i]).Wait)
                    continue;
                ++judged;
                guard.Missed(crowd[i]);
            }
            if (test.RestsTicks != 0 && tick % test.RestsTicks == 0)
            {
                const int fresh = test.RestsRight ? 0 : tick / test.RestsTicks;
                const Party rester = At("127.40." + std::to_string(fresh % 16) + "." + std::to_string(100 + fresh / 16))
                                         .WithAccount("player:1");
                if (guard.Turn(rester).Wait && !test.RestsRight)
                {
                    ++judged;
                    guard.Missed(rester);
                }
            }
            // After 10 s of the crowd, the friend taps join every 2 s until it is let in.
            if (elapsed >= 10s && !letInAt && (elapsed - 10s) % Retry == GuessGuard::Clock::duration::zero())
            {
                ++tries;
                const auto verdict = guard.Turn(friendly);
                EXPECT_FALSE(verdict.IsUnmarked) << test.Name << ": a fresh address of a crowded network started clean";
                if (verdict.Wait)
                    letInAt = tries;
            }
        }
        std::cout << test.Name << ": " << judged << " numbers judged in "
                  << std::chrono::duration<double>(Attack).count() << " s; the friend let in at its try "
                  << letInAt.value_or(0) << " of " << tries << "\n";
        EXPECT_EQ(letInAt.value_or(0), 1) << test.Name;
        // What the server takes at full speed, then its line's turns and the wrong numbers it forgives meanwhile.
        EXPECT_LE(judged, GuessGuard::ServerFreeGuesses + Attack / GuessGuard::ServerSpacing +
                              Attack / GuessGuard::ServerForgiveness)
            << test.Name;
    }
}

// A LAN party of 15 friends, each at an address of its own in one /24, joins at once after one or two of its members
// mistyped a number once or twice: none of them waits, though none is judged clean once the network is crowded, and
// the server's line still holds them; whether the mistypers named the right number after, within the minute or late,
// or never did (they gave up, or their friend's room closed) and the first friend's right number excuses them. A
// third member's wrong number, or a member's three wrong numbers, are guessing: the network's line holds the party as
// it did, a few let in within the longest wait and the rest told to come back later. Without the mistypes told apart,
// 5 of the 15 sat down within it; and so they still did where no mistyper named a right one, until a friend's did.
TEST(GuessGuard, AFewMistypesInALanPartysNetworkHoldNoneOfItsFriendsInItsLine)
{
    using namespace std::chrono_literals;
    constexpr auto Never = GuessGuard::Clock::duration::max();
    struct Case
    {
        const char* Name;
        int Mistypers;
        int WrongEach;
        GuessGuard::Clock::duration RightAfter; // when each names a right number after, or `Never`
        bool ThirdGuesses;                      // a third member names a wrong number after them
        bool IsWholeParty;
    };
    for (const Case& test :
         {Case{"two mistypes", 2, 1, 5s, false, true}, Case{"two each mistyping twice", 2, 2, 5s, false, true},
          Case{"two wrong numbers and no right one", 2, 1, Never, false, true},
          Case{"two each wrong twice and no right one", 2, 2, Never, false, true},
          Case{"one wrong twice and no right one", 1, 2, Never, false, true},
          Case{"the right number two minutes late", 2, 1, 2min, false, true},
          Case{"a third member's wrong number", 2, 1, 5s, true, false},
          Case{"a third member's wrong number and no right one", 2, 1, Never, true, false},
          Case{"three wrong numbers each", 2, 3, 5s, false, false},
          Case{"three wrong numbers each and no right one", 2, 3, Never, false, false}})
    {
        auto now = GuessGuard::Clock::now();
        GuessGuard guard(GuessGuard::MostParties, [&] { return now; });
        const auto member = [](int host) {
            return At("10.20.30." + std::to_string(host)).WithAccount("player:" + std::to_string(host));
        };
        for (int host = 1; host <= test.Mistypers; ++host)
            for (int wrong = 0; wrong < test.WrongEach; ++wrong)
            {
                guard.Turn(member(host));
                guard.Missed(member(host));
                guard.Judged(member(host));
            }
        if (test.RightAfter != Never)
        {
            now += test.RightAfter;
            for (int host = 1; host <= test.Mistypers; ++host)
            {
                ASSERT_TRUE(guard.Turn(member(host)).Wait) << test.Name;
                guard.Joined(member(host));
            }
        }
        if (test.ThirdGuesses)
        {
            guard.Turn(member(3));
            guard.Missed(member(3));
        }
        const bool isCrowded = test.Mistypers + (test.ThirdGuesses ? 1 : 0) >= GuessGuard::CrowdedMarks;
        int atOnce = 0;
        int inTime = 0;
        for (int host = 10; host < 25; ++host)
        {
            const auto verdict = guard.Turn(member(host));
            if (isCrowded)
                EXPECT_FALSE(verdict.IsUnmarked) << test.Name << ": a friend in a crowded network was judged clean";
            atOnce += verdict.Wait == GuessGuard::Clock::duration::zero();
            inTime += verdict.Wait.has_value();
            guard.Joined(member(host));
            if (verdict.IsUnmarked)
                guard.Judged(member(host));
        }
        if (test.IsWholeParty)
            EXPECT_EQ(atOnce, 15) << test.Name;
        else
            EXPECT_LE(inTime, GuessGuard::LongestWait / GuessGuard::Spacing + 1) << test.Name;
    }
}

// The count of each player's asks over its addresses is full of the players a crowd names, each asking once: a friend
// asking for the first time takes the place of the count forgiven soonest, and still finds the server line's last
// turn, while a player that pressed before the crowd came is still counted as pressing.
TEST(GuessGuard, ACountFullOfACrowdsPlayersLeavesAFriendTheLastTurn)
{
    auto now = GuessGuard::Clock::now();
    GuessGuard guard(GuessGuard::MostParties, [&] { return now; });
    // Networks crowded by two wrong numbers each, which spend the server's wrong numbers at full speed too.
    std::vector<Party> guessers;
    for (int network = 0; network < 40; ++network)
        for (const char* host : {".1", ".2"})
            guessers.push_back(At("127.50." + std::to_string(network) + host));
    GuessOnce(guard, guessers);
    for (int ask = 0; ask < 3; ++ask)
    {
        const Party at = At("10.60." + std::to_string(ask + 1) + ".1").WithAccount("player:1");
        ASSERT_TRUE(guard.Turn(at).IsUnmarked);
        guard.Judged(at);
    }
    // Joins naming no player of their own book the server's line as far as they may.
    for (int host = 10; host < 20; ++host)
        guard.Turn(At("127.50.0." + std::to_string(host)));
    for (int player = 2; player < 2 + static_cast<int>(GuessGuard::MostParties); ++player)
    {
        const Party named = At("10.61." + std::to_string(player / 256 % 256) + "." + std::to_string(player % 256))
                                .WithAccount("player:" + std::to_string(player));
        guard.Turn(named);
        guard.Judged(named);
    }
    EXPECT_FALSE(guard.Turn(At("127.50.1.30").WithAccount("player:1")).Wait)
        << "a player that pressed took the last turn once the crowd's players filled the count";
    const auto verdict = guard.Turn(At("127.50.2.30").WithAccount("player:100000"));
    ASSERT_TRUE(verdict.Wait) << "the friend was held for one that presses";
    EXPECT_GT(*verdict.Wait, GuessGuard::LongestWait - GuessGuard::ServerSpacing);
}
} // namespace guess_guard_test

#include "server/multi/GuessGuard.h"

#include <boost/asio/ip/address.hpp>
#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace guess_guard_test
{
using server::Party;
using server::multi::GuessGuard;

Party At(const std::string& address)
{
    return Party::Of(boost::asio::ip::make_address(address));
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

// Behind one address each player carries its own count: a guesser's wrong numbers hold it back, and a friend who joins
// from the same address is judged at once, if not always clean, even once the address is crowded.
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
    for (int player = 2; player < 6; ++player)
    {
        const Party friendly = shared.WithAccount("player:" + std::to_string(player));
        const auto verdict = guard.Turn(friendly);
        ASSERT_TRUE(verdict.Wait) << player;
        EXPECT_LT(*verdict.Wait, GuessGuard::LongestWait) << player;
        guard.Judged(friendly);
    }
}

// The memory is a fair share: when it is full, a newcomer takes the place of a party of the heaviest network. A marked
// party that is forgotten so, after its one wrong number was forgiven, comes back marked by its network, not clean.
TEST(GuessGuard, AMarkedPartyForgottenToMakeRoomDoesNotComeBackClean)
{
    GuessGuard guard(4);
    const Party marked = At("10.1.1.9");
    // Its network holds three, the newest of them the marked one, and another network one: the others are remembered
    // while their joins are being judged.
    for (const char* address : {"10.1.1.1", "10.1.1.2"})
        EXPECT_TRUE(guard.Turn(At(address)).IsUnmarked);
    guard.Turn(marked);
    guard.Missed(marked);
    guard.Judged(marked);
    guard.Turn(At("10.2.2.1"));
    std::this_thread::sleep_for(GuessGuard::Forgiveness + std::chrono::milliseconds(200));

    // A newcomer elsewhere takes the marked party's place.
    const Party newcomer = At("10.3.3.1");
    EXPECT_TRUE(guard.Turn(newcomer).IsUnmarked);
    guard.Judged(newcomer);
    const auto back = guard.Turn(marked);
    EXPECT_FALSE(back.IsUnmarked) << "the forgotten party came back clean";
}
} // namespace guess_guard_test

#include "server/multi/GuessGuard.h"

#include <gtest/gtest.h>

#include <string>

using server::multi::GuessGuard;

// An address is let through unmarked once at a time and until its first wrong number; a crowd of more addresses than
// the guard remembers gains no more quick guesses than it remembers, and the rest take turns from the server's line.
TEST(GuessGuard, ACrowdGainsOneQuickGuessPerRememberedAddress)
{
    GuessGuard guard;
    const auto first = guard.Turn("friend");
    EXPECT_TRUE(first.IsUnmarked);
    EXPECT_FALSE(guard.Turn("friend").IsUnmarked) << "a second join let through before the first was judged";
    guard.Judged("friend");
    // A right number leaves the address unmarked.
    EXPECT_TRUE(guard.Turn("friend").IsUnmarked);
    guard.Judged("friend");

    size_t quick = 0;
    for (size_t i = 0; i < GuessGuard::MostAddresses + 100; ++i)
    {
        const std::string address = "guesser " + std::to_string(i);
        const auto verdict = guard.Turn(address);
        if (verdict.IsUnmarked)
            ++quick;
        guard.Missed(address);
        guard.Judged(address);
        EXPECT_FALSE(guard.Turn(address).IsUnmarked) << "a wrong number left its address unmarked";
    }
    EXPECT_EQ(quick, GuessGuard::MostAddresses) << "an unmarked address is forgotten to make room";

    // The memory is full of marked addresses and the server has seen far more wrong numbers than it forgives: a new
    // address waits its turn or is told to come back.
    const auto newcomer = guard.Turn("newcomer");
    EXPECT_FALSE(newcomer.IsUnmarked);
    EXPECT_NE(newcomer.Wait, GuessGuard::Clock::duration::zero());
}

#include "server/core/AccountHoldings.h"

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;
using server::AccountHoldings;

// Two accounts hold one place each, a player's needs. A third's newcomer finds nobody whose turn is over; once it is,
// the first account's place goes, though that account had reopened it meanwhile, the second's being held in play: its
// turn ran from when it first came. That account then sits a turn out, and one that has held its place for less than
// a turn keeps it.
TEST(AccountHoldings, AnAccountsTurnRunsFromWhenItCameHoweverOftenItReopens)
{
    constexpr auto Turn = 300ms;
    AccountHoldings accounts(1, Turn);
    const auto start = AccountHoldings::Clock::now();
    const auto anyMayGo = [](std::uint64_t) { return true; };
    accounts.Hold("a", 1, start);
    accounts.Hold("b", 2, start);
    EXPECT_FALSE(accounts.TurnFor("c", start + 10ms, anyMayGo)) << "a place went within its account's turn";

    accounts.Release("a", 1, start);
    accounts.Hold("a", 3, start + 100ms);
    const auto over = start + Turn + 10ms;
    EXPECT_TRUE(accounts.HasHadItsTurn("a", over)) << "reopening its place began the account's turn again";
    const auto inPlay = [](std::uint64_t id) { return id != 2; };
    EXPECT_EQ(accounts.TurnFor("c", over, inPlay), 3u);
    accounts.Release("a", 3, start + 100ms);
    accounts.Hold("c", 4, over);

    EXPECT_FALSE(accounts.TurnFor("a", over, anyMayGo)) << "the account whose place went took one at once";
    EXPECT_FALSE(accounts.HasHadItsTurn("c", over + Turn / 2));
    EXPECT_EQ(accounts.TurnFor("d", over + Turn / 2, anyMayGo), 2u) << "only a place whose turn is over goes";
    EXPECT_FALSE(AccountHoldings(1).TurnFor("d", over, anyMayGo)) << "a pool without turns took one";
}

// A player's one place is let go and taken again each time the listener marks it active, a crowd of accounts reopens
// its links as fast as it likes, and one account's place is chosen for turn after turn: the holdings remember one mark
// of each account for each, not one of each coming and going over a turn, and the turn still runs from the first.
TEST(AccountHoldings, RemembersEachAccountOnceHoweverOftenItComesAndGoes)
{
    constexpr auto Turn = std::chrono::hours(1);
    AccountHoldings accounts(1, Turn);
    const auto start = AccountHoldings::Clock::now();
    accounts.Hold("player:0", 0, start);
    for (int touch = 1; touch <= 10000; ++touch)
    {
        accounts.Release("player:0", 0, start + std::chrono::milliseconds(touch - 1));
        accounts.Hold("player:0", 0, start + std::chrono::milliseconds(touch));
    }
    constexpr size_t Crowd = 50;
    std::uint64_t id = 0;
    for (int reopening = 0; reopening < 200; ++reopening)
        for (size_t account = 1; account <= Crowd; ++account)
        {
            const std::string name = "player:" + std::to_string(account);
            accounts.Hold(name, ++id, start);
            accounts.Release(name, id, start);
        }
    const auto anyMayGo = [](std::uint64_t) { return true; };
    for (int newcomer = 0; newcomer < 100; ++newcomer)
        EXPECT_EQ(accounts.TurnFor("newcomer:" + std::to_string(newcomer), start + Turn, anyMayGo), 0u);
    EXPECT_TRUE(accounts.HasHadItsTurn("player:0", start + Turn)) << "a touch began the account's turn again";
    EXPECT_LE(accounts.Remembered(), Crowd + 1);
}

} // namespace

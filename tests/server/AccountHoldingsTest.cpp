#include "server/core/AccountHoldings.h"

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;
using server::AccountHoldings;
using Clock = AccountHoldings::Clock;
constexpr auto Free = Clock::time_point::min();
constexpr auto Never = Clock::time_point::max();

// Two accounts hold one place each, a player's needs. A third's newcomer finds nobody whose turn is over; once it is,
// the first account's place goes, though that account had reopened it meanwhile, the second's being held in play: its
// turn ran from when it first came. That account then sits a turn out, and one that has held its place for less than
// a turn keeps it.
TEST(AccountHoldings, AnAccountsTurnRunsFromWhenItCameHoweverOftenItReopens)
{
    constexpr auto Turn = 300ms;
    AccountHoldings accounts(1, Turn);
    const auto start = AccountHoldings::Clock::now();
    const auto anyMayGo = [](std::uint64_t) { return Free; };
    accounts.Hold("a", 1, start);
    accounts.Hold("b", 2, start);
    EXPECT_FALSE(accounts.TurnFor("c", start + 10ms, anyMayGo)) << "a place went within its account's turn";

    accounts.Release("a", 1, start);
    accounts.Hold("a", 3, start + 100ms);
    const auto over = start + Turn + 10ms;
    EXPECT_TRUE(accounts.HasHadItsTurn("a", over)) << "reopening its place began the account's turn again";
    const auto inPlay = [](std::uint64_t id) { return id != 2 ? Free : Never; };
    EXPECT_EQ(accounts.TurnFor("c", over, inPlay), 3u);
    accounts.Release("a", 3, start + 100ms);
    accounts.Hold("c", 4, over);

    EXPECT_FALSE(accounts.TurnFor("a", over, anyMayGo)) << "the account whose place went took one at once";
    EXPECT_FALSE(accounts.HasHadItsTurn("c", over + Turn / 2));
    accounts.HoldBack(2, Free); // its play is over
    EXPECT_EQ(accounts.TurnFor("d", over + Turn / 2, anyMayGo), 2u) << "only a place whose turn is over goes";
    EXPECT_FALSE(AccountHoldings(1).TurnFor("d", over, anyMayGo)) << "a pool without turns took one";
}

// Where newcomers that found no place stand in the line for a turn: an account never seen and one within its first
// turn first, then one that has had its turn and never given a place up to another's, then one whose place went to a
// turn longest ago, then one that sits its turn out (and takes none until it is over), then one refused lately; none
// for an account that holds a place, or for a pool without turns.
TEST(AccountHoldings, NewcomersStandInTheLineForTurnsByTheTurnsTheirAccountsHad)
{
    constexpr auto Turn = 300ms;
    AccountHoldings accounts(1, Turn);
    const auto start = Clock::now();
    const auto anyMayGo = [](std::uint64_t) { return Free; };
    accounts.Hold("old", 1, start);
    accounts.Hold("older", 2, start);
    accounts.Hold("rested", 3, start);
    accounts.Release("rested", 3, start);
    const auto second = start + Turn + 10ms;
    ASSERT_EQ(accounts.TurnFor("a", second, anyMayGo), 1u);
    accounts.Release("old", 1, start);
    accounts.Hold("a", 4, second);
    const auto third = second + Turn + 10ms;
    ASSERT_EQ(accounts.TurnFor("b", third, anyMayGo), 2u);
    accounts.Release("older", 2, start);
    accounts.Hold("b", 5, third);
    accounts.Hold("young", 6, third);
    accounts.Release("young", 6, third);
    const auto now = third + 10ms;
    // "old" gave its place up before "older", and both have sat their turns out by the time they are judged.
    const auto later = now + Turn;
    std::vector<AccountHoldings::LinePlace> order;
    for (const auto& [account, at] : std::vector<std::pair<std::string, Clock::time_point>>{
             {"new", later}, {"young", now}, {"rested", later}, {"old", later}, {"older", later}})
    {
        const auto place = accounts.LinePlaceOf(account, at);
        ASSERT_TRUE(place) << account;
        order.push_back(*place);
    }
    EXPECT_EQ(order[0], order[1]) << "an account within its first turn stood apart from a new one";
    EXPECT_LT(order[1], order[2]) << "an account that has had its turn stood beside one that has had none";
    EXPECT_LT(order[2], order[3]) << "an account whose place went to a turn stood beside one whose never did";
    EXPECT_LT(order[3], order[4]);
    EXPECT_FALSE(accounts.LinePlaceOf("a", now)) << "an account that holds a place waited for a turn";
    const auto sittingOut = accounts.LinePlaceOf("older", now);
    ASSERT_TRUE(sittingOut);
    EXPECT_TRUE(sittingOut->SitsOut);
    EXPECT_LT(order.back(), *sittingOut) << "an account sitting its turn out stood before one that does not";
    EXPECT_FALSE(accounts.TurnFor("older", now, anyMayGo)) << "an account sitting its turn out took another";
    accounts.Release("a", 4, second);
    accounts.Refused("b", now);
    accounts.Release("b", 5, third);
    EXPECT_LT(*accounts.LinePlaceOf("older", now), *accounts.LinePlaceOf("b", now))
        << "an account refused lately stood before one that was not";
    EXPECT_FALSE(AccountHoldings(1).LinePlaceOf("new", now)) << "a pool without turns lined newcomers up";
}

// A player who has had its turn is refused, and asks again each time after the game's dialog; a crowd's account that
// has had none asks again at once each time it is refused. Ranked as refused lately both, the player stood after the
// crowd's fresh accounts for as long as their first turns lasted, however patiently it asked. An account that asked
// in haste stays marked while it rests, and is forgotten once it has not for the memory's time.
TEST(AccountHoldings, APlayerAskingAgainAfterTheGamesDialogStandsBeforeACrowdThatAsksAtOnce)
{
    constexpr auto Turn = 300ms;
    constexpr auto Pause = AccountHoldings::RetryPause;
    AccountHoldings accounts(1, Turn);
    const auto start = Clock::now();
    accounts.Hold("player", 1, start);
    accounts.Release("player", 1, start);
    const auto refused = start + Turn + 10ms;
    for (const char* account : {"player", "crowd"})
        accounts.Refused(account, refused);
    EXPECT_TRUE(accounts.LinePlaceOf("crowd", refused + 5ms)->WasRefused) << "an account asking again at once";
    accounts.Refused("crowd", refused + 5ms);
    for (auto at = refused + Pause + 100ms; at < refused + 4 * Pause; at += Pause + 100ms)
    {
        accounts.Refused("crowd", at - 5ms);
        const auto player = accounts.LinePlaceOf("player", at);
        const auto crowd = accounts.LinePlaceOf("crowd", at);
        ASSERT_TRUE(player && crowd);
        EXPECT_LT(*player, *crowd) << "the player asking again after the game's dialog stood after the crowd";
        EXPECT_TRUE(player->HasHadATurn);
        accounts.Refused("player", at);
    }
    const auto resting = refused + 4 * Pause;
    EXPECT_TRUE(accounts.LinePlaceOf("crowd", resting + Pause)->WasRefused) << "a crowd resting once was forgotten";
    EXPECT_FALSE(accounts.LinePlaceOf("crowd", resting + AccountHoldings::RefusalMemory)->WasRefused)
        << "an account that asked in haste was remembered past the memory";
}

// A crowd of more accounts than the holdings remember is refused twice at once each, within a second: each kind of
// mark is kept up to its bound, the oldest forgotten first, and the newest of the crowd still stands last.
TEST(AccountHoldings, RefusalsAndHastyAsksAreRememberedUpToTheirBound)
{
    AccountHoldings accounts(1, 300ms);
    const auto start = Clock::now();
    constexpr size_t Crowd = AccountHoldings::MostRefusalsRemembered + 1000;
    const auto name = [](size_t i) { return "crowd:" + std::to_string(i); };
    for (size_t i = 0; i < Crowd; ++i)
    {
        const auto at = start + std::chrono::microseconds(20 * i);
        accounts.Refused(name(i), at);
        accounts.Refused(name(i), at + 1us);
    }
    EXPECT_LE(accounts.Remembered(), 2 * AccountHoldings::MostRefusalsRemembered);
    const auto later = start + 2 * AccountHoldings::RetryPause;
    EXPECT_TRUE(accounts.LinePlaceOf(name(Crowd - 1), later)->WasRefused) << "the newest haste was forgotten";
    EXPECT_FALSE(accounts.LinePlaceOf(name(0), later)->WasRefused) << "the oldest haste was kept beyond the bound";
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
    const auto anyMayGo = [](std::uint64_t) { return Free; };
    for (int newcomer = 0; newcomer < 100; ++newcomer)
        EXPECT_EQ(accounts.TurnFor("newcomer:" + std::to_string(newcomer), start + Turn, anyMayGo), 0u);
    EXPECT_TRUE(accounts.HasHadItsTurn("player:0", start + Turn)) << "a touch began the account's turn again";
    EXPECT_LE(accounts.Remembered(), Crowd + 1);
}

// An account that holds its place for just under a turn and rests for longer than one, again and again, has had its
// turn when it comes back: resting renews nothing within the memory. Each account is remembered once however often it
// lets go, and one that has held nothing for the memory is forgotten, and takes a turn anew.
TEST(AccountHoldings, RestingBetweenHoldingsRenewsNoTurnWithinTheMemory)
{
    constexpr auto Turn = 5min;
    constexpr auto Memory = 1h;
    constexpr int Accounts = 100;
    AccountHoldings accounts(1, Turn, Memory);
    const auto start = AccountHoldings::Clock::now();
    const auto name = [](int i) { return "player:" + std::to_string(i); };
    auto at = start;
    std::uint64_t id = 0;
    for (int round = 0; round < 5; ++round, at += 2 * Turn + 1s)
        for (int i = 0; i < Accounts; ++i)
        {
            accounts.Hold(name(i), ++id, at);
            accounts.Release(name(i), id, at);
        }
    EXPECT_EQ(accounts.Remembered(), size_t{Accounts}) << "an account was remembered each time it let go";
    // Holding nothing between its holdings, an account has not just come: its steps wait behind a new player's.
    EXPECT_FALSE(accounts.IsWithinItsFirstTurn(name(0), at));
    EXPECT_TRUE(accounts.IsWithinItsFirstTurn("player:new", at));
    accounts.Hold(name(0), ++id, at);
    EXPECT_TRUE(accounts.HasHadItsTurn(name(0), at)) << "resting for more than a turn gave the account a new one";
    const auto anyMayGo = [](std::uint64_t) { return Free; };
    EXPECT_EQ(accounts.TurnFor("player:new", at, anyMayGo), id);

    // Held for longer than the memory, an account still has had its turn; one that rested that long has a new one.
    const auto later = at + Memory + 1s;
    accounts.Hold(name(1), ++id, later);
    EXPECT_TRUE(accounts.HasHadItsTurn(name(0), later));
    EXPECT_FALSE(accounts.HasHadItsTurn(name(1), later)) << "an account held nothing for the memory yet was remembered";
    EXPECT_TRUE(accounts.IsWithinItsFirstTurn(name(1), later));
    EXPECT_TRUE(accounts.IsWithinItsFirstTurn(name(2), later));
    EXPECT_FALSE(accounts.IsWithinItsFirstTurn(name(0), later));
    EXPECT_FALSE(AccountHoldings(1).IsWithinItsFirstTurn(name(0), later)) << "a pool that takes no turns has no first";
    EXPECT_EQ(accounts.Remembered(), 0u) << "the accounts that rested for the memory were not forgotten";
}

// A thousand accounts hold one place each, every one but the last held back by the pool's owner: half until it says
// otherwise (requests not yet answered), half until a time (seats in play). Once their turns are over, a newcomer's
// turn goes to the one place that may go, looking at hardly more than it, and the next finds none at the same cost.
// When the seats' time comes, each is judged once: those whose play went on meanwhile are held back until its new end
// and judged no more by newcomers before then, and the idlest of those whose play ended takes the next turn.
TEST(AccountHoldings, ATurnGoesToTheIdlestThatMayGoHoweverManyMayNot)
{
    constexpr auto Turn = 2min;
    constexpr int Held = 1000;
    AccountHoldings accounts(1, Turn);
    const auto start = Clock::now();
    const auto playEnds = start + Turn + 10min;
    const auto name = [](int i) { return "player:" + std::to_string(i); };
    for (int i = 0; i < Held; ++i)
    {
        accounts.Hold(name(i), i, start + std::chrono::microseconds(i));
        accounts.HoldBack(i, i == Held - 1 ? Free : i < Held / 2 ? Never : playEnds);
    }
    // Of the seats in play, the odd ones' play goes on for a further ten minutes.
    size_t asked = 0;
    const auto mayGoFrom = [&](std::uint64_t id) {
        ++asked;
        if (id < Held / 2)
            return Never;
        return id % 2 == 1 && id != Held - 1 ? playEnds + 10min : Free;
    };
    const auto over = start + Turn + 1s;
    EXPECT_EQ(accounts.TurnFor("newcomer:0", over, mayGoFrom), std::optional<std::uint64_t>(Held - 1));
    EXPECT_LE(asked, 2u) << "the newcomer looked at the holdings that may not go";
    accounts.Release(name(Held - 1), Held - 1, start + std::chrono::microseconds(Held - 1));
    asked = 0;
    EXPECT_FALSE(accounts.TurnFor("newcomer:1", over, mayGoFrom));
    EXPECT_EQ(asked, 0u);

    const auto ended = playEnds + 1s;
    asked = 0;
    EXPECT_EQ(accounts.TurnFor("newcomer:2", ended, mayGoFrom), std::optional<std::uint64_t>(Held / 2));
    std::uint64_t last = Held / 2;
    for (int newcomer = 3; newcomer < 10; ++newcomer)
    {
        accounts.Release(name(static_cast<int>(last)), last, start + std::chrono::microseconds(last));
        const auto turn = accounts.TurnFor("newcomer:" + std::to_string(newcomer), ended, mayGoFrom);
        ASSERT_TRUE(turn) << "newcomer " << newcomer << " found no seat whose play had ended";
        EXPECT_EQ(*turn, last + 2) << "a turn went to a seat in play, or passed over an idler one whose play had ended";
        last = *turn;
    }
    EXPECT_LE(asked, size_t{Held / 2 + 8}) << "the seats in play were judged more than once each by their play's end";
}

// Forty accounts of the upper rank, the idlest of all, and two of the lower hold one place each, all past their
// turns, the upper rank's beyond what one newcomer's turn looks at. A newcomer's turn goes only to a holding of the
// rank that it names: the lower rank's idlest, however many of the upper are idler, then none once the lower hold
// none that may go; the upper rank's newcomer takes the idlest of its own. A holding keeps its rank as it is touched
// and as it is held back and judged again.
TEST(AccountHoldings, ATurnGoesOnlyToAHoldingOfTheRankNamed)
{
    constexpr auto Turn = 300ms;
    constexpr int Upper = 40;
    AccountHoldings accounts(1, Turn);
    const auto start = Clock::now();
    const auto at = [&](int i) { return start + std::chrono::microseconds(i); };
    const auto name = [](int i) { return "player:" + std::to_string(i); };
    for (int i = 0; i < Upper + 2; ++i)
        accounts.Hold(name(i), i, at(i), i < Upper ? 1 : 0);
    const auto over = start + Turn + 10ms;
    accounts.Touch(name(Upper), Upper, at(Upper), at(Upper + 5));
    accounts.HoldBack(Upper + 1, over - 1ms);
    const auto anyMayGo = [](std::uint64_t) { return Free; };

    EXPECT_EQ(accounts.TurnFor("lower:0", over, anyMayGo, 0), std::optional<std::uint64_t>(Upper + 1));
    accounts.Release(name(Upper + 1), Upper + 1, at(Upper + 1));
    EXPECT_EQ(accounts.TurnFor("lower:1", over, anyMayGo, 0), std::optional<std::uint64_t>(Upper));
    accounts.Release(name(Upper), Upper, at(Upper + 5));
    EXPECT_FALSE(accounts.TurnFor("lower:2", over, anyMayGo, 0)) << "a lower newcomer took an upper holding";
    EXPECT_EQ(accounts.TurnFor("upper:0", over, anyMayGo, 1), std::optional<std::uint64_t>(0));
}

} // namespace

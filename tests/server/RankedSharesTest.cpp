#include "server/core/RankedShares.h"
#include "engine/platform/TextFormat.h"

#include <gtest/gtest.h>

namespace
{

using server::FairShare;
using server::Party;
using server::RankedShares;
using Outcome = FairShare::Admission::Outcome;

// Each in a /24 of its own.
Party Network(int n)
{
    return Party::Of(boost::asio::ip::make_address(engine::Format("127.{}.{}.1", 1 + n / 256, n % 256)));
}

FairShare::Clock::time_point At(int second)
{
    return FairShare::Clock::time_point{} + std::chrono::seconds(second);
}

} // namespace

// A holding of the higher rank is never given up to one of the lower, however the shares stand: a crowd of more
// networks than places, holding one each, takes turns among its own holdings only, while the raised ones stay, and the
// raised one keeps how idle it was, so that among its rank it is still the idlest.
TEST(RankedShares, NoHoldingOfTheLowerRankTakesAPlaceOfTheHigher)
{
    constexpr size_t Size = 16;
    RankedShares pool(Size, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest);
    ASSERT_TRUE(pool.Admit(Network(0), 1, At(0)).Admitted());
    ASSERT_TRUE(pool.Admit(Network(1), 2, At(1)).Admitted());
    ASSERT_EQ(pool.Raise(Network(0), 1, At(50)), std::optional<std::uint64_t>(0));
    EXPECT_EQ(pool.RankOf(1), 1);
    EXPECT_EQ(pool.Raise(Network(0), 1, At(51)), std::nullopt) << "raised twice";
    std::set<std::uint64_t> displaced;
    for (int n = 2; n < 200; ++n)
    {
        const auto admission = pool.Admit(Network(n), 100 + n, At(100 + n), 0, true);
        ASSERT_TRUE(admission.Admitted()) << n;
        if (admission.outcome == Outcome::Displaced)
            displaced.insert(admission.displaced);
    }
    EXPECT_FALSE(displaced.contains(1)) << "the raised holding was given up to the lower rank";
    EXPECT_TRUE(displaced.contains(2)) << "the lower rank's idlest stayed";
    EXPECT_EQ(pool.Held(), Size);
    EXPECT_EQ(pool.HeldRanked(), 1u);
}

// A newcomer of the higher rank takes the place of the lower rank's oldest, whatever the shares say: a network that
// holds one place of the lower rank and nothing else still gives it up, where among holdings of one rank it would keep
// it against a network holding one. Of the lower rank's two holdings the first that came goes first.
TEST(RankedShares, ANewcomerOfTheHigherRankTakesTheLowerRanksOldest)
{
    RankedShares pool(2, FairShare::Displacing::EndsALink);
    ASSERT_TRUE(pool.Admit(Network(0), 1, At(0)).Admitted());
    ASSERT_TRUE(pool.Admit(Network(1), 2, At(1)).Admitted());
    EXPECT_FALSE(pool.Admit(Network(2), 3, At(2)).Admitted()) << "a link of the lower rank took a turn";
    const auto ranked = pool.Admit(Network(3), 4, At(3), 1);
    ASSERT_EQ(ranked.outcome, Outcome::Displaced);
    EXPECT_EQ(ranked.displaced, 1u);
    // The higher rank holds all it may: the next of it shares among its own, which a network holding one keeps.
    EXPECT_FALSE(pool.Admit(Network(4), 5, At(4), 1).Admitted());
    EXPECT_EQ(pool.RankOf(2), 0);
    EXPECT_EQ(pool.RankOf(4), 1);
}

// The higher rank holds at most the pool less its reserve, so that a client that has not shown who it is finds a place
// to show it in however many of the higher rank hold the rest; once raised there, it takes the place of one of the
// higher rank as their turns say (a crowd of networks holding one each, its idlest), or, where their shares give it
// none, stays of the lower rank.
TEST(RankedShares, TheReserveLetsANewcomerInAmongAFullHigherRank)
{
    constexpr size_t Size = 64;
    const size_t mostRanked = Size - RankedShares::ReserveOf(Size);
    RankedShares pool(Size, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest);
    for (size_t n = 0; n < mostRanked; ++n)
    {
        ASSERT_TRUE(pool.Admit(Network(int(n)), n + 1, At(int(n))).Admitted());
        ASSERT_EQ(pool.Raise(Network(int(n)), n + 1, At(int(n))), std::optional<std::uint64_t>(0));
    }
    // Past what the higher rank may hold, a raise takes a place of its own rank or none.
    const Party newcomer = Network(1000);
    ASSERT_TRUE(pool.Admit(newcomer, 5000, At(1000)).Admitted()) << "the reserve let nobody in";
    EXPECT_EQ(pool.Raise(newcomer, 5000, At(1001)), std::optional<std::uint64_t>(1)) << "not the higher rank's idlest";
    EXPECT_EQ(pool.HeldRanked(), mostRanked);

    // A party holding more of the higher rank than its share: raised past the cap, its own newcomer finds none.
    const Party heavy = Network(0);
    RankedShares crowded(4, FairShare::Displacing::EndsALink);
    for (std::uint64_t id = 1; id <= 3; ++id)
    {
        ASSERT_TRUE(crowded.Admit(heavy, id, At(int(id))).Admitted());
        ASSERT_TRUE(crowded.Raise(heavy, id, At(int(id))));
    }
    ASSERT_TRUE(crowded.Admit(heavy, 4, At(4)).Admitted());
    EXPECT_EQ(crowded.Raise(heavy, 4, At(5)), std::nullopt);
    EXPECT_EQ(crowded.RankOf(4), 0);
}

// One account's holdings from a network each fill the higher rank: beyond the places a player needs it finds no more
// once the rank is full, not even its own idlest's, while another account's newcomer takes the place of its idlest,
// whatever the networks' shares, and a player at its needs renews its own idlest. Without the account's level the
// account's next newcomer took the place of the idlest of all, the other player's.
TEST(RankedShares, AnAccountHoldsAPlayersFewAndItsSurplusGivesWayToAnother)
{
    constexpr size_t Size = 16;
    constexpr size_t Ranked = Size - 1;
    RankedShares pool(Size, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest);
    std::uint64_t id = 0;
    const auto raised = [&](int network, const std::string& account, int second) {
        ++id;
        EXPECT_TRUE(pool.Admit(Network(network), id, At(second)).Admitted()) << id;
        return pool.Raise(Network(network), id, At(second), account);
    };
    for (size_t n = 0; n < Ranked; ++n)
        ASSERT_EQ(raised(static_cast<int>(n), "crowd", static_cast<int>(n)), std::optional<std::uint64_t>(0));
    EXPECT_TRUE(pool.FindsNoPlace("crowd"));
    EXPECT_FALSE(pool.FindsNoPlace("player"));
    EXPECT_EQ(raised(100, "crowd", 100), std::nullopt) << "the account beyond its needs took a place";
    pool.Release(id);
    EXPECT_EQ(raised(101, "player", 101), std::optional<std::uint64_t>(1)) << "the account's idlest gives way";
    const std::uint64_t player = id;
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(raised(102 + n, "player", 102 + n), std::optional<std::uint64_t>(2 + n)) << n;
    EXPECT_EQ(raised(110, "player", 110), std::optional<std::uint64_t>(player)) << "the player's own idlest";
    pool.Release(id);
    EXPECT_EQ(raised(111, "crowd", 111), std::optional<std::uint64_t>(0)) << "while there is room";
    EXPECT_EQ(raised(112, "crowd", 112), std::nullopt);
    EXPECT_EQ(pool.RankOf(player + 1), 1) << "the crowd took the player's place";
}

// In a full pool of the lower rank, a newcomer from where a player showed its token a moment ago takes the place of the
// oldest holding that did not come so, though the shares would give up the idlest; a stranger whose shares would give
// up one that came so takes the oldest of the rest instead; and once every holding came so, the shares decide again.
// Without it the first newcomer took the idlest's place and the stranger the player's.
TEST(RankedShares, ANewcomerFromWhereATokenWasShownLatelyTakesTheOldestOfThoseThatDidNotComeSo)
{
    constexpr size_t Size = 4;
    RankedShares pool(Size, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest);
    for (std::uint64_t id = 1; id <= Size; ++id)
        ASSERT_TRUE(pool.Admit(Network(static_cast<int>(id)), id, At(10)).Admitted());
    // The oldest is the busiest, the second the idlest.
    pool.Touch(1, At(30));
    pool.Touch(3, At(20));
    pool.Touch(4, At(21));
    const auto admitted = [&](int network, std::uint64_t id, int second, bool shownLately) {
        const FairShare::Admission admission = pool.Admit(Network(network), id, At(second), 0, true, {}, shownLately);
        EXPECT_EQ(admission.outcome, Outcome::Displaced) << id;
        return admission.displaced;
    };
    EXPECT_EQ(admitted(100, 10, 40, true), 1U) << "not the oldest of those that did not come so";
    // The player's is the idlest now, which the shares would give up to a stranger.
    pool.Touch(2, At(41));
    pool.Touch(3, At(42));
    pool.Touch(4, At(43));
    EXPECT_EQ(admitted(101, 11, 44, false), 2U) << "the stranger took the place of one that came so";
    // Those that came from where nothing was shown go, oldest first; once none of them is left, the shares decide.
    EXPECT_EQ(admitted(102, 12, 45, true), 3U);
    EXPECT_EQ(admitted(103, 13, 46, true), 4U);
    EXPECT_EQ(admitted(104, 14, 47, true), 11U);
    EXPECT_EQ(admitted(105, 15, 48, true), 10U) << "the shares no longer decide among those that came so";
}

// Of the holdings that did not come from where a token was shown lately, one being answered gives way to such a
// newcomer last, whatever its age, and takes its place in the line again once it waits; while all are being answered,
// the oldest goes. Without it the oldest went in the middle of its answer while younger ones waited idle.
TEST(RankedShares, AnUnshownHoldingBeingAnsweredGivesWayLastToANewcomerFromWhereATokenWasShown)
{
    constexpr size_t Size = 4;
    RankedShares pool(Size, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest);
    for (std::uint64_t id = 1; id <= Size; ++id)
        ASSERT_TRUE(pool.Admit(Network(static_cast<int>(id)), id, At(10)).Admitted());
    const auto displaced = [&](int network, std::uint64_t id) {
        const FairShare::Admission admission = pool.Admit(Network(network), id, At(40), 0, true, {}, true);
        EXPECT_EQ(admission.outcome, Outcome::Displaced) << id;
        return admission.displaced;
    };
    pool.Touch(1, RankedShares::Clock::time_point::max());
    pool.Touch(2, RankedShares::Clock::time_point::max());
    EXPECT_EQ(displaced(100, 10), 3U) << "the oldest, being answered, gave way first";
    pool.Touch(1, At(30));
    EXPECT_EQ(displaced(101, 11), 1U) << "waiting again, it is the oldest once more";
    pool.Touch(4, RankedShares::Clock::time_point::max());
    EXPECT_EQ(displaced(102, 12), 2U) << "while all are being answered, the oldest goes";
    EXPECT_EQ(displaced(103, 13), 4U);
    EXPECT_EQ(pool.Held(), Size);
}

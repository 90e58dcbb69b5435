#include "server/core/FairShare.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace
{

using server::FairShare;
using server::Party;
using Outcome = FairShare::Admission::Outcome;

Party Of(const char* address)
{
    return Party::Of(boost::asio::ip::make_address(address));
}

std::vector<std::string> KeysOf(const Party& party)
{
    std::vector<std::string> keys;
    for (const Party::Level& level : party.Levels())
        keys.push_back(level.key);
    return keys;
}

FairShare::Clock::time_point At(int second)
{
    return FairShare::Clock::time_point{} + std::chrono::seconds(second);
}

} // namespace

// An IPv6 client is its /48, /56 and /64, an IPv4 client its /24 and its address, mapped or not; each key names its
// level, so that a prefix never shares a key with an address or with another level.
TEST(Party, AddressesNestWidestFirst)
{
    const std::vector<std::string> v6 = KeysOf(Of("2001:db8:1:2::5"));
    ASSERT_EQ(v6.size(), 3u);
    EXPECT_EQ(v6, KeysOf(Of("2001:db8:1:2:ffff:1234:5678:9abc")));
    EXPECT_EQ(v6[2], "v6:2001:db8:1:2::/64");

    struct Neighbour
    {
        const char* address;
        size_t sharedLevels;
    };
    for (const Neighbour& neighbour : {Neighbour{"2001:db8:1:3::5", 2},   // another /64 of the same /56
                                       Neighbour{"2001:db8:1:1ff::5", 1}, // another /56 of the same /48
                                       Neighbour{"2001:db8:2:2::5", 0}})
    {
        const std::vector<std::string> keys = KeysOf(Of(neighbour.address));
        for (size_t level = 0; level < 3; ++level)
            EXPECT_EQ(keys[level] == v6[level], level < neighbour.sharedLevels) << neighbour.address << " " << level;
    }

    const Party v4 = Of("127.0.0.2");
    ASSERT_EQ(v4.Levels().size(), 2u);
    EXPECT_EQ(v4.Levels()[0].kind, Party::Kind::Network);
    EXPECT_EQ(v4.Levels()[1].kind, Party::Kind::Address);
    EXPECT_EQ(KeysOf(v4), KeysOf(Of("::ffff:127.0.0.2")));
    EXPECT_EQ(KeysOf(Of("127.0.0.3"))[0], v4.Levels()[0].key);
    EXPECT_NE(KeysOf(Of("127.0.0.3"))[1], v4.Key());
    EXPECT_NE(KeysOf(Of("127.0.1.2"))[0], v4.Levels()[0].key);

    std::set<std::string> every;
    for (const char* address : {"2001:db8:1:2::5", "127.0.0.2", "2001:db8::", "0.0.0.0", "::"})
        for (const std::string& key : KeysOf(Of(address)))
            EXPECT_TRUE(every.insert(key).second) << key;
}

// An account is the narrowest level, within the address it comes from.
TEST(Party, AnAccountIsCountedWithinItsAddress)
{
    const Party here = Of("127.0.0.2").WithAccount(7);
    ASSERT_EQ(here.Levels().size(), 3u);
    EXPECT_EQ(here.Levels()[2].kind, Party::Kind::Account);
    EXPECT_EQ(here.Levels()[1].key, Of("127.0.0.2").Key());
    EXPECT_NE(here.Key(), Of("127.0.0.3").WithAccount(7).Key());
    EXPECT_NE(here.Key(), Of("127.0.0.2").WithAccount(8).Key());
    EXPECT_NE(here.Key(), Of("127.0.0.2").Key());
}

// While there is room everyone is let in up to the caps; a full pool gives a newcomer the place of the idlest holding
// of whoever holds the most, until every party holds its share, and then one that holds nothing the place of the
// newest party that holds one.
TEST(FairShare, AFullPoolTakesFromTheHeaviestPartyUntilEachHoldsItsShare)
{
    FairShare pool(4, {.address = 3});
    const Party hog = Of("127.0.0.1");
    for (std::uint64_t id = 1; id <= 3; ++id)
        EXPECT_EQ(pool.Admit(hog, id, At(int(id))).outcome, Outcome::Admitted);
    EXPECT_EQ(pool.Admit(hog, 4, At(4)).outcome, Outcome::Refused) << "over the cap while there is room";
    EXPECT_EQ(pool.Admit(Of("127.0.0.2"), 4, At(4)).outcome, Outcome::Admitted);
    EXPECT_EQ(pool.Held(), 4u);
    pool.Release(4);
    EXPECT_EQ(pool.Admit(Of("127.0.0.1"), 4, At(4)).outcome, Outcome::Refused);
    FairShare open(4);
    for (std::uint64_t id = 1; id <= 4; ++id)
        ASSERT_TRUE(open.Admit(hog, id, At(int(id))).Admitted());
    open.Touch(1, At(10));

    struct Step
    {
        const char* newcomer;
        Outcome outcome;
        std::uint64_t displaced;
    };
    std::uint64_t next = 100;
    for (const Step& step : {Step{"127.1.0.1", Outcome::Displaced, 2}, Step{"127.2.0.1", Outcome::Displaced, 3},
                             Step{"127.3.0.1", Outcome::Displaced, 4}, Step{"127.4.0.1", Outcome::Displaced, 102},
                             Step{"127.0.0.1", Outcome::Refused, 0}})
    {
        const FairShare::Admission admission = open.Admit(Of(step.newcomer), next++, At(20));
        EXPECT_EQ(admission.outcome, step.outcome) << step.newcomer;
        EXPECT_EQ(admission.displaced, step.displaced) << step.newcomer;
        EXPECT_FALSE(step.displaced != 0 && open.Release(step.displaced)) << "a displaced holding is let go";
    }
    EXPECT_EQ(open.HeldBy(hog.Key()), 1u);
    const FairShare::Admission own = open.AdmitReplacingOwn(hog, next++, At(21));
    EXPECT_EQ(own.outcome, Outcome::Displaced) << "a party at its share may renew its own idlest";
    EXPECT_EQ(own.displaced, 1u);
    EXPECT_EQ(open.AdmitReplacingOwn(Of("127.0.0.2"), next++, At(21)).outcome, Outcome::Refused)
        << "but a neighbour that holds nothing takes no place of a network at its share";
    EXPECT_TRUE(open.Release(next - 2));
    EXPECT_EQ(open.Admit(Of("127.4.0.1"), next++, At(30)).outcome, Outcome::Admitted);

    // Parties that have left count for nothing in the shares of those who stay.
    FairShare left(4);
    ASSERT_TRUE(left.Admit(Of("127.1.0.1"), 1, At(1)).Admitted());
    ASSERT_TRUE(left.Admit(Of("127.2.0.1"), 2, At(1)).Admitted());
    ASSERT_TRUE(left.Release(1) && left.Release(2));
    for (std::uint64_t id = 3; id <= 5; ++id)
        ASSERT_TRUE(left.Admit(hog, id, At(int(id))).Admitted());
    ASSERT_TRUE(left.Admit(Of("127.3.0.1"), 6, At(6)).Admitted());
    EXPECT_EQ(left.Admit(Of("127.3.0.1"), 7, At(7)).displaced, 3u);
}

// What a party has used lately weighs as what it holds, though it fills no place and is never taken: among parties that
// each hold one place, a newcomer that has used little takes the place of the one that has used the most, and one that
// has used as much as the others is refused.
TEST(FairShare, WeightsCountTowardAShareButTakeNoPlace)
{
    FairShare pool(2);
    const Party busy = Of("127.1.0.1");
    const Party quiet = Of("127.2.0.1");
    const Party heavy = Of("127.3.0.1");
    std::uint64_t next = 100;
    for (int use = 0; use < 3; ++use)
        pool.Weigh(heavy, next++, At(1));
    pool.Weigh(Of("127.4.0.1"), next++, At(1));
    pool.Touch(100, At(9)); // touching a weight changes nothing
    EXPECT_EQ(pool.Held(), 0u);
    EXPECT_EQ(pool.HeldBy(heavy.Levels().front().key), 3u);
    EXPECT_EQ(pool.Admit(busy, 1, At(2)).outcome, Outcome::Admitted);
    EXPECT_EQ(pool.Admit(Of("127.5.0.1"), 2, At(2)).outcome, Outcome::Admitted);
    pool.Weigh(busy, next++, At(3));
    pool.Weigh(busy, next++, At(3));
    EXPECT_EQ(pool.Held(), 2u);
    EXPECT_EQ(pool.Admit(heavy, 3, At(4)).outcome, Outcome::Refused) << "the heaviest, with no place, takes none";
    const FairShare::Admission admission = pool.Admit(quiet, 3, At(4));
    EXPECT_EQ(admission.outcome, Outcome::Displaced) << "the heaviest with a place gives it up";
    EXPECT_EQ(admission.displaced, 1u);
    EXPECT_EQ(pool.HeldBy(busy.Key()), 2u) << "its weights stay";
    EXPECT_TRUE(pool.Release(next - 1));
    EXPECT_FALSE(pool.Release(next - 1));
    EXPECT_EQ(pool.HeldBy(busy.Key()), 1u);
}

// A full pool that would have a newcomer take its own party's idlest place refuses one whose party holds nothing but
// weights, whose places are none.
TEST(FairShare, ANewcomerWithOnlyWeightsHasNoPlaceOfItsOwnToRenew)
{
    FairShare pool(1);
    const Party weighed = Of("127.1.0.1");
    pool.Weigh(weighed, 100, 5, At(1));
    ASSERT_EQ(pool.Admit(Of("127.2.0.1"), 1, At(1)).outcome, Outcome::Admitted);
    EXPECT_EQ(pool.AdmitReplacingOwn(weighed, 2, At(2)).outcome, Outcome::Refused);
    EXPECT_EQ(pool.Held(), 1u);
    EXPECT_EQ(pool.HeldBy(weighed.Key()), 5u);
}

// A cap bounds the places that a group takes, not what it weighs: an address weighed beyond its cap still takes its
// places up to the cap while the pool has room, and no more.
TEST(FairShare, ACapCountsPlacesAndNotWeights)
{
    FairShare pool(8, {.address = 2});
    const Party weighed = Of("127.1.0.1");
    pool.Weigh(weighed, 100, 5, At(1));
    pool.Weigh(weighed, 101, At(1));
    EXPECT_EQ(pool.Admit(weighed, 1, At(2)).outcome, Outcome::Admitted);
    EXPECT_EQ(pool.Admit(weighed, 2, At(2)).outcome, Outcome::Admitted);
    EXPECT_EQ(pool.Admit(weighed, 3, At(2)).outcome, Outcome::Refused) << "beyond its cap of places";
    EXPECT_EQ(pool.HeldBy(weighed.Key()), 8u);
}

// A weight may count several uses at once, as that many weights would, and weighing its id again replaces it whole.
TEST(FairShare, AWeightOfSeveralUsesCountsAsThatManyAndIsReplacedWhole)
{
    FairShare pool(2);
    const Party heavy = Of("127.1.0.1");
    const Party newcomer = Of("127.3.0.1");
    ASSERT_EQ(pool.Admit(heavy, 1, At(1)).outcome, Outcome::Admitted);
    ASSERT_EQ(pool.Admit(Of("127.2.0.1"), 2, At(1)).outcome, Outcome::Admitted);
    pool.Weigh(heavy, 100, 3, At(2));
    EXPECT_EQ(pool.HeldBy(heavy.Levels().front().key), 4u);
    EXPECT_EQ(pool.Held(), 2u) << "a weight takes no place, however much it counts";
    pool.Weigh(newcomer, 200, 2, At(2));
    pool.Weigh(heavy, 100, 1, At(3));
    EXPECT_EQ(pool.HeldBy(heavy.Key()), 2u);
    EXPECT_EQ(pool.Admit(newcomer, 3, At(4)).outcome, Outcome::Refused)
        << "the heaviest holds no more than one more than the newcomer";
    pool.Weigh(heavy, 100, 4, At(5));
    const FairShare::Admission admission = pool.Admit(newcomer, 3, At(6));
    EXPECT_EQ(admission.outcome, Outcome::Displaced);
    EXPECT_EQ(admission.displaced, 1u);
    EXPECT_EQ(pool.HeldBy(heavy.Key()), 4u);
    EXPECT_TRUE(pool.Release(100));
    EXPECT_EQ(pool.HeldBy(heavy.Key()), 0u);
}

// 256 /64s of one /56 weigh as one party: a subscriber who fills the pool from many of its addresses keeps only its
// share against newcomers from elsewhere, and a fresh /64 of its own takes nothing from them.
TEST(FairShare, ManyAddressesOfOnePrefixAreOneParty)
{
    FairShare pool(8);
    std::uint64_t next = 1;
    const auto of56 = [](int n) { return Of(("2001:db8:1:" + std::to_string(n) + "::1").c_str()); };
    for (int n = 0; n < 8; ++n)
        ASSERT_TRUE(pool.Admit(of56(n), next++, At(n)).Admitted());
    const std::string prefix = of56(0).Levels()[1].key;
    for (int stranger = 0; stranger < 8; ++stranger)
    {
        const Outcome outcome =
            pool.Admit(Of(("2001:db8:" + std::to_string(100 + stranger) + "::1").c_str()), next++, At(10 + stranger))
                .outcome;
        EXPECT_EQ(outcome, Outcome::Displaced) << stranger;
        EXPECT_EQ(pool.Admit(of56(50 + stranger), next++, At(10 + stranger)).outcome, Outcome::Refused) << stranger;
    }
    EXPECT_EQ(pool.HeldBy(prefix), 1u);
    EXPECT_EQ(pool.Held(), 8u);
}

// Within one /48, a /56 is a party of its own: a subscriber whose /64s each hold one place of a full pool gives way to
// a neighbour's fresh /64 from another /56 of that /48 until the two /56s hold alike, where /64 against /64 the
// neighbour, one behind each of them, would be refused.
TEST(FairShare, ASubscriberWithinABusyNetworkTakesItsShareFromTheSubscriberBesideIt)
{
    FairShare pool(8);
    std::uint64_t next = 1;
    // 2001:db8:1:0:: to 2001:db8:1:6:: lie in one /56, 2001:db8:1:100:: and on in the next.
    const auto ofSubscriber = [](int subscriber, int n) {
        return Of(("2001:db8:1:" + std::to_string(subscriber * 100 + n) + "::1").c_str());
    };
    for (int n = 0; n < 7; ++n)
        ASSERT_TRUE(pool.Admit(ofSubscriber(0, n), next++, At(n)).Admitted());
    ASSERT_TRUE(pool.Admit(Of("2001:db8:2::1"), next++, At(7)).Admitted());
    const std::string crowded = ofSubscriber(0, 0).Levels()[1].key;
    const std::string neighbour = ofSubscriber(1, 0).Levels()[1].key;
    ASSERT_NE(crowded, neighbour);
    ASSERT_EQ(ofSubscriber(0, 0).Levels()[0].key, ofSubscriber(1, 0).Levels()[0].key);

    struct Step
    {
        int n;
        Outcome outcome;
        size_t crowdedHolds;
    };
    for (const Step& step : {Step{0, Outcome::Displaced, 6}, Step{1, Outcome::Displaced, 5},
                             Step{2, Outcome::Displaced, 4}, Step{3, Outcome::Refused, 4}})
    {
        const FairShare::Admission admission = pool.Admit(ofSubscriber(1, step.n), next++, At(10 + step.n));
        EXPECT_EQ(admission.outcome, step.outcome) << step.n;
        EXPECT_EQ(pool.HeldBy(crowded), step.crowdedHolds) << step.n;
    }
    EXPECT_EQ(pool.HeldBy(neighbour), 3u);
    EXPECT_EQ(pool.Held(), 8u);
}

// A newcomer whose prefix holds its share takes its place from a neighbour within that prefix who holds more, and
// accounts behind one address share that address's holdings alike.
TEST(FairShare, AShareIsJudgedWithinTheNewcomersOwnGroupToo)
{
    FairShare pool(4);
    ASSERT_TRUE(pool.Admit(Of("127.0.0.1"), 1, At(1)).Admitted());
    ASSERT_TRUE(pool.Admit(Of("127.0.0.1"), 2, At(2)).Admitted());
    ASSERT_TRUE(pool.Admit(Of("127.1.0.1"), 3, At(3)).Admitted());
    ASSERT_TRUE(pool.Admit(Of("127.1.0.1"), 4, At(4)).Admitted());
    const FairShare::Admission neighbour = pool.Admit(Of("127.0.0.2"), 5, At(5));
    EXPECT_EQ(neighbour.outcome, Outcome::Displaced);
    EXPECT_EQ(neighbour.displaced, 1u);
    EXPECT_EQ(pool.HeldBy(Of("127.1.0.1").Levels()[0].key), 2u);

    FairShare accounts(4);
    const Party lan = Of("127.0.0.9");
    for (std::uint64_t id = 1; id <= 4; ++id)
        ASSERT_TRUE(accounts.Admit(lan.WithAccount(1), id, At(int(id))).Admitted());
    EXPECT_EQ(accounts.Admit(lan.WithAccount(2), 5, At(5)).displaced, 1u);
    EXPECT_EQ(accounts.Admit(lan.WithAccount(2), 6, At(6)).displaced, 2u);
    EXPECT_EQ(accounts.Admit(lan.WithAccount(1), 7, At(7)).outcome, Outcome::Refused);
    EXPECT_EQ(accounts.Admit(lan.WithAccount(2), 7, At(7)).outcome, Outcome::Refused);
    EXPECT_EQ(accounts.HeldBy(lan.WithAccount(1).Key()), 2u);
}

// Asked which holding a newcomer would take the place of, a pool names the one that admitting it displaces, in a pool
// with room as in a full one, and changes nothing: within a crowded network the address holding most gives way first.
TEST(FairShare, TheVictimNamedIsTheOneAnAdmissionDisplaces)
{
    FairShare full(5);
    FairShare roomy(100);
    const std::vector<std::pair<const char*, std::uint64_t>> holders = {
        {"127.0.0.1", 1}, {"127.0.0.2", 2}, {"127.0.0.2", 3}, {"127.0.0.2", 4}, {"127.1.0.1", 5}};
    for (const auto& [address, id] : holders)
    {
        ASSERT_TRUE(full.Admit(Of(address), id, At(int(id))).Admitted());
        ASSERT_TRUE(roomy.Admit(Of(address), id, At(int(id))).Admitted());
    }
    for (const auto& [newcomer, victim] : std::vector<std::pair<const char*, std::optional<std::uint64_t>>>{
             {"127.2.0.1", 2}, {"127.0.0.3", 2}, {"127.1.0.2", 2}, {"127.0.0.2", std::nullopt}})
    {
        EXPECT_EQ(roomy.VictimOf(Of(newcomer)), victim) << newcomer;
        EXPECT_EQ(full.VictimOf(Of(newcomer)), victim) << newcomer;
        EXPECT_EQ(full.Held(), 5u);
    }
    EXPECT_EQ(full.Admit(Of("127.2.0.1"), 6, At(6)).displaced, 2u);
}

// An admission tells whether its party now holds more than its share at any level, in a pool with room too: a light
// network's newcomer is within it, one that brings its network to its share is too, a crowded network's is not, and a
// party alone holds all.
TEST(FairShare, AnAdmissionTellsWhetherItsPartyHoldsMoreThanItsShare)
{
    FairShare pool(16);
    std::uint64_t next = 1;
    EXPECT_TRUE(pool.Admit(Of("127.0.0.1"), next++, At(0)).isWithinShare);
    EXPECT_TRUE(pool.Admit(Of("127.0.0.1"), next++, At(0)).isWithinShare) << "alone";
    for (int n = 0; n < 3; ++n)
        pool.Admit(Of("127.1.0.1"), next++, At(1));
    struct Newcomer
    {
        const char* address;
        bool isWithinShare;
    };
    // 127.0.0/24 holds 2 and 127.1.0/24 holds 3 before each of these.
    for (const Newcomer& newcomer : {Newcomer{"127.2.0.1", true}, Newcomer{"127.1.0.2", false},
                                     Newcomer{"127.0.0.2", true}, Newcomer{"127.0.0.1", true}})
    {
        const FairShare::Admission admission = pool.Admit(Of(newcomer.address), next, At(2));
        EXPECT_TRUE(admission.Admitted()) << newcomer.address;
        EXPECT_EQ(admission.isWithinShare, newcomer.isWithinShare) << newcomer.address;
        pool.Release(next++);
    }

    FairShare full(4);
    for (std::uint64_t id = 1; id <= 4; ++id)
        full.Admit(Of("127.1.0.1"), id, At(int(id)));
    const FairShare::Admission light = full.Admit(Of("127.2.0.1"), 5, At(5));
    EXPECT_EQ(light.outcome, Outcome::Displaced);
    EXPECT_TRUE(light.isWithinShare);
    const FairShare::Admission own = full.AdmitReplacingOwn(Of("127.1.0.1"), 6, At(6));
    EXPECT_EQ(own.outcome, Outcome::Displaced);
    EXPECT_FALSE(own.isWithinShare);
}

// A newcomer whose network holds nothing takes the place of a network that holds one when that network holds more than
// its share, as every network of a crowd of as many networks as places does; the newest such network gives its place
// up, so that the longest held goes last. Where a network holding one is within its share (others hold more, in places
// or in weights), or the newcomer's network holds one itself, it is refused: two groups that differ by one do not
// swap, and the addresses of one network take no turns in its place. A pool whose displaced holdings are only
// forgotten takes no such turns, nor does a pool of multiplayer links.
TEST(FairShare, ANewcomerHoldingNothingTakesAPlaceFromACrowdThatHoldsOneEach)
{
    constexpr auto Ends = FairShare::Displacing::EndsIt;
    constexpr auto Forgets = FairShare::Displacing::OnlyForgetsIt;
    constexpr auto Links = FairShare::Displacing::EndsALink;
    struct Case
    {
        const char* name;
        int crowd;          // networks filling the pool, one place each, the first the oldest
        int heavy;          // places of one more network, filled first
        size_t weights;     // uses weighed against a network that holds no place
        const char* holder; // the address of the newcomer's network that holds a place already, if any
        FairShare::Displacing displacing;
        Outcome outcome;
        int displaced; // which of the crowd's networks gives up its place, from 0; -1 for the heavy network
    };
    for (const Case& c : {
             Case{"a crowd of one place each", 6, 0, 0, nullptr, Ends, Outcome::Displaced, 5},
             Case{"a single holder of the only place", 1, 0, 0, nullptr, Ends, Outcome::Displaced, 0},
             Case{"a crowd beside a weighed network", 6, 0, 1, nullptr, Ends, Outcome::Displaced, 5},
             Case{"a crowd beside a heavier weighed network", 6, 0, 2, nullptr, Ends, Outcome::Refused, 0},
             Case{"a crowd beside a network with two places", 4, 2, 0, nullptr, Ends, Outcome::Displaced, -1},
             Case{"a newcomer that holds one already", 5, 0, 0, "127.200.0.1", Ends, Outcome::Refused, 0},
             Case{"a neighbour of one that holds one", 5, 0, 0, "127.200.0.2", Ends, Outcome::Refused, 0},
             Case{"a crowd in a pool that only forgets", 6, 0, 0, nullptr, Forgets, Outcome::Refused, 0},
             Case{"a network with two in a pool that only forgets", 4, 2, 0, nullptr, Forgets, Outcome::Displaced, -1},
             Case{"a crowd in a pool of links", 6, 0, 0, nullptr, Links, Outcome::Refused, 0},
             Case{"a network with two in a pool of links", 4, 2, 0, nullptr, Links, Outcome::Displaced, -1},
         })
    {
        const size_t size = size_t(c.crowd + c.heavy + (c.holder ? 1 : 0));
        FairShare pool(size, {}, c.displacing);
        std::uint64_t next = 1;
        for (int i = 0; i < c.heavy; ++i)
            ASSERT_TRUE(pool.Admit(Of("127.9.0.1"), 1000 + next++, At(0)).Admitted());
        const auto crowd = [](int n) { return Of(("127.1." + std::to_string(n) + ".1").c_str()); };
        for (int n = 0; n < c.crowd; ++n)
            ASSERT_TRUE(pool.Admit(crowd(n), std::uint64_t(n), At(n)).Admitted());
        const Party newcomer = Of("127.200.0.1");
        if (c.holder)
            ASSERT_TRUE(pool.Admit(Of(c.holder), 2000, At(0)).Admitted());
        if (c.weights != 0)
            pool.Weigh(Of("127.8.0.1"), 3000, c.weights, At(0));
        const FairShare::Admission admission = pool.Admit(newcomer, 4000, At(100));
        EXPECT_EQ(admission.outcome, c.outcome) << c.name;
        if (c.outcome == Outcome::Displaced)
            EXPECT_EQ(admission.displaced, c.displaced < 0 ? 1001u : std::uint64_t(c.displaced)) << c.name;
        EXPECT_EQ(pool.Held(), size) << c.name;
    }

    // In a crowd that churns, each newcomer takes the newest place, and the oldest holdings stay.
    FairShare pool(4);
    for (std::uint64_t n = 0; n < 4; ++n)
        ASSERT_TRUE(pool.Admit(Of(("127.1." + std::to_string(n) + ".1").c_str()), n, At(int(n))).Admitted());
    for (std::uint64_t n = 4; n < 20; ++n)
    {
        const FairShare::Admission admission =
            pool.Admit(Of(("127.1." + std::to_string(n) + ".1").c_str()), n, At(int(n)));
        ASSERT_EQ(admission.outcome, Outcome::Displaced) << n;
        EXPECT_EQ(admission.displaced, n - 1) << n;
    }
    for (std::uint64_t n = 0; n < 3; ++n)
        EXPECT_TRUE(pool.Release(n)) << n;
}

// A pool that keeps its places' idleness hands a crowd's turns round every place in order, the idlest first, a touched
// place and one being answered (touched at the end of time) later; the rule for a group that holds more than one more
// than the newcomer, and for a newcomer whose network holds a place, is that of every pool.
TEST(FairShare, ACrowdsTurnsTakeTheIdlestPlaceOfAPoolThatKeepsItsOrder)
{
    const auto network = [](std::uint64_t n) { return Of(("127.1." + std::to_string(n) + ".1").c_str()); };
    FairShare pool(4, {}, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest);
    for (std::uint64_t n = 0; n < 4; ++n)
        ASSERT_TRUE(pool.Admit(network(n), n, At(int(n))).Admitted());
    pool.Touch(0, At(10));
    pool.Touch(2, FairShare::Clock::time_point::max());
    const std::vector<std::uint64_t> expected = {1, 3, 0, 4, 5, 6, 7, 8};
    for (std::uint64_t n = 4; n < 4 + expected.size(); ++n)
    {
        const FairShare::Admission admission = pool.Admit(network(n), n, At(int(16 + n)));
        ASSERT_EQ(admission.outcome, Outcome::Displaced) << n;
        EXPECT_EQ(admission.displaced, expected[n - 4]) << n;
    }
    EXPECT_EQ(pool.Held(), 4u);
    // A newcomer of a network that holds a place takes none from the crowd.
    EXPECT_EQ(pool.Admit(Of("127.1.11.2"), 100, At(40)).outcome, Outcome::Refused);

    // A network holding two gives up its own idlest, though another network's place is idler.
    FairShare heavy(4, {}, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest);
    ASSERT_TRUE(heavy.Admit(network(0), 0, At(0)).Admitted());
    ASSERT_TRUE(heavy.Admit(network(1), 1, At(1)).Admitted());
    ASSERT_TRUE(heavy.Admit(Of("127.9.0.1"), 2, At(5)).Admitted());
    ASSERT_TRUE(heavy.Admit(Of("127.9.0.1"), 3, At(6)).Admitted());
    const FairShare::Admission admission = heavy.Admit(network(7), 7, At(7));
    ASSERT_EQ(admission.outcome, Outcome::Displaced);
    EXPECT_EQ(admission.displaced, 2u);
    // Its places leave the pool's order with it: released, they are never offered again.
    EXPECT_TRUE(heavy.Release(0));
    EXPECT_TRUE(heavy.Release(1));
    ASSERT_TRUE(heavy.Admit(network(3), 30, At(8)).Admitted());
    ASSERT_TRUE(heavy.Admit(network(4), 40, At(9)).Admitted());
    const FairShare::Admission next = heavy.Admit(network(5), 50, At(10));
    ASSERT_EQ(next.outcome, Outcome::Displaced);
    EXPECT_EQ(next.displaced, 3u);
}

// A newcomer whose group already holds more than its share gets no place from a heavier group beside it: it is
// judged within its own group, where it is the heaviest, and refused.
TEST(FairShare, ANewcomerOverItsShareIsRefusedThoughAnotherGroupHoldsMore)
{
    FairShare pool(14);
    std::uint64_t next = 1;
    const auto fill = [&](const char* address, int count) {
        for (int i = 0; i < count; ++i, ++next)
            ASSERT_TRUE(pool.Admit(Of(address), next, At(int(next))).Admitted());
    };
    fill("127.1.0.1", 7);
    fill("127.2.0.1", 5);
    fill("127.3.0.1", 1);
    fill("127.4.0.1", 1);
    ASSERT_EQ(pool.Held(), 14u);
    EXPECT_EQ(pool.Admit(Of("127.2.0.1"), next++, At(100)).outcome, Outcome::Refused)
        << "five of fourteen is over a quarter";
    EXPECT_EQ(pool.Admit(Of("127.3.0.1"), next++, At(100)).displaced, 1u) << "one of fourteen is under it";
    EXPECT_EQ(pool.HeldBy(Of("127.1.0.1").Key()), 6u);
}

// The counts kept as holdings come and go match a count over every holding, through a long mix of admissions,
// displacements, touches and releases, and a full pool refuses only a newcomer who already holds its share.
TEST(FairShare, KeptCountsMatchTheHoldings)
{
    FairShare pool(12, {.address = 5});
    std::mt19937 random(65);
    std::vector<Party> parties;
    for (const char* network : {"127.0.0.", "127.0.1.", "127.5.9."})
        for (int host = 1; host <= 3; ++host)
        {
            const Party address = Of((network + std::to_string(host)).c_str());
            parties.push_back(address);
            parties.push_back(address.WithAccount(1));
            parties.push_back(address.WithAccount(2));
        }
    std::map<std::uint64_t, size_t> held; // id -> party
    std::uint64_t next = 1;
    for (int step = 0; step < 4000; ++step)
    {
        const int what = int(random() % 4);
        if (what == 0 && !held.empty())
        {
            auto victim = held.begin();
            std::advance(victim, random() % held.size());
            EXPECT_TRUE(pool.Release(victim->first));
            held.erase(victim);
        }
        else if (what == 1 && !held.empty())
            pool.Touch(std::next(held.begin(), long(random() % held.size()))->first, At(step));
        else
        {
            const size_t party = random() % parties.size();
            const FairShare::Admission admission = pool.Admit(parties[party], next, At(step));
            if (admission.outcome == Outcome::Displaced)
            {
                ASSERT_EQ(held.size(), 12u);
                ASSERT_EQ(held.erase(admission.displaced), 1u);
            }
            if (admission.Admitted())
                held[next] = party;
            else
                EXPECT_TRUE(held.size() == 12u || pool.HeldBy(parties[party].Levels()[1].key) == 5u);
            ++next;
        }
        std::map<std::string, size_t> counted;
        for (const auto& [id, party] : held)
            for (const Party::Level& level : parties[party].Levels())
                ++counted[level.key];
        ASSERT_EQ(pool.Held(), held.size()) << step;
        for (const Party& party : parties)
            for (const Party::Level& level : party.Levels())
                ASSERT_EQ(pool.HeldBy(level.key), counted[level.key]) << level.key << " at " << step;
    }
}

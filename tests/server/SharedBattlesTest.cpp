#include "server/core/SharedBattles.h"

#include <boost/asio/ip/address.hpp>
#include <gtest/gtest.h>

#include <string>

namespace shared_battles_test
{
using server::Party;
using server::SharedBattle;
using server::SharedBattles;

Party Player(const std::string& address, const std::string& id)
{
    return Party::Of(boost::asio::ip::make_address(address)).WithAccount("player:" + id);
}

SharedBattle StartedAt(int64_t seconds)
{
    return {.QuestId = 5003, .StartedAt = seconds};
}

// A room's key is whatever its first member says, so one player may roll battles under made-up keys as fast as it
// likes. Once the table is full it is refused; it never pushes out the battles of
// others, whose guests are still to join them and whose ends are still to be paid, and a newcomer still gets one.
TEST(SharedBattles, APlayerRollingBattlesUnderMadeUpKeysPushesOutNoOneElses)
{
    constexpr size_t Places = 16;
    SharedBattles battles(Places);
    std::vector<std::string> forgotten;
    const auto note = [&forgotten](const std::string& key, const SharedBattle&) { forgotten.push_back(key); };
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(battles.Add("honest-" + std::to_string(i), StartedAt(100),
                                Player("198.51.100." + std::to_string(i + 1), std::to_string(i)), note));
    const Party roller = Player("203.0.113.7", "roller");
    int refused = 0;
    for (int i = 0; i < 1000; ++i)
        refused += battles.Add("made-up-" + std::to_string(i), StartedAt(100 + i), roller, note) == nullptr;
    EXPECT_GT(refused, 0) << "the roller was never refused";
    EXPECT_LE(battles.Size(), Places);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(battles.Find("honest-" + std::to_string(i))) << "an honest battle was pushed out: " << i;
    for (const std::string& key : forgotten)
        EXPECT_TRUE(key.starts_with("made-up-")) << key;

    // A newcomer from another network takes the roller's oldest place, and is told which battle went.
    forgotten.clear();
    ASSERT_TRUE(battles.Add("newcomer", StartedAt(2000), Player("192.0.2.9", "newcomer"), note));
    ASSERT_EQ(forgotten.size(), 1u);
    EXPECT_FALSE(battles.Find(forgotten.front()));
    EXPECT_TRUE(battles.Find("honest-0"));
}

// A crowd of more networks than places, each rolling one battle, would hold the table for a battle's whole life and
// break up every other room at its start. It takes turns instead: a newcomer from a network that holds none gives up
// the battle rolled longest ago, whoever rolled it, so its own lasts until the crowd has rolled as many as the table
// holds; and a network that holds its one takes no turn from the others.
TEST(SharedBattles, ACrowdHoldingOneBattleANetworkTakesTurnsWithANewcomerOldestFirst)
{
    constexpr int Places = 16;
    SharedBattles battles(Places);
    std::vector<std::string> forgotten;
    const auto note = [&forgotten](const std::string& key, const SharedBattle&) { forgotten.push_back(key); };
    const auto crowd = [](int i) {
        return Player("10." + std::to_string(i / 256) + "." + std::to_string(i % 256) + ".1",
                      "crowd-" + std::to_string(i));
    };
    for (int i = 0; i < Places; ++i)
        ASSERT_TRUE(battles.Add("crowd-" + std::to_string(i), StartedAt(i), crowd(i), note));
    EXPECT_FALSE(battles.Add("second", StartedAt(20), crowd(3), note)) << "a network holding its one took a turn";

    ASSERT_TRUE(battles.Add("newcomer", StartedAt(30), Player("192.0.2.9", "newcomer"), note))
        << "a crowd holding one battle a network held the table against a newcomer";
    EXPECT_EQ(forgotten, std::vector<std::string>{"crowd-0"});
    // The crowd rolls on, each roller from a network whose battle has gone, and the oldest goes each time.
    for (int i = Places; i < 2 * Places - 1; ++i)
    {
        ASSERT_TRUE(battles.Add("crowd-" + std::to_string(i), StartedAt(40 + i), crowd(i - Places), note)) << i;
        EXPECT_EQ(forgotten.back(), "crowd-" + std::to_string(i - Places + 1));
        EXPECT_TRUE(battles.Find("newcomer")) << "the newcomer's battle went before older ones, at " << i;
    }
    ASSERT_TRUE(battles.Add("crowd-last", StartedAt(100), crowd(Places - 1), note));
    EXPECT_EQ(forgotten.back(), "newcomer");
    EXPECT_EQ(battles.Size(), static_cast<size_t>(Places));
}

// A battle is kept for as long as one can last: the lapsed ones are forgotten, each told first, and their places go
// back.
TEST(SharedBattles, LapsedBattlesAreForgottenAndGiveTheirPlacesBack)
{
    SharedBattles battles(2);
    std::vector<std::string> forgotten;
    const auto note = [&forgotten](const std::string& key, const SharedBattle&) { forgotten.push_back(key); };
    const Party one = Player("198.51.100.1", "one");
    ASSERT_TRUE(battles.Add("first", StartedAt(0), one, note));
    ASSERT_TRUE(battles.Add("second", StartedAt(10), one, note));
    battles.ForgetLapsed(SharedBattles::LifeSeconds, note);
    EXPECT_TRUE(forgotten.empty()) << "a battle was forgotten within its life";
    battles.ForgetLapsed(SharedBattles::LifeSeconds + 1, note);
    EXPECT_EQ(forgotten, std::vector<std::string>{"first"});
    EXPECT_FALSE(battles.Find("first"));
    ASSERT_TRUE(battles.Find("second"));
    ASSERT_TRUE(battles.Add("third", StartedAt(20), Player("198.51.100.2", "two"), note));
    EXPECT_EQ(forgotten.size(), 1u) << "the lapsed battle's place was not given back";
}

} // namespace shared_battles_test

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "engine/scene/Time.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "support/QuestFixture.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistBattleResumeData.h"

// How long quests take, and who wins them.
//
// The first world as a new player meets it, once on auto and once by full flicks at the nearest enemy: the starting
// party wins its first quests in a few turns, and its boss in a fight that leaves the party hurt. Each later world's
// boss on auto, by the starting heroes at the level that playing every quest before it gives them. The worlds' hard
// courses as the party meets them there, trained by all that comes before. Each quest's figures are printed, so
// that a change of the waves shows what it did to the pace.
namespace pace_test
{
using support::RunFrames;

constexpr int WorldQuests = 12;
constexpr int Worlds = 5;
/// The level of the starting heroes when they meet the first boss, having won the world's other quests once each.
constexpr int LevelAtTheFirstBoss = 9;
constexpr int MaxTurns = 200;
constexpr float FullFlick = 150;

struct Pace
{
    int PartyTurns = 0;
    int LastStageTurns = 0; ///< Those in the quest's last stage, where a boss stands.
    float Seconds = 0;
    float LowestPartyHp = 1; ///< The party's hit points at their lowest, as a share of its whole.
    float LastStageHp = 1;   ///< Their share as the last stage began.
    bool Won = false;
    bool Lost = false; ///< Only a battle that ended in defeat: a stall, a time-out or the turn cap is neither.
};

enum class Hand
{
    Auto,
    Flicks,
};

/// Plays quests out and measures them.
class QuestPace : public support::QuestFixture
{
protected:
    static float PartyHp()
    {
        int64_t hp = 0, most = 0;
        for (const Ref<PlayerBase>& hero : GameMain::Instance()->Players)
        {
            hp += hero->DamageCtrl->HP();
            most += hero->DamageCtrl->HPMax();
        }
        return most > 0 ? static_cast<float>(hp) / static_cast<float>(most) : 0;
    }

    static void Report(const std::string& what, const Pace& pace)
    {
        std::cout << engine::Format(
                         "{}: {} party turns ({} in the last stage), {:.0f} s, lowest party hp {:.2f} ({:.2f} as the "
                         "last stage began), {}\n",
                         what, pace.PartyTurns, pace.LastStageTurns, pace.Seconds, pace.LowestPartyHp, pace.LastStageHp,
                         pace.Won ? "won" : (pace.Lost ? "lost" : "unfinished"))
                  << std::flush;
    }

    static std::string StageState() { return StageCtrl::Instance()->Fsm->CurrentState().Name; }

    /// Plays the quest out from its first flick, and waits for the server to have its outcome. With SHOTS set, the
    /// first turn of each stage and a lost battle's menu are photographed under the name given.
    static Pace PlayOut(Hand hand, const std::string& name)
    {
        Pace pace;
        GameMain::Instance()->AutoPlay = hand == Hand::Auto;
        const float started = engine::Time::RealNow();
        int turn = -1, lastStage = -1;
        const auto over = [&] {
            pace.LowestPartyHp = std::min(pace.LowestPartyHp, PartyHp());
            const int now = TurnManager::Instance()->CurrentTurn;
            if (now != turn && GameMain::Instance()->IsPlayerTurn)
            {
                turn = now;
                ++pace.PartyTurns;
                const int stage = StageCtrl::Instance()->CurrentStageNo();
                pace.LastStageTurns = stage == lastStage ? pace.LastStageTurns + 1 : 1;
                if (stage != lastStage)
                {
                    pace.LastStageHp = PartyHp();
                    Photo(engine::Format("{}_stage{}", name, stage));
                }
                lastStage = stage;
            }
            const std::string state = StageState();
            return state == "QuestClear" || state == "Continue" || state == "GameOver" || pace.PartyTurns > MaxTurns;
        };
        while (!over())
        {
            if (!Await([&] { return over() || (hand == Hand::Flicks && IsAwaitingLivingHero()); }, 60 * 600))
                break;
            if (!over())
                Flick(TowardsNearestEnemy().Normalized(), FullFlick);
        }
        pace.Seconds = engine::Time::RealNow() - started;
        pace.Won = StageState() == "QuestClear";
        pace.Lost = StageState() == "Continue" || StageState() == "GameOver";
        if (StageState() == "Continue")
        {
            EXPECT_TRUE(Await([] { return Sees("コンティニュー") && Sees("あきらめる"); }, 600));
            RunFrames(30);
            Photo(name + "_lost");
        }
        if (pace.Won)
            EXPECT_TRUE(Await([] { return BattleContext::Instance()->PacketQuestFinish->IsSuccess; }));
        return pace;
    }
};

class FirstWorldPace : public QuestPace, public testing::WithParamInterface<Hand>
{
};

TEST_P(FirstWorldPace, TheFirstQuestsFallInAFewTurns)
{
    constexpr int FirstQuests = 3;
    constexpr int FewTurns = 9; // about two rounds of the party
    ASSERT_TRUE(Restart());
    for (int quest = 1; quest <= FirstQuests; ++quest)
    {
        ASSERT_TRUE(Depart(quest));
        const Pace pace = PlayOut(GetParam(), engine::Format("pace_{}", quest));
        Report(engine::Format("quest {}", quest), pace);
        EXPECT_TRUE(pace.Won) << "quest " << quest;
        EXPECT_LE(pace.PartyTurns, FewTurns) << "quest " << quest;
        // A lost quest is counted as cleared, so that the next one opens.
        if (!pace.Won)
            ASSERT_TRUE(ClearStoryUpTo(quest));
    }
}

TEST_P(FirstWorldPace, TheFirstBossIsAFightThatTheStartingPartyWinsHurt)
{
    ASSERT_TRUE(ClearStoryUpTo(WorldQuests - 1));
    TrainParty(LevelAtTheFirstBoss);
    ASSERT_TRUE(Depart(WorldQuests));
    const Pace pace = PlayOut(GetParam(), "pace_boss");
    Report("the boss's quest", pace);
    EXPECT_TRUE(pace.Won);
    EXPECT_LT(pace.LowestPartyHp, 0.8f);
    EXPECT_GE(pace.LastStageTurns, 4);
}

INSTANTIATE_TEST_SUITE_P(Pace, FirstWorldPace, testing::Values(Hand::Auto, Hand::Flicks),
                         [](const auto& info) { return info.param == Hand::Auto ? "Auto" : "Flicks"; });

/// A later world's boss, and the level of the starting heroes when they reach it by playing every quest before it.
struct LaterBoss
{
    int World = 0;
    int Level = 0;
};

class LaterBossPace : public QuestPace, public testing::WithParamInterface<LaterBoss>
{
};

// Each later world's boss is still a fight on auto for the party that arrives at it: it hurts the party, and it does
// not fall in its first rounds.
TEST_P(LaterBossPace, IsAFightThatTheArrivingPartyWinsHurt)
{
    const auto [world, level] = GetParam();
    const int boss = world * WorldQuests;
    ASSERT_TRUE(ClearStoryUpTo(boss - 1));
    TrainParty(level);
    ASSERT_TRUE(Depart(boss));
    const Pace pace = PlayOut(Hand::Auto, engine::Format("pace_boss_{}", world));
    Report(engine::Format("world {}'s boss", world), pace);
    EXPECT_TRUE(pace.Won);
    EXPECT_LT(pace.LowestPartyHp, 0.8f);
    EXPECT_GE(pace.LastStageTurns, 8);
}

INSTANTIATE_TEST_SUITE_P(Pace, LaterBossPace,
                         testing::Values(LaterBoss{2, 18}, LaterBoss{3, 28}, LaterBoss{4, 36}, LaterBoss{5, 44}),
                         [](const auto& info) { return engine::Format("World{}", info.param.World); });

// A deep floor of the old dungeon is meant for a trained party: the starting one, though let in, loses there.
TEST_F(FirstWorldPace, TheStartingPartyLosesOnADeepDungeonFloor)
{
    constexpr int SecondFloor = 2002, ThirdFloor = 2003;
    ASSERT_TRUE(Restart());
    Command("all_quest_clear");
    Command("clear_event_quest", engine::Format(R"({{"quest_id":{}}})", SecondFloor));
    Category = QUEST_CATEGORY::DUNGEON_OLD;
    ASSERT_TRUE(Depart(ThirdFloor));
    const Pace pace = PlayOut(Hand::Auto, "deep_floor");
    Report("floor 3", pace);
    EXPECT_TRUE(pace.Lost) << "the battle stopped in " << StageState() << " after " << pace.PartyTurns << " turns";
}

/// A story quest, numbered from 1 in its world's course; the hard courses follow the normal ones.
int StoryQuest(int world, int number, bool isHard)
{
    return ((isHard ? Worlds : 0) + world - 1) * WorldQuests + number;
}

/// What a world's course came to.
struct Course
{
    int Won = 0;
    int PartyTurns = 0;
    float LowestPartyHp = 0; ///< Over its quests, on average.
    bool IsBossWon = false;
};

// A world's hard course, as the party meets it there, beside the normal course that it is weighed against.
class HardCoursePace : public QuestPace, public testing::WithParamInterface<int>
{
protected:
    /// Opens the whole story, so that any quest may be fought.
    [[nodiscard]] Outcome OpenTheStory()
    {
        if (Outcome restarted = Restart(); !restarted)
            return restarted;
        Command("all_quest_clear");
        return testing::AssertionSuccess();
    }

    /// Fights a world's course in order on auto, from the level given; won quests raise the party as they would a
    /// player's.
    Course PlayCourse(int world, bool isHard, int level)
    {
        TrainParty(level);
        Course course;
        for (int number = 1; number <= WorldQuests; ++number)
        {
            PersistBattleResumeData::ResumeData.Delete();
            if (const Outcome departed = Depart(StoryQuest(world, number, isHard)); !departed)
            {
                ADD_FAILURE() << departed.message();
                break;
            }
            const Pace pace =
                PlayOut(Hand::Auto, engine::Format("world{}_{}_{}", world, isHard ? "hard" : "normal", number));
            Report(engine::Format("world {} {} quest {}", world, isHard ? "hard" : "normal", number), pace);
            course.Won += pace.Won;
            course.PartyTurns += pace.PartyTurns;
            course.LowestPartyHp += pace.LowestPartyHp / WorldQuests;
            course.IsBossWon = pace.Won;
        }
        std::cout << engine::Format("world {} {}: {} of {} won, {} party turns, lowest party hp {:.2f} on average\n",
                                    world, isHard ? "hard" : "normal", course.Won, WorldQuests, course.PartyTurns,
                                    course.LowestPartyHp);
        return course;
    }
};

TEST_F(HardCoursePace, TheLastBossIsAFightThatATrainedPartyWinsHurt)
{
    ASSERT_TRUE(OpenTheStory());
    TrainParty(LevelOnTheHardCourse(Worlds));
    ASSERT_TRUE(Depart(StoryQuest(Worlds, WorldQuests, true)));
    const Pace pace = PlayOut(Hand::Auto, "hard_boss");
    Report("the last hard boss's quest", pace);
    EXPECT_TRUE(pace.Won);
    EXPECT_LT(pace.LowestPartyHp, 0.6f);
    EXPECT_GE(pace.LastStageTurns, 6);
}

/// A seed's courses on each side. One course on auto is one roll of the battles' luck, and the two sides' rolls are
/// as wide as the gap between them: a lucky hard course can end a hair above an unlucky normal one, and a world's last
/// boss falls on the party now and then. So each side is fought as often, and weighed by what its courses come to.
constexpr int CoursesASeed = 3;
/// The battles' seeds of a seed's later courses lie this far apart, so that no two seeds share a course.
constexpr uint32_t CourseSeedStride = 100000;

// The long form, with PACE_HARD_COURSES set to the battles' first seed: the normal course that the party comes from,
// from the level that it brings there, and then the world's hard course at the level that it has reached, each pair
// fought anew from the seed, and again from the seed plus one stride and two. A later world's hard course is weighed
// against the same world's normal one; the first world's, which the party meets straight after the last world's normal
// course, against that. Over the seed's courses the hard course takes more turns and leaves the party lower, yet the
// party wins most of its quests on average, and its boss in most of them.
TEST_P(HardCoursePace, ATrainedPartyWinsMostOfTheWorld)
{
    const char* seed = std::getenv("PACE_HARD_COURSES");
    if (!seed)
        GTEST_SKIP() << "Set PACE_HARD_COURSES to a seed to fight the hard courses.";
    const auto first = static_cast<uint32_t>(std::max(std::atoi(seed), 1));
    // The party's level as it comes to each world's normal course, having won every quest before once.
    constexpr std::array LevelAtTheNormalCourse = {1, 10, 19, 27, 36};
    constexpr int MostQuests = WorldQuests * 3 / 4;
    const int world = GetParam();
    const int before = world == 1 ? Worlds : world;
    Course normal, hard;
    int bossesWon = 0;
    for (int course = 0; course < CoursesASeed; ++course)
    {
        BattleSeed = first + course * CourseSeedStride;
        std::cout << engine::Format("courses from seed {}\n", BattleSeed);
        ASSERT_TRUE(OpenTheStory());
        const Course normalOnce = PlayCourse(before, false, LevelAtTheNormalCourse.at(before - 1));
        const Course hardOnce = PlayCourse(world, true, LevelOnTheHardCourse(world));
        normal.Won += normalOnce.Won;
        normal.PartyTurns += normalOnce.PartyTurns;
        normal.LowestPartyHp += normalOnce.LowestPartyHp / CoursesASeed;
        hard.Won += hardOnce.Won;
        hard.PartyTurns += hardOnce.PartyTurns;
        hard.LowestPartyHp += hardOnce.LowestPartyHp / CoursesASeed;
        bossesWon += hardOnce.IsBossWon;
    }
    std::cout << engine::Format(
        "world {} over {} courses: hard {} won, boss won in {}, {} party turns, lowest party hp "
        "{:.3f}; normal {} won, {} party turns, lowest party hp {:.3f}\n",
        world, CoursesASeed, hard.Won, bossesWon, hard.PartyTurns, hard.LowestPartyHp, normal.Won, normal.PartyTurns,
        normal.LowestPartyHp);
    EXPECT_GE(hard.Won, MostQuests * CoursesASeed);
    EXPECT_GT(bossesWon * 2, CoursesASeed);
    EXPECT_GT(hard.PartyTurns, normal.PartyTurns);
    EXPECT_LT(hard.LowestPartyHp, normal.LowestPartyHp);
}

INSTANTIATE_TEST_SUITE_P(Pace, HardCoursePace, testing::Range(1, Worlds + 1),
                         [](const auto& info) { return engine::Format("World{}", info.param); });
} // namespace pace_test

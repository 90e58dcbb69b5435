/*
 * Runs a magician's spells in battles and checks what they do to enemies, allies, mana and the
 * shells on the arena. A test places its units through StartWith or Start, then lets Cast press
 * the button, flick and play the turn out, or does those steps by hand when it has to look at the
 * arena before the turn is over. Living and ShellsIn find the shells to inspect, by type or by
 * state name. In the MagicianSyncTest cases one battle plays both host and guest, so the host's
 * bytes must be recorded before the roles are switched.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StateParam.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/magic/ShlGravitonWall.h"
#include "battle/shell/magic/ShlIcicleEdge.h"
#include "battle/shell/magic/ShlIronMaiden.h"
#include "battle/shell/magic/ShlPoisonMist.h"
#include "battle/shell/magic/ShlWhiteHole.h"
#include "core/fsm/Fsm.h"
#include "engine/object/ClassInfo.h"
#include "net/multi/sync/SkillMessages.h"
#include "support/BattleFixture.h"
#include "support/SyncedFixture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace magician_spell_test
{
using support::BattlePlan;

/// A magician casts one of its spells by touch, straight ahead.
class MagicianSpellTest : public support::BattleFixture
{
protected:
    static constexpr const char* Magician = "pl0007";

    /// A magician who holds the skill at the level, the allies given, and the enemies, which never act.
    [[nodiscard]] Outcome StartWith(SkillInfo::SKILL_ID skill, std::vector<BattlePlan::Enemy> enemies, int level = 1,
                                    std::vector<BattlePlan::Hero> allies = {})
    {
        // A held skill is written as its id times ten plus its level, so an id of 40 at level 3
        // would be 403. The magician goes in first and so takes slot 0, the hero that Cast works
        // with; allies follow from slot 1.
        std::vector<BattlePlan::Hero> party{{.Model = Magician, .At = {0, -4}, .Skills = {skill * 10 + level}}};
        party.insert(party.end(), allies.begin(), allies.end());
        return Start({.Party = party, .Stages = {{.Enemies = std::move(enemies)}}});
    }

    [[nodiscard]] static Outcome Cast(Vec2 direction = {0, 1})
    {
        Hero()->RecoveryMana(Hero()->ManaMax);
        support::RunFrames(2);
        if (!Press("Skill0"))
            return testing::AssertionFailure() << "no skill button";
        support::RunFrames(20);
        return PlayTurn(direction);
    }

    /// The living shells of a kind on the players' lines.
    template <class T>
    static std::vector<Ref<T>> Living()
    {
        std::vector<Ref<T>> shells;
        // Three lines are walked, so a caller need not know which of them a kind of shell lives
        // on. The result keeps the order of the lines, and front() is meant for cases where a
        // single shell is expected.
        for (const auto line : {UnitManager::MOVE_LINE::PLAYER_SHELL, UnitManager::MOVE_LINE::PLAYER_SHELL_SUB,
                                UnitManager::MOVE_LINE::PLAYER_SHELL_SUB2})
        {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
            {
                if (const Ref<T> shell = unit.As<T>(); shell && !shell->IsDead)
                    shells.push_back(shell);
            }
        }
        return shells;
    }

    static float RootScale(const UnitBase& unit) { return unit.FindTransform("Root")->LocalScale().x; }

    // Full health is a ratio of exactly 1, so any loss counts as a hurt, and an enemy healed back
    // to full would no longer count.
    static bool IsHurt(int index) { return Enemy(index)->DamageCtrl->HPRatio() < 1; }

    /// The caster's shells on the arena whose flow is in a state of this name.
    static std::vector<Ref<ShlBase>> ShellsIn(std::string_view state)
    {
        std::vector<Ref<ShlBase>> shells;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            const Ref<ShlBase> shell = unit.As<ShlBase>();
            if (shell && !shell->IsDead && shell->Fsm && shell->Fsm->CurrentState().Name == state)
                shells.push_back(shell);
        }
        return shells;
    }
};

TEST_F(MagicianSpellTest, IvyDrainWrapsThreeEnemiesAndSharesWhatItDrainsWithTheParty)
{
    ASSERT_TRUE(Start({.Party = {{.Model = Magician, .At = {0, -4}, .Skills = {SkillInfo::IVY_DRAIN * 10 + 1}},
                                 {.At = {3, -4}},
                                 {.At = {-3, -4}},
                                 {.At = {3, -6}}},
                       .Stages = {{.Enemies = {{.At = {0, 1}}, {.At = {2, 3}}, {.At = {-2, 3}}, {.At = {0, 7}}}}}}));
    // A known 1000 for everyone leaves the gain as a plain difference, and it has to be set before
    // the cast to serve as the baseline.
    for (int slot = 0; slot < 4; ++slot)
        Hero(slot)->DamageCtrl->SetHP(1000);
    ASSERT_TRUE(Cast());
    int wrapped = 0;
    for (int index = 0; index < 4; ++index)
        wrapped += Enemy(index)->DamageCtrl->HPRatio() < 1 ? 1 : 0;
    // The fourth enemy stands farthest off, at (0, 7), so the expected three shows a limit on the
    // number of ivies that take hold.
    EXPECT_EQ(wrapped, 3);
    const int64_t casterGain = Hero(0)->DamageCtrl->HP() - 1000;
    EXPECT_GT(casterGain, 0);
    // Each of the others gets a third of what the caster got.
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_NEAR(Hero(slot)->DamageCtrl->HP() - 1000, casterGain / 3, 1) << slot;
}

TEST_F(MagicianSpellTest, IvyDrainInASmallPartySharesOnlyWithWhoIsThere)
{
    ASSERT_TRUE(Start(
        {.Party = {{.Model = Magician, .At = {0, -4}, .Skills = {SkillInfo::IVY_DRAIN * 10 + 1}}, {.At = {3, -4}}},
         .Stages = {{.Enemies = {{.At = {0, 1}}}}}}));
    Hero(0)->DamageCtrl->SetHP(1000);
    Hero(1)->DamageCtrl->SetHP(1000);
    ASSERT_TRUE(Cast());
    const int64_t casterGain = Hero(0)->DamageCtrl->HP() - 1000;
    EXPECT_GT(casterGain, 0);
    // The caster's gain is divided by three although there is a single ally. If the caster gains
    // 90, the ally gets 30, and the shares of the two empty places are not added to it.
    EXPECT_NEAR(Hero(1)->DamageCtrl->HP() - 1000, casterGain / 3, 1);
    // No ivy may still be in flight once the turn has been played out, even though there was one
    // enemy to wrap.
    EXPECT_TRUE(ShellsIn("Fly").empty());
}

TEST_F(MagicianSpellTest, AnIvyCoiledRoundAnEnemyHoldsStillWhileTimeStandsAndDrainsWhenItMovesAgain)
{
    // Cast would play the whole turn, so the button and the flick are worked by hand here and the
    // test can step in while the ivy is in its Hit1 state.
    ASSERT_TRUE(StartWith(SkillInfo::IVY_DRAIN, {{.At = {0, 1}}}));
    Hero()->DamageCtrl->SetHP(1000);
    Hero()->RecoveryMana(Hero()->ManaMax);
    support::RunFrames(2);
    ASSERT_TRUE(Press("Skill0"));
    support::RunFrames(20);
    Flick();
    ASSERT_TRUE(Await([] { return !ShellsIn("Hit1").empty(); }, 600));
    support::RunFrames(5);
    const Ref<ShlBase> ivy = ShellsIn("Hit1").front();
    const Vec3 coiled = ivy->Position;
    // It coils at the enemy's waist, not along the ground.
    const Ref<engine::Node> waist = Enemy()->FindTransform("Waist");
    ASSERT_TRUE(waist);
    EXPECT_GT(waist->Position().y, 0.1f);
    EXPECT_NEAR(coiled.y, waist->Position().y, 0.05f);
    Photo("ivy_coiled");
    // Frames go on running with the game speed at 0, so for ten frames the ivy is updated with no
    // game time passing.
    MasterDeltaTime::Instance()->SetDeltaTime(MasterDeltaTime::TYPE::GAME_SPEED, 0);
    support::RunFrames(10);
    // The speed is restored before the comparison, but no frame runs in between, so the position
    // read next is still the one from the standstill. It is compared exactly, with no tolerance,
    // because nothing at all may have moved.
    MasterDeltaTime::Instance()->SetDeltaTime(MasterDeltaTime::TYPE::GAME_SPEED, 1);
    EXPECT_EQ(ivy->Position, coiled);
    support::RunFrames(2);
    // A step of no length is a trap for any motion that divides by the time passed: the result
    // would be infinite or not a number. Such a value would stay in the position and be caught
    // here.
    EXPECT_TRUE(std::isfinite(ivy->Position.x) && std::isfinite(ivy->Position.z));
    // The drain is measured after the turn has ended, which shows that the pause delayed the spell
    // and did not cancel it.
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_GT(Hero()->DamageCtrl->HP(), 1000);
}

// Adds a way to watch an enemy's size frame by frame, since a body that shrinks and springs back
// would look untouched to a test that checks it only after the turn.
class BlackHole : public MagicianSpellTest
{
protected:
    /// Casts, then follows the smallest and the last size of the enemy's body for five seconds.
    [[nodiscard]] static Outcome CastAndWatch(const Ref<EnemyBase>& enemy, float& smallest, float& last)
    {
        Hero()->RecoveryMana(Hero()->ManaMax);
        support::RunFrames(2);
        if (!Press("Skill0"))
            return testing::AssertionFailure() << "no skill button";
        support::RunFrames(20);
        Flick();
        // Both sizes start at full, whatever the caller passed in. If the root were never found,
        // neither test could pass by accident: one needs a last size under 0.01, the other a
        // smallest under 0.1.
        smallest = last = 1;
        for (int frame = 0; frame < 300; ++frame)
        {
            support::RunFrames(1);
            // The root is looked up afresh in each frame. Should it be missing, the last measured
            // size is kept.
            if (const Ref<engine::Node> root = enemy->FindTransform("Root"))
            {
                last = root->LocalScale().x;
                smallest = std::min(smallest, last);
            }
        }
        return testing::AssertionSuccess();
    }
};

// The hole opens five ahead of the caster, at (0, 1).
TEST_F(BlackHole, SwallowsWhomItKills)
{
    // With one point of health, whatever damage the hole does is deadly. The second enemy stands
    // about 8.5 from the hole's middle, so the first one's death need not empty the stage.
    ASSERT_TRUE(StartWith(SkillInfo::BLACK_HOLE, {{.At = {0, 1.8f}, .Hp = 1}, {.At = {-6, 7}}}));
    // The reference is taken before the cast, so the same enemy can be examined after its death
    // without being looked up by its index again.
    const Ref<EnemyBase> swallowed = Enemy(0);
    float smallest = 1;
    float last = 1;
    ASSERT_TRUE(CastAndWatch(swallowed, smallest, last));
    EXPECT_TRUE(swallowed->IsDead);
    EXPECT_LT(last, 0.01f);
}

TEST_F(BlackHole, DrawsInAndShrinksTheLivingAndLetsThemSpringBack)
{
    // At (3, 2) the enemy is about 3.2 from the hole's middle, and its default health has to
    // outlast the spell, or it would not spring back.
    ASSERT_TRUE(StartWith(SkillInfo::BLACK_HOLE, {{.At = {3, 2}}}));
    float smallest = 1;
    float last = 0;
    ASSERT_TRUE(CastAndWatch(Enemy(), smallest, last));
    EXPECT_TRUE(IsHurt(0));
    EXPECT_LT(smallest, 0.1f);
    // The size must return to within a hundredth of full after having fallen below a tenth, so a
    // body left half shrunken fails.
    EXPECT_NEAR(last, 1, 0.01f);
}

TEST_F(MagicianSpellTest, GravitonWaveDragsWhomItReachesBackTowardsTheCaster)
{
    ASSERT_TRUE(StartWith(SkillInfo::GRAVITON_WAVE, {{.At = {0, 3}}}));
    ASSERT_TRUE(Cast());
    EXPECT_TRUE(IsHurt(0));
    // The enemy began at z 3 and the caster stands at z -4, so a value under 2.5 means a pull of
    // more than half a unit towards the caster.
    EXPECT_LT(Enemy()->Position.z, 2.5f);
}

TEST_F(MagicianSpellTest, GravitonWallStandsAtTheEdgeUntilItsCastersThirdTurn)
{
    // The enemy stands off to the side, away from the line straight ahead along which the wall is
    // cast.
    ASSERT_TRUE(StartWith(SkillInfo::GRAVITON_WALL, {{.At = {-5, 0}}}));
    ASSERT_TRUE(Cast());
    ASSERT_EQ(Living<ShlGravitonWall>().size(), 1);
    const Ref<ShlGravitonWall> wall = Living<ShlGravitonWall>().front();
    EXPECT_EQ(wall->Fsm->CurrentState().Name, "Wait");
    EXPECT_GT(wall->Position.z, 5);
    // The caster is alone in the party, so each player turn is the caster's own. The wall has to
    // live through the next two of them, and the flicks go backwards, away from it.
    for (int turn = 1; turn <= 2; ++turn)
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        EXPECT_FALSE(wall->IsDead) << turn;
        ASSERT_TRUE(PlayTurn({0, -1}));
    }
    ASSERT_TRUE(AwaitPlayerTurn());
    // The wall goes as the third turn begins, and a few frames are allowed for it to leave the
    // line before the count.
    support::RunFrames(4);
    EXPECT_TRUE(Living<ShlGravitonWall>().empty());
}

TEST_F(MagicianSpellTest, PoisonMistPoolsPoisonWhoWalksIntoThemUntilTheCastersNextTurn)
{
    // The enemy comes for the caster through the pools on its turn.
    ASSERT_TRUE(StartWith(SkillInfo::POISON_MIST, {{.At = {0, 3}, .FirstWait = 1, .Wait = 1}}));
    ASSERT_TRUE(Cast());
    EXPECT_EQ(Living<ShlPoisonMist>().size(), 5);
    // The cast itself must not hurt the enemy. This check has to come before the enemy's turn, so
    // that the hurt found afterwards can be put down to that turn.
    EXPECT_FALSE(IsHurt(0));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(IsHurt(0));
    // The caster's turn has just begun, and the pools need a few frames to disappear.
    support::RunFrames(4);
    EXPECT_TRUE(Living<ShlPoisonMist>().empty());
}

TEST_F(MagicianSpellTest, DiamondDustHurtsTheFrozenMore)
{
    // The two enemies mirror each other across the caster's line, so distance does not favour
    // either, and the freezing set on the first is the difference between them.
    ASSERT_TRUE(StartWith(SkillInfo::DIAMOND_DUST, {{.At = {-3, 2}}, {.At = {3, 2}}}));
    // Well on the way to freezing, though not yet frozen.
    Enemy(0)->StateParam->Set(StateID::FREEZE, 6000);
    ASSERT_TRUE(Cast());
    const auto lost = [](int index) { return Enemy(index)->DamageCtrl->HPMax() - Enemy(index)->DamageCtrl->HP(); };
    // This check gives the next one its meaning: had the second enemy lost nothing, any scratch on
    // the first would pass as more than 1.2 times zero. If the second loses 100, the first must
    // lose more than 120.
    EXPECT_GT(lost(1), 0);
    EXPECT_GT(lost(0), lost(1) * 1.2);
}

// Takes pairs of a spell level and the number of icicles expected to fall at that level.
class IcicleRain : public MagicianSpellTest, public testing::WithParamInterface<std::pair<int, int>>
{
};

TEST_P(IcicleRain, FallsOnTheStruckEnemyInARingThatGrowsWithTheLevel)
{
    const auto [level, icicles] = GetParam();
    ASSERT_TRUE(StartWith(SkillInfo::ICICLE_EDGE, {{.At = {0, 2}}}, level));
    Hero()->RecoveryMana(Hero()->ManaMax);
    support::RunFrames(2);
    ASSERT_TRUE(Press("Skill0"));
    support::RunFrames(20);
    Flick();
    // Holds the largest number of drops alive in one frame, not the number dropped in total. Drops
    // that fell one after another, the first gone before the last appeared, would give too small a
    // figure.
    size_t most = 0;
    // There are no drops yet when the wait begins, so an empty arena ends it only after some have
    // been seen. Without the first condition the wait would be over at once with a count of zero.
    ASSERT_TRUE(Await(
        [&] {
            most = std::max(most, Living<ShlIcicleEdgeDrop>().size());
            return most > 0 && Living<ShlIcicleEdgeDrop>().empty();
        },
        900));
    EXPECT_EQ(most, static_cast<size_t>(icicles));
    EXPECT_TRUE(IsHurt(0));
}

// Level 1 is expected to bring 7 icicles and level 3 to bring 13; level 2 is not tried.
INSTANTIATE_TEST_SUITE_P(, IcicleRain, testing::Values(std::pair{1, 7}, std::pair{3, 13}));

TEST_F(MagicianSpellTest, WhiteHoleBurstsOnWhoWalksIntoItAndWaitsAgain)
{
    // It opens three ahead of the caster's hand, in the way of the enemy that comes for the caster.
    ASSERT_TRUE(StartWith(SkillInfo::WHITE_HOLE, {{.At = {0, 3}, .FirstWait = 1, .Wait = 1}}));
    ASSERT_TRUE(Cast());
    ASSERT_EQ(Living<ShlWhiteHole>().size(), 1);
    const Ref<ShlWhiteHole> hole = Living<ShlWhiteHole>().front();
    // The count stands at 1 when the hole first waits. It rises to 2 after the burst in the
    // enemy's turn, which shows that the hole went back to waiting and did not close.
    EXPECT_EQ(hole->StayCount, 1);
    EXPECT_FALSE(IsHurt(0));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(IsHurt(0));
    EXPECT_EQ(hole->StayCount, 2);
}

TEST_F(MagicianSpellTest, IronMaidenShutsTheEnemyAimedAtInItsCage)
{
    // The first enemy stands straight ahead of the caster and the second well to the side, so a
    // cage that picked the wrong one, or struck around itself too widely, would show.
    ASSERT_TRUE(StartWith(SkillInfo::IRON_MAIDEN, {{.At = {0, 2}}, {.At = {5, -2}}}));
    ASSERT_TRUE(Cast());
    EXPECT_TRUE(IsHurt(0));
    EXPECT_FALSE(IsHurt(1));
    EXPECT_TRUE(Living<ShlIronMaiden>().empty()) << "the cage goes once it has struck twenty times";
}

TEST_F(MagicianSpellTest, IceBallBurstsIntoShardsThatReachTheStruckEnemysNeighbours)
{
    // The second enemy is about 2.1 from the one struck, and the third about 7.2, which is to be
    // out of reach of the shards.
    ASSERT_TRUE(StartWith(SkillInfo::ICE_BALL, {{.At = {0, 2}}, {.At = {2, 2.5f}}, {.At = {-6, 6}}}));
    ASSERT_TRUE(Cast());
    EXPECT_TRUE(IsHurt(0));
    EXPECT_TRUE(IsHurt(1));
    EXPECT_FALSE(IsHurt(2));
}

TEST_F(MagicianSpellTest, IceBlastBurstsOnItsSpotAhead)
{
    // The crystal grows five ahead of the caster's hand, and bursts three wide.
    ASSERT_TRUE(StartWith(SkillInfo::ICE_BLAST, {{.At = {1, 2}}, {.At = {-1, 3}}, {.At = {0, 7}}}));
    ASSERT_TRUE(Cast());
    EXPECT_TRUE(IsHurt(0));
    EXPECT_TRUE(IsHurt(1));
    EXPECT_FALSE(IsHurt(2));
}

TEST_F(MagicianSpellTest, ManaBreakCostsTheManaHeldAsTheTurnBeganAndItsRateLastsThatTurnOnly)
{
    // The mana held as the turn begins, what the break then costs, and the rate of its blast.
    const struct
    {
        int Held;
        int Cost;
        // Both cases fit a rate of 0.5 for each point spent plus 0.1: four points give 2.1, one
        // point gives 0.6. Holding nothing still costs one point, so the rate does not fall to
        // 0.1.
        float Rate;
    } cases[] = {{4, 4, 2.1f}, {0, 1, 0.6f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Held);
        // The enemy's long first wait keeps it from interfering through the two turns that a case
        // takes.
        ASSERT_TRUE(StartWith(SkillInfo::MANA_BREAK, {{.At = {0, 4}, .FirstWait = 99}}));
        // One turn is played away from the enemy first, because the spell looks at the mana held
        // when a turn begins, and the test must have a turn's beginning before it to prepare.
        ASSERT_TRUE(PlayTurn({0, -1}));
        // Whatever the last flick still brings in lands before the next turn begins.
        ASSERT_TRUE(Await([&] {
            if (IsAwaitingFlick())
                return true;
            // The value is written again on each check until the flick is awaited, so mana that
            // comes in late from the last turn cannot be what the new turn begins with.
            Hero()->Mana = c.Held;
            return false;
        }));
        // Mana gained later in the turn changes nothing.
        Hero()->Mana = FullMana;
        support::RunFrames(2);
        ASSERT_TRUE(Press("Skill0"));
        support::RunFrames(20);
        Flick();
        const auto rate = [] { return Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL); };
        // A rate of 1 is the resting value, so the first different value is the one that the spell
        // has set.
        ASSERT_TRUE(Await([&] { return rate() != 1; }, 300));
        EXPECT_FLOAT_EQ(rate(), c.Rate);
        // The cost follows the mana held at the start of the turn, not the full bar given since.
        // For the case of 4, exactly 4 are missing from the full amount.
        EXPECT_EQ(Hero()->Mana, FullMana - c.Cost);
        ASSERT_TRUE(AwaitTurnChange());
        EXPECT_EQ(rate(), 1);
    }
}

TEST_F(MagicianSpellTest, TheArenaRivalsEchoSongTakesItsMessengerAwayOnceTheRepeatHasEnded)
{
    PrepareArena({{.Model = Magician,
                   .At = {0, -4},
                   .Skills = {SkillInfo::YAMABIKO_NO_UTA * 10 + 1, SkillInfo::FIRE_BALL * 10 + 1}}});
    ASSERT_TRUE(Enter());
    const GameMain& game = *GameMain::Instance();
    const Ref<PlayerBase> rival = game.Npcs.front();
    // The song repeats an earlier skill, and the rival has cast nothing so far, so the fire ball
    // is entered by hand as the one to repeat.
    rival->PreSelectedSkillId = SkillInfo::FIRE_BALL;
    rival->PreSelectedSkillLevel = 1;
    std::vector<SkillInfo::SKILL_ID> casts;
    rival->OnExecuteSkill.Add(rival.Get(), [&](SkillInfo::SKILL_ID skill) { casts.push_back(skill); });
    // The messenger is counted by its class name on the lines of both sides, so it is found
    // whichever of the two it stands on.
    const auto messengers = [] {
        int found = 0;
        for (const auto line : {UnitManager::MOVE_LINE::PLAYER_SHELL, UnitManager::MOVE_LINE::NPC_SHELL})
        {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
                found += !unit->IsDead && engine::ClassOf(*unit).Name == "ShlYamabiko" ? 1 : 0;
        }
        return found;
    };

    // The player's side flicks weakly away; the rival is steered onto its song, aimed at the player's side.
    int sung = 0;
    ASSERT_TRUE(Await(
        [&] {
            // The largest number seen is kept, because the messenger is expected to be gone by the
            // time the wait ends.
            sung = std::max(sung, messengers());
            // Two casts are not enough to stop: the turn must also have passed from the rival, so
            // that the messenger has had its chance to leave.
            if (casts.size() >= 2 && game.ActivePlayer() != rival)
                return true;
            if (IsAwaitingFlick() && game.ActivePlayer() != rival)
                Flick({0, -1}, 20);
            // The steering stops after the first cast. The second one therefore comes from the
            // song, not from a choice that the test has made for the rival.
            if (casts.empty() && rival->AutoMoveRno == PlayerBase::AUTO_MOVE_RNO::SELECT)
            {
                rival->Mana = FullMana;
                rival->AISelectedSkillIndex = PlayerBase::SKILL1;
                // The difference of the two positions is brought to length 1, so it gives the
                // direction alone; the strength is set apart from it in the flick level.
                rival->AISelectedFlickDir = (game.Players.front()->Position - rival->Position).Normalized();
                rival->AISelectedFlickLevel = 1;
                rival->SetTargetUnit(game.Players.front());
            }
            return false;
        },
        6000));
    EXPECT_EQ(casts, (std::vector{SkillInfo::YAMABIKO_NO_UTA, SkillInfo::FIRE_BALL}));
    EXPECT_EQ(sung, 1);
    EXPECT_EQ(messengers(), 0);
    // The repeated fire ball must not be entered as the last chosen skill. The song itself stays
    // there, although it was cast before the fire ball.
    EXPECT_EQ(rival->PreSelectedSkillId, SkillInfo::YAMABIKO_NO_UTA);
}

/// A host and a guest of one battle: the host's frames go out to a loopback peer, which hands them back to the same
/// battle playing the guest.
class MagicianSyncTest : public support::SyncedFixture<MagicianSpellTest>
{
};

TEST_F(MagicianSyncTest, AGuestsWallStandsAgainWhileTheHostsStands)
{
    // The enemy is kept away from the line of the cast, as the wall has to be standing when its
    // state is recorded.
    ASSERT_TRUE(StartWith(SkillInfo::GRAVITON_WALL, {{.At = {-5, 0}}}));
    ASSERT_TRUE(Cast());
    ASSERT_EQ(Living<ShlGravitonWall>().size(), 1);
    const Ref<ShlGravitonWall> wall = Living<ShlGravitonWall>().front();
    BeHost(true);
    // A channel registers with the connection that is there when it is made.
    wall->msgGravitonWallSync = New<MsgGravitonWallSync>();
    // Raising the event makes the wall send its state as it would at a change of turn, and Sent
    // then hands over the bytes for later use.
    wall->SendUnitTurnSync.Raise();
    const std::vector<uint8_t> standing = Sent();

    // The guest's wall broke on a blow that the host's did not take.
    BeHost(false);
    // The wall is put into its dying state by hand and given one frame to die. That it really is
    // dead is checked before the message arrives, or its standing afterwards would prove nothing.
    wall->Fsm->ShiftState("Die");
    support::RunFrames(1);
    ASSERT_TRUE(wall->IsDead);
    ASSERT_TRUE(Receive(*wall->msgGravitonWallSync, standing, *wall));
    support::RunFrames(1);
    EXPECT_EQ(wall->Fsm->CurrentState().Name, "Wait");
    EXPECT_FALSE(wall->IsDead);
}

TEST_F(MagicianSyncTest, AGuestsWhiteHoleClosesWhenTheHostsHasWaitedThreeTimes)
{
    ASSERT_TRUE(StartWith(SkillInfo::WHITE_HOLE, {{.At = {-5, 4}}}));
    ASSERT_TRUE(Cast());
    ASSERT_EQ(Living<ShlWhiteHole>().size(), 1);
    const Ref<ShlWhiteHole> hole = Living<ShlWhiteHole>().front();
    // The hole must be waiting when its state is recorded, so the enemy is placed where it is not
    // in the way of the cast.
    ASSERT_EQ(hole->Fsm->CurrentState().Name, "Stay");
    BeHost(true);
    hole->Msg = New<MsgWhiteHoleSync>();
    // Setting the count straight to its limit spares the test from playing the waits one by one.
    hole->StayCount = ShlWhiteHole::STAY_COUNT;
    hole->SendUnitTurnSync.Raise();
    const std::vector<uint8_t> closing = Sent();

    BeHost(false);
    ASSERT_TRUE(Receive(*hole->Msg, closing, *hole));
    support::RunFrames(1);
    // One frame after the message the hole may still be closing or already be gone, and either is
    // accepted.
    EXPECT_TRUE(hole->IsDead || hole->Fsm->CurrentState().Name == "Die");
}

TEST_F(MagicianSyncTest, AGuestsCageFollowsTheHostsCount)
{
    ASSERT_TRUE(StartWith(SkillInfo::IRON_MAIDEN, {{.At = {0, 2}}}));
    Hero()->RecoveryMana(Hero()->ManaMax);
    support::RunFrames(2);
    ASSERT_TRUE(Press("Skill0"));
    support::RunFrames(20);
    Flick();
    ASSERT_TRUE(Await([] { return !Living<ShlIronMaiden>().empty(); }, 600));
    const Ref<ShlIronMaiden> cage = Living<ShlIronMaiden>().front();
    BeHost(true);
    // The message is made after the switch to host, for a channel registers with the connection it
    // finds at that moment.
    cage->msgIronMaidenSync = New<MsgIronMaidenSync>();
    cage->Count = ShlIronMaiden::ATTACK_COUNT;
    cage->SendUnitTurnSync.Raise();
    const std::vector<uint8_t> spent = Sent();
    // Both messages are recorded before the switch to guest. The cage's own count is left at 1, so
    // when the spent message arrives first, the full count that idles the cage can only have come
    // from that message.
    cage->Count = 1;
    cage->SendUnitTurnSync.Raise();
    const std::vector<uint8_t> striking = Sent();

    // The host's spent cage idles the guest's; a later count below twenty brings it back with its effects.
    BeHost(false);
    ASSERT_TRUE(Receive(*cage->msgIronMaidenSync, spent, *cage));
    support::RunFrames(1);
    EXPECT_TRUE(cage->IsDead);
    EXPECT_EQ(cage->Fsm->CurrentState().Name, "Idle");
    ASSERT_TRUE(Receive(*cage->msgIronMaidenSync, striking, *cage));
    support::RunFrames(1);
    EXPECT_FALSE(cage->IsDead);
    EXPECT_EQ(cage->Fsm->CurrentState().Name, "Move");
    EXPECT_TRUE(cage->Effect);
    // Coming back is not enough: the cage must also hold its enemy again, and the effect checked
    // before this must be there with it.
    EXPECT_EQ(cage->AttachUnit, Ref<UnitBase>(Enemy()));
}

TEST_F(MagicianSpellTest, AutoBattleCastsTheSpellsAtTheEnemies)
{
    const std::vector<int> held{SkillInfo::ICE_BLAST * 10 + 1, SkillInfo::BLACK_HOLE * 10 + 1,
                                SkillInfo::IVY_DRAIN * 10 + 1, SkillInfo::IRON_MAIDEN * 10 + 1};
    ASSERT_TRUE(Start({.Party = {{.Model = Magician, .At = {0, -4}, .Skills = held}},
                       .Stages = {{.Enemies = {{.At = {0, 1}, .FirstWait = 9}, {.At = {2, 2}, .FirstWait = 9}}}}}));
    // A set counts different skills, so one spell cast over and over adds a single entry.
    std::set<SkillInfo::SKILL_ID> cast;
    Hero()->OnExecuteSkill.Add(Hero().Get(), [&](SkillInfo::SKILL_ID skill) { cast.insert(skill); });
    ASSERT_TRUE(Press("AutoBattle"));
    // The mana is filled again on each check, which leaves the choice of spell to the automatic
    // play and not to the cost. Three of the four held spells are enough, so the test does not
    // depend on a chance to use them all.
    EXPECT_TRUE(Await(
        [&] {
            Hero()->Mana = FullMana;
            return cast.size() >= 3;
        },
        9000))
        << cast.size();
}
} // namespace magician_spell_test

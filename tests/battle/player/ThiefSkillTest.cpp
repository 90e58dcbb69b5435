/*
 * Scripted battles cast one thief skill at a time and watch its shells, controllers, damage and
 * buffs frame by frame until the turn passes on. A test builds a plan, starts it through
 * StartWith, chooses the skill, flicks, and then polls the live battle with Await; BombsOn, Laid
 * and IsIn are the shared ways of finding shells and reading their states. Legendary variants are
 * switched on after the start and before the skill is chosen, by overwriting the thief's last
 * passive. The sync tests at the end record what a battle sends as host and feed it back to the
 * same objects as guest, so there the order of acting, recording and receiving matters.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StateParam.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/UnitClass.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/skill/thief/BalloonBombAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/support/SelfBuffControllers.h"
#include "battle/shell/support/ShlBoots.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "battle/shell/support/ShlSkillCtrlMai.h"
#include "battle/shell/thief/ShlBeholdan.h"
#include "battle/shell/thief/ShlBomb.h"
#include "battle/shell/thief/ShlCatBumper.h"
#include "battle/shell/thief/ShlFoxHunt.h"
#include "battle/shell/thief/ShlIrekae.h"
#include "battle/shell/thief/ShlMineTrap.h"
#include "battle/shell/thief/ShlSpiderCatch.h"
#include "battle/shell/thief/ShlThrowingBomb.h"
#include "battle/shell/thief/ShlTrap.h"
#include "battle/shell/thief/ShlTrickAxel.h"
#include "core/fsm/Fsm.h"
#include "engine/math/Random.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "net/multi/sync/SkillMessages.h"
#include "support/BattleFixture.h"
#include "support/Screen.h"
#include "support/SyncedFixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

namespace thief_skill_test
{
using support::BattlePlan;

class ThiefSkillTest : public support::BattleFixture
{
protected:
    /// Starts a battle whose thief knows the skill at level 1.
    [[nodiscard]] Outcome StartWith(SkillInfo::SKILL_ID skill, BattlePlan plan)
    {
        // The skill table is read before Start is called, so the systems that load it have to be
        // up already.
        StartSystems();
        // Tests name a skill by its model_id, while the party plan wants the id of a table row;
        // level 1 picks one row among those that share the model_id.
        const auto row = FirstRow(MasterDataSystem::Instance()->ActiveSkill(), [&](const auto& candidate) {
            return candidate.model_id == skill && candidate.level == 1;
        });
        // The first member's skills and model are overwritten whatever the plan says, so the party
        // must not be empty. The plan is a copy, which leaves shared plans such as Duel as they
        // were.
        plan.Party.front().Skills = {row->id};
        plan.Party.front().Model = "pl0013";
        return Start(plan);
    }

    // Collects the bombs in the order of the carrier's list, which the blast tests rely on when
    // they compare the first, second and third bomb. The list holds plain shells, so anything that
    // is not a ShlBomb is passed over.
    static std::vector<Ref<ShlBomb>> BombsOn(UnitBase& carrier)
    {
        std::vector<Ref<ShlBomb>> bombs;
        for (const Ref<ShlBase>& shell : carrier.AttachedShlList[ShlList::BOMB].list)
        {
            if (const Ref<ShlBomb> bomb = shell.As<ShlBomb>())
                bombs.push_back(bomb);
        }
        return bombs;
    }

    /// The thief's shells of one class that are still about, oldest first.
    template <class Shell>
    static std::vector<Ref<Shell>> Laid()
    {
        // Only the PLAYER_SHELL line is searched. Shells kept on another line, such as the cat
        // bumpers on PLAYER_SHELL_SUB, are not found here and need a search of their own.
        std::vector<Ref<Shell>> shells;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            if (const Ref<Shell> shell = unit.As<Shell>(); shell && !shell->IsDead)
                shells.push_back(shell);
        }
        return shells;
    }

    // A shell without a state machine is in no state at all, so this is false for any name asked.
    // A negated check therefore also passes for such a shell.
    static bool IsIn(const Ref<ShlBase>& shell, const char* state)
    {
        return shell->Fsm && shell->Fsm->CurrentState().Name == state;
    }

    /// Casts the thief's skill southward, away from the enemy, and waits for the turn to come back.
    [[nodiscard]] static Outcome CastAway()
    {
        // A failed choice is handed back as it is and nothing is flicked, so the caller's
        // assertion shows why the skill could not be chosen.
        if (Outcome chosen = ChooseFirstSkill(); !chosen)
            return chosen;
        Flick({0, -1});
        return AwaitPlayerTurn();
    }
};

// Thief and enemy stand 7 apart on one line, so a flick along {0, 1} runs straight into the enemy.
// FirstWait is 9 here, against the 1 of the air killing test, which needs the enemy's blow. Tests
// that change the plan do so on a copy.
const BattlePlan Duel{.Party = {{.At = {0, -5}}}, .Stages = {{.Enemies = {{.At = {0, 2}, .FirstWait = 9}}}}};

TEST_F(ThiefSkillTest, LegendaryBombsSitOutTheThrowersTurnThenGoOffFiveFramesApart)
{
    ASSERT_TRUE(StartWith(SkillInfo::BOMB, Duel));
    // A legendary passive is numbered ten times its skill plus one, so a skill numbered 12 would
    // have passive 121. It takes the place of the last passive and must be there before the skill
    // is chosen.
    Hero()->PassiveId.back() = SkillInfo::BOMB * 10 + 1;
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // Waiting for exactly three shows that all the bombs of one cast hang on the enemy at the same
    // time.
    ASSERT_TRUE(Await([] { return BombsOn(*Enemy()).size() == 3; }, 900)) << Describe();
    support::RunFrames(10);
    Photo("bomb_placed");
    ASSERT_TRUE(AwaitPlayerTurn());
    // Each dash struck the carrier in the thrower's own turn, and none of its bombs went off.
    const std::vector<Ref<ShlBomb>> bombs = BombsOn(*Enemy());
    // The bombs are indexed as 0, 1 and 2 further down, so the test has to stop here if one is
    // missing.
    ASSERT_EQ(bombs.size(), 3u);
    EXPECT_GT(Enemy()->DamageCtrl->HPMax() - Enemy()->DamageCtrl->HP(), 0);
    for (const Ref<ShlBomb>& bomb : bombs)
        EXPECT_TRUE(bomb->IsWaiting());
    // The thief carries none of the bombs itself, and no bomb is left over in its reserve.
    EXPECT_TRUE(BombsOn(*Hero()).empty());
    EXPECT_EQ(Hero()->AttachedShlList[ShlList::BOMB_RESERVE].Count(), 0);

    // The next blow on the carrier sets them off, in their order on it.
    std::map<ShlBomb*, int> wentOff;
    // Counts the calls of the condition below. The differences checked at the end are in frames
    // because the condition is polled frame by frame.
    int frame = 0;
    Flick();
    ASSERT_TRUE(Await(
        [&] {
            ++frame;
            for (const Ref<ShlBomb>& bomb : bombs)
            {
                // Only the first sighting is kept; without the contains check a bomb still
                // exploding would overwrite its frame on the next poll. The prefix lets any state
                // whose name begins with Explosion count.
                if (!wentOff.contains(bomb.Get()) && bomb->Fsm->CurrentState().Name.starts_with("Explosion"))
                    wentOff[bomb.Get()] = frame;
            }
            if (wentOff.size() == 1)
                Photo("bomb_blast");
            return wentOff.size() == bombs.size();
        },
        900))
        << Describe();
    // If the first bomb is seen exploding at frame 12, the second must follow at 17 and the third
    // at 22.
    EXPECT_EQ(wentOff[bombs[1].Get()] - wentOff[bombs[0].Get()], 5);
    EXPECT_EQ(wentOff[bombs[2].Get()] - wentOff[bombs[0].Get()], 10);
    ASSERT_TRUE(AwaitPlayerTurn());
    // The carrier's temporary super armour must not outlast its bombs.
    EXPECT_FALSE(Enemy()->IsTemporarySuperArmorByTimer());
}
// The blasts of bombs that share a carrier stand a little apart, and each strikes where it stands: where that is
// must come from the battle, not from what other effects happened to draw before it.
TEST_F(ThiefSkillTest, LegendaryBlastsStandWhereTheBattleSaysWhateverElseDrewBeforeThem)
{
    // Plays the whole battle from its start and returns the place of each blast by the bomb's
    // index. The checks inside are EXPECT, as googletest's ASSERT needs a function that returns
    // nothing; a run that fails early shows as a map with fewer than three entries.
    const auto blasts = [&](int drawnBefore) {
        std::map<int, Vec3> where;
        if (!StartWith(SkillInfo::BOMB, Duel))
            return where;
        Hero()->PassiveId.back() = SkillInfo::BOMB * 10 + 1;
        EXPECT_TRUE(ChooseFirstSkill());
        Flick();
        EXPECT_TRUE(Await([] { return BombsOn(*Enemy()).size() == 3; }, 900)) << Describe();
        EXPECT_TRUE(AwaitPlayerTurn());
        const std::vector<Ref<ShlBomb>> bombs = BombsOn(*Enemy());
        // The extra draws come after the bombs are laid and before the blow that sets them off.
        // They shift the shared generator just for the blasts, and leave the laying of the bombs
        // the same in both runs.
        for (int draw = 0; draw < drawnBefore; ++draw)
            engine::Random::Value();
        Flick();
        EXPECT_TRUE(Await(
            [&] {
                for (int i = 0; i < std::ssize(bombs); ++i)
                {
                    // The place is taken at the first sight of the explosion, so later movement of
                    // the bomb does not change what is compared.
                    if (!where.contains(i) && bombs[i]->Fsm->CurrentState().Name.starts_with("Explosion"))
                        where[i] = bombs[i]->Position;
                }
                return where.size() == bombs.size();
            },
            900))
            << Describe();
        return where;
    };
    const std::map<int, Vec3> first = blasts(0);
    const std::map<int, Vec3> again = blasts(7);
    // Both maps must be complete before the loop, since at throws on a missing index.
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // Only the place on the floor is compared; the height is left out.
        EXPECT_FLOAT_EQ(first.at(i).x, again.at(i).x) << "bomb " << i;
        EXPECT_FLOAT_EQ(first.at(i).z, again.at(i).z) << "bomb " << i;
    }
}

TEST_F(ThiefSkillTest, ASecondBoobyTrapRemovesTheFirst)
{
    ASSERT_TRUE(StartWith(SkillInfo::BOOBY_TRAP, Duel));
    // The trap is laid away from the enemy, so it is still waiting untouched when the thief's next
    // turn comes.
    ASSERT_TRUE(CastAway());
    const std::vector<Ref<ShlTrap>> first = Laid<ShlTrap>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(IsIn(first.front(), "Wait"));
    EXPECT_TRUE(first.front()->TurnLeave);
    Photo("booby_trap");

    ASSERT_TRUE(CastAway());
    const std::vector<Ref<ShlTrap>> second = Laid<ShlTrap>();
    // Laid passes over dead shells, so a count of one already says that the two traps do not stand
    // together. The reference kept from the first cast then tells which of them went.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second.front(), first.front());
    EXPECT_TRUE(first.front()->IsDead);
}

TEST_F(ThiefSkillTest, AnUntouchedMineExpiresAtItsThrowersThirdTurnStart)
{
    ASSERT_TRUE(StartWith(SkillInfo::MINE_TRAP, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick({0, -1});
    // The mines are gathered as soon as all three exist, and the same three references are
    // followed through the rest of the test.
    ASSERT_TRUE(Await([] { return Laid<ShlMineTrap>().size() == 3; }, 600));
    const std::vector<Ref<ShlMineTrap>> mines = Laid<ShlMineTrap>();
    ASSERT_TRUE(AwaitPlayerTurn());
    ASSERT_EQ(mines.size(), 3u);
    Photo("mine_trap");
    // Mines do not count against the side's one trap.
    EXPECT_TRUE(Hero()->GameLimitShlList()[ShlList::TRAP].list.empty());
    // Laid in the thrower's first turn, the mines wait through its second and third, up to the very end of the
    // enemies' turn after the third, and go at the third start of its turn since: not a turn sooner or later.
    for (int turn = 2; turn <= 3; ++turn)
    {
        // Names the turn in any failure message from this pass, as the same checks run for turn 2
        // and turn 3.
        SCOPED_TRACE(turn);
        for (const Ref<ShlMineTrap>& mine : mines)
            EXPECT_TRUE(IsIn(mine, "Wait1"));
        // A short flick away from the mines, which lie at the wall behind the thief.
        ASSERT_TRUE(AwaitPlayerTurn());
        Flick({0, 1}, 40);
        ASSERT_TRUE(AwaitTurnChange());
    }
    // The count of player actions in the stage goes up when a new turn of the thief begins. The
    // value kept here is the mark against which that rise is noticed.
    const int turnsSoFar = GameMain::Instance()->PlayerActionCountInStage;
    int frame = 0, goneAt = -1, nextTurnAt = -1;
    ASSERT_TRUE(Await(
        [&] {
            ++frame;
            // The value -1 means not seen yet, so each of the two events keeps the frame in which
            // it was first noticed. One mine leaving its wait is enough.
            if (goneAt < 0 && std::ranges::any_of(mines, [](const auto& mine) { return !IsIn(mine, "Wait1"); }))
                goneAt = frame;
            if (nextTurnAt < 0 && GameMain::Instance()->PlayerActionCountInStage > turnsSoFar)
                nextTurnAt = frame;
            return goneAt >= 0 && nextTurnAt >= 0;
        },
        1800))
        << "gone at " << goneAt << ", next turn at " << nextTurnAt;
    // The two events may come in either order but at most ten frames apart: gone at 203 with the
    // turn starting at 210 passes, while a mine that goes a turn early is far outside.
    EXPECT_LE(std::abs(goneAt - nextTurnAt), 10);
    support::RunFrames(2);
    // Gone: erased, or on its way out.
    for (const Ref<ShlMineTrap>& mine : mines)
        EXPECT_TRUE(!mine->Fsm || mine->IsDead || IsIn(mine, "Die")) << "a mine is still about";
}

TEST_F(ThiefSkillTest, AMineSetOffInItsThrowersTurnGoesOffOnceTheTurnIsOver)
{
    ASSERT_TRUE(StartWith(SkillInfo::MINE_TRAP, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return Laid<ShlMineTrap>().size() == 3; }, 600));
    const Ref<ShlMineTrap> mine = Laid<ShlMineTrap>().front();
    // The mine has to reach its wait first, so that the checks after the ignition speak of a mine
    // that was ready to go off.
    ASSERT_TRUE(Await([&] { return IsIn(mine, "Wait1"); }, 600));
    mine->ForceIgnition();
    // With TurnLeave cleared the mine counts as still being in the turn that laid it. The five
    // frames that follow show that the ignition is held back, not lost.
    mine->TurnLeave = false;
    support::RunFrames(5);
    EXPECT_TRUE(IsIn(mine, "Wait1"));
    const int64_t before = Enemy()->DamageCtrl->HP();
    // The enemy is set right on the mine, so that the blast, once it comes, is sure to reach it
    // and its loss of HP can be checked.
    Enemy()->Position = mine->Position;
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(IsIn(mine, "Wait1"));
    EXPECT_LT(Enemy()->DamageCtrl->HP(), before);
}

/// A blow on a balloon's carrier, as its pre-damage handlers see it.
struct Blow
{
    HitInfo Carrier;
    HitInfo Attacker;

    // A burning value of zero makes a plain blow. Only the attacker's side gets an attack; the
    // carrier's HitInfo stays as constructed.
    explicit Blow(int burning)
    {
        auto attack = New<AttackParam>();
        attack->AttackRate = 100;
        attack->BurningValue = burning;
        Attacker.SetAttackParam(attack);
    }
};

TEST_F(ThiefSkillTest, ABalloonSwellsInStepsWithoutEndAndBurstsAtTheHundredthOrABurningBlow)
{
    ASSERT_TRUE(StartWith(SkillInfo::BALLOON_BOMB, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return BombsOn(*Enemy()).size() == 1; }, 900)) << Describe();
    // The balloon is found as a bomb on the enemy and then narrowed to its own class. The cast
    // gives an empty reference for any other bomb, which the next assertion catches.
    const Ref<ShlBalloonBomb> balloon = BombsOn(*Enemy()).front().As<ShlBalloonBomb>();
    ASSERT_TRUE(balloon);
    // The dash's own blows in the thrower's turn neither swell it nor set it off.
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(balloon->m_nHitCount, 0);
    ASSERT_TRUE(balloon->IsWaiting());
    ASSERT_TRUE(balloon->VfxKnf01_06);
    // Unlike the plain bomb's, the balloon's carrier keeps no super armour.
    EXPECT_FALSE(Enemy()->IsTemporarySuperArmorByTimer());

    // The tuning is made by hand so that the sizes do not hang on the game's data. Sixty hits in
    // three steps make a step every 20 hits, and growing from 1 to 2 in three steps adds a third
    // each time: 4/3 at 20, 5/3 at 40, 2 at 60. The steps go on past MaxBombSize, to 7/3 at 80.
    auto tuning = New<BalloonBombAdjustParam>();
    tuning->ExplosionHitCount = 60;
    tuning->NumSizeUpStep = 3;
    tuning->MaxBombSize = 2;
    balloon->m_nAdjustParam = tuning;
    const std::map<int, float> scaleAfter{{1, 1},  {19, 1}, {20, 4.f / 3}, {39, 4.f / 3}, {40, 5.f / 3},
                                          {60, 2}, {79, 2}, {80, 7.f / 3}, {99, 7.f / 3}};
    // Carries no burning value, so only the number of blows counts in the loop below.
    Blow plain(0);
    for (int hit = 1; hit <= 99; ++hit)
    {
        // The handler is called directly, so 99 blows need no attacks and no frames. The balloon
        // counts them in m_nHitCount.
        balloon->OnPreDamageHook(plain.Carrier, plain.Attacker);
        // Only the hits listed in the table are checked. They sit on both sides of each step, such
        // as 19 and 20, so a step that comes one hit early or late is caught.
        if (const auto expected = scaleAfter.find(hit); expected != scaleAfter.end())
            EXPECT_FLOAT_EQ(balloon->VfxKnf01_06->ScaleOffset.x, expected->second) << "after hit " << hit;
    }
    // Ninety-nine blows leave the flag unset, and the single call that follows is the hundredth
    // and sets it.
    EXPECT_FALSE(balloon->DamageHit);
    balloon->OnPreDamageHook(plain.Carrier, plain.Attacker);
    EXPECT_TRUE(balloon->DamageHit);

    // A burning blow bursts it at once; without its tuning it stands at three times its size until then.
    balloon->m_nHitCount = 0;
    // The flag is still set from the hundredth blow and has to be cleared, or the burning blow
    // below would prove nothing.
    balloon->DamageHit = false;
    balloon->m_nAdjustParam = nullptr;
    // One plain blow makes the balloon work out its size again, now without any tuning.
    balloon->OnPreDamageHook(plain.Carrier, plain.Attacker);
    EXPECT_FLOAT_EQ(balloon->VfxKnf01_06->ScaleOffset.x, ShlBalloonBomb::ScaleWithoutTuning);
    support::RunFrames(2);
    Photo("balloon_bomb");
    Blow burning(10);
    balloon->OnPreDamageHook(burning.Carrier, burning.Attacker);
    EXPECT_TRUE(balloon->DamageHit);
    // The handler only raises the flag; the state machine moves to the explosion in a later frame,
    // hence the wait.
    ASSERT_TRUE(Await([&] { return balloon->Fsm->CurrentState().Name.starts_with("Explosion"); }, 60));
    support::RunFrames(4);
    Photo("balloon_burst");
}

TEST_F(ThiefSkillTest, SpiderCatchReelsItsCatchInAndStrikesIt)
{
    ASSERT_TRUE(StartWith(SkillInfo::SPIDER_CATCH, Duel));
    // With the Duel plan this is about 7, so the check after the pull asks for less than about 5
    // between the two.
    const float startDistance = (Enemy()->Position - Hero()->Position).Length();
    const int64_t fullHp = Enemy()->DamageCtrl->HP();
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    Ref<ShlSpiderCatch> thread;
    ASSERT_TRUE(Await(
        [&] {
            const auto threads = Laid<ShlSpiderCatch>();
            // The thread is looked up anew on each poll, as it does not exist until some frames
            // after the flick; until then the reference stays empty.
            thread = threads.empty() ? nullptr : threads.front();
            return thread && thread->IsCatch;
        },
        120))
        << Describe();
    // While the catch holds, the thread and the thief both have the enemy as their target. The
    // thief's target must be cleared again by its next turn, which the last check asks.
    EXPECT_EQ(thread->TargetUnit(), Ref<UnitBase>(Enemy()));
    EXPECT_EQ(Hero()->TargetUnit(), Ref<UnitBase>(Enemy()));
    ASSERT_TRUE(Await([&] { return thread->Rno == ShlSpiderCatch::RNO::PULL; }, 120));
    support::RunFrames(4);
    Photo("spider_catch_pull");
    // Read after the thread's touch has done its damage, so that a further drop can only come from
    // what follows the pull.
    const int64_t caughtHp = Enemy()->DamageCtrl->HP();
    EXPECT_LT(caughtHp, fullHp);

    // The catch comes flying in; the thief's blow meets it, and the thread is gone with the throw.
    ASSERT_TRUE(Await([&] { return Enemy()->DamageCtrl->HP() < caughtHp && !thread; }, 240)) << Describe();
    EXPECT_LT((Enemy()->Position - Hero()->Position).Length(), startDistance - 2);
    Photo("spider_catch_strike");
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_FALSE(Hero()->TargetUnit());
}

TEST_F(ThiefSkillTest, ASpiderThreadThatMeetsAStageObjectComesBackEmpty)
{
    BattlePlan plan = Duel;
    // The object stands at z -2, between the thief at -5 and the enemy at 2, so the thread meets
    // it first.
    plan.Stages.front().Objects = {{"om0801", {0, -2}}};
    ASSERT_TRUE(StartWith(SkillInfo::SPIDER_CATCH, plan));
    const int64_t fullHp = Enemy()->DamageCtrl->HP();
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return !Laid<ShlSpiderCatch>().empty(); }, 60));
    const Ref<ShlSpiderCatch> thread = Laid<ShlSpiderCatch>().front();
    // Ends on either sign that the thread has given up: its cancel flag, or the reference gone
    // empty.
    ASSERT_TRUE(Await([&] { return thread->IsCanceled || !thread; }, 120)) << Describe();
    EXPECT_FALSE(thread->IsPull);
    EXPECT_EQ(thread->Fsm->CurrentState().Name, "Miss");
    ASSERT_TRUE(AwaitPlayerTurn());
    // Compared only after the whole turn, so a late touch or blow on the enemy would also show.
    EXPECT_EQ(Enemy()->DamageCtrl->HP(), fullHp);
}

TEST_F(ThiefSkillTest, AirKillingMeetsTheNextBlowByVanishingAndCuttingThroughTheAttacker)
{
    // The enemy stands 4 away and has a FirstWait of 1, so that its blow comes in the first enemy
    // turn; the Wait of 9 sets its later ones far apart.
    ASSERT_TRUE(
        StartWith(SkillInfo::AIR_KILLING,
                  {.Party = {{.At = {0, -5}}}, .Stages = {{.Enemies = {{.At = {0, -1}, .FirstWait = 1, .Wait = 9}}}}}));
    // Both healths are kept from before the cast. The thief's must stay the same to the end, while
    // the enemy's must drop, which is how the counter is noticed.
    const int64_t thiefHp = Hero()->DamageCtrl->HP();
    const int64_t enemyHp = Enemy()->DamageCtrl->HP();
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    // The enemy's blow is dropped, and the thief answers from beyond it.
    ASSERT_TRUE(Await([&] { return Enemy()->DamageCtrl->HP() < enemyHp; }, 1800)) << Describe();
    Photo("air_killing_counter");
    EXPECT_EQ(Hero()->DamageCtrl->HP(), thiefHp);
    ASSERT_TRUE(AwaitPlayerTurn());
    // Asked a second time at the thief's next turn, so that a blow landing after the counter would
    // show as well.
    EXPECT_EQ(Hero()->DamageCtrl->HP(), thiefHp);
    // The counter is used up: the skill's slot is either empty or holds a dead controller.
    EXPECT_FALSE(Hero()->ShlSkillCtrlList[PlayerBase::SKILL1] && !Hero()->ShlSkillCtrlList[PlayerBase::SKILL1]->IsDead);
}

TEST_F(ThiefSkillTest, TheLegendaryBackstabTurnsFromItsLandingToStabTheFoeItJumpedBehind)
{
    // The foe faces the thief from between it and the middle of the arena, so that the jump lands it between the foe
    // and the middle.
    ASSERT_TRUE(StartWith(SkillInfo::BACKSTAB,
                          {.Party = {{.At = {1, -6}}}, .Stages = {{.Enemies = {{.At = {1, -3.5f}, .FirstWait = 9}}}}}));
    Hero()->PassiveId.back() = SkillInfo::BACKSTAB * 10 + 1;
    int stabs = 0;
    int rate = 0;  ///< The stab's attack rate: the back attack's is twice the plain one's.
    float aim = 0; ///< How squarely the thief faced the foe as the stab landed.
    // The handler only listens, and returns true on both paths. Blows without an attack or from
    // another skill are passed over, so the count and the values belong to the backstab alone.
    Enemy()->CollisionManager->OnDamage.Add(Enemy().Get(), [&](HitInfo&, HitInfo& other) {
        if (!other.AttackParam() || other.AttackParam()->SkillId != SkillInfo::BACKSTAB)
            return true;
        ++stabs;
        rate = other.AttackParam()->AttackRate;
        // The dot product of two unit vectors is 1 when the thief looks straight at the foe, 0
        // when it looks sideways and -1 when it looks away. The 0.9 asked below allows about 26
        // degrees.
        aim = engine::Dot(Hero()->Forward(), (Enemy()->Position - Hero()->Position).Normalized());
        return true;
    });
    ASSERT_TRUE(ChooseFirstSkill());
    Flick();
    // The skill runs a state machine of its own beside the thief's, and the jump is a state of
    // that one.
    const Ref<SorvaneLibrary::Fsm> skill = Hero()->SkillParam[PlayerBase::SKILL1]->Fsm;
    ASSERT_TRUE(Await([&] { return skill->CurrentState().Name == "Jump"; }, 120));
    ASSERT_TRUE(AwaitTurnChange());
    // The jump ends facing away from the foe; the stab turns back on it, and so strikes it in the back.
    EXPECT_EQ(stabs, 1);
    EXPECT_GT(aim, 0.9f);
    // The plain stab has a rate of 100, so 200 shows the doubling for a back attack.
    EXPECT_EQ(rate, 200) << "the stab from behind was not taken for a back attack";
}

/// A thief skill, whether the thief holds its legendary passive, and the state of its closing blow.
struct ClosingBlow
{
    // The number also goes into the name of the test case and, times ten plus one, gives the
    // legendary passive.
    SkillInfo::SKILL_ID Skill;
    bool IsLegendary;
    const char* State;

    // Googletest finds this function by the argument's type and uses it in its messages, instead
    // of printing the struct's raw bytes.
    friend void PrintTo(const ClosingBlow& blow, std::ostream* out)
    {
        *out << blow.Skill << (blow.IsLegendary ? " legendary, " : ", ") << blow.State;
    }
};

// ThiefSkillTest already brings the googletest fixture, so only the parameter interface is added
// to it.
class ClosingBlowTest : public ThiefSkillTest, public testing::WithParamInterface<ClosingBlow>
{
};

TEST_P(ClosingBlowTest, FacesThePreyWhereverTheMiddleOfTheArenaLies)
{
    const auto [skill, isLegendary, blowState] = GetParam();
    // Off the arena's middle line, so that a turn toward the middle would look well away from the prey.
    ASSERT_TRUE(
        StartWith(skill, {.Party = {{.At = {3, -3}}}, .Stages = {{.Enemies = {{.At = {3, 2}, .FirstWait = 9}}}}}));
    // The last passive is replaced only for legendary cases; in the others the thief keeps what
    // the start gave it.
    if (isLegendary)
        Hero()->PassiveId.back() = skill * 10 + 1;
    ASSERT_TRUE(ChooseFirstSkill());
    Flick();
    const Ref<SorvaneLibrary::Fsm> flow = Hero()->SkillParam[PlayerBase::SKILL1]->Fsm;
    ASSERT_TRUE(Await([&] { return flow->CurrentState().Name == blowState; }, 600)) << Describe();
    // The thief is given two frames in the state to finish turning before its facing is measured.
    support::RunFrames(2);
    EXPECT_GT(engine::Dot(Hero()->Forward(), (Enemy()->Position - Hero()->Position).Normalized()), 0.9f) << Describe();
    ASSERT_TRUE(AwaitTurnChange());
}

// Spider Catch comes twice because its legendary form ends in a state of its own, AttackLege.
// Physical Hunt is tried in its plain form only.
INSTANTIATE_TEST_SUITE_P(Thief, ClosingBlowTest,
                         testing::Values(ClosingBlow{SkillInfo::PHYSICAL_HUNT, false, "Attack"},
                                         ClosingBlow{SkillInfo::SPIDER_CATCH, false, "Attack"},
                                         ClosingBlow{SkillInfo::SPIDER_CATCH, true, "AttackLege"}),
                         [](const auto& info) {
                             // The number alone would give both Spider Catch cases the same name,
                             // which googletest does not accept; the Legendary ending keeps them
                             // apart.
                             return engine::Format("Skill{}{}", static_cast<int>(info.param.Skill),
                                                   info.param.IsLegendary ? "Legendary" : "");
                         });

TEST_F(ThiefSkillTest, APlainFlickCountsItsHitsOnEachCharacterForThatMoveOnly)
{
    // The bomb skill is there only because StartWith wants one. It is never chosen, so the flick
    // is a plain attack.
    ASSERT_TRUE(StartWith(SkillInfo::BOMB, Duel));
    Flick();
    ASSERT_TRUE(Await([] { return !Laid<ShlSkillCtrlNormalAttackThief>().empty(); }, 30));
    ASSERT_TRUE(Await(
        [] {
            // The list is an optional that has a value only while the move runs, so it is tested
            // before it is searched.
            const auto& hits = Hero()->ThiefNormalAttackHitList;
            return hits && std::ranges::any_of(*hits, [](const auto& hit) { return hit.cbase == Enemy(); });
        },
        240));
    ASSERT_TRUE(AwaitTurnChange());
    // Once the turn has changed, the controller must be gone and the list must hold no value at
    // all, which is more than being empty.
    EXPECT_TRUE(Laid<ShlSkillCtrlNormalAttackThief>().empty());
    EXPECT_FALSE(Hero()->ThiefNormalAttackHitList.has_value());
}

// The winged boots, as a fruit gives them: the thief's run carries a kicking companion.
TEST_F(ThiefSkillTest, TheBootsKickWithTheStrongestMembersStatisticsAndCountInTheThiefsHits)
{
    // The last two are equally strong; the boots follow the later one, told apart by its magic.
    ASSERT_TRUE(StartWith(SkillInfo::BOMB, {.Party = {{.At = {0, -5}, .Attack = 300},
                                                      {.At = {-3, -6}, .Attack = 900},
                                                      {.At = {3, -6}, .Attack = 900, .Magic = 777}},
                                            .Stages = {{.Enemies = {{.At = {0, 0}, .FirstWait = 9}}}}}));
    // The third member shares its attack of 900 with the second. Its magic of 777 is what shows,
    // in the checks on the kicks, that the later of the two was taken.
    const Ref<PlayerBase> strongest = Hero(2);
    // The test means something only if the strongest member is stronger than the thief; otherwise
    // the kicks could be using the thief's own values.
    ASSERT_GT(strongest->UnitParam->Power, Hero()->UnitParam->Power);
    Hero()->MoveUp(10000, 3);

    int bootsDamage = 0;
    int heroDamage = 0;
    bool hadBoots = false;
    // Sorts the blows on the enemy by who struck: the boots or the thief. The statistics are
    // compared at the moment of the kick, while the boots still exist.
    Enemy()->CollisionManager->OnDamage.Add(Enemy().Get(), [&](HitInfo&, HitInfo& other) {
        if (const Ref<ShlBoots> kicker = other.Unit.As<ShlBoots>())
        {
            ++bootsDamage;
            EXPECT_EQ(kicker->UnitParam->Power, strongest->UnitParam->Power);
            EXPECT_EQ(kicker->UnitParam->MagicPower, strongest->UnitParam->MagicPower);
        }
        else if (other.Unit == Hero())
            ++heroDamage;
        return true;
    });
    Flick();
    int entries = 0;
    bool photographed = false;
    ASSERT_TRUE(Await(
        [&] {
            // Once true it stays true, as the boots are gone again by the time the thief has
            // finished its run.
            hadBoots = hadBoots || !Laid<ShlBoots>().empty();
            // The exchange is reached only after a first kick and is false just once, so one
            // picture is taken.
            if (bootsDamage > 0 && !std::exchange(photographed, true))
                Photo("boots_kick");
            const auto& hits = Hero()->ThiefNormalAttackHitList;
            // The list loses its value when the move ends. The count is copied while it is there,
            // so the last one seen is left for the check below.
            if (hits)
            {
                const auto entry = std::ranges::find_if(*hits, [](const auto& hit) { return hit.cbase == Enemy(); });
                entries = entry == hits->end() ? 0 : entry->count;
            }
            // The thief is not busy before its run begins either; asking for the boots to have
            // been seen keeps the wait from ending at once.
            return hadBoots && !Hero()->Busy();
        },
        600))
        << Describe();
    EXPECT_GT(bootsDamage, 0);
    // Kicks and the thief's own blows go into one entry for the enemy: four kicks and two blows
    // must make a count of six.
    EXPECT_EQ(entries, bootsDamage + heroDamage);
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_TRUE(Laid<ShlBoots>().empty());
}

TEST_F(ThiefSkillTest, TheBootsStopKickingAsTheWearerSlowsAndGoInTheFrameItIsDone)
{
    ASSERT_TRUE(StartWith(SkillInfo::BOMB, Duel));
    Hero()->MoveUp(10000, 3);
    // A sideways flick leads away from the line to the enemy, so the run can slow down by itself.
    Flick({1, 0});
    Ref<ShlBoots> boots;
    // Assigns and tests in one expression: the reference is filled in the same poll in which the
    // boots are first found.
    ASSERT_TRUE(Await([&] { return bool(boots = Laid<ShlBoots>().empty() ? nullptr : Laid<ShlBoots>().front()); }, 60));
    bool finished = false;
    ASSERT_TRUE(Await(
        [&] {
            const bool done = !Hero()->Busy();
            // The boots count as gone when the reference is empty or when they are already marked
            // as killed, which may come before they are erased.
            const bool gone = !boots || boots->BeFlag == UnitBase::BE_FLAG::KILLED;
            // Checked on every poll, so the boots may go neither a frame before nor a frame after
            // the thief is done.
            EXPECT_EQ(gone, done) << Describe();
            if (!finished && !gone && IsIn(boots, "Finish"))
            {
                finished = true;
                // Measured only on the first poll that finds the Finish state, so this is the
                // speed at which the kicking stops.
                EXPECT_LT(Hero()->Velocity.Length(), 0.3f);
                Photo("boots_run_out");
            }
            // Comes after the check for Finish, which has set the flag by then. Until that moment
            // the boots may be in no state other than Run.
            if (!finished && !gone)
                EXPECT_TRUE(IsIn(boots, "Run"));
            return done;
        },
        600));
    // Without this the test would also pass if the boots went straight from Run to being gone.
    EXPECT_TRUE(finished);
}

/// Where Fox Hunt's whip lashes: at an enemy ahead, or into the empty floor.
class FoxHuntTest : public ThiefSkillTest, public testing::WithParamInterface<bool>
{
};

TEST_P(FoxHuntTest, TheBlowStrikesOnlyWhomTheWhipCaughtAndSnaresThem)
{
    // The same battle is played for both values; only the direction of the flick differs, and
    // nearly every expectation below turns on it.
    const bool lashesAnEnemy = GetParam();
    // The second enemy stands inside the blow's reach but beside the whip.
    ASSERT_TRUE(
        StartWith(SkillInfo::FOX_HUNT,
                  {.Party = {{.At = {0, -5}}},
                   .Stages = {{.Enemies = {{.At = {0, -2.4f}, .FirstWait = 9}, {.At = {2.6f, -4}, .FirstWait = 9}}}}}));
    const Ref<EnemyBase> ahead = Enemy(0);
    const Ref<EnemyBase> beside = Enemy(1);
    EXPECT_TRUE(ChooseFirstSkill());
    // The second direction leads to the left, where no enemy stands, since one is ahead and the
    // other to the right.
    Flick(lashesAnEnemy ? Vec2{0, 1} : Vec2{-1, 0});
    bool hadHeart = false;
    ASSERT_TRUE(Await(
        [&] {
            if (!hadHeart && !Laid<ShlFoxHuntHeart>().empty())
            {
                hadHeart = true;
                // The frames are run inside the condition so that the picture shows the heart some
                // way into its life; the polling then goes on from there.
                support::RunFrames(12);
                Photo("fox_hunt_heart");
            }
            // Ends while the move is still running, but with the whip gone and the thief's motion
            // past frame 60, so that the blow has had its time.
            return GameMain::Instance()->IsGameBusy() && Laid<ShlFoxHuntMove>().empty() && Hero()->MotionFrame() > 60;
        },
        300))
        << Describe();
    EXPECT_EQ(hadHeart, lashesAnEnemy);
    // Compares two truths, so the case into the empty floor also fails if the enemy ahead loses
    // any HP.
    EXPECT_EQ(ahead->DamageCtrl->HP() < ahead->DamageCtrl->HPMax(), lashesAnEnemy);
    EXPECT_EQ(beside->DamageCtrl->HP(), beside->DamageCtrl->HPMax());
    ASSERT_TRUE(AwaitPlayerTurn());
    // By the thief's next turn nothing of the skill may remain, neither the snare's heart nor an
    // entry in the thief's exclusive list.
    EXPECT_TRUE(Laid<ShlFoxHuntHeart>().empty());
    EXPECT_TRUE(Hero()->CollisionManager->ExclusiveList.empty());
}

// Bool runs the test with false and with true, a miss and a catch.
INSTANTIATE_TEST_SUITE_P(CatchOrMiss, FoxHuntTest, testing::Bool());

TEST_F(ThiefSkillTest, FoxHuntDoublesItsBlowWithPhysicalHuntsMarkAndUsesTheMarkUp)
{
    // StartWith gives the thief a single skill, and this test needs two, so the rows are looked up
    // and the battle is started by hand.
    StartSystems();
    const auto first = [](SkillInfo::SKILL_ID skill) {
        return FirstRow(MasterDataSystem::Instance()->ActiveSkill(),
                        [&](const auto& row) { return row.model_id == skill && row.level == 1; })
            ->id;
    };
    BattlePlan plan = Duel;
    // The order sets the buttons: the first skill is chosen by ChooseFirstSkill and the second by
    // pressing Skill1.
    plan.Party.front().Skills = {first(SkillInfo::PHYSICAL_HUNT), first(SkillInfo::FOX_HUNT)};
    plan.Party.front().Model = "pl0013";
    ASSERT_TRUE(Start(plan));
    ASSERT_TRUE(AwaitPlayerTurn());
    // Filled before each of the two casts, so that the price of the first cannot keep the second
    // from being chosen.
    Hero()->Mana = FullMana;
    ASSERT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(AwaitTurnChange());
    ASSERT_TRUE(AwaitPlayerTurn());
    // The mark is a live Physical Hunt controller anywhere in the thief's list. A dead one may
    // still lie in its slot and does not count.
    const auto mark = [] {
        return std::ranges::any_of(Hero()->ShlSkillCtrlList, [](const Ref<ShlSkillCtrl>& controller) {
            return controller.As<ShlSkillCtrlPhysicalHunt>() && !controller->IsDead;
        });
    };
    ASSERT_TRUE(mark()) << Describe();

    // The whip reaches its prey ahead of the thief.
    Enemy()->Position = Hero()->Position + Vec3{0, 0, 2.4f};
    Hero()->Mana = FullMana;
    support::RunFrames(30);
    // The second button is Fox Hunt; the mark of the first skill is still on the thief at this
    // point.
    ASSERT_TRUE(Press("Skill1"));
    support::RunFrames(20);
    Photo("fox_hunt_standby_strong");
    Flick();
    // The raise is in ten-thousandths, so 5000 stands for half as much again. It is read here to
    // work out the rate expected below.
    const float raised = static_cast<float>(Hero()->BuffParam->GetValue(SkillEffectID::DAMAGE_UP_PER));
    ASSERT_TRUE(Await([] { return Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL) > 1; }, 300));
    // The rate is set so that it adds one whole unraised blow. With a raise of 5000 it is 1 / 1.5
    // + 1, and times the raised 1.5 that gives 2.5, which is 1.5 plus 1. With no raise it is
    // exactly 2.
    EXPECT_FLOAT_EQ(Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL), 1 / (raised * 0.0001f + 1) + 1);
    ASSERT_TRUE(AwaitPlayerTurn());
    // The mark is spent by the one blow, and the skill rate falls back to 1 for the thief's next
    // turn.
    EXPECT_FALSE(mark());
    EXPECT_EQ(Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL), 1);
}

TEST_F(ThiefSkillTest, DangerousSwitchLobsABombAtEachEnemyAheadAndSetsThemAllOff)
{
    // Three enemies stand ahead at differing depths and slightly to the sides; the fourth is level
    // with the thief and 5 to its right.
    ASSERT_TRUE(StartWith(SkillInfo::DANGEROUSWITCH, {.Party = {{.At = {0, -5}}},
                                                      .Stages = {{.Enemies = {{.At = {0, 1}, .FirstWait = 9},
                                                                              {.At = {-1.2f, 0}, .FirstWait = 9},
                                                                              {.At = {1.4f, 2}, .FirstWait = 9},
                                                                              {.At = {5, -5}, .FirstWait = 9}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // Each enemy ahead carries one bomb; the one off to the side none.
    ASSERT_TRUE(Await(
        [] { return BombsOn(*Enemy(0)).size() + BombsOn(*Enemy(1)).size() + BombsOn(*Enemy(2)).size() == 3; }, 120))
        << Describe();
    // The wait above only asks for a sum of three, which two bombs on one enemy could also reach,
    // so the enemies are checked one by one.
    for (int enemy = 0; enemy < 3; ++enemy)
        EXPECT_EQ(BombsOn(*Enemy(enemy)).size(), 1u) << enemy;
    EXPECT_TRUE(BombsOn(*Enemy(3)).empty());
    Photo("dangerous_switch_bombs");
    // Taken while the bombs are waiting, so that a drop in HP below is the work of the blasts. The
    // order is that of the enemies' indexes.
    const std::vector<int64_t> before{Enemy(0)->DamageCtrl->HP(), Enemy(1)->DamageCtrl->HP(),
                                      Enemy(2)->DamageCtrl->HP()};

    // The switch sets them off in the thrower's own turn, and the thief is blown aloft, swelling.
    bool swelled = false;
    ASSERT_TRUE(Await(
        [&] {
            // The node is looked up on each poll and tested before its scale is read. A scale
            // above 1.2 counts as swelling.
            const Ref<engine::Node> trans = Hero()->FindTransform("Trans");
            if (!swelled && trans && trans->LocalScale().x > 1.2f)
            {
                swelled = true;
                Photo("dangerous_switch_blast");
            }
            return Enemy(0)->DamageCtrl->HP() < before[0] && Enemy(1)->DamageCtrl->HP() < before[1] &&
                   Enemy(2)->DamageCtrl->HP() < before[2];
        },
        240))
        << Describe();
    // The swelling may come before or after the last enemy is hurt, so both waits look for it. If
    // it was already seen, this one is met at once.
    EXPECT_TRUE(Await(
        [&] {
            const Ref<engine::Node> trans = Hero()->FindTransform("Trans");
            if (!swelled && trans && trans->LocalScale().x > 1.2f)
            {
                swelled = true;
                Photo("dangerous_switch_blast");
            }
            return swelled;
        },
        90));
    ASSERT_TRUE(AwaitPlayerTurn());
    // The thief must be back near its own size, and no thrown bomb may be left, when its next turn
    // begins.
    EXPECT_LT(Hero()->FindTransform("Trans")->LocalScale().x, 1.1f);
    EXPECT_TRUE(Laid<ShlThrowingBomb>().empty());
}

TEST_F(ThiefSkillTest, ALegendaryTimeBombGoesOffAtItsThrowersSecondTurnAfter)
{
    ASSERT_TRUE(StartWith(SkillInfo::DANGEROUSWITCH, Duel));
    Hero()->PassiveId.back() = SkillInfo::DANGEROUSWITCH * 10 + 1;
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // Finds the time bomb by what it does and not by its class: a shell attached to the enemy
    // whose state is Wait. Without one the reference returned is empty.
    const auto timeBomb = [] {
        for (const Ref<ShlBase>& shell : Laid<ShlBase>())
        {
            if (shell->AttachUnit == Ref<UnitBase>(Enemy()) && shell->Fsm && shell->Fsm->CurrentState().Name == "Wait")
                return shell;
        }
        return Ref<ShlBase>();
    };
    ASSERT_TRUE(Await([&] { return static_cast<bool>(timeBomb()); }, 240)) << Describe();
    // Kept from here on, because the search stops finding the bomb as soon as it leaves its wait.
    const Ref<ShlBase> bomb = timeBomb();
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("time_bomb");
    EXPECT_TRUE(IsIn(bomb, "Wait")) << "the first turn start after it is set leaves it waiting";
    const int64_t before = Enemy()->DamageCtrl->HP();
    // The thief is flicked away from the enemy so that its own blow does not cost the enemy HP;
    // what is lost after this is then the bomb's doing.
    ASSERT_TRUE(PlayTurn({0, -1}));
    // Covers both ways in which the wait can end: the bomb in another state, or already erased.
    ASSERT_TRUE(Await([&] { return !bomb || !IsIn(bomb, "Wait"); }, 300)) << Describe();
    EXPECT_TRUE(Await([&] { return Enemy()->DamageCtrl->HP() < before; }, 60));
}

/// Whether a stage object stands between the thief and the enemy.
class ExchangeTest : public ThiefSkillTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ExchangeTest, TheThiefChangesPlacesOnlyWithACharacterThatItsCharmStrikes)
{
    const bool isBlocked = GetParam();
    BattlePlan plan = Duel;
    // The object stands on the straight line between the two, so the charm strikes it instead of
    // the enemy.
    if (isBlocked)
        plan.Stages.front().Objects = {{"om0801", {0, -2}}};
    ASSERT_TRUE(StartWith(SkillInfo::EXCHANGE, plan));
    // Both places are noted before the cast, since the outcome is judged by who stands where at
    // the end.
    const Vec3 thiefAt = Hero()->Position;
    const Vec3 enemyAt = Enemy()->Position;
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    bool pushOff = false;
    // Waits until the charm exists when given true, and until it is gone when given false. The
    // flag that stops pushing is up only for a time, so it is gathered on each poll of both waits.
    const auto charmIsOut = [&](bool out) {
        return Await(
            [&] {
                pushOff |= GameMain::Instance()->HasFlag(GameMain::NO_PUSH);
                return Laid<ShlIrekae>().empty() != out;
            },
            300);
    };
    ASSERT_TRUE(charmIsOut(true));
    ASSERT_TRUE(charmIsOut(false)) << Describe();
    if (!isBlocked)
        Photo("exchange_swapped");
    // Nobody was pushed while the two changed places, and pushing is back once they have.
    EXPECT_EQ(pushOff, !isBlocked);
    EXPECT_FALSE(GameMain::Instance()->HasFlag(GameMain::NO_PUSH));
    // The charm's touch staggers the enemy a little before the two change places.
    EXPECT_LT((Hero()->Position - (isBlocked ? thiefAt : enemyAt)).Length(), 1.0f);
    // With the way open the enemy must stand where the thief began; blocked, it must still be at
    // its own place.
    EXPECT_LT((Enemy()->Position - (isBlocked ? enemyAt : thiefAt)).Length(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(OpenOrBlocked, ExchangeTest, testing::Bool());

TEST_F(ThiefSkillTest, ChainStealSpringsFromEnemyToEnemyKnockingCoinsOutOfEach)
{
    // The enemies stand at growing distances and on alternating sides, so a single straight run
    // would not reach all of them.
    ASSERT_TRUE(StartWith(SkillInfo::CHAIN_STEAL, {.Party = {{.At = {0, -5}}},
                                                   .Stages = {{.Enemies = {{.At = {0, -1}, .FirstWait = 9},
                                                                           {.At = {2.5f, 1}, .FirstWait = 9},
                                                                           {.At = {-1.5f, 2}, .FirstWait = 9}}}}}));
    // Only the gain since this point is judged, whatever gold the stage has already counted.
    const int goldBefore = GameMain::Instance()->AddGold;
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    int hits = 0;
    // Counts anew on each call the enemies that are below full HP, so an enemy struck twice still
    // counts once.
    const auto hurt = [&] {
        hits = 0;
        for (int enemy = 0; enemy < 3; ++enemy)
            hits += Enemy(enemy)->DamageCtrl->HP() < Enemy(enemy)->DamageCtrl->HPMax() ? 1 : 0;
        return hits;
    };
    // Two enemies hurt means that at least one leap has been made, which is the moment for the
    // picture.
    ASSERT_TRUE(Await([&] { return hurt() >= 2; }, 600)) << Describe();
    Photo("chain_steal");
    ASSERT_TRUE(AwaitPlayerTurn());
    // Every leap springs on to another enemy, so one cast reaches all three.
    EXPECT_EQ(hurt(), 3);
    // At least one gold for each of the three enemies; the exact amount is left open.
    EXPECT_GE(GameMain::Instance()->AddGold - goldBefore, 3);
}

TEST_F(ThiefSkillTest, TrickAccelMarksAndSpinsEachEnemyOnceFliesHomeAndTheMarksStrike)
{
    ASSERT_TRUE(StartWith(SkillInfo::TRICK_ACCEL, {.Party = {{.At = {0, -5}}},
                                                   .Stages = {{.Enemies = {{.At = {0, -1}, .FirstWait = 9},
                                                                           {.At = {3, 1.5f}, .FirstWait = 9},
                                                                           {.At = {-3, 2.5f}, .FirstWait = 9}}}}}));
    const Vec3 start = Hero()->Position;
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // Every mark that appears, and whether its victim was spinning then; how far the thief went, and where it was and
    // what the victims had left when the marks were let go.
    std::map<ShlTrickAxel*, Ref<ShlTrickAxel>> marks;
    // Counts the marks by the enemy they are attached to, so that a second mark on the same enemy
    // would show.
    std::map<const UnitBase*, int> marksOn;
    bool everyVictimSpun = true;
    float farthest = 0;
    // Empty until the marks are let go. It also ends the polling and stops the healths from being
    // overwritten.
    std::optional<Vec3> stop;
    std::map<int, int64_t> hpAtStop;
    ASSERT_TRUE(Await(
        [&] {
            for (const Ref<ShlTrickAxel>& mark : Laid<ShlTrickAxel>())
            {
                // The emplace succeeds only for a mark not yet in the map, so a mark seen over
                // many frames is counted and examined once, in the frame it appears.
                if (marks.emplace(mark.Get(), mark).second)
                {
                    ++marksOn[mark->AttachUnit.Get()];
                    const Ref<CharacterBase> victim = mark->AttachUnit.As<CharacterBase>();
                    // One victim that was not spinning turns this false for good. An attached unit
                    // that is no character counts as not spinning.
                    everyVictimSpun &= victim && victim->SpinFrame > 0;
                    if (marks.size() == 2)
                        Photo("trick_accel");
                }
            }
            farthest = std::max(farthest, (Hero()->Position - start).Length());
            // all_of is true for an empty map, so the test for at least one mark is needed to keep
            // the wait from ending before the first appears.
            const bool triggered = !marks.empty() && std::ranges::all_of(marks, [](const auto& entry) {
                return entry.second->IsTriggered;
            });
            if (triggered && !stop)
                stop = Hero()->Position;
            // The marks strike in the frame that lets them go, so the victims' health is kept from the frame before.
            for (int enemy = 0; !stop && enemy < 3; ++enemy)
                hpAtStop[enemy] = Enemy(enemy)->DamageCtrl->HP();
            return stop.has_value();
        },
        1800))
        << Describe();
    ASSERT_TRUE(AwaitPlayerTurn());
    // One mark on each enemy, and each struck by its own mark once the thief was home.
    EXPECT_EQ(marks.size(), 3u);
    // Per enemy: one mark, damage already taken from the thief by the time the marks were let go,
    // and more lost afterwards.
    for (int enemy = 0; enemy < 3; ++enemy)
    {
        EXPECT_EQ(marksOn[Enemy(enemy).Get()], 1) << enemy;
        EXPECT_LT(hpAtStop[enemy], Enemy(enemy)->DamageCtrl->HPMax()) << enemy;
        EXPECT_LT(Enemy(enemy)->DamageCtrl->HP(), hpAtStop[enemy]) << enemy;
    }
    EXPECT_TRUE(everyVictimSpun);
    for (const auto& [address, mark] : marks)
    {
        EXPECT_TRUE(mark->IsTriggered);
        // Each victim spun through the wait, so each strike stunned.
        EXPECT_FALSE(mark->NoStan);
        EXPECT_TRUE(!mark || mark->IsDead); // Done with, or already cleared away.
    }
    // The farthest enemy stands 3 to the side and 7.5 ahead, about 8.1 away; the others are at 4
    // and about 7.2. More than 8 therefore means that the thief went all the way out to the last
    // one.
    EXPECT_GT(farthest, 8);
    // The flight ends near the start, not exactly on it, hence the allowance of 4.
    EXPECT_LT((*stop - start).Length(), 4) << Describe();
}

/// Whether the thief holds Spider Catch's legendary passive.
class SpiderCatchHoldTest : public ThiefSkillTest, public testing::WithParamInterface<bool>
{
};

TEST_P(SpiderCatchHoldTest, OnlyTheLegendaryThreadKeepsItsCatchAliveForTheThiefsBlow)
{
    const bool isLegendary = GetParam();
    BattlePlan plan = Duel;
    // The one to be caught has a single HP, so any touch would fell it. The second enemy still
    // stands when the first falls, so the turn can go on.
    plan.Stages.front().Enemies = {{.At = {0, 2}, .Hp = 1, .FirstWait = 9}, {.At = {-4, 5}, .FirstWait = 9}};
    ASSERT_TRUE(StartWith(SkillInfo::SPIDER_CATCH, plan));
    if (isLegendary)
        Hero()->PassiveId.back() = SkillInfo::SPIDER_CATCH * 10 + 1;
    // The reference is taken before the first touch, so later checks speak of this enemy even
    // after it has fallen.
    const Ref<EnemyBase> caught = Enemy();
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return !Laid<ShlSpiderCatch>().empty(); }, 60));
    const Ref<ShlSpiderCatch> thread = Laid<ShlSpiderCatch>().front();
    // Three ways to end: the pull has begun, the enemy is dead, or the thread itself is gone.
    ASSERT_TRUE(Await([&] { return !thread || thread->IsPull || caught->IsDead; }, 240)) << Describe();
    // Plain, the thread's first touch fells it; legendary, it hangs on the thread until the thief strikes.
    EXPECT_EQ(caught->IsDead, !isLegendary);
    ASSERT_TRUE(AwaitTurnChange());
    // In both cases the enemy is dead by the end of the turn; only the moment of its death
    // differs.
    EXPECT_TRUE(caught->IsDead) << Describe();
}

INSTANTIATE_TEST_SUITE_P(Both, SpiderCatchHoldTest, testing::Bool());

/// Whether the eye is legendary.
class MiracleShootTest : public ThiefSkillTest, public testing::WithParamInterface<bool>
{
};

TEST_P(MiracleShootTest, TheEyeRollsIntoTheEnemyReboundsAndRestsOnTheArenaUntilItsTwentiethHit)
{
    const bool isLegendary = GetParam();
    ASSERT_TRUE(StartWith(SkillInfo::MIRACLE_SHOOT, Duel));
    if (isLegendary)
        Hero()->PassiveId.back() = SkillInfo::MIRACLE_SHOOT * 10 + 1;
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // The eye appears only some way into the throwing motion, so it is waited for before its
    // states are followed.
    ASSERT_TRUE(Await([] { return !Laid<ShlBeholdan>().empty(); }, 200));
    const Ref<ShlBeholdan> eye = Laid<ShlBeholdan>().front();
    // The eye rides in the thief's hand until the throw, then rolls north at the enemy.
    EXPECT_TRUE(IsIn(eye, "Hold"));
    EXPECT_EQ(eye->AttachUnit, Ref<UnitBase>(Hero()));
    ASSERT_TRUE(Await([&] { return IsIn(eye, "Move"); }, 60));
    // The enemy stands toward positive z from the thief, so a positive speed along z is the way
    // toward it. The negative one checked after the hit is the rebound.
    EXPECT_GT(eye->Velocity.z, 0.5f);
    ASSERT_TRUE(Await([] { return Enemy()->DamageCtrl->HP() < Enemy()->DamageCtrl->HPMax(); }, 240)) << Describe();
    // Ten frames give the eye time to turn back and the ray time to appear before both are looked
    // for.
    support::RunFrames(10);
    bool rayFired = false;
    // The ray is looked for by its class name on all the move lines, so the test need not know
    // which of them holds it.
    for (const auto& line : UnitManager::Instance()->MoveLines)
    {
        for (const Ref<UnitBase>& unit : line.UnitList)
            rayFired |= IsUnitOfClass(unit, "ShlBeholdanLegeGammaRay");
    }
    Photo(isLegendary ? "miracle_shoot_ray" : "miracle_shoot");
    // It struck once and came back off the enemy; only the legendary eye fires its ray.
    EXPECT_EQ(eye->HitCount, 1);
    EXPECT_LT(eye->Velocity.z, 0);
    EXPECT_EQ(rayFired, isLegendary);
    ASSERT_TRUE(AwaitPlayerTurn());
    // The eye outlives the turn that threw it and lies idle on the arena, still able to be struck.
    ASSERT_FALSE(eye->IsDead);
    EXPECT_TRUE(IsIn(eye, "Idle"));

    // The twentieth hit is its last.
    eye->HitCount = ShlBeholdan::MostHits + 1;
    // The count is only set here; the eye acts on it by itself in the frames that follow.
    support::RunFrames(2);
    EXPECT_TRUE(eye->IsDead);
    EXPECT_TRUE(IsIn(eye, "Die"));
}

// The same battle is played with the plain eye and with the legendary one.
INSTANTIATE_TEST_SUITE_P(PlainOrLegendary, MiracleShootTest, testing::Bool());

TEST_F(ThiefSkillTest, AnEyeTakesTheElementOfTheBlowThatStrikesItAndPoisonsWhomItStrikes)
{
    ASSERT_TRUE(StartWith(SkillInfo::MIRACLE_SHOOT, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return !Laid<ShlBeholdan>().empty(); }, 200));
    const Ref<ShlBeholdan> eye = Laid<ShlBeholdan>().front();
    // A blow that carries every element leaves the last of them, poison.
    const Shared<AttackParam> soaked = New<AttackParam>();
    // All three elements get the same value, so the outcome depends on the order in which the eye
    // takes them and not on their strength.
    soaked->BurningValue = soaked->FreezeValue = soaked->PoisonValue = 10;
    HitInfo mine;
    HitInfo other;
    other.SetAttackParam(soaked);
    // The handler is called directly with the soaked attack on the attacker's side, which spares
    // the test a real blow on the eye.
    eye->OnPreDamage(mine, other);
    EXPECT_EQ(eye->State, ShlBeholdan::BeholdanState::POISON);
    EXPECT_EQ(eye->GetFrictionByState(), 0.002f);
    // Read after the eye has taken its element and before it strikes, so the rise can be put down
    // to the eye's hit.
    const int poisonBefore = Enemy()->StateParam->Get(StatusManager::STATE::POISON);
    ASSERT_TRUE(Await([] { return Enemy()->DamageCtrl->HP() < Enemy()->DamageCtrl->HPMax(); }, 240)) << Describe();
    EXPECT_GT(Enemy()->StateParam->Get(StatusManager::STATE::POISON), poisonBefore);
}

TEST_F(ThiefSkillTest, CatFeverPartsIntoThreeBumpersThatBounceAPlainFlickAndRaiseItsAttackForTheTurn)
{
    // The enemy stands far off to the right, clear of both the cast and the flick at the bumpers.
    ASSERT_TRUE(StartWith(SkillInfo::CAT_FEVER,
                          {.Party = {{.At = {0, -5}}}, .Stages = {{.Enemies = {{.At = {4, 4}, .FirstWait = 9}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return Hero()->FlickLevel > 0; }, 200));
    // Read as soon as the flick has been taken up, and kept, because a later plain flick will have
    // a direction of its own.
    const Vec3 flick = Hero()->FlickDir.Normalized();
    // The bumpers live on the PLAYER_SHELL_SUB line, so Laid does not find them. Only those
    // already in their Stay state count, which leaves out bumpers still on their way.
    const auto standing = [] {
        std::vector<Ref<ShlCatBumper>> bumpers;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL_SUB))
        {
            if (const Ref<ShlCatBumper> bumper = unit.As<ShlCatBumper>();
                bumper && !bumper->IsDead && IsIn(bumper, "Stay"))
                bumpers.push_back(bumper);
        }
        return bumpers;
    };
    ASSERT_TRUE(Await([&] { return standing().size() == 3; }, 300)) << Describe();
    support::RunFrames(20);
    Photo("cat_fever");
    // The corners of a triangle of circumradius 2, the first pointing along the flick.
    const std::vector<Ref<ShlCatBumper>> bumpers = standing();
    const Vec3 centre = (bumpers[0]->Position + bumpers[1]->Position + bumpers[2]->Position) / 3;
    // The sides of such a triangle are 2 times the square root of 3, which is 3.4641.
    EXPECT_NEAR((bumpers[0]->Position - bumpers[1]->Position).Length(), 3.4641f, 0.01f);
    EXPECT_NEAR((bumpers[1]->Position - bumpers[2]->Position).Length(), 3.4641f, 0.01f);
    // Measured along the flick, the first corner must lie the full radius of 2 ahead of the
    // centre; a triangle turned any other way would give less.
    EXPECT_NEAR(engine::Dot(bumpers[0]->Position - centre, flick), 2, 0.01f);
    // The two rear corners lie 1 behind the centre along the flick, so a centre more than 2 away
    // keeps them over 1 ahead of the thief.
    EXPECT_GT(engine::Dot(centre - Hero()->Position, flick), 2);
    EXPECT_EQ(Hero()->GameLimitShlList().at(ShlList::CAT_FEVER).Count(), 3);
    ASSERT_TRUE(AwaitPlayerTurn());

    // A plain flick into the first bumper bounces off it, and the bump raises the thief's attack until its turn ends.
    const Vec3 toBumper = (bumpers[0]->Position - Hero()->Position).Normalized();
    // The flick is two-dimensional and takes the x and z of the arena.
    Flick({toBumper.x, toBumper.z});
    float mostRate = 1;
    float nearest = 100;
    ASSERT_TRUE(Await(
        [&] {
            // The rate is back at 1 after the turn and the thief has moved on by then, so the
            // highest rate and the closest approach are gathered while the turn runs.
            mostRate = std::max(mostRate, Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::CAT_BUMPER));
            nearest = std::min(nearest, (Hero()->Position - bumpers[0]->Position).Length());
            return !GameMain::Instance()->ActivePlayer() || !Hero()->IsMyTurn;
        },
        900))
        << Describe();
    EXPECT_LT(bumpers[0]->hitPoint, ShlCatBumper::HitPoints);
    EXPECT_GT(nearest, 1.0f) << "the thief bounces off the bumper, not through it";
    // Each bump adds a tenth, until the rate passes the maximum of 1.5.
    EXPECT_GT(mostRate, 1.05f);
    // From 1 in tenths the rate may stand at 1.5 and still take one more bump, to 1.6. The last
    // hundredth leaves room for rounding.
    EXPECT_LE(mostRate, 1.61f);
    ASSERT_TRUE(AwaitTurnChange());
    EXPECT_EQ(Hero()->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::CAT_BUMPER), 1);
    // The shell that carried the raise must be gone from the thief along with the raise itself.
    EXPECT_TRUE(Hero()->AttachedShlList[ShlList::CAT_BUMPER_POWUP].list.empty());
}

// Ties a dance to the one buff it is known by in this test and to whom that buff reaches.
struct DanceCase
{
    SkillInfo::SKILL_ID Skill;
    SkillEffectID::SKILL_EFFECT Gift;
    bool IsForTheParty; ///< Else only the dancer is gifted.
};

// Found by googletest through the argument's type, so messages show the skill's number.
void PrintTo(const DanceCase& dance, std::ostream* out)
{
    *out << dance.Skill;
}

class DanceTest : public ThiefSkillTest, public testing::WithParamInterface<DanceCase>
{
};

TEST_P(DanceTest, ADanceGiftsThePartyAndGoesOnThroughTheOthersTurnsUntilItsSidesNext)
{
    const DanceCase& dance = GetParam();
    ASSERT_TRUE(StartWith(dance.Skill, {.Party = {{.At = {0, -5}}, {.At = {3, -5}}},
                                        .Stages = {{.Enemies = {{.At = {0, 4}, .FirstWait = 9}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // The slot is read anew on each call and may be empty, or hold another kind of controller,
    // until the dance begins.
    const auto controller = [] { return Hero()->ShlSkillCtrlList[PlayerBase::SKILL1].As<ShlSkillCtrlMai>(); };
    ASSERT_TRUE(Await([&] { return controller() != nullptr; }, 300)) << Describe();
    ASSERT_TRUE(Await(
        [&] {
            // For a dance that gifts only the dancer, the ally's side is not waited for, as that
            // would never be met.
            return Hero()->BuffParam->IsBuff(dance.Gift) &&
                   (!dance.IsForTheParty || Hero(1)->BuffParam->IsBuff(dance.Gift));
        },
        300))
        << Describe();
    Photo(engine::Format("dance_{}", static_cast<int>(dance.Skill)));
    const Ref<ShlSkillCtrlMai> dancing = controller();
    // The extra frames give a gift that should stay with the dancer time to reach the ally, so
    // that the check below can catch it.
    support::RunFrames(30);
    EXPECT_EQ(Hero(1)->BuffParam->IsBuff(dance.Gift), dance.IsForTheParty);

    // In the ally's turn the thief dances, steady under the ally's blows.
    ASSERT_TRUE(Await([] { return IsAwaitingFlick() && GameMain::Instance()->ActivePlayer() == Hero(1); }, 900))
        << Describe();
    EXPECT_FALSE(dancing->IsDead);
    EXPECT_EQ(Hero()->Fsm->CurrentState().Name, "SkillFootwork");
    // The ally has to be flicked for its turn to end; it goes away from the enemy.
    Flick({0, -1});
    // The dance ends as its side's next turn begins, and the thief stands as before.
    ASSERT_TRUE(Await([] { return IsAwaitingFlick() && GameMain::Instance()->ActivePlayer() == Hero(); }, 1800))
        << Describe();
    EXPECT_TRUE(!dancing || dancing->IsDead);
    // Not only the controller must be done: the thief itself must have left the footwork state.
    EXPECT_NE(Hero()->Fsm->CurrentState().Name, "SkillFootwork");
}

// The first three dances gift the whole party; the sunrise step is the one case whose buff must
// not reach the ally.
INSTANTIATE_TEST_SUITE_P(Dances, DanceTest,
                         testing::Values(DanceCase{SkillInfo::SENJIN_NO_MAI, SkillEffectID::DAMAGE_UP_PER, true},
                                         DanceCase{SkillInfo::HOUJYOU_NO_MAI, SkillEffectID::TURN_RECOVERY_HP_PER,
                                                   true},
                                         DanceCase{SkillInfo::MOONLIGHT_STEP, SkillEffectID::DEF_PERUP, true},
                                         DanceCase{SkillInfo::SUNRISE_STEP, SkillEffectID::POWER_PERUP, false}));

TEST_F(ThiefSkillTest, AnEnemyBattedOntoTheSunriseDancerSendsItOffInASlowedSmashOfItsOwn)
{
    // The dancer begins far from the others, so its cast disturbs neither the ally nor the enemy,
    // which stand 2.5 apart on one line.
    ASSERT_TRUE(StartWith(SkillInfo::SUNRISE_STEP, {.Party = {{.At = {3, 6}}, {.At = {-3, -5}}},
                                                    .Stages = {{.Enemies = {{.At = {-3, -2.5f}, .FirstWait = 9}}}}}));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick({0, -1});
    ASSERT_TRUE(Await([] { return IsAwaitingFlick() && GameMain::Instance()->ActivePlayer() == Hero(1); }, 900))
        << Describe();
    ASSERT_EQ(Hero()->Fsm->CurrentState().Name, "SkillFootwork");
    // The dancer waits where the friend's blow sends the enemy.
    Hero()->Position = Hero()->DispPosition = {-3, 0, 1.5f};
    // The ally at z -5 strikes the enemy at -2.5 toward positive z, where the dancer now stands at
    // 1.5 on the same x.
    Flick({0, 1}, 150);
    float slowest = 1;
    float hpAtTheSmash = 0;
    ASSERT_TRUE(Await(
        [&] {
            slowest = std::min(slowest, MasterDeltaTime::Instance()->GetDeltaTime(MasterDeltaTime::TYPE::SMASH));
            // Overwritten on each poll, so after the wait it holds the enemy's health at the start
            // of the dancer's smash, and the ally's blow is already taken off.
            hpAtTheSmash = Enemy()->DamageCtrl->HPRatio();
            // Two signs together make the smash: the pace of the world below half, and the dancer
            // itself moving toward the enemy.
            return slowest < 0.5f && engine::Dot(Hero()->Velocity, Enemy()->Position - Hero()->Position) > 0.3f;
        },
        300))
        << Describe();
    support::RunFrames(6);
    Photo("SunriseStepSmash");
    // The dancer is flung on with its blow, into the enemy, and the world's pace comes back.
    ASSERT_TRUE(Await([&] { return Enemy()->DamageCtrl->HPRatio() < hpAtTheSmash; }, 300)) << Describe();
    ASSERT_TRUE(
        Await([] { return MasterDeltaTime::Instance()->GetDeltaTime(MasterDeltaTime::TYPE::SMASH) == 1; }, 600));
    // The slowing has a floor: the world is never seen to run at less than 0.12 of its pace.
    EXPECT_GE(slowest, 0.12f);
    EXPECT_TRUE(Await([] { return Hero()->MotionCtrl->MotionSpeed == 1; }, 400));
    // Only the first smash of the dance is its own.
    const Ref<ShlSkillCtrlSunRiseStep> dance =
        Hero()->ShlSkillCtrlList[PlayerBase::SKILL1].As<ShlSkillCtrlSunRiseStep>();
    ASSERT_TRUE(dance);
    // The flag on the dance's own controller records that its one smash has been spent.
    EXPECT_TRUE(dance->IsSmashDone());
}

/// A host and a guest of one battle: the host's frames go out to a loopback peer, which hands them back to the same
/// battle playing the guest.
class ThiefSyncTest : public support::SyncedFixture<ThiefSkillTest>
{
};

TEST_F(ThiefSyncTest, AGuestsBombFollowsTheHostsAttachAndKill)
{
    ASSERT_TRUE(StartWith(SkillInfo::BOMB, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return BombsOn(*Enemy()).size() == 1; }, 900));
    // The thief's turn has to be over, so that the bomb is at rest when host and guest begin to
    // act on it.
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<ShlBomb> bomb = BombsOn(*Enemy()).front();
    ASSERT_TRUE(bomb->IsWaiting());
    BeHost(true);
    // A channel registers with the connection that is there when it is made.
    bomb->msgBombSync = New<MsgBombSync>();
    bomb->ActAttach(Enemy());
    // Sent is asked after each act, so that the attach and the kill are kept apart and can be
    // handed over one at a time.
    const std::vector<uint8_t> attach = Sent();
    bomb->ActKill();
    const std::vector<uint8_t> kill = Sent();

    // The guest's bomb went off on its own; the host's attach puts it back, waiting and armed, on its carrier.
    BeHost(false);
    // The guest's bomb is driven as far from the host's as it can go, exploding and asked to die,
    // so the attach has something to undo.
    bomb->Fsm->ShiftState("Explosion");
    bomb->KillRequest();
    support::RunFrames(1);
    // The message is received through the bomb's own channel and applied to the same bomb that
    // sent it.
    ASSERT_TRUE(Receive(*bomb->msgBombSync, attach, *bomb));
    support::RunFrames(1);
    EXPECT_FALSE(bomb->IsDead);
    EXPECT_TRUE(bomb->IsWaiting());
    EXPECT_EQ(bomb->AttachUnit, Ref<UnitBase>(Enemy()));
    EXPECT_TRUE(bomb->ForceOnTurnLeave);

    // With no word from the host at a turn change, a waiting bomb stays as it is.
    bomb->RecvUnitTurnSync.Raise();
    // First shown alive after the turn change, so that its death below can only come from the
    // host's kill.
    EXPECT_FALSE(bomb->IsDead);
    ASSERT_TRUE(Receive(*bomb->msgBombSync, kill, *bomb));
    EXPECT_TRUE(bomb->IsDead);
}

TEST_F(ThiefSyncTest, AGuestsHuntControllerLivesAndGoesAsTheHostsDoes)
{
    ASSERT_TRUE(StartWith(SkillInfo::PHYSICAL_HUNT, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // The controller sits in the slot of the first skill, which is empty until the skill has done
    // its part.
    const auto controller = [] { return Hero()->ShlSkillCtrlList[PlayerBase::SKILL1]; };
    ASSERT_TRUE(Await([&] { return controller() && !controller()->IsDead; }, 900)) << Describe();
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<ShlSkillCtrl> hunt = controller();
    ASSERT_TRUE(hunt && !hunt->IsDead);
    BeHost(true);
    hunt->msgSkillCtrlSync = New<MsgSkillCtrlSync>();
    // Raising the turn sync makes the host report how its controller stands. It is raised once
    // while the controller waits and once after the kill, which gives the two records.
    hunt->SendUnitTurnSync.Raise();
    const std::vector<uint8_t> waits = Sent();
    hunt->KillRequest();
    hunt->SendUnitTurnSync.Raise();
    const std::vector<uint8_t> idle = Sent();

    // The guest begins with the controller already asked to die, left so by the host's part above.
    // That is the state from which the first record must bring it back.
    BeHost(false);
    ASSERT_TRUE(Receive(*hunt->msgSkillCtrlSync, waits, *hunt));
    EXPECT_FALSE(hunt->IsDead) << "the host's controller still waits, so the guest's comes back";
    // The second record must come after the first, or there would be no living controller for it
    // to end.
    ASSERT_TRUE(Receive(*hunt->msgSkillCtrlSync, idle, *hunt));
    EXPECT_TRUE(hunt->IsDead);
}
TEST_F(ThiefSyncTest, AGuestsEyeFollowsTheHostsRollAndDeath)
{
    ASSERT_TRUE(StartWith(SkillInfo::MIRACLE_SHOOT, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    ASSERT_TRUE(Await([] { return !Laid<ShlBeholdan>().empty(); }, 200));
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<ShlBeholdan> eye = Laid<ShlBeholdan>().front();
    BeHost(true);
    eye->msgBeholdanSync = New<MsgBeholdanSync>();
    // The eye's resting place is noted while it plays the host, as the guest's eye is moved away
    // from it below.
    const Vec3 hostAt = eye->Position;
    eye->SetState(ShlBeholdan::BeholdanState::FREEZE);
    // A count of 7 is neither the start value nor the limit, so finding it again on the guest
    // shows that it came with the record.
    eye->HitCount = 7;
    eye->SendUnitTurnSync.Raise();
    const std::vector<uint8_t> rolled = Sent();
    eye->ActDie();
    const std::vector<uint8_t> died = Sent();

    // The guest's eye had gone on its own; the host's record puts it back where the host's eye rests, frozen.
    BeHost(false);
    // Each value that the record carries is first made wrong on the guest: no element, no hits, a
    // place one unit off and the eye removed. Whatever is right afterwards was put right by the
    // message.
    eye->SetState(ShlBeholdan::BeholdanState::NONE);
    eye->HitCount = 0;
    eye->Position = hostAt + Vec3{1, 0, 0};
    eye->removeBeholdan();
    support::RunFrames(1);
    ASSERT_TRUE(Receive(*eye->msgBeholdanSync, rolled, *eye));
    EXPECT_FALSE(eye->IsDead);
    // Being alive is not enough; the eye must also be open to hits again.
    EXPECT_TRUE(eye->CollisionManager->Active);
    EXPECT_EQ(eye->Position, hostAt);
    EXPECT_EQ(eye->State, ShlBeholdan::BeholdanState::FREEZE);
    EXPECT_EQ(eye->HitCount, 7);
    // The friction follows from the element, so the frozen eye rolls with 0.001, half of the
    // poisoned eye's 0.002.
    EXPECT_EQ(eye->GetFrictionByState(), 0.001f);
    ASSERT_TRUE(Receive(*eye->msgBeholdanSync, died, *eye));
    EXPECT_TRUE(eye->IsDead);
}

TEST_F(ThiefSyncTest, AGuestsBumperStaysAndGoesAsTheHostsDoes)
{
    ASSERT_TRUE(StartWith(SkillInfo::CAT_FEVER, Duel));
    EXPECT_TRUE(ChooseFirstSkill());
    Flick();
    // Gives the first living bumper in the order of its line, in whatever state it is, or an empty
    // reference when there is none.
    const auto firstBumper = [] {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL_SUB))
        {
            if (const Ref<ShlCatBumper> bumper = unit.As<ShlCatBumper>(); bumper && !bumper->IsDead)
                return bumper;
        }
        return Ref<ShlCatBumper>();
    };
    ASSERT_TRUE(Await([&] { return firstBumper() && IsIn(firstBumper(), "Stay"); }, 300)) << Describe();
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<ShlCatBumper> bumper = firstBumper();
    BeHost(true);
    bumper->msgCatBumperSync = New<MsgCatBumperSync>();
    // Four is set by hand so that the points can be recognised when the guest gets them back.
    bumper->hitPoint = 4;
    bumper->SendUnitTurnSync.Raise();
    const std::vector<uint8_t> stays = Sent();
    // The death is acted out only after the first record has been taken, since that record has to
    // describe a bumper that stays.
    bumper->ActDie();
    const std::vector<uint8_t> died = Sent();

    // The guest's bumper had gone on its own; the host's word puts it back in its stay with the host's points.
    BeHost(false);
    bumper->hitPoint = 0;
    // The flag and the state are set directly, so the bumper is dead at once without a frame
    // having to run.
    bumper->IsDead = true;
    bumper->Fsm->ShiftState("Die");
    ASSERT_TRUE(Receive(*bumper->msgCatBumperSync, stays, *bumper));
    EXPECT_FALSE(bumper->IsDead);
    EXPECT_TRUE(IsIn(bumper, "Stay"));
    EXPECT_EQ(bumper->hitPoint, 4);
    // The second message ends the bumper that the first one brought back, so the two have to be
    // received in the order in which they were sent.
    ASSERT_TRUE(Receive(*bumper->msgCatBumperSync, died, *bumper));
    EXPECT_TRUE(bumper->IsDead);
}

} // namespace thief_skill_test

/*
 * Plays story quests from departure to the end through simulated touches and compares what the
 * battle does with what its data promise. The cases depart on a quest, wait for a player's turn,
 * flick or press a button, and then poll the state each frame until the turn or the quest is over.
 * Much of what they look for lasts a few frames, such as a sound, a motion or a spoken line, so it
 * is gathered inside the polling lambdas and judged afterwards. A hero is kept in a local before
 * the flick, because the acting player can change with the turn.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropData.h"
#include "battle/stage/drop/DropManager.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "net/api/requests/QuestRequests.h"
#include "support/QuestFixture.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudGameContext.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/BattleHudMessages.h"
#include "ui/battle/hud/widgets/BattleHudHoverPlate.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"

#include <map>

namespace story_battle_test
{
using LEVEL = PlayerBase::ATTACK_LEVEL;
using support::RunFrames;

/// Story quests as the server sends them, played by touch.
class StoryBattleTest : public support::QuestFixture
{
protected:
    static Ref<PlayerBase> Acting() { return GameMain::Instance()->ActivePlayer(); }

    /// Where the nearest living enemy lies from the acting hero, as a flick would aim at it.
    static Vec2 TowardsTheNearestEnemy()
    {
        const Vec3 from = Acting()->Position;
        // A far point stands in until a living enemy is closer. With none left alive the result
        // still has a direction, roughly along positive z, instead of a zero vector.
        Vec3 nearest{0, 0, 1000};
        for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
        {
            if (!enemy->IsDead && engine::Distance(enemy->Position, from) < engine::Distance(nearest, from))
                nearest = enemy->Position;
        }
        return Vec2{nearest.x - from.x, nearest.z - from.z}.Normalized();
    }

    // The finger is passed by reference and keeps its place between calls, so strokes can be
    // chained. A zero step rests it for the given number of frames.
    static void Hold(Vec2& finger, Vec2 step, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine::Input::MovePointer(finger += step);
            RunFrames();
        }
    }

    /// Where the top of the unit is seen, in the units of the plates' panel.
    static Vec2 OnScreen(const UnitBase& unit, Vec2 panel)
    {
        const BattleHudCharacterContext& context = *unit.BattleHudCharacterContext;
        const Vec3 head = context.Position + Vec3::Up * context.Height;
        const Vec3 viewport = engine::Camera::Main()->WorldToViewportPoint(head);
        // The viewport point is a fraction of the view, so one of (0.5, 0.25) on a panel of 1000
        // by 2000 gives (500, 500).
        return {viewport.x * panel.x, viewport.y * panel.y};
    }

    /// Every living unit has a plate, and one that shows anything stands over its head.
    static void ExpectPlatesOverTheirUnits()
    {
        std::vector<Vec2> plates;
        Vec2 panel;
        for (const Ref<BattleHudCharacterHoverPlate>& plate :
             engine::Scenes::FindComponents<BattleHudCharacterHoverPlate>())
        {
            if (!plate->GetNode()->IsActive())
                continue;
            plates.push_back(plate->GetRect()->AnchoredPosition);
            // The last active plate decides the panel size, which relies on all plates hanging
            // under panels of the same size.
            panel = plate->GetNode()->Parent()->GetComponent<engine::UiRect>()->Size();
        }
        UnitList units(GameMain::Instance()->Players.begin(), GameMain::Instance()->Players.end());
        for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
            units.push_back(enemy);
        // The dead have to go before the counts are compared, since only living units are expected
        // to keep a plate.
        std::erase_if(units, [](const Ref<UnitBase>& unit) { return unit->IsDead; });
        EXPECT_EQ(plates.size(), units.size());
        for (const Ref<UnitBase>& unit : units)
        {
            constexpr float Near = 20;
            // Such a unit still counts towards the number of plates above; only its position goes
            // unchecked.
            if (unit->BattleHudCharacterContext->IsDrawNothing())
                continue;
            const Vec2 head = OnScreen(*unit, panel);
            // Plates are matched by place alone: one active plate within 20 panel units of the
            // head is enough, whichever unit it belongs to.
            EXPECT_TRUE(std::ranges::any_of(plates, [&](Vec2 plate) { return (plate - head).Length() < Near; }))
                << unit->GetNode()->Name << " at " << head.x << ", " << head.y;
        }
    }
};

TEST_F(StoryBattleTest, TheDragGivesTheLevelWhileATapOrAWanderingFingerLaunchesNothing)
{
    ASSERT_TRUE(Depart());
    ASSERT_TRUE(AwaitPlayerTurn());
    const Vec3 before = Acting()->Position;
    Tap({540, 900});
    RunFrames(60);
    EXPECT_TRUE(IsAwaitingFlick());
    EXPECT_TRUE(support::IsNear(Acting()->Position, before));

    // In hold mode the finger may rest and wander; only the last quick stroke aims.
    Vec2 finger{540, 900};
    const Ref<PlayerBase> holder = Acting();
    engine::Input::PressPointer(finger);
    // The finger rests for 40 frames, drifts 3 a frame for 60 frames, 180 in all, and rests again.
    // Neither the time nor the distance may launch the hero while it is down.
    Hold(finger, {}, 40);
    Hold(finger, {0, 3}, 60);
    Hold(finger, {}, 40);
    EXPECT_TRUE(IsAwaitingFlick());
    const Vec2 aim = TowardsTheNearestEnemy();
    // Five frames of 70 make a stroke of 350 towards the enemy, much faster than the drift before
    // it.
    Hold(finger, aim * 70, 5);
    engine::Input::ReleasePointer(finger);
    ASSERT_TRUE(Await([] { return !IsAwaitingFlick(); }, 30));
    // The screen's y becomes the world's z. The drift pointed straight up, so a direction averaged
    // over the whole touch would generally miss the aim.
    EXPECT_TRUE(support::IsNear(holder->FlickDir, Vec3{aim.x, 0, aim.y}, 0.1f));
    ASSERT_TRUE(AwaitTurnChange());

    for (const auto& [pixelsPerFrame, level] : {std::pair{35.0f, LEVEL::LEVEL1}, {150.0f, LEVEL::LEVEL3}})
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        const Ref<PlayerBase> hero = Acting();
        Flick(TowardsTheNearestEnemy(), pixelsPerFrame);
        ASSERT_TRUE(AwaitTurnChange());
        // The level is read from the hero who was flicked, after the turn has passed on: 35 pixels
        // a frame has to give the first level and 150 the third.
        EXPECT_EQ(hero->InputAttackLevel, level) << pixelsPerFrame;
    }
}

// The pair is the leader's model and the name of the motion that its attack must play.
class StoryJobTest : public StoryBattleTest, public testing::WithParamInterface<std::pair<const char*, const char*>>
{
};

TEST_P(StoryJobTest, EachJobStrikesWithItsOwnAttack)
{
    const auto [model, motion] = GetParam();
    ASSERT_TRUE(ReceiveEveryCharacter());
    ASSERT_TRUE(Depart(1, {model}));
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<PlayerBase> hero = Hero();
    int64_t hpBefore = 0;
    for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
        hpBefore += enemy->DamageCtrl->HP();

    // Whatever a blow strikes with, its landing is heard.
    std::vector<std::string> blows;
    // Eight kinds by three weights make 24 sound names, from hit_slash_s to hit_dark_l.
    for (const char* colour : {"slash", "blunt", "pierce", "fire", "water", "wood", "light", "dark"})
    {
        for (const char* weight : {"s", "m", "l"})
            blows.push_back(engine::Format("hit_{}_{}", colour, weight));
    }
    const auto enemyHp = [] {
        int64_t hp = 0;
        for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
            hp += enemy->DamageCtrl->HP();
        return hp;
    };
    const auto isHeard = [&] {
        return std::ranges::any_of(blows,
                                   [](const std::string& blow) { return AudioSystem::Instance()->IsPlaying(blow); });
    };
    // A hit sound already playing here would make the later check meaningless.
    ASSERT_FALSE(isHeard());
    std::set<std::string> motions;
    bool heard = false;
    int64_t lastHp = enemyHp();
    Flick(TowardsTheNearestEnemy(), 150);
    // The lambda gathers evidence as it polls. An attack may pass through several actions, so
    // every motion name seen goes into a set until the hero's turn is over.
    ASSERT_TRUE(Await([&] {
        if (const auto& act = hero->ActionManagerSub->CurrentAction; act && act->ActParam)
            motions.insert(act->ActParam->Motion0.Motion.MotionName);
        // Sound is looked for just in the frames where the enemies' total hit points drop, so a
        // hit sound at any other moment proves nothing. Moving lastHp down makes the next blow
        // count as a new one.
        if (const int64_t hp = enemyHp(); hp < lastHp)
        {
            lastHp = hp;
            heard = heard || isHeard();
        }
        return !hero->IsMyTurn;
    }));
    EXPECT_TRUE(motions.contains(motion)) << testing::PrintToString(motions);
    EXPECT_TRUE(heard);
    int64_t hpAfter = 0;
    for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
        hpAfter += enemy->DamageCtrl->HP();
    EXPECT_LT(hpAfter, hpBefore);
}

INSTANTIATE_TEST_SUITE_P(Jobs, StoryJobTest,
                         testing::Values(std::pair{"pl0001", "slash"}, std::pair{"pl0003", "thrust"},
                                         std::pair{"pl0005", "smash"}, std::pair{"pl0007", "swing"},
                                         std::pair{"pl0009", "punch"}, std::pair{"pl0011", "shoot"},
                                         std::pair{"pl0013", "dash_l"}, std::pair{"pl0015", "spin"}));

TEST_F(StoryBattleTest, BeatenEnemiesPayExactlyTheirGoldAndChestsAndABarrelGivesFruit)
{
    // The third quest's first stage has a barrel.
    ASSERT_TRUE(ClearStoryUpTo(2));
    ASSERT_TRUE(Depart(3));
    // Holding the packet by reference lets the loop go on reading IsSent whatever becomes of the
    // context's own reference.
    const Ref<PacketObjectQuestFinish> finish = BattleContext::Instance()->PacketQuestFinish;
    // What each enemy and each barrel holds, as the server sent it.
    std::map<std::pair<int, uint32_t>, std::pair<int, int>> drops;
    const auto note = [&](const UnitBase& unit, const DropData& drop) {
        // The stage number is part of the key, so units of different stages that share a UID stay
        // apart. The note is taken again each frame, and the maximum keeps it from adding up: 120
        // gold seen in fifty frames is still 120, even if the drop is emptied later.
        auto& [gold, chest] = drops[{StageCtrl::Instance()->CurrentStageNo(), unit.UID}];
        gold = std::max(gold, drop.Gold);
        chest = std::max(chest, drop.TreasureType);
    };
    bool sawFruit = false;
    ASSERT_TRUE(FightUntil([&] {
        for (const Ref<UnitBase>& unit : GameMain::Instance()->Enemies())
        {
            if (const Ref<EnemyBase> enemy = unit.As<EnemyBase>())
                note(*enemy, *enemy->DropData);
        }
        for (const Ref<UnitBase>& unit : GameMain::Instance()->Oms())
        {
            if (const Ref<OmBase> om = unit.As<OmBase>(); om && om->DropData)
                note(*om, *om->DropData);
        }
        // The flag latches, because the list may be empty again by the time the quest is finished.
        sawFruit = sawFruit || !DropManager::Instance()->FruitList.empty();
        return finish->IsSent;
    }));
    int gold = 0;
    // Indexed by treasure type, with RAINBOW as the highest index. A type beyond it makes at()
    // throw instead of being counted wrongly.
    std::array<int, static_cast<int>(TREASURE_TYPE::RAINBOW) + 1> chests{};
    for (const auto& [unit, drop] : drops)
    {
        gold += drop.first;
        ++chests.at(drop.second);
    }
    const BattleHudGameContext& earnings = *GameMain::Instance()->BattleHudGameContext;
    EXPECT_GT(gold, 0);
    // EarnGold includes AddGold, which no unit dropped, so it is taken off before the comparison
    // with the noted drops.
    EXPECT_EQ(earnings.EarnGold - GameMain::Instance()->AddGold, gold);
    using enum TREASURE_TYPE;
    EXPECT_EQ(earnings.EarnTreasureGold, chests[static_cast<int>(GOLD)]);
    EXPECT_EQ(earnings.EarnTreasureSilver, chests[static_cast<int>(SILVER)]);
    EXPECT_EQ(earnings.EarnTreasureCopper, chests[static_cast<int>(BRONZE)]);
    EXPECT_EQ(earnings.EarnTreasureRainbow, chests[static_cast<int>(RAINBOW)]);
    EXPECT_TRUE(sawFruit);
}

TEST_F(StoryBattleTest, AlliesBatAKnockedEnemyOnAndTheThirdSmashSlowsTheBattle)
{
    ASSERT_TRUE(Depart());
    ASSERT_TRUE(AwaitPlayerTurn());
    // The leader knocks the first goblin north, along a line of allies who pass it on: east, then south.
    const std::array<Vec3, 4> places{Vec3{-3, 0, -5}, {-3, 0, 3}, {2, 0, 3}, {2, 0, -2}};
    // These are the directions of the first and second ally. The goblin flies from z -2.5 up to
    // the ally at (-3, 3), goes right to the one at (2, 3), and then back down to the last at (2,
    // -2), who needs no forced direction.
    const std::array<Vec3, 2> passes{Vec3::Right, -Vec3::Forward};
    // The places are handed out by slot, so the party must have exactly as many heroes as there
    // are places.
    ASSERT_EQ(GameMain::Instance()->Players.size(), places.size());
    for (size_t slot = 0; slot < places.size(); ++slot)
        Hero(static_cast<int>(slot))->Position = places[slot];
    for (size_t ally = 1; ally <= passes.size(); ++ally)
    {
        Hero(static_cast<int>(ally))->UseForceSmashDir = true;
        Hero(static_cast<int>(ally))->ForceSmashDir = passes[ally - 1];
    }
    const Ref<EnemyBase> goblin = Enemy(0);
    goblin->Position = {-3, 0, -2.5f};
    // The goblin has to outlive every blow on the way, or the chain would end before the third
    // smash.
    goblin->DamageCtrl->SetHPMax(100000);
    goblin->DamageCtrl->FillHP();
    // The second enemy is moved well off the path so that it does not get in the way.
    Enemy(1)->Position = {5, 0, 6};
    RunFrames(2);
    Flick({0, 1}, 150);

    float slowest = 1;
    int slowedAt = 0;
    ASSERT_TRUE(Await([&] {
        // The smash time is read as a rate where 1 is full speed. The strict comparison stores the
        // hit count of the first frame that reaches the lowest rate, which ties the slowdown to
        // the hit that caused it.
        const float rate = MasterDeltaTime::Instance()->GetDeltaTime(MasterDeltaTime::TYPE::SMASH);
        if (rate < slowest)
        {
            slowest = rate;
            slowedAt = goblin->SmashHitCount;
        }
        return !Hero()->IsMyTurn;
    }));
    EXPECT_EQ(GameMain::Instance()->SmashCount, 3);
    EXPECT_LT(slowest, 0.5f);
    EXPECT_EQ(slowedAt, 3);
}

TEST_F(StoryBattleTest, TheSkillMenuOffersTheActingHerosSkillsAtTheirCost)
{
    ASSERT_TRUE(Depart());
    // The acting hero is fetched anew each turn, so the menu has to follow the change of turn.
    for (int turn = 0; turn < 2; ++turn)
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        const Ref<PlayerBase> hero = Acting();
        // With full mana the skill can be paid for, and the mana left at the end of the turn is
        // simply the maximum less the cost.
        hero->RecoveryMana(hero->ManaMax);
        RunFrames(30);
        std::map<std::string, std::string> shown;
        for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
            shown[button.Name] = button.Text;
        // Entry 0 is the flick attack; an empty slot has no button.
        int offered = 0;
        for (size_t slot = 1; slot < hero->SkillParam.size(); ++slot)
        {
            const SkillParam& skill = *hero->SkillParam[slot];
            // Buttons count from 0 while the skills start at entry 1, so entry 1 is Skill0 and
            // entry 3 is Skill2.
            const std::string button = engine::Format("Skill{}", slot - 1);
            if (skill.SkillId == SkillInfo::NONE)
            {
                EXPECT_FALSE(shown.contains(button)) << button;
                continue;
            }
            // Indexing gives a missing button a default text, which cannot equal a number, so its
            // absence fails here too.
            EXPECT_EQ(shown[button], std::to_string(skill.UseMana)) << button;
            ++offered;
        }
        ASSERT_GT(offered, 0);

        const SkillParam& first = *hero->SkillParam[1];
        ASSERT_TRUE(Press("Skill0"));
        EXPECT_TRUE(Await([&] { return Sees(first.SkillName + " Lv" + std::to_string(first.SkillLevel)); }, 60));
        RunFrames(20);
        Photo(engine::Format("story_skills_{}", turn));
        Flick(TowardsTheNearestEnemy());
        ASSERT_TRUE(AwaitTurnChange());
        // The cost is checked after the flick and the change of turn, not after the button press,
        // which merely chooses the skill.
        EXPECT_EQ(hero->Mana, hero->ManaMax - first.UseMana);
    }
}

// The lesson on magic names the skill that has become usable while nothing is chosen, but only while it plays; it
// plays once until the menu closes, and holds the acting hero still meanwhile.
TEST_F(StoryBattleTest, TheLessonOnMagicNamesTheSkillOnlyWhileItPlays)
{
    ASSERT_TRUE(Depart());
    ASSERT_TRUE(AwaitPlayerTurn());
    const Ref<PlayerBase> hero = Acting();
    hero->RecoveryMana(hero->ManaMax);
    RunFrames(30);
    const SkillParam& first = *hero->SkillParam.at(1);
    const std::string caption = first.SkillName + " Lv" + std::to_string(first.SkillLevel);
    // The caption must be absent beforehand, or seeing it later would not show that the lesson
    // brought it.
    ASSERT_FALSE(Sees(caption));

    // The flag arms the lesson and the menu update starts it, so the flag has to be set first.
    GameMain::Instance()->SetFlag(GameMain::DISP_WAY_TO_USE_SKILL_TUTORIAL, true);
    BattleHudManager::Instance()->CallSkillMenuUpdateButton(true);
    EXPECT_TRUE(Await([] { return Sees("マジックが使えるぞ！"); }, 30));
    EXPECT_TRUE(hero->PlayerFlag & PlayerBase::NO_INPUT);
    ASSERT_TRUE(Await([&] { return Sees(caption); }, 120));
    Photo("story_way_to_use_magic");
    // An index of -1 means that no skill is selected: the name on screen comes from the lesson and
    // not from a choice.
    EXPECT_EQ(BattleHudManager::Instance()->GetSelectSkillIndex(), -1);

    // The end of the caption marks the end of the lesson; by then the message must be gone and the
    // hero free to take input again.
    ASSERT_TRUE(Await([&] { return !Sees(caption); }, 120));
    EXPECT_FALSE(Sees("マジックが使えるぞ！"));
    EXPECT_FALSE(hero->PlayerFlag & PlayerBase::NO_INPUT);

    // The same update call comes again, this time without arming the flag, and 90 frames give a
    // second lesson time to appear.
    BattleHudManager::Instance()->CallSkillMenuUpdateButton(true);
    RunFrames(90);
    EXPECT_FALSE(Sees("マジックが使えるぞ！") || Sees(caption));
}

TEST_F(StoryBattleTest, PlatesFollowTheirUnits)
{
    ASSERT_TRUE(Depart());
    ASSERT_TRUE(AwaitPlayerTurn());
    RunFrames(2);
    ExpectPlatesOverTheirUnits();
    Photo("story_plates");
    const Ref<PlayerBase> hero = Acting();
    const Vec2 screen{engine::Ui::Width, engine::Ui::Height};
    const Vec2 start = OnScreen(*hero, screen);
    Flick({1, 0.3f}, 90);
    // Waits until the hero is more than 150 from the start on screen, so the plates are checked in
    // mid flight as well as at rest.
    ASSERT_TRUE(Await([&] { return (OnScreen(*hero, screen) - start).Length() > 150; }, 120));
    ExpectPlatesOverTheirUnits();
    ASSERT_TRUE(AwaitTurnChange());
    ASSERT_TRUE(AwaitPlayerTurn());
    RunFrames(30);
    EXPECT_GT((OnScreen(*hero, screen) - start).Length(), 150);
    ExpectPlatesOverTheirUnits();
}
/// A world's last quest, and the first words of each line that its boss says: two as its stage opens, two at half
/// its hit points, and one or two as it falls.
struct BossTalk
{
    // The quest to depart on; the ones before it have to be cleared first.
    int Quest;
    int PartyLevel;
    // The first four entries belong to the opening and to half hit points, two each. What follows
    // them, one or two lines, is spoken at the fall.
    std::vector<std::string> Lines;
};

class BossTalkTest : public StoryBattleTest, public testing::WithParamInterface<BossTalk>
{
};

// A world's boss speaks as its stage opens, once its hit points have fallen to half, and as it falls; each line once,
// with its face beside it. Each line of its words is a line of the window of its own, which the window marks as one
// that a tap moves on, since the battle waits for that tap.
TEST_P(BossTalkTest, TheWorldsBossSpeaksAsItsStageOpensAtHalfItsHitPointsAndAsItFalls)
{
    const BossTalk& talk = GetParam();
    ASSERT_TRUE(ClearStoryUpTo(talk.Quest - 1));
    TrainParty(talk.PartyLevel);
    ASSERT_TRUE(Depart(talk.Quest));
    std::vector<std::string> said;
    std::string saying;
    bool faced = true;
    // Every line that the boss's window shows, in full; a line ends when the text no longer grows out of it.
    const auto listen = [&] {
        const Ref<BattleHudBossMessage> window = BattleHudManager::Instance()->BossMessage;
        const std::string text = window->IsBusy() ? window->Message->GetText() : "";
        // The window writes its text out bit by bit. While the new text begins with the old one
        // the line is still growing; any other text, or an idle window, closes it and stores it
        // once.
        if (!saying.empty() && !text.starts_with(saying))
        {
            said.push_back(std::exchange(saying, ""));
        }
        if (!text.empty())
        {
            // The window takes every tap while it speaks: the pause button is greyed, not lit for a tap it would lose.
            const Ref<engine::Button> pause =
                BattleHudManager::Instance()->TopMenu->MenuButton->GetComponent<engine::Button>();
            EXPECT_FALSE(pause->Interactable) << "the pause button is lit over \"" << text << '"';
            saying = text;
            // One frame of speech without a face makes this false for the rest of the test.
            faced = faced && window->BossImage->Sprite != nullptr;
        }
    };
    // Gives a null reference while no boss is among the enemies, which the first wait below relies
    // on.
    const auto boss = [] {
        for (const Ref<UnitBase>& unit : GameMain::Instance()->Enemies())
        {
            if (const Ref<EnemyBase> enemy = unit.As<EnemyBase>(); enemy && enemy->IsBoss)
                return enemy;
        }
        return Ref<EnemyBase>();
    };
    // Lines are matched by their first words, but their number and order must be exact, so a
    // repeated or extra line fails.
    const auto saidSoFar = [&](std::size_t count) {
        std::vector<testing::Matcher<std::string>> heard;
        for (std::size_t index = 0; index < count; ++index)
            heard.push_back(testing::StartsWith(talk.Lines[index]));
        return testing::ElementsAreArray(heard);
    };

    // Listening happens in every poll, from the first stage on, because a line missed while it is
    // shown cannot be recovered later.
    ASSERT_TRUE(FightUntil([&] {
        listen();
        return StageCtrl::Instance()->IsLastStage() && boss() && IsAwaitingLivingHero();
    }));
    EXPECT_THAT(said, saidSoFar(2));
    // One point above half leaves the line unspoken until the next blow lands: with a maximum of
    // 1000 the boss stands at 501, and any damage takes it to 500 or less.
    boss()->DamageCtrl->SetHP(boss()->DamageCtrl->HPMax() / 2 + 1);
    ASSERT_TRUE(FightUntil([&] {
        listen();
        // The second condition ends the wait for a boss that stays silent; the check below then
        // fails with the lines that were heard.
        return said.size() == 4 || boss()->DamageCtrl->HPRatio() < 0.3f;
    }));
    EXPECT_THAT(said, saidSoFar(4));
    // Once the boss has spoken in the middle of the stage the pause button is lit again for the next flick: nothing
    // else in the stage would light it before the stage ends.
    ASSERT_TRUE(Await([] { return IsAwaitingLivingHero(); }));
    EXPECT_TRUE(BattleHudManager::Instance()->TopMenu->MenuButton->GetComponent<engine::Button>()->Interactable);

    // With a single hit point left the poison is enough to bring the boss down. Listening goes on
    // until the quest is cleared, so that its last words are caught.
    boss()->DamageCtrl->SetHP(1);
    boss()->OnDeadlyPoison();
    ASSERT_TRUE(FightUntil([&] {
        listen();
        return StageCtrl::Instance()->Fsm->CurrentState().Name == "QuestClear";
    }));
    EXPECT_THAT(said, saidSoFar(talk.Lines.size()));
    EXPECT_TRUE(faced);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, BossTalkTest,
    testing::Values(BossTalk{12, 12, {"グルル", "小さき者", "ぬうっ", "人の子", "まさか", "このわし"}},
                    BossTalk{24, 25, {"砂の神殿", "ここが", "この熱に", "ならば", "灯は"}},
                    BossTalk{36, 35, {"頂まで", "その身ごと", "我が氷を", "小癪な", "春の風が", "また吹く"}},
                    BossTalk{48, 45, {"灯の炎は", "まとめて", "グオオ", "まだ燃え", "火が"}},
                    BossTalk{60, 55, {"よくぞ玉座", "だが星は", "我が骨を", "おのれ", "ばかな", "星の光が"}}));
} // namespace story_battle_test

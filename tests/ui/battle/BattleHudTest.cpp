#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em003/Em003.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/enemy/boss/em024/Em024.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/tutorial/ShlTutorialCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/EventTypes.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/multi/MultiManager.h"
#include "support/BattleFixture.h"
#include "support/DrawnBody.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudGameContext.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/StampKind.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudBossHp.h"
#include "ui/battle/hud/widgets/BattleHudCharacterStatus.h"
#include "ui/battle/hud/widgets/BattleHudCommunicationMenu.h"
#include "ui/battle/hud/widgets/BattleHudCounters.h"
#include "ui/battle/hud/widgets/BattleHudDamagePanel.h"
#include "ui/battle/hud/widgets/BattleHudEventWidgets.h"
#include "ui/battle/hud/widgets/BattleHudHoverPlate.h"
#include "ui/battle/hud/widgets/BattleHudPauseMenu.h"
#include "ui/battle/hud/widgets/BattleHudSkillMenu.h"
#include "ui/battle/hud/widgets/BattleHudSmashTag.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"
#include "ui/battle/hud/widgets/BattleHudTotalDamage.h"
#include "ui/battle/hud/widgets/BattleHudTutorialPrompts.h"
#include "userdata/UserDataCharacter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace battle_hud_test
{
using support::RunFrames;

// Where a node comes in the drawing of its tree: later ones are painted over earlier ones.
int DrawingIndex(const engine::Node& root, const engine::Node& wanted)
{
    int index = 0;
    const auto walk = [&](const auto& self, const engine::Node& node) -> bool {
        if (&node == &wanted)
            return true;
        ++index;
        return std::ranges::any_of(node.Children(), [&](const Ref<engine::Node>& child) { return self(self, *child); });
    };
    return walk(walk, root) ? index : -1;
}

// Every two of the places stand at least a box's width apart across, or its height apart up or down, so that what
// stands at one does not run into what stands at another. `what` names them in a failure.
void ExpectApart(const std::vector<Vec2>& places, Vec2 box, const std::string& what = "")
{
    for (size_t a = 0; a < places.size(); ++a)
    {
        for (size_t b = a + 1; b < places.size(); ++b)
        {
            const Vec2 apart = places[a] - places[b];
            EXPECT_TRUE(std::abs(apart.x) >= box.x || std::abs(apart.y) >= box.y)
                << what << (what.empty() ? "" : ": ") << a << " at " << places[a].x << ", " << places[a].y << " and "
                << b << " at " << places[b].x << ", " << places[b].y;
        }
    }
}

class BattleHudTest : public support::BattleFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({.Party = {{.Model = "pl0001", .At = {-3, -4}},
                                     {.Model = "pl0003", .At = {-1, -5}},
                                     {.Model = "pl0005", .At = {1, -5}},
                                     {.Model = "pl0007", .At = {3, -4}}}}));
    }

    static BattleHudManager& Hud() { return *BattleHudManager::Instance(); }
    static const MasterDataCharacterCutinDemoRow& CutIn()
    {
        return **MasterDataSystem::Instance()->CharacterCutinDemo().begin();
    }
};

TEST_F(BattleHudTest, NumbersAppearOverTheirUnitAndGoAgain)
{
    Hud().CallDamage(Enemy()->BattleHudCharacterContext, {0, 1}, 9876, BattleHudDamageType::NORMAL, true, true, true);
    Hud().CallHeal(Hero()->BattleHudCharacterContext, 765);
    Hud().CallCombo(23);
    Hud().CallTotalDamage(12345);
    Hud().CallBossHp(700, 1000);
    RunFrames(25);
    Photo("hud_numbers");
    EXPECT_TRUE(Sees("9876") && Sees("765") && Sees("23"));
    EXPECT_TRUE(Await([] { return !Sees("9876") && !Sees("765"); }, 300));
}

TEST_F(BattleHudTest, ABossGaugeMeasuresHitPointsBeyondTheIntegerRange)
{
    constexpr int64_t MaxHp = 6'000'000'000;
    const Ref<EnemyBase> boss = Enemy();
    boss->IsBoss = true;
    boss->DamageCtrl->SetHPMax(MaxHp);
    boss->DamageCtrl->SetHP(MaxHp);
    Hud().CallBossHp(MaxHp, MaxHp);
    const float full = Hud().BossHp->HpGauge->SizeDelta.x;
    ASSERT_GT(full, 10);

    boss->DamageCtrl->SetHP(MaxHp / 2);
    RunFrames(3);
    EXPECT_NEAR(Hud().BossHp->HpGauge->SizeDelta.x, full / 2, 1);
}

// The bar is the boss's share of its hit points and no more, down to its last few, so that it tells truly how much is
// left; only a fallen boss keeps a bar one unit wide.
TEST_F(BattleHudTest, ABossGaugeIsExactlyTheShareOfHitPointsLeft)
{
    constexpr int64_t MaxHp = 1000;
    const Ref<EnemyBase> boss = Enemy();
    boss->IsBoss = true;
    boss->DamageCtrl->SetHPMax(MaxHp);
    boss->DamageCtrl->SetHP(MaxHp);
    Hud().CallBossHp(MaxHp, MaxHp);
    RunFrames(3);
    const float full = Hud().BossHp->HpGauge->SizeDelta.x;
    ASSERT_GT(full, 100);
    for (const int64_t hp : {int64_t{700}, int64_t{5}, int64_t{1}})
    {
        boss->DamageCtrl->SetHP(hp);
        RunFrames(3);
        EXPECT_NEAR(Hud().BossHp->HpGauge->SizeDelta.x, full * static_cast<float>(hp) / MaxHp, 0.01f) << hp;
    }
    boss->DamageCtrl->SetHP(0);
    RunFrames(3);
    EXPECT_EQ(Hud().BossHp->HpGauge->SizeDelta.x, 1.0f);
}

// Both bars start from the size that the HP bar had when the gauge was first used, at every showing, whatever a
// battle left them at; the full width only scales the HP that they show.
TEST_F(BattleHudTest, ABossGaugeShowsBothBarsAtTheHpBarsFirstSize)
{
    const Ref<BattleHudBossHp> gauge = Hud().BossHp;
    const Vec2 first{500, 30};
    gauge->HpGauge->SizeDelta = first;
    Hud().CallBossHp(1000, 1000);
    EXPECT_EQ(gauge->HpGauge->SizeDelta, first);
    EXPECT_EQ(gauge->HpDamageGauge->SizeDelta, first);

    Hud().CallUpdateBossHpInstant(100, 1000);
    RunFrames(2);
    EXPECT_EQ(gauge->HpDamageGauge->SizeDelta, gauge->HpGauge->SizeDelta);
    Hud().CancelBossHp();
    Hud().CallBossHp(1000, 1000);
    EXPECT_EQ(gauge->HpGauge->SizeDelta, first);
    EXPECT_EQ(gauge->HpDamageGauge->SizeDelta, first);
}

TEST_F(BattleHudTest, AFlurryOfHitsSaysEachWordOnceAndApart)
{
    constexpr int Hits = 3;
    for (int hit = 0; hit < Hits; ++hit)
        Hud().CallDamage(Enemy()->BattleHudCharacterContext, {0, 1}, 100 + hit, BattleHudDamageType::NORMAL, false,
                         true, true);
    RunFrames(25);
    Photo("hud_flurry");
    const std::vector<engine::Ui::ShownBox> weak = engine::Ui::VisibleBoxes("DamageTagWeakpoint");
    const std::vector<engine::Ui::ShownBox> critical = engine::Ui::VisibleBoxes("DamageTagCritical");
    ASSERT_EQ(weak.size(), 1u);
    ASSERT_EQ(critical.size(), 1u);
    EXPECT_GE(critical.front().Min.y, weak.front().Max.y);
    EXPECT_TRUE(Sees("100") && Sees("102"));

    // Once the words have gone, the next hits say them again, and a critical one keeps above the weak point
    // that an earlier number brought.
    ASSERT_TRUE(Await([] { return engine::Ui::VisibleBoxes("DamageTagWeakpoint").empty(); }, 300));
    Hud().CallDamage(Enemy()->BattleHudCharacterContext, {0, 1}, 200, BattleHudDamageType::NORMAL, false, true, false);
    RunFrames(5);
    Hud().CallDamage(Enemy()->BattleHudCharacterContext, {0, 1}, 201, BattleHudDamageType::NORMAL, false, true, true);
    RunFrames(20);
    const std::vector<engine::Ui::ShownBox> laterWeak = engine::Ui::VisibleBoxes("DamageTagWeakpoint");
    const std::vector<engine::Ui::ShownBox> laterCritical = engine::Ui::VisibleBoxes("DamageTagCritical");
    ASSERT_EQ(laterWeak.size(), 1u);
    ASSERT_EQ(laterCritical.size(), 1u);
    EXPECT_GE(laterCritical.front().Min.y, laterWeak.front().Max.y);
}

// Two foes standing together are each struck from behind in one sweep: each says its own 「BACK ATTACK」 over itself,
// and the two words, and the totals that come after them, do not print over one another. The second foe stands just
// behind the first, or just in front of it, where the first one's total would come down onto its word.
class BattleHudTwoFoesStruckTest : public BattleHudTest, public testing::WithParamInterface<Vec2>
{
};

TEST_P(BattleHudTwoFoesStruckTest, TheirWordsAndTotalsStandApart)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {0, 2}}, {.At = GetParam()}}}}}));
    for (int foe = 0; foe < 2; ++foe)
        Hud().CallDamage(Enemy(foe)->BattleHudCharacterContext, {0, 1}, -1, BattleHudDamageType::NORMAL, true, false,
                         false);
    RunFrames(5);
    for (int foe = 0; foe < 2; ++foe)
        Hud().CallDamage(Enemy(foe)->BattleHudCharacterContext, {0, 1}, 727 + foe, BattleHudDamageType::NORMAL, false,
                         false, false);
    RunFrames(15);
    Photo(GetParam().y < 2 ? "hud_two_foes_back_attacked_in_front" : "hud_two_foes_back_attacked");
    const auto meet = [](const engine::Ui::ShownBox& a, const engine::Ui::ShownBox& b) {
        return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
    };
    // Each foe's word and total, as far as their letters reach; a foe's total comes under its own word, and keeps off
    // the other's.
    const auto letters = [](const Ref<engine::Text>& text) {
        engine::Ui::ShownBox box = engine::Ui::VisibleBoxOf(*text->GetNode());
        const float centre = (box.Min.x + box.Max.x) * 0.5f;
        const float half = std::min(text->PreferredWidth(), text->GetRect()->Width()) * 0.5f * (box.Max.x - box.Min.x) /
                           text->GetRect()->Width();
        box.Min.x = centre - half;
        box.Max.x = centre + half;
        return box;
    };
    std::map<const BattleHudCharacterContext*, engine::Ui::ShownBox> words, totals;
    for (const Ref<BattleHudDamage>& number : engine::Scenes::FindComponents<BattleHudDamage>())
    {
        if (!number->GetNode()->IsActive())
            continue;
        for (int foe = 0; foe < 2; ++foe)
        {
            const BattleHudCharacterContext* unit = Enemy(foe)->BattleHudCharacterContext.Get();
            if (!number->IsOver(*unit))
                continue;
            if (!number->Damage->GetText().empty())
                totals[unit] = letters(number->Damage);
            for (const Ref<engine::Text>& word : number->GetNode()->GetComponentsInChildren<engine::Text>())
                if (word->GetNode()->Name == "DamageTagBackattack" && word->GetNode()->IsActive())
                    words[unit] = letters(word);
        }
    }
    ASSERT_EQ(words.size(), 2u) << "each foe says its word once";
    ASSERT_EQ(totals.size(), 2u);
    const BattleHudCharacterContext* first = Enemy(0)->BattleHudCharacterContext.Get();
    const BattleHudCharacterContext* second = Enemy(1)->BattleHudCharacterContext.Get();
    EXPECT_FALSE(meet(words[first], words[second])) << "the two words print over one another";
    EXPECT_FALSE(meet(totals[first], words[second])) << "the first foe's total prints over the second's word";
    EXPECT_FALSE(meet(totals[second], words[first])) << "the second foe's total prints over the first's word";
    EXPECT_TRUE(Sees("727") && Sees("728"));
}

INSTANTIATE_TEST_SUITE_P(Places, BattleHudTwoFoesStruckTest, testing::Values(Vec2{0.4f, 2.2f}, Vec2{0.3f, 1.8f}));

TEST_F(BattleHudTest, NumbersShownTogetherOverOneUnitStandApartAndOnScreen)
{
    // Blows landing in a quick run on a unit in the middle, on one near the left side and one at the right wall.
    Hero(3)->Position = {6.8f, 0, -4};
    RunFrames(2);
    const std::array<std::pair<Ref<UnitBase>, int>, 3> struck{
        std::pair<Ref<UnitBase>, int>{Enemy(), 4}, {Hero(0), 3}, {Hero(3), 3}};
    for (const auto& [unit, blows] : struck)
    {
        for (int blow = 0; blow < blows; ++blow)
            Hud().CallDamage(unit->BattleHudCharacterContext, {0, 1}, 100 + blow, BattleHudDamageType::NORMAL, true,
                             false, true);
    }
    RunFrames(20);
    Photo("hud_numbers_together");

    std::map<const BattleHudCharacterContext*, std::vector<Vec2>> places;
    for (const Ref<BattleHudDamage>& number : engine::Scenes::FindComponents<BattleHudDamage>())
    {
        if (!number->GetNode()->IsActive() || number->Damage->GetText().empty())
            continue;
        for (const auto& [unit, blows] : struck)
        {
            if (number->IsOver(*unit->BattleHudCharacterContext))
                places[unit->BattleHudCharacterContext.Get()].push_back(number->Position->AnchoredPosition);
        }
    }
    // Two lines of tags stand over each number, as wide as the widest tag.
    constexpr Vec2 Tags{220, 150};
    for (const auto& [unit, blows] : struck)
    {
        const std::vector<Vec2>& seen = places[unit->BattleHudCharacterContext.Get()];
        ASSERT_EQ(std::ssize(seen), blows) << unit->GetNode()->Name;
        for (const Vec2& place : seen)
        {
            EXPECT_GE(place.x, Tags.x / 2) << unit->GetNode()->Name;
            EXPECT_LE(place.x, engine::Ui::Width - Tags.x / 2) << unit->GetNode()->Name;
        }
        ExpectApart(seen, Tags, unit->GetNode()->Name);
    }
    // Numbers over different units may touch, but never run into one another on a line, where their digits would
    // read as one number.
    constexpr Vec2 Digits{200, 60};
    std::vector<Vec2> all;
    for (const auto& [unit, shown] : places)
        all.insert(all.end(), shown.begin(), shown.end());
    ExpectApart(all, Digits);
}

TEST_F(BattleHudTest, ANumberPoppingUpOnTheFadingHitCountStandsClearOfIt)
{
    // A blow on a unit near the arena's top right, where the count of the turn's hits is still fading out.
    Hero(3)->Position = {4, 0, 5};
    Hud().CallCombo(42);
    RunFrames(60);
    Hud().CancelCombo();
    RunFrames(3);
    const std::vector<engine::Ui::ShownBox> counts = engine::Ui::VisibleBoxes("_TextComboCount");
    ASSERT_EQ(counts.size(), 1u);
    Hud().CallDamage(Hero(3)->BattleHudCharacterContext, {0, 1}, 7, BattleHudDamageType::NORMAL, false, false, false);
    RunFrames(3);
    Photo("hud_number_on_combo");

    const auto within = [&](Vec2 place) {
        const engine::Ui::ShownBox& count = counts.front();
        return place.x > count.Min.x && place.x < count.Max.x && place.y > count.Min.y && place.y < count.Max.y;
    };
    // Its first place lies on the count, so it stands in another.
    const std::vector<Ref<BattleHudDamage>> shown = engine::Scenes::FindComponents<BattleHudDamage>();
    const auto isShown = [](const Ref<BattleHudDamage>& number) { return number->Damage->GetText() == "7"; };
    const auto number = std::ranges::find_if(shown, isShown);
    ASSERT_NE(number, shown.end());
    EXPECT_TRUE(within((*number)->PlaceIn({}).value()));
    EXPECT_FALSE(within((*number)->Position->AnchoredPosition));
}

TEST_F(BattleHudTest, AHitsWordsWithoutANumberStandOverTheirUnitWhileAnotherHitsWordsAreShown)
{
    // Two hits in quick succession, the second critical; their numbers come later, as one total.
    Hud().CallDamage(Enemy()->BattleHudCharacterContext, {0, 1}, -1, BattleHudDamageType::NORMAL, false, false, false);
    RunFrames(10);
    Hud().CallDamage(Enemy()->BattleHudCharacterContext, {0, 1}, -1, BattleHudDamageType::NORMAL, false, false, true);
    RunFrames(3);
    Photo("hud_critical_words");
    EXPECT_TRUE(Sees("CRITICAL!"));
    int blanks = 0;
    for (const Ref<BattleHudDamage>& number : engine::Scenes::FindComponents<BattleHudDamage>())
    {
        if (!number->GetNode()->IsActive() || !number->Damage->GetText().empty())
            continue;
        ++blanks;
        EXPECT_EQ(number->Position->AnchoredPosition, number->PlaceIn({}).value());
    }
    EXPECT_EQ(blanks, 2);
}

TEST_F(BattleHudTest, SmashesLandingTogetherReadAsSeparateWords)
{
    // Two smashes of a chain on one enemy and two on the neighbouring heroes, all in one frame.
    Hud().CallChainSmash(Enemy()->BattleHudCharacterContext, {0, 0}, 0, 1.0f, false);
    Hud().CallChainSmash(Enemy()->BattleHudCharacterContext, {0, 0}, 1, 1.5f, false);
    Hud().CallChainSmash(Hero(1)->BattleHudCharacterContext, {0, 0}, 0, 1.0f, false);
    Hud().CallChainSmash(Hero(2)->BattleHudCharacterContext, {0, 0}, 2, 2.0f, true);
    RunFrames(8);
    Photo("hud_smashes_together");

    std::vector<Vec2> places;
    for (const Ref<BattleHudSmashTag>& tag : engine::Scenes::FindComponents<BattleHudSmashTag>())
    {
        if (tag->GetNode()->IsActive())
            places.push_back(tag->GetRect()->AnchoredPosition);
    }
    ASSERT_EQ(places.size(), 4u);
    // What the word "SMASH!" covers at its smallest.
    constexpr Vec2 Word{300, 100};
    ExpectApart(places, Word);
}

TEST_F(BattleHudTest, ASmashByAWallReadsWholeOnTheScreen)
{
    // Heroes by the left and the right wall, each struck by a step of a chain that pushes its word outward.
    Hero(0)->Position = {-6.8f, 0, -4};
    Hero(3)->Position = {6.8f, 0, 5};
    RunFrames(2);
    struct Smash
    {
        int Hero;
        Vec2 Push;
        int Step;
        float Half; // half the width of the step's word, measured in the window
    };
    for (const Smash& smash : {Smash{0, {-1, 0}, 1, 320}, Smash{3, {1, 1}, 2, 400}, Smash{0, {-1, -1}, 0, 220}})
    {
        Hud().CallChainSmash(Hero(smash.Hero)->BattleHudCharacterContext, smash.Push, smash.Step, 2.0f, true);
        RunFrames(8);
        Photo("hud_smash_by_wall_" + std::to_string(smash.Step));
        std::vector<Vec2> places;
        for (const Ref<BattleHudSmashTag>& tag : engine::Scenes::FindComponents<BattleHudSmashTag>())
        {
            if (tag->GetNode()->IsActive())
                places.push_back(tag->GetRect()->AnchoredPosition);
        }
        ASSERT_EQ(places.size(), 1u) << smash.Step;
        EXPECT_GE(places.front().x, smash.Half) << smash.Step;
        EXPECT_LE(places.front().x, engine::Ui::Width - smash.Half) << smash.Step;
        EXPECT_GE(places.front().y, 100.0f) << smash.Step;
        EXPECT_LE(places.front().y, engine::Ui::Height - 100.0f) << smash.Step;
        RunFrames(120);
    }
}

// A smash tag whose panel is put away while it plays does not come back with the panel.
TEST_F(BattleHudTest, ASmashTagPutAwayWhileItPlaysIsGoneWhenItsPanelReturns)
{
    const auto shownTags = [] {
        std::vector<Ref<BattleHudSmashTag>> shown = engine::Scenes::FindComponents<BattleHudSmashTag>();
        std::erase_if(shown, [](const Ref<BattleHudSmashTag>& tag) { return !tag->GetNode()->IsActive(); });
        return shown;
    };
    Hud().CallChainSmash(Enemy()->BattleHudCharacterContext, {0, 0}, 1, 1.5f, false);
    RunFrames(2);
    ASSERT_EQ(shownTags().size(), 1u);
    const Ref<engine::Node> panel = shownTags().front()->GetNode()->Parent();
    panel->SetActive(false);
    RunFrames(2);
    panel->SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(shownTags().empty());
}

TEST_F(BattleHudTest, TheComboShowsTheGradeItHasReached)
{
    const std::array<std::string, 5> grades{"GOOD!", "GREAT!", "EXCELLENT!", "AMAZING!", "LEGENDARY!"};
    for (const auto& [count, grade] : {std::pair{9, ""},
                                       {10, "GOOD!"},
                                       {19, "GOOD!"},
                                       {20, "GREAT!"},
                                       {30, "EXCELLENT!"},
                                       {50, "AMAZING!"},
                                       {99, "AMAZING!"},
                                       {100, "LEGENDARY!"}})
    {
        Hud().CallCombo(count);
        RunFrames(10);
        for (const std::string& shown : grades)
            EXPECT_EQ(Sees(shown), shown == grade) << count << " " << shown;
    }
    Photo("hud_combo_grade");
}

TEST_F(BattleHudTest, EveryAnnouncementEndsByItself)
{
    const std::pair<const char*, std::function<void()>> demos[] = {
        {"enemy_turn", [] { Hud().CallDemoEmTurn(); }},
        {"quest_start", [] { Hud().CallDemoQuestStart(); }},
        {"stage_start", [] { Hud().CallDemoStageStart(); }},
        {"warning", [] { Hud().CallDemoWarning(Enemy()->enemy_id); }},
        {"cut_in", [] { Hud().CallDemoCutin(CutIn().character_id, false, CutIn().skill_id, 20, 1); }},
    };
    for (const auto& [name, call] : demos)
    {
        call();
        RunFrames(30);
        Photo(std::string("hud_") + name);
        EXPECT_TRUE(Hud().IsDemoBusy()) << name;
        EXPECT_TRUE(Await([] { return !Hud().IsDemoBusy(); }, 600)) << name;
    }
}

TEST_F(BattleHudTest, TheTutorialArrowRunsUnderTheTurnCounts)
{
    Hud().CallTutorialArrow({0.5f, 0.2f}, {0.5f, 0.8f});
    RunFrames(10);
    Photo("hud_tutorial_arrow");
    const engine::Node& root = *Hud().GetNode();
    const int arrow = DrawingIndex(root, *Hud().TutorialArrow->GetNode());
    ASSERT_GE(arrow, 0);
    EXPECT_GT(DrawingIndex(root, *Hud().HoverPlate->GetNode()), arrow);
}

// The finger's arrow and the lesson's flick check must agree: a flick along the arrow is taken and one against it is
// not, also when the target stands so close to the hero that the two overlap on the screen.
TEST_F(BattleHudTest, TheTutorialArrowPointsTheWayItsFlickIsTaken)
{
    const Vec3 hero = GameMain::Instance()->ActivePlayer()->Position;
    for (const Vec3 offset : {Vec3{0, 0, 0.3f}, Vec3{0, 0, -0.2f}, Vec3{0.25f, 0, 0.1f}, Vec3{0, 0, 4}, Vec3{-3, 0, 2}})
    {
        const Vec3 target = hero + offset;
        ShlTutorialCtrl::DrawArrow(hero, target);
        RunFrames(2);
        // The arrow's picture runs up the screen before the finger is turned; screen up is north and right is east.
        const float turn = Hud().TutorialArrow->Finger->GetNode()->LocalEulerAngles().z * engine::DegToRad;
        const Vec3 along{-std::sin(turn), 0, std::cos(turn)};
        EXPECT_TRUE(ShlTutorialCtrl::CheckFlick(target, along)) << offset.x << ", " << offset.z;
        EXPECT_FALSE(ShlTutorialCtrl::CheckFlick(target, -along)) << offset.x << ", " << offset.z;
        ShlTutorialCtrl::StopArrow();
    }
}

TEST_F(BattleHudTest, TheTurnsTotalDamageIsDrawnOverTheSmashWords)
{
    const engine::Node& root = *Hud().GetNode();
    const int numbers = DrawingIndex(root, *Hud().DamagePanel->GetNode());
    ASSERT_GE(numbers, 0);
    EXPECT_GT(DrawingIndex(root, *Hud().TotalDamagePanel->GetNode()), numbers);
}

// The balloon over a member of a shared battle who is slow to act: over whose icon it stands, what it says and in
// which colour, and the sand clock of a member who has already missed a turn.
TEST_F(BattleHudTest, TheBalloonOverASlowMemberCountsItsSecondsOrSaysItThinks)
{
    BattleHudTopMenu& top = *Hud().TopMenu;
    top.MultiControlInActive(2, 3, false, 1);
    EXPECT_TRUE(top.Ballon->GetNode()->IsActiveSelf());
    EXPECT_EQ(top.Ballon->AnchoredPosition.x, 136);
    EXPECT_EQ(top.BallonText->GetText(), "");
    EXPECT_EQ(top.BallonCountText->GetText(), "2");
    EXPECT_EQ(top.BallonCountText->Color, engine::Color::Red);
    EXPECT_FALSE(top.SandClockIcon.at(0)->IsActiveSelf());
    EXPECT_TRUE(top.SandClockIcon.at(1)->IsActiveSelf());

    top.MultiControlActive();
    top.MultiControlInActive(5, 1, true, 0);
    EXPECT_EQ(top.Ballon->AnchoredPosition.x, -336);
    EXPECT_EQ(top.BallonText->GetText(), "思考中");
    EXPECT_EQ(top.BallonText->Color, engine::Color::Blue);
    EXPECT_EQ(top.BallonCountText->GetText(), "");
    EXPECT_FALSE(top.SandClockIcon.at(0)->IsActiveSelf());
    RunFrames(2);
    Photo("hud_thinking_balloon");
    top.MultiControlActive();
    EXPECT_FALSE(top.Ballon->GetNode()->IsActiveSelf());
}

TEST_F(BattleHudTest, ThePauseMenuClosesWithoutRetiring)
{
    ASSERT_TRUE(Press("MenuButton"));
    RunFrames(30);
    Photo("hud_pause");
    ASSERT_TRUE(Press("バトルに戻る"));
    ASSERT_TRUE(Await([] { return !Hud().IsPauseMenuBusy(); }));
    EXPECT_FALSE(Hud().IsPauseMenuRetire());
}

// A shared battle runs on under the menu, so what it counts must not go stale while the menu stays open.
TEST_F(BattleHudTest, ThePauseMenuFollowsTheBattleWhileItStaysOpen)
{
    BattleHudGameContext& game = *GameMain::Instance()->BattleHudGameContext;
    game.StageNum = 1;
    game.StageMax = 2;
    ASSERT_TRUE(Press("MenuButton"));
    RunFrames(30);
    const BattleHudPauseMenu& menu = *Hud().PauseMenu;
    ASSERT_EQ(menu.StageNum->GetText(), "1");

    game.StageNum = 2;
    game.EarnTreasureGold = 3;
    game.EarnSecretNoteSilver = 1;
    RunFrames(2);
    EXPECT_EQ(menu.StageNum->GetText(), "2");
    EXPECT_EQ(menu.StageMax->GetText(), "2");
    EXPECT_EQ(menu.EarnTreasureGold->GetText(), "x3");
    EXPECT_EQ(menu.EarnSecretNoteSilver->GetText(), "x1");
    Photo("hud_pause_stage_two");
    ASSERT_TRUE(Press("バトルに戻る"));
    ASSERT_TRUE(Await([] { return !Hud().IsPauseMenuBusy(); }));
}

// The move in play finishes behind the menu, but the next one waits until the menu has closed.
TEST_F(BattleHudTest, APauseDuringAMoveHoldsTheNextTurnUntilItCloses)
{
    ASSERT_TRUE(AwaitPlayerTurn());
    const int turn = TurnManager::Instance()->CurrentTurn;
    Flick();
    ASSERT_TRUE(Press("MenuButton"));
    RunFrames(900);
    EXPECT_EQ(TurnManager::Instance()->CurrentTurn, turn) << Describe();
    ASSERT_TRUE(Press("バトルに戻る"));
    ASSERT_TRUE(Await([turn] { return TurnManager::Instance()->CurrentTurn != turn; }));
}
// A shared battle offers a few stamps by itself after a smash; the palette asked for by its button is the whole one.
class BattleHudStampTest : public support::BattleFixture
{
protected:
    void SetUp() override
    {
        Prepare({.Party = {{.Model = "pl0007", .Skills = {40001}}}})->QuestCategory = QUEST_CATEGORY::MULTI;
        ASSERT_TRUE(Enter());
    }

    // The box around the stamps on show, in units from the foot and the left of the screen.
    static engine::Ui::ShownBox StampsBox()
    {
        engine::Ui::ShownBox around{{engine::Ui::Width, engine::Ui::Height}, {0, 0}};
        for (int slot = 0; slot < BattleStampGroup::SlotCount; ++slot)
        {
            for (const engine::Ui::ShownBox& box : engine::Ui::VisibleBoxes("Stamp" + std::to_string(slot)))
            {
                around.Min = {std::min(around.Min.x, box.Min.x), std::min(around.Min.y, box.Min.y)};
                around.Max = {std::max(around.Max.x, box.Max.x), std::max(around.Max.y, box.Max.y)};
            }
        }
        return around;
    }
};

TEST_F(BattleHudStampTest, TheStampsOfferedUnaskedStayBelowTheArena)
{
    // The arena's border runs this far above the foot of the screen, and the skill buttons reach this high. The
    // turn's total damage reads at the right, from where its box begins.
    constexpr float ArenaFoot = 380;
    constexpr float SkillsTop = 222;
    const Ref<engine::UiRect> total =
        BattleHudManager::Instance()->TotalDamagePanel->Root->GetComponent<engine::UiRect>();
    const float totalLeft = total->ScreenCenter().x - total->Width() * 0.5f;
    ASSERT_GT(totalLeft, 300);
    float offered = 0;
    for (const auto& [kind, name] :
         {std::pair{StampKind::SMASH, "smash"}, {StampKind::KILL_THE_LAST_ENEMY, "last_enemy"}})
    {
        BattleHudManager::Instance()->CallEasyReactionStamp(kind);
        RunFrames(20);
        Photo(std::string("hud_stamps_offered_") + name);
        const engine::Ui::ShownBox box = StampsBox();
        ASSERT_GT(box.Max.y, 0) << name;
        EXPECT_LE(box.Max.y, ArenaFoot) << name;
        EXPECT_GE(box.Min.y, SkillsTop) << name;
        EXPECT_GE(box.Min.x, 0) << name;
        EXPECT_LE(box.Max.x, totalLeft) << name;
        // The strip behind them runs off the left of the screen, and ends short of the total's box.
        const std::vector<engine::Ui::ShownBox> strip = engine::Ui::VisibleBoxes("StripFace");
        ASSERT_EQ(strip.size(), 1u) << name;
        EXPECT_LE(strip[0].Max.x, totalLeft) << name;
        offered = std::max(offered, box.Max.y);
        ASSERT_TRUE(Await([] { return !BattleHudManager::Instance()->IsCommunicationMenuBusy(); }));
    }

    BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::NORMAL);
    RunFrames(20);
    Photo("hud_stamps_palette");
    EXPECT_GT(StampsBox().Max.y, offered);
}

// The pause menu puts the stamps away when it opens, and a reaction offered while it is open does not come up beneath
// it; once it has closed, the next one does.
TEST_F(BattleHudStampTest, AReactionOfferedUnderThePauseMenuStaysAway)
{
    ASSERT_TRUE(Press("MenuButton"));
    RunFrames(30);
    ASSERT_TRUE(BattleHudManager::Instance()->IsPauseMenuBusy());
    BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::SMASH);
    RunFrames(20);
    EXPECT_FALSE(BattleHudManager::Instance()->IsCommunicationMenuBusy());
    EXPECT_TRUE(engine::Ui::VisibleBoxes("StripFace").empty());

    ASSERT_TRUE(Press("バトルに戻る"));
    ASSERT_TRUE(Await([] { return !BattleHudManager::Instance()->IsPauseMenuBusy(); }));
    BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::SMASH);
    RunFrames(20);
    EXPECT_TRUE(BattleHudManager::Instance()->IsCommunicationMenuBusy());
}

// At the foot of the screen the offered stamps lie below the arena only while the camera frames all of it: an offer
// made while the camera is closed in waits until it has drawn back, and stamps on show go when it closes in.
TEST_F(BattleHudStampTest, OfferedStampsNeverLieOverAClosedInField)
{
    BattleHudManager& hud = *BattleHudManager::Instance();
    CameraCtrl& camera = *CameraCtrl::Instance();
    const auto aim = [&camera](const char* state) {
        camera.SetCamera(state, nullptr, {}, ::CameraSequence::DefaultLerp, ::CameraSequence::DefaultLerp,
                         ::CameraSequence::DefaultScale, CameraCtrl::BG_DISP_BORDER::SMALL,
                         CameraCtrl::DISP_AREA::BATTLE, CameraCtrl::CAMERA_PRIORITY::MAX);
        RunFrames(5);
        ASSERT_EQ(camera.Fsm->CurrentState().Name, state);
    };
    ASSERT_NO_FATAL_FAILURE(aim("FocusBusy"));
    hud.CallEasyReactionStamp(StampKind::SMASH);
    RunFrames(20);
    EXPECT_FALSE(hud.IsCommunicationMenuBusy());
    EXPECT_TRUE(engine::Ui::VisibleBoxes("StripFace").empty());

    ASSERT_NO_FATAL_FAILURE(aim("FocusStage"));
    RunFrames(20);
    EXPECT_TRUE(hud.IsCommunicationMenuBusy());
    EXPECT_EQ(engine::Ui::VisibleBoxes("StripFace").size(), 1u);

    // Gone at once, long before the offer would close by itself.
    ASSERT_NO_FATAL_FAILURE(aim("FocusBusy"));
    RunFrames(60);
    EXPECT_FALSE(hud.IsCommunicationMenuBusy());
    EXPECT_TRUE(engine::Ui::VisibleBoxes("StripFace").empty());
}

// The stamps that a shared battle offers by itself leave the battle playable: its own buttons answer a tap on their
// middle, and a flick on the arena moves the hero, while the short list is up.
TEST_F(BattleHudStampTest, TheBattleStaysPlayableWhileStampsAreOffered)
{
    const auto offer = [] {
        BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::SMASH);
        RunFrames(40);
        ASSERT_TRUE(BattleHudManager::Instance()->IsCommunicationMenuBusy());
    };
    const auto tapMiddle = [](const std::string& name) {
        const std::vector<engine::Ui::ShownBox> boxes = engine::Ui::VisibleBoxes(name);
        ASSERT_FALSE(boxes.empty()) << name;
        Tap((boxes.front().Min + boxes.front().Max) * 0.5f);
        RunFrames(10);
    };
    struct Control
    {
        std::string Name;
        std::function<bool()> Answered;
        std::function<void()> Undo;
    };
    const Control controls[] = {
        {"MenuButton", [] { return BattleHudManager::Instance()->IsPauseMenuBusy(); },
         [] {
             ASSERT_TRUE(Press("バトルに戻る"));
             ASSERT_TRUE(Await([] { return !BattleHudManager::Instance()->IsPauseMenuBusy(); }));
         }},
        {"Skill0", [] { return BattleHudManager::Instance()->GetSelectSkillIndex() == 0; },
         [] { BattleHudManager::Instance()->CallSkillMenuOnButton(0); }},
        {"AutoBattle", [] { return GameMain::Instance()->AutoPlay; },
         [] {
             ASSERT_TRUE(Press("AutoBattle"));
             ASSERT_FALSE(GameMain::Instance()->AutoPlay);
         }},
    };
    for (const Control& control : controls)
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        Hero()->Mana = FullMana;
        RunFrames(30);
        offer();
        tapMiddle(control.Name);
        const bool answered = control.Answered();
        EXPECT_TRUE(answered) << control.Name;
        if (answered)
            control.Undo();
        ASSERT_TRUE(Await([] { return !BattleHudManager::Instance()->IsCommunicationMenuBusy(); }));
    }

    ASSERT_TRUE(AwaitPlayerTurn());
    offer();
    Photo("hud_stamps_in_a_turn");
    const Vec3 before = Hero()->Position;
    Flick();
    RunFrames(10);
    EXPECT_GT((Hero()->Position - before).Length(), 1.0f) << Describe();
}

} // namespace battle_hud_test

namespace battle_hud_test
{
// The turn counts over the units, on their plates.
class BattleHudPlateTest : public support::BattleFixture
{
protected:
    // The plates that show a turn count.
    static std::vector<Ref<BattleHudCharacterHoverPlate>> CountingPlates()
    {
        std::vector<Ref<BattleHudCharacterHoverPlate>> plates =
            engine::Scenes::FindComponents<BattleHudCharacterHoverPlate>();
        std::erase_if(plates, [](const Ref<BattleHudCharacterHoverPlate>& plate) {
            return !plate->TurnCountFrame || !plate->TurnCountFrame->IsActive() || plate->TurnCount->GetText().empty();
        });
        return plates;
    }

    // The pixels of the screen box of this centre and half size, in a picture taken now at this scale.
    static std::vector<uint8_t> BoxPixels(Vec2 center, Vec2 half, float scale)
    {
        const engine::Bitmap picture = Picture(scale);
        std::vector<uint8_t> pixels;
        for (int y = static_cast<int>((engine::Ui::Height - center.y - half.y) * scale);
             y < static_cast<int>((engine::Ui::Height - center.y + half.y) * scale); ++y)
            for (int x = static_cast<int>((center.x - half.x) * scale);
                 x < static_cast<int>((center.x + half.x) * scale); ++x)
                pixels.insert(pixels.end(), picture.At(x, y), picture.At(x, y) + 4);
        return pixels;
    }

    // Of the screen box of this centre and half size, with the plates put away: how many pixels clearly change when
    // the unit (and, with `effects`, every effect) is hidden, and how many pixels the box holds. The effects stay
    // hidden.
    static std::pair<int, int> PixelsOfUnitUnder(Vec2 center, Vec2 half, const Ref<engine::Node>& unit,
                                                 bool effects = false)
    {
        constexpr float Scale = 0.5f;
        const Ref<engine::Node> plateLayer = BattleHudManager::Instance()->HoverPlate->HoverRect;
        plateLayer->SetActive(false);
        const std::vector<uint8_t> with = BoxPixels(center, half, Scale);
        unit->SetActive(false);
        if (effects)
            for (const Ref<VfxObject>& effect : engine::Scenes::FindComponents<VfxObject>())
                effect->GetNode()->SetActive(false);
        const std::vector<uint8_t> without = BoxPixels(center, half, Scale);
        unit->SetActive(true);
        plateLayer->SetActive(true);
        EXPECT_EQ(with.size(), without.size());
        int covered = 0;
        for (size_t index = 0; index + 3 < std::min(with.size(), without.size()); index += 4)
            covered += std::abs(with[index] - without[index]) + std::abs(with[index + 1] - without[index + 1]) > 30;
        return {covered, static_cast<int>(with.size() / 4)};
    }

    // Where a box's foot stands on the screen.
    static float Foot(const Ref<engine::UiRect>& rect) { return rect->ScreenCenter().y - rect->Height() * 0.5f; }

    // Shows each panel at the top of the arena alone, a boss's own gauge of several bars (a raid's bonus order stands
    // under the arena), and hands it to `check` once the plates have had time to move out of its way.
    static void WithEachTopPanelAlone(const std::function<void(const Ref<engine::Node>&)>& check)
    {
        BattleHudManager& hud = *BattleHudManager::Instance();
        for (const Ref<engine::Node>& panel : {hud.OptionalGauge->GetNode()})
        {
            hud.BonusOrder->GetNode()->SetActive(false);
            hud.OptionalGauge->GetNode()->SetActive(false);
            panel->SetActive(true);
            RunFrames(30);
            check(panel);
        }
    }

    // The one turn count on show, the boss's, keeps under that line.
    static void ExpectTheCountUnder(float line, const std::string& what)
    {
        const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
        EXPECT_EQ(plates.size(), 1u) << what;
        for (const Ref<BattleHudCharacterHoverPlate>& plate : plates)
        {
            const Ref<engine::UiRect> count = plate->TurnCount->GetRect();
            EXPECT_LE(count->ScreenCenter().y + count->Height() * 0.5f, line) << what;
        }
    }

    // A count's box on the screen, widened on every side by `margin`.
    static Vec4 BoxOf(const Ref<engine::UiRect>& rect, float margin = 0.0f)
    {
        const Vec2 center = rect->ScreenCenter();
        const Vec2 half = rect->Size() * 0.5f + Vec2{margin, margin};
        return {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
    }
    static bool Meet(const Vec4& a, const Vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }
    // Where a point of a unit, `height` over its feet, is seen.
    static Vec2 Seen(const BattleHudCharacterContext& unit, float height)
    {
        const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
        const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
        return origin + hud::Project(unit.Position + Vec3::Up * height, panel->Size()).value();
    }
    // The plate that belongs to that enemy: the counting plate nearest to where its count would stand.
    static Ref<BattleHudCharacterHoverPlate> PlateOf(int enemy)
    {
        const Vec2 own =
            Seen(*Enemy(enemy)->BattleHudCharacterContext, Enemy(enemy)->BattleHudCharacterContext->Height);
        Ref<BattleHudCharacterHoverPlate> nearest;
        float best = 1e9f;
        for (const Ref<BattleHudCharacterHoverPlate>& plate : CountingPlates())
            if (const float off = (plate->TurnCount->GetRect()->ScreenCenter() - own).Length(); off < best)
                best = off, nearest = plate;
        return nearest;
    }

    // With a foe standing just behind the hero whose turn it is, drawn over the hero's head in the view: the one
    // foe's count, its element and its bar keep off the hero's head, from its brow, and off the turn marker above it,
    // up to the marker's tip, and are not hidden by them.
    static void ExpectTheHerosCrownClear(const std::string& what)
    {
        ASSERT_TRUE(Hero()->StandbyVfxHead) << "the hero whose turn it is wears no marker";
        const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
        const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
        const BattleHudCharacterContext& hero = *Hero()->BattleHudCharacterContext;
        std::vector<Vec2> crown;
        for (float height = hero.Height - 0.4f; height <= Hero()->StandbyVfxHead->PositionOffset.y + 0.4f;
             height += 0.1f)
            crown.push_back(origin + hud::Project(hero.Position + Vec3::Up * height, panel->Size()).value());
        const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
        ASSERT_FALSE(plates.empty()) << what;
        for (const Ref<BattleHudCharacterHoverPlate>& plate : plates)
            for (const Ref<engine::UiRect>& readout :
                 {plate->TurnCount->GetRect(), plate->Element->GetRect(), plate->HpBgRect})
            {
                if (!readout->GetNode()->IsActive())
                    continue;
                const Vec2 center = readout->ScreenCenter();
                const Vec2 half = readout->Size() * 0.5f;
                for (const Vec2& point : crown)
                    EXPECT_FALSE(std::abs(point.x - center.x) < half.x && std::abs(point.y - center.y) < half.y)
                        << what << ": " << readout->GetNode()->Name << " at " << center.x << ", " << center.y
                        << " covers the hero's head at " << point.x << ", " << point.y;
            }
        // A lone foe's count, kept off the crown, stays on that foe's side of it, so that it still reads as that foe's.
        if (plates.size() == 1)
        {
            const BattleHudCharacterContext& foe = *Enemy()->BattleHudCharacterContext;
            const float head = crown.front().x;
            const float own = origin.x + hud::Project(foe.Position + Vec3::Up * foe.Height, panel->Size()).value().x;
            const float shown = plates.front()->TurnCount->GetRect()->ScreenCenter().x;
            // A foe right behind the head has no side of its own: either reads as its.
            if (std::abs(own - head) > 1.0f)
                EXPECT_EQ(own < head, shown < head)
                    << what << ": the count at " << shown << " has crossed the hero's head at " << head
                    << " from its foe at " << own;
        }
        EXPECT_TRUE(Sees("2")) << what;
    }
};

// A boss that stands at the top of the arena, right under its own gauge.
class BattleHudBossPlateTest : public BattleHudPlateTest
{
};

TEST_F(BattleHudBossPlateTest, TheTurnCountOfABossStandingHighStaysUnderItsGauge)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.Model = "em023_01", .At = {0, 7}, .IsBoss = true}}}}}));
    RunFrames(30);
    Photo("hud_boss_high");
    const Ref<engine::UiRect> bar = BattleHudManager::Instance()->BossHp->HpGauge;
    ASSERT_TRUE(bar->GetNode()->IsActive());
    ExpectTheCountUnder(Foot(bar), "the boss's gauge");
}

// The hero whose turn it is, standing at the top rim right under the boss's gauge, still shows its arrow: about as
// much of it is seen below the gauge as of the arrow of a hero in the open field.
TEST_F(BattleHudBossPlateTest, TheMoversArrowAtTheTopRimIsSeenBelowTheBossGauge)
{
    const auto arrowSeen = [this](Vec2 at, const std::string& what) {
        EXPECT_TRUE(
            Start({.Party = {{.At = at}}, .Stages = {{.Enemies = {{.At = {-4, 1}, .FirstWait = 3, .IsBoss = true}}}}}));
        RunFrames(30);
        Photo("hud_mover_arrow_" + what);
        const Ref<engine::UiRect> bar = BattleHudManager::Instance()->BossHp->HpGauge;
        const Ref<VfxObject> arrow = Hero()->StandbyVfxHead;
        EXPECT_TRUE(bar->GetNode()->IsActive() && arrow) << what;
        if (!arrow)
            return 0;
        // Everything under the gauge's foot, with the plates put away.
        const Vec2 half{engine::Ui::Width * 0.5f, Foot(bar) * 0.5f};
        const Ref<engine::Node> plateLayer = BattleHudManager::Instance()->HoverPlate->HoverRect;
        plateLayer->SetActive(false);
        const std::vector<uint8_t> with = BoxPixels(half, half, 0.5f);
        arrow->GetNode()->SetActive(false);
        const std::vector<uint8_t> without = BoxPixels(half, half, 0.5f);
        arrow->GetNode()->SetActive(true);
        plateLayer->SetActive(true);
        int seen = 0;
        for (size_t index = 0; index + 3 < std::min(with.size(), without.size()); index += 4)
            seen += std::abs(with[index] - without[index]) + std::abs(with[index + 1] - without[index + 1]) > 30;
        return seen;
    };
    const int inTheOpen = arrowSeen({0, -4}, "open");
    ASSERT_GT(inTheOpen, 20);
    for (const Vec2 at : {Vec2{0, 7}, Vec2{2.5f, 6.4f}})
        EXPECT_GT(arrowSeen(at, engine::Format("rim_{}", static_cast<int>(at.x))) * 2, inTheOpen)
            << "at " << at.x << ", " << at.y;
}

// At the top rim the whole arrow comes under the gauge, its tip too as the arrow pulses: one lowered only by its foot
// still has its point under the gauge for part of every pulse.
TEST_F(BattleHudBossPlateTest, TheMoversArrowAtTheTopRimKeepsItsTipUnderTheBossGauge)
{
    ASSERT_TRUE(
        Start({.Party = {{.At = {0, 7}}}, .Stages = {{.Enemies = {{.At = {-4, 1}, .FirstWait = 3, .IsBoss = true}}}}}));
    RunFrames(30);
    const Ref<engine::UiRect> bar = BattleHudManager::Instance()->BossHp->HpGauge;
    const Ref<VfxObject> arrow = Hero()->StandbyVfxHead;
    ASSERT_TRUE(bar->GetNode()->IsActive() && arrow);
    // The band over the gauge's foot, drawn with the gauge and the plates put away, so that an arrow under it shows.
    const float foot = Foot(bar);
    const Vec2 half{engine::Ui::Width * 0.5f, (engine::Ui::Height - foot) * 0.5f};
    const Vec2 center{half.x, foot + half.y};
    const Ref<engine::Node> gauge = BattleHudManager::Instance()->BossHp->GetNode();
    const Ref<engine::Node> plateLayer = BattleHudManager::Instance()->HoverPlate->HoverRect;
    int most = 0;
    for (int sample = 0; sample < 16; ++sample)
    {
        RunFrames(4);
        gauge->SetActive(false);
        plateLayer->SetActive(false);
        const std::vector<uint8_t> with = BoxPixels(center, half, 0.5f);
        arrow->GetNode()->SetActive(false);
        const std::vector<uint8_t> without = BoxPixels(center, half, 0.5f);
        arrow->GetNode()->SetActive(true);
        plateLayer->SetActive(true);
        gauge->SetActive(true);
        int above = 0;
        for (size_t index = 0; index + 3 < std::min(with.size(), without.size()); index += 4)
            above += std::abs(with[index] - without[index]) + std::abs(with[index + 1] - without[index + 1]) > 30;
        most = std::max(most, above);
    }
    EXPECT_LE(most, 3) << "pixels of the arrow under the gauge at the top of its pulse";
}

// A boss pressed against the top of the arena, where its gauge holds its count down: the count comes down beside the
// boss's head, not onto its face, and still stands by the boss rather than by anything else.
TEST_F(BattleHudBossPlateTest, TheTurnCountOfABossPressedUnderItsGaugeStandsBesideItsHead)
{
    // The shield knight, the great spider, the ice dragon and the gravity giant, at the top rim and at its corner.
    for (const char* model : {"em007_04", "em019_02", "em004_02", "em018_05"})
        for (const Vec2 at : {Vec2{0, 7}, Vec2{-3, 6.5f}})
        {
            const std::string what = engine::Format("{} at {}, {}", model, at.x, at.y);
            ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.Model = model, .At = at, .FirstWait = 2, .IsBoss = true}}}}}));
            RunFrames(30);
            Photo(engine::Format("hud_boss_pressed_{}_{}", model, static_cast<int>(at.x)));
            const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
            const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
            const BattleHudCharacterContext& boss = *Enemy()->BattleHudCharacterContext;
            const Vec2 head = origin + hud::Project(boss.Position + Vec3::Up * boss.Height, panel->Size()).value();
            const Vec2 feet = origin + hud::Project(boss.Position, panel->Size()).value();
            // The great spider brings its young: the boss's count is the one nearest over it.
            Ref<engine::UiRect> count;
            for (const Ref<BattleHudCharacterHoverPlate>& plate : CountingPlates())
                if (const Ref<engine::UiRect> shown = plate->TurnCount->GetRect();
                    !count || (shown->ScreenCenter() - head).Length() < (count->ScreenCenter() - head).Length())
                    count = shown;
            ASSERT_TRUE(count) << what;
            const Ref<engine::UiRect> bar = BattleHudManager::Instance()->BossHp->HpGauge;
            EXPECT_LE(count->ScreenCenter().y + count->Height() * 0.5f, Foot(bar)) << what;

            // Where the boss is drawn under the count.
            const Vec2 center = count->ScreenCenter();
            const Vec2 half = count->Size() * 0.5f;
            const auto [covered, pixels] = PixelsOfUnitUnder(center, half, Enemy()->GetNode());
            EXPECT_LT(covered * 4, pixels) << what << ": the count at " << center.x << ", " << center.y
                                           << " lies on the boss, " << covered << " of " << pixels << " pixels";

            // Still the boss's: beside it, level with its body, not off across the arena.
            const float tall = std::abs(head.y - feet.y);
            EXPECT_LT(std::abs(center.x - head.x), tall + count->Width())
                << what << ": the count at " << center.x << " has left the boss at " << head.x;
            EXPECT_GT(center.y, feet.y) << what << ": the count has sunk below the boss";
            // At the corner the ice dragon and the gravity giant leave room for the count toward the middle of the
            // arena, clear of the gauge's bars (the broader knight and spider do not): it goes there, not out toward
            // the rim.
            if (at.x < 0 && (model == std::string_view("em004_02") || model == std::string_view("em018_05")))
                EXPECT_GT(center.x, head.x) << what << ": the count went to the rim's side of the boss";
        }
}

// The gauge holds the drake's count down by a few units only, where it still overlaps no more than the top of the
// head: the count stays over the head, where a player looks for it. Held down by the whole of its height, it goes
// beside the body, off the face.
TEST_F(BattleHudBossPlateTest, ATurnCountHeldDownByAHairStaysOverTheBossesHead)
{
    struct Case
    {
        float Share; // how far the gauge holds the count down, in counts' heights
        bool OverTheHead;
    };
    for (const Case each : {Case{0.05f, true}, Case{0.17f, true}, Case{1.0f, false}})
    {
        const std::string what = engine::Format("held down by {} of the count's height", each.Share);
        ASSERT_TRUE(
            Start({.Stages = {{.Enemies = {{.Model = "em023_01", .At = {0, 1}, .FirstWait = 2, .IsBoss = true}}}}}));
        RunFrames(30);
        BattleHudHoverPlate& layer = *BattleHudManager::Instance()->HoverPlate;
        const Ref<engine::UiRect> panel = layer.HoverPlatePanelRect;
        const BattleHudCharacterContext& drake = *Enemy()->BattleHudCharacterContext;
        const Vec2 seen = hud::Project(drake.Position + Vec3::Up * drake.Height, panel->Size()).value();
        const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
        ASSERT_EQ(plates.size(), 1u) << what;
        const Ref<engine::UiRect> count = plates.front()->TurnCount->GetRect();
        // The gauge's foot brought down to where it holds the top of the plate that much under the head.
        const Ref<engine::UiRect> gauge = layer.BossHpGauge;
        ASSERT_TRUE(gauge->GetNode()->IsActiveSelf()) << what;
        const float clearance = (gauge->Height() + gauge->SizeDelta.y) * 0.5f;
        gauge->AnchoredPosition.y =
            seen.y + plates.front()->Reach() - each.Share * count->Height() + clearance - panel->Size().y * 0.5f;
        RunFrames(5);
        Photo(engine::Format("hud_boss_held_{}", static_cast<int>(each.Share * 100)));
        const Vec2 head = panel->ScreenCenter() - panel->Size() * 0.5f + seen;
        const Vec2 center = count->ScreenCenter();
        if (each.OverTheHead)
            EXPECT_LT((center - head).Length(), count->Width())
                << what << ": the count at " << center.x << ", " << center.y << " has left the head at " << head.x
                << ", " << head.y;
        else
            EXPECT_GT(std::abs(center.x - head.x), count->Width())
                << what << ": the count at " << center.x << " stays on the face at " << head.x;
    }
}

// The panel at the top of the arena, a boss's own gauge of several bars, stays readable over a boss that stands right
// under it.
TEST_F(BattleHudBossPlateTest, TheTurnCountOfABossStandingHighStaysUnderThePanelsAtTheTop)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.Model = "em023_01", .At = {1, 7}, .IsBoss = true}}}}}));
    WithEachTopPanelAlone([](const Ref<engine::Node>& panel) {
        Photo("hud_boss_under_" + panel->Name);
        ExpectTheCountUnder(Foot(panel->GetComponent<engine::UiRect>()), panel->Name);
    });
}

// The counts of a raid stand one under another at the top left: a foe's plate sent down under the first must not come
// to rest on the one under it.
TEST_F(BattleHudPlateTest, AFoesPlateUnderTheRaidsCountsKeepsOffEachOfThem)
{
    for (const Vec2 at : {Vec2{-3.5f, 5.5f}, Vec2{-3, 6.5f}, Vec2{-2.5f, 7.5f}})
    {
        ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.Model = "em014_01", .At = at, .FirstWait = 2}}}}}));
        BattleHudManager& hud = *BattleHudManager::Instance();
        const std::vector<Ref<engine::Node>> counts = {hud.RaidPoint->GetNode(), hud.QuestClearCount->GetNode()};
        for (const Ref<engine::Node>& count : counts)
            count->SetActive(true);
        RunFrames(30);
        const std::string what = engine::Format("a foe at {}, {}", at.x, at.y);
        Photo(engine::Format("hud_foe_under_raid_counts_{}", static_cast<int>(at.y)));
        const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
        ASSERT_EQ(plates.size(), 1u) << what;
        for (const Ref<engine::UiRect>& readout :
             {plates[0]->TurnCount->GetRect(), plates[0]->Element->GetRect(), plates[0]->HpBgRect})
            for (const Ref<engine::Node>& count : counts)
            {
                const Ref<engine::UiRect> panel = count->GetComponent<engine::UiRect>();
                const Vec2 gap = readout->ScreenCenter() - panel->ScreenCenter();
                const Vec2 reach = (readout->Size() + panel->Size()) * 0.5f;
                EXPECT_FALSE(std::abs(gap.x) < reach.x && std::abs(gap.y) < reach.y)
                    << what << ": " << readout->GetNode()->Name << " at " << readout->ScreenCenter().x << ", "
                    << readout->ScreenCenter().y << " lies on " << count->Name;
            }
    }
}

// The countdown balloon of a slow member of a shared battle reads in a boss fight: over whichever member it stands, it
// lies on that member's panel, above its hit points, and off the other panels, the boss's gauge, a bonus order and a
// boss's gauge of several bars, which stand under the panels.
TEST_F(BattleHudBossPlateTest, TheBalloonOverASlowMemberKeepsClearOfTheBossPanels)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0001", .At = {-3, -4}},
                                 {.Model = "pl0003", .At = {-1, -5}},
                                 {.Model = "pl0005", .At = {1, -5}},
                                 {.Model = "pl0007", .At = {3, -4}}},
                       .Stages = {{.Enemies = {{.Model = "em023_01", .At = {0, 7}, .IsBoss = true}}}}}));
    BattleHudManager& hud = *BattleHudManager::Instance();
    hud.CallBossHp(1000, 1000);
    hud.BonusOrder->GetNode()->SetActive(true);
    hud.OptionalGauge->GetNode()->SetActive(true);
    RunFrames(30);
    using Box = std::array<float, 4>; // left, right, bottom, top
    // A box on the screen, in canvas units, with the scale of the groups that hold it.
    const auto box = [&hud](const Ref<engine::Node>& node) {
        const Ref<engine::UiRect> rect = node->GetComponent<engine::UiRect>();
        const float scale = node->WorldScale().x / hud.GetNode()->WorldScale().x;
        const Vec2 center = rect->ScreenCenter();
        const Vec2 half = rect->Size() * (0.5f * scale);
        return Box{center.x - half.x, center.x + half.x, center.y - half.y, center.y + half.y};
    };
    const auto meets = [](const Box& a, const Box& b) {
        return a[0] < b[1] && b[0] < a[1] && a[2] < b[3] && b[2] < a[3];
    };
    const auto within = [](const Box& a, const Box& b) {
        return a[0] >= b[0] && a[1] <= b[1] && a[2] >= b[2] && a[3] <= b[3];
    };
    BattleHudTopMenu& top = *hud.TopMenu;
    ASSERT_EQ(top.Icons.size(), 4u);
    for (int order = 1; order <= 4; ++order)
    {
        top.MultiControlInActive(9, order, order % 2 == 0, 0);
        RunFrames(2);
        if (order == 1)
            Photo("hud_boss_balloon");
        const Box balloon = box(top.Ballon->GetNode());
        const std::string where =
            engine::Format("member {}: balloon {}..{} x {}..{}", order, balloon[0], balloon[1], balloon[2], balloon[3]);
        const BattleHudCharacterStatus& own = *top.Icons[order - 1];
        EXPECT_TRUE(within(balloon, box(own.GetNode()))) << where;
        EXPECT_FALSE(meets(balloon, box(own.HpGaugeMask->Parent()))) << where << " hides the hit points";
        std::vector<Ref<engine::Node>> others = {hud.BossHp->GetNode(), hud.BonusOrder->GetNode(),
                                                 hud.OptionalGauge->GetNode()};
        for (const Ref<BattleHudCharacterStatus>& icon : top.Icons)
            if (icon.Get() != &own)
                others.push_back(icon->GetNode());
        for (const Ref<engine::Node>& other : others)
        {
            const Box them = box(other);
            EXPECT_FALSE(meets(balloon, them))
                << where << " meets " << other->Name << " " << them[2] << ".." << them[3];
        }
        top.MultiControlActive();
    }
}

// Bosses that wear parts about their heads: the light dragon its halo of beads and, while it is up, its barrier, the
// wyvern its wings, the golem its limbs and the basilisk its crest. Whatever of them lies behind the turn count must
// not show through it, or a bead beside a "1" reads as "1,".
class BattleHudBossCountTest : public BattleHudPlateTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(BattleHudBossCountTest, NothingOfTheBossShowsThroughItsTurnCount)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.Model = GetParam(), .At = {0, 3}, .IsBoss = true}}}}}));
    if (const Ref<Em024> dragon = Enemy().As<Em024>())
        dragon->SetBarrier(true);
    RunFrames(30);
    Photo(std::string("hud_count_over_") + GetParam());
    const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
    ASSERT_EQ(plates.size(), 1u);
    const Ref<engine::UiRect> count = plates[0]->TurnCount->GetRect();
    const float shrink = count->GetNode()->WorldScale().x / BattleHudManager::Instance()->GetNode()->WorldScale().x;
    const Vec2 center = count->ScreenCenter();
    const Vec2 half = count->Size() * (0.5f * shrink);

    // The pixels of the count's box, as drawn now.
    constexpr float Scale = 0.5f;
    const auto countBox = [&] { return BoxPixels(center, half, Scale); };
    const std::vector<uint8_t> withBoss = countBox();
    ASSERT_FALSE(withBoss.empty());
    Enemy()->GetNode()->SetActive(false);
    for (const Ref<VfxObject>& effect : engine::Scenes::FindComponents<VfxObject>())
        effect->GetNode()->SetActive(false);
    const std::vector<uint8_t> withoutBoss = countBox();
    ASSERT_EQ(withBoss.size(), withoutBoss.size());
    int changed = 0;
    for (size_t index = 0; index < withBoss.size(); index += 4)
        changed += !std::equal(&withBoss[index], &withBoss[index] + 4, &withoutBoss[index]);
    EXPECT_EQ(changed, 0) << "of " << withBoss.size() / 4 << " pixels in the count at " << center.x << ", " << center.y;
}

INSTANTIATE_TEST_SUITE_P(Bosses, BattleHudBossCountTest,
                         testing::Values("em024_04", "em003_01", "em022_01", "em036_03"));

// The wyvern's count stands over its head, not on its face: on the ground anywhere in the arena, and over its body
// risen into the air while it flies.
TEST_F(BattleHudBossPlateTest, TheWyvernsTurnCountKeepsOffItsBodyOnTheGroundAndInFlight)
{
    for (const bool flying : {false, true})
        for (const Vec2 at : {Vec2{0, 0}, Vec2{-2, 1.5f}})
        {
            const std::string what = engine::Format("{} at {}, {}", flying ? "flying" : "standing", at.x, at.y);
            ASSERT_TRUE(
                Start({.Stages = {{.Enemies = {{.Model = "em003_01", .At = at, .FirstWait = 2, .IsBoss = true}}}}}));
            const Ref<Em003> wyvern = Enemy().As<Em003>();
            ASSERT_TRUE(wyvern) << what;
            wyvern->IsFlying = flying;
            RunFrames(60);
            ASSERT_EQ(wyvern->FlightLift > 1, flying) << what;
            Photo(engine::Format("hud_wyvern_count_{}_{}", flying ? "flying" : "standing", static_cast<int>(at.y)));
            const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
            ASSERT_EQ(plates.size(), 1u) << what;
            const Ref<engine::UiRect> count = plates[0]->TurnCount->GetRect();
            const float shrink =
                count->GetNode()->WorldScale().x / BattleHudManager::Instance()->GetNode()->WorldScale().x;
            const Vec2 center = count->ScreenCenter();
            const Vec2 half = count->Size() * (0.5f * shrink);

            // The pixels under the count's box, with and without the wyvern and its effects.
            const auto [covered, pixels] = PixelsOfUnitUnder(center, half, wyvern->GetNode(), true);
            ASSERT_GT(pixels, 0) << what;
            EXPECT_LT(covered * 4, pixels) << what << ": the count at " << center.x << ", " << center.y
                                           << " lies on the wyvern, " << covered << " of " << pixels << " pixels";

            // Still its own: over it or, held down by the gauge, beside its head; not off across the arena.
            const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
            const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
            const BattleHudCharacterContext& boss = *wyvern->BattleHudCharacterContext;
            const Vec2 head = origin + hud::Project(boss.Position + Vec3::Up * boss.Height, panel->Size()).value();
            const Vec2 feet = origin + hud::Project(boss.Position, panel->Size()).value();
            EXPECT_LT(std::abs(center.x - head.x), std::abs(head.y - feet.y) + count->Width()) << what;
            EXPECT_GT(center.y, feet.y) << what;
        }
}

// The armadillo curled up behind its guard keeps its count just over its shell: neither on the shell nor floating
// off it.
TEST_F(BattleHudPlateTest, TheCountOfTheArmadilloInItsGuardSitsJustOverItsShell)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.Model = "em048_01", .At = {0, 0}}}}}}));
    const Ref<EnemyBase> armadillo = Enemy();
    Flick();
    ASSERT_TRUE(Await([&] { return armadillo->Fsm->CurrentState().Name == "Guard"; }, 200));
    ASSERT_TRUE(AwaitPlayerTurn());
    // The hero that struck it stays on top of it; it steps off so that the count has only the shell to keep clear of.
    Hero()->Position = {3, 0, -4};
    RunFrames(30);
    Photo("hud_armadillo_guard_count");
    const BattleHudCharacterContext& context = *armadillo->BattleHudCharacterContext;
    ASSERT_FLOAT_EQ(context.Height, armadillo->CharacterSetup()->UIOffsetDown) << "not in its guard";

    const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
    ASSERT_EQ(plates.size(), 1u);
    const Ref<engine::UiRect> count = plates[0]->TurnCount->GetRect();
    const float shrink = count->GetNode()->WorldScale().x / BattleHudManager::Instance()->GetNode()->WorldScale().x;
    const Vec2 center = count->ScreenCenter();
    const Vec2 half = count->Size() * (0.5f * shrink);

    const auto [covered, pixels] = PixelsOfUnitUnder(center, half, armadillo->GetNode());
    ASSERT_GT(pixels, 0);
    EXPECT_LT(covered * 4, pixels) << "the count at " << center.x << ", " << center.y << " lies on the shell, "
                                   << covered << " of " << pixels << " pixels";

    // Its foot stands no more than its own height over the top of the drawn shell.
    float top = 0;
    for (const Vec3& point : support::DrawnBody(armadillo))
        top = std::max(top, point.y - armadillo->Position.y);
    const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
    const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
    const Vec2 shell = origin + hud::Project(context.Position + Vec3::Up * top, panel->Size()).value();
    EXPECT_LT(center.y - half.y - shell.y, half.y * 2)
        << "the count at " << center.y << " floats off the shell's top at " << shell.y;
    EXPECT_LT(std::abs(center.x - shell.x), half.x * 2) << "the count has left the armadillo";
}

// A close-up of a boss that leaves a hero above the framed arena, as the raid's dragons' attacks do.
class BattleHudCloseUpTest : public BattleHudPlateTest
{
protected:
    // The foot of all that the boss's gauge draws, its bars and its letters, on the screen.
    static float GaugeFoot()
    {
        float foot = engine::Ui::Height;
        for (const Ref<engine::Image>& part :
             BattleHudManager::Instance()->BossHp->GetNode()->GetComponentsInChildren<engine::Image>())
            if (const engine::Ui::ShownBox box = engine::Ui::VisibleBoxOf(*part->GetNode()); box.Max.x > box.Min.x)
                foot = std::min(foot, box.Min.y);
        return foot;
    }
};

// A number never comes into the boss's gauge or its letters, nor is it held under them away from its unit, where it
// would read as the boss's. In a close-up, a hero wholly above the gauge shows no number, and one still partly seen
// below it has its number there, by the hero. A tall boss's number is held under the gauge, over the boss.
TEST_F(BattleHudCloseUpTest, ANumberNearTheBossGaugeStaysByItsUnitAndOffTheGauge)
{
    struct Case
    {
        const char* What;
        Vec2 HeroAt;
        Vec2 BossAt;
        bool IsCloseUp;
        bool IsOnBoss;
        bool IsSeen;
    };
    for (const Case& hit : {Case{"hero_above", {-3.5f, 6.5f}, {0, 0}, true, false, false},
                            Case{"hero_under_gauge", {-3.0f, 4.5f}, {0, 0}, true, false, true},
                            Case{"tall_boss", {0, -4}, {0, 7}, false, true, true}})
    {
        ASSERT_TRUE(Start(
            {.Party = {{.Model = "pl0003", .At = hit.HeroAt}, {.Model = "pl0001", .At = {0, -4}}},
             .Stages = {{.Enemies = {{.Model = "em023_01", .At = hit.BossAt, .FirstWait = 3, .IsBoss = true}}}}}));
        BattleHudManager& hud = *BattleHudManager::Instance();
        RunFrames(30);
        if (hit.IsCloseUp)
            CameraCtrl::Instance()->SetCamera("FocusUnit", Enemy(), Vec3::Zero, 1.0f, 1.0f, 5.0f);
        RunFrames(30);
        ASSERT_TRUE(hud.BossHp->HpGauge->GetNode()->IsActive()) << hit.What;
        const float gaugeFoot = GaugeFoot();
        const Ref<engine::UiRect> panel = hud.DamagePanel->GetRect();
        const Shared<BattleHudCharacterContext> unit =
            hit.IsOnBoss ? Enemy()->BattleHudCharacterContext : Hero()->BattleHudCharacterContext;
        const std::optional<Vec2> foot = hud::Project(unit->DamagePosition, panel->Size());
        const std::optional<Vec2> head = hud::Project(unit->DamagePosition + Vec3::Up * unit->Height, panel->Size());
        ASSERT_TRUE(foot && head);
        const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
        const Vec2 footSeen = *foot + origin, headSeen = *head + origin;

        hud.CallDamage(unit, {0, 1}, 670, hit.IsOnBoss ? BattleHudDamageType::NORMAL : BattleHudDamageType::PLAYER,
                       false, false, false);
        const std::vector<Ref<BattleHudDamage>> shown = engine::Scenes::FindComponents<BattleHudDamage>();
        const auto found = std::ranges::find_if(shown, [](const Ref<BattleHudDamage>& number) {
            return number->GetNode()->IsActive() && number->Damage->GetText() == "670";
        });
        ASSERT_NE(found, shown.end()) << hit.What;
        const Ref<BattleHudDamage> number = *found;
        int seenFrames = 0;
        for (int frame = 0; frame < 90 && number; ++frame)
        {
            RunFrames(1);
            if (frame == 20)
                Photo(std::string("hud_number_near_boss_gauge_") + hit.What);
            if (!number)
                break;
            const engine::Ui::ShownBox box = engine::Ui::VisibleBoxOf(*number->Damage->GetNode());
            if (box.Max.x <= box.Min.x)
                continue;
            ++seenFrames;
            EXPECT_LE(box.Max.y, gaugeFoot) << hit.What << " in frame " << frame;
            // Beside the unit, between a little under its foot and a little over its head.
            const Vec2 place = number->Position->ScreenCenter();
            EXPECT_LT(std::abs(place.x - footSeen.x), 320.0f) << hit.What << " in frame " << frame;
            EXPECT_GT(place.y, footSeen.y - 100.0f) << hit.What << " in frame " << frame;
            EXPECT_LT(place.y, std::max(headSeen.y, footSeen.y) + 200.0f) << hit.What << " in frame " << frame;
        }
        EXPECT_EQ(seenFrames > 0, hit.IsSeen)
            << hit.What << ": the foot at " << footSeen.x << ", " << footSeen.y << ", the gauge's at " << gaugeFoot;
    }
}

// A close-up of the boss that leaves a hero below the frame: the hero's number stands whole over the screen's foot and
// its corner buttons, not half under it.
TEST_F(BattleHudCloseUpTest, AHitOnAHeroBelowTheFrameIsToldWholeOverTheScreensFoot)
{
    ASSERT_TRUE(
        Start({.Party = {{.Model = "pl0003", .At = {-2.5f, -7}}, {.Model = "pl0001", .At = {0, -4}}},
               .Stages = {{.Enemies = {{.Model = "em023_01", .At = {0, 3}, .FirstWait = 3, .IsBoss = true}}}}}));
    BattleHudManager& hud = *BattleHudManager::Instance();
    RunFrames(30);
    CameraCtrl::Instance()->SetCamera("FocusUnit", Enemy(), Vec3::Zero, 1.0f, 1.0f, 5.0f);
    RunFrames(30);
    const Ref<engine::UiRect> panel = hud.DamagePanel->GetRect();
    const BattleHudCharacterContext& hero = *Hero()->BattleHudCharacterContext;
    const std::optional<Vec2> head = hud::Project(hero.DamagePosition + Vec3::Up * hero.Height, panel->Size());
    ASSERT_TRUE(head);
    ASSERT_LT(head->y, 0.0f) << "the close-up frames the hero";
    const std::vector<engine::Ui::ShownBox> corner = engine::Ui::VisibleBoxes("AutoBattle");
    ASSERT_FALSE(corner.empty());
    const float cornerTop = corner.front().Max.y;

    hud.CallDamage(Hero()->BattleHudCharacterContext, {0, 1}, 3044, BattleHudDamageType::PLAYER, false, false, false);
    const std::vector<Ref<BattleHudDamage>> shown = engine::Scenes::FindComponents<BattleHudDamage>();
    const auto found = std::ranges::find_if(
        shown, [](const Ref<BattleHudDamage>& number) { return number->Damage->GetText() == "3044"; });
    ASSERT_NE(found, shown.end());
    const Ref<BattleHudDamage> number = *found;
    int seenFrames = 0;
    for (int frame = 0; frame < 60 && number; ++frame)
    {
        RunFrames(1);
        if (frame == 20)
            Photo("hud_number_below_the_frame");
        if (!number)
            break;
        const engine::Ui::ShownBox box = engine::Ui::VisibleBoxOf(*number->Damage->GetNode());
        if (box.Max.x <= box.Min.x)
            continue;
        ++seenFrames;
        // Its pop may carry it a few units down.
        const Ref<engine::UiRect> rect = number->Damage->GetRect();
        EXPECT_GE(rect->ScreenCenter().y - rect->Size().y * 0.5f, cornerTop - 8.0f)
            << "the number comes down under the screen's foot or onto its corner buttons in frame " << frame;
    }
    EXPECT_GT(seenFrames, 0);
}

// A borrowed hero wears the 助っ人 tag over its head; on its own turn the turn marker comes down onto that head too,
// and neither may hide the other.
TEST_F(BattleHudPlateTest, TheSupportTagKeepsOffTheTurnMarker)
{
    for (const std::string& model : {std::string("pl0007"), std::string("pl0003")})
    {
        Prepare({.Party = {{.Model = model, .At = {0, -2}}, {.Model = "pl0001", .At = {-4, -5}}}})
            ->PartyMember.front()
            .Character->IsHelper = true;
        ASSERT_TRUE(Enter());
        RunFrames(30);
        Photo("hud_support_tag_" + model);
        ASSERT_TRUE(Hero()->StandbyVfxHead) << "the hero whose turn it is wears no marker";
        const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
        const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
        const BattleHudCharacterContext& hero = *Hero()->BattleHudCharacterContext;
        std::vector<Ref<engine::Image>> tags;
        for (const Ref<BattleHudCharacterHoverPlate>& plate :
             engine::Scenes::FindComponents<BattleHudCharacterHoverPlate>())
            if (plate->SupportPlayerTag && plate->SupportPlayerTag->GetNode()->IsActive())
                tags.push_back(plate->SupportPlayerTag);
        ASSERT_EQ(tags.size(), 1u) << model << ": the borrowed hero shows no tag";
        const Vec2 center = tags[0]->GetRect()->ScreenCenter();
        const Vec2 half = tags[0]->GetRect()->Size() * 0.5f;
        // The marker, from its point down over the head to the top of its arrow.
        const float marker = Hero()->StandbyVfxHead->PositionOffset.y;
        for (float height = marker - 0.4f; height <= marker + 0.4f; height += 0.05f)
        {
            const Vec2 point = origin + hud::Project(hero.Position + Vec3::Up * height, panel->Size()).value();
            EXPECT_FALSE(std::abs(point.x - center.x) < half.x && std::abs(point.y - center.y) < half.y)
                << model << ": the tag at " << center.x << ", " << center.y << " covers the marker at " << point.y;
        }
    }
}

} // namespace battle_hud_test

namespace battle_hud_test
{
// In a shared battle each hero wears its player's 1P or 2P tag. Heroes of two players who end their turns together must
// keep their tags apart, as their plates are, or neither player can tell whose hero is whose.
class BattleHudSharedTagsTest : public support::BattleFixture
{
protected:
    // Two players of the room, each owning every other hero, as the room deals them out.
    void ShareTheParty()
    {
        GameMain::Instance()->IsMulti = true;
        MultiManager& multi = *MultiManager::Instance();
        multi.setGameMode(GAME_MODE::MULTI);
        for (int order = 0; order < 2; ++order)
        {
            multi.createUserInfo(FirstUserId + order, order + 1, order == 0);
            multi.getUserInfo(FirstUserId + order)->order = order;
        }
        for (int slot = 0; slot < 4; ++slot)
            Hero(slot)->PlayUserId = FirstUserId + slot % 2;
    }

    void TearDown() override
    {
        if (GameMain::Instance())
            GameMain::Instance()->IsMulti = false;
        if (MultiManager::Instance())
        {
            MultiManager::Instance()->setGameMode(GAME_MODE::NONE);
            MultiManager::Instance()->clearUserInfo();
        }
        support::BattleFixture::TearDown();
    }

    static constexpr uint32_t FirstUserId = 11;
};

TEST_F(BattleHudSharedTagsTest, TheTagsOfTwoPlayersHeroesStandingTogetherStayApart)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0001", .At = {0, -4}},
                                 {.Model = "pl0003", .At = {0.2f, -4}},
                                 {.Model = "pl0005", .At = {0.1f, -4.4f}},
                                 {.Model = "pl0007", .At = {3, -4}}}}));
    ShareTheParty();
    RunFrames(30);
    Photo("hud_shared_tags");
    std::vector<Vec2> tags;
    Vec2 size;
    for (const Ref<BattleHudCharacterHoverPlate>& plate :
         engine::Scenes::FindComponents<BattleHudCharacterHoverPlate>())
    {
        if (!plate->PlayerNumberAtMulti || !plate->PlayerNumberAtMulti->GetNode()->IsActive() ||
            !plate->PlayerNumberAtMulti->Sprite)
            continue;
        const Ref<engine::UiRect> rect = plate->PlayerNumberAtMulti->GetRect();
        tags.push_back(rect->ScreenCenter());
        size = rect->Size();
    }
    ASSERT_EQ(tags.size(), 4u) << "a hero of the shared battle shows no player's tag";
    ExpectApart(tags, size, "the players' tags");
}

// Heroes of both players gathered right in front of a boss wear their tags over it: there the tags are drawn faint, so
// that the boss shows through them, while the tag of a hero standing apart stays whole.
TEST_F(BattleHudSharedTagsTest, TheTagsOfHeroesGatheredBeforeABossLetItShowThrough)
{
    ASSERT_TRUE(
        Start({.Party = {{.Model = "pl0001", .At = {0, -1.6f}},
                         {.Model = "pl0003", .At = {0.3f, -1.8f}},
                         {.Model = "pl0005", .At = {-0.3f, -1.7f}},
                         {.Model = "pl0007", .At = {3.5f, -5}}},
               .Stages = {{.Enemies = {{.Model = "em023_01", .At = {0, 1}, .FirstWait = 3, .IsBoss = true}}}}}));
    ShareTheParty();
    RunFrames(30);
    Photo("hud_shared_tags_before_boss");
    // Where the boss's drawn body shows on the screen.
    const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
    const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
    std::vector<Vec2> boss;
    for (const Vec3& point : support::DrawnBody(Enemy()))
        boss.push_back(origin + hud::Project(point, panel->Size()).value());
    // A tag over a good part of the boss lets it show through; one clear of it is drawn whole, and one that grazes a
    // claw may be either.
    constexpr int Hides = 100;
    int faint = 0;
    int shown = 0;
    for (const Ref<BattleHudCharacterHoverPlate>& plate :
         engine::Scenes::FindComponents<BattleHudCharacterHoverPlate>())
    {
        const Ref<engine::Image>& tag = plate->PlayerNumberAtMulti;
        if (!tag || !tag->GetNode()->IsActive() || !tag->Sprite)
            continue;
        ++shown;
        const Vec2 center = tag->GetRect()->ScreenCenter();
        const Vec2 half = tag->GetRect()->Size() * 0.5f;
        const auto covered = std::ranges::count_if(boss, [&](Vec2 point) {
            return std::abs(point.x - center.x) < half.x && std::abs(point.y - center.y) < half.y;
        });
        if (covered >= Hides)
        {
            EXPECT_LT(tag->Color.a, 0.5f) << "the tag at " << center.x << ", " << center.y << " hides the boss";
            ++faint;
        }
        else if (covered == 0)
            EXPECT_EQ(tag->Color.a, 1.0f) << "the tag at " << center.x << ", " << center.y << " is faint off the boss";
    }
    EXPECT_EQ(shown, 4) << "a hero of the shared battle shows no player's tag";
    EXPECT_GE(faint, 2) << "the heroes gathered before the boss hide little of it";
}
} // namespace battle_hud_test

namespace battle_hud_test
{
// An event's counts and orders lie on the scenery under the arena: they hide no hero and no foe, nor the arena's rim,
// nor the buttons at the foot of the screen, nor each other when they show together, nor the chosen skill's name.
// They keep to the foot of the screen that the camera leaves free when it closes in on a hit, so that no fighter it
// frames then comes under them.
TEST_F(BattleHudPlateTest, AnEventsCountsAndOrdersStandOffTheArenaAndTheButtons)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0007", .At = {2, -4}}, {.Model = "pl0001", .At = {-3.5f, 6.5f}}},
                       .Stages = {{.Enemies = {{.Model = "em023_01", .At = {0, 5}, .IsBoss = true}}}}}));
    BattleHudManager& hud = *BattleHudManager::Instance();
    hud.CallBossHp(1000, 1000);
    const auto& camera = *CameraCtrl::Instance();
    // Where the units may go, on the screen, in canvas units from the bottom left.
    Vec4 arena{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec3 corner :
         {camera.StageBorderMin, camera.StageBorderMax, Vec3{camera.StageBorderMin.x, 0, camera.StageBorderMax.z},
          Vec3{camera.StageBorderMax.x, 0, camera.StageBorderMin.z}})
    {
        // The field's depth is drawn stretched, so that the tilted view shows it square.
        const Vec3 seen =
            engine::Camera::Main()->WorldToViewportPoint({corner.x, 0, corner.z * StageCtrl::Instance()->ZRate});
        const Vec2 point{seen.x * engine::Screen::Width, seen.y * engine::Screen::Height};
        arena = {std::min(arena.x, point.x), std::min(arena.y, point.y), std::max(arena.z, point.x),
                 std::max(arena.w, point.y)};
    }
    const auto boxOf = [](const Ref<engine::UiRect>& rect) {
        const Vec2 center = rect->ScreenCenter();
        const Vec2 half = rect->Size() * 0.5f;
        return Vec4{center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
    };
    const auto meet = [](const Vec4& a, const Vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; };
    // The corner buttons, and the skill buttons where four of them stand.
    const std::vector<Vec4> buttons{
        {8, 16, 132, 140}, {948, 16, 1072, 140}, {540 - 1.5f * 200 - 71, 136 - 71, 540 + 1.5f * 200 + 71, 136 + 71}};
    // The name of a chosen skill shows over any event's row.
    const std::vector<Ref<engine::Text>>& captions = hud.SkillMenu->SkillNameTextList;
    ASSERT_FALSE(captions.empty());
    const Vec4 caption = boxOf(captions.front()->GetRect());
    EXPECT_FALSE(meet(caption, arena)) << "the skill's name, " << caption.y << " to " << caption.w
                                       << ", lies over the arena from " << arena.y;
    // Where the turn's total comes in: no count goes under it, though an order may for the moments that it shows. It
    // comes in with every hit, the close-up's too, and may still show while the next hero's buttons come up.
    const Vec4 total = boxOf(hud.TotalDamagePanel->Root->GetComponent<engine::UiRect>());
    ASSERT_GT(total.z, total.x + 100);
    EXPECT_FALSE(meet(total, arena)) << "the turn's total lies over the arena";
    for (const Vec4& button : buttons)
        EXPECT_FALSE(meet(total, button)) << "the turn's total, " << total.x << " to " << total.z << " across and "
                                          << total.y << " to " << total.w << " up, lies over a button";
    EXPECT_LE(total.w, camera.DispAreaBottomBattle * engine::Screen::Height)
        << "the turn's total reaches over the foot that a hit's close-up leaves free";
    EXPECT_FALSE(meet(total, caption)) << "the turn's total lies under the skill's name";

    // The sets that events show together: a raid's or a ranking's, a defence raid's, a golem's.
    const std::vector<std::vector<Ref<engine::Node>>> sets{
        {hud.RaidPoint->GetNode(), hud.BonusOrder->GetNode()},
        {hud.RaidPoint->GetNode(), hud.RankingBonusOrder->GetNode()},
        {hud.BossTotalDamage->GetNode(), hud.QuestClearCount->GetNode()},
        {hud.GolemFinalModeCount->GetNode()},
    };
    for (const auto& set : sets)
    {
        for (const Ref<engine::Node>& panel : set)
            panel->SetActive(true);
        RunFrames(2);
        Photo("hud_event_" + set.front()->Name + "_" + set.back()->Name);
        for (size_t index = 0; index < set.size(); ++index)
        {
            const Vec4 box = boxOf(set[index]->GetComponent<engine::UiRect>());
            EXPECT_FALSE(meet(box, arena)) << set[index]->Name << " lies over the arena";
            for (const Vec4& button : buttons)
                EXPECT_FALSE(meet(box, button)) << set[index]->Name << " lies over a button";
            EXPECT_LE(box.w, camera.DispAreaBottomBattle * engine::Screen::Height)
                << set[index]->Name << " reaches over the foot that a hit's close-up leaves free";
            const bool isOrder =
                set[index] == hud.BonusOrder->GetNode() || set[index] == hud.RankingBonusOrder->GetNode();
            EXPECT_TRUE(isOrder || !meet(box, total)) << set[index]->Name << " lies under the turn's total";
            EXPECT_FALSE(meet(box, caption)) << set[index]->Name << " lies under the skill's name";
            for (size_t other = index + 1; other < set.size(); ++other)
                EXPECT_FALSE(meet(box, boxOf(set[other]->GetComponent<engine::UiRect>())))
                    << set[index]->Name << " lies over " << set[other]->Name;
        }
        for (const Ref<engine::Node>& panel : set)
            panel->SetActive(false);
    }
}
} // namespace battle_hud_test

namespace battle_hud_test
{
// The turn's total comes in over the right of the raid's order: the order fades out of its way, not to be read cut in
// half, and back once the total has gone.
TEST_F(BattleHudTest, ARaidsOrderStepsAsideWhileTheTurnsTotalShows)
{
    BattleHudManager& hud = Hud();
    const auto orderShows = [] { return !engine::Ui::VisibleBoxes("BonusOrderText").empty(); };
    hud.CallBonusOrder(static_cast<int>(RAID_BONUS_ORDER_TYPE::COMBO), 5);
    RunFrames(5);
    ASSERT_TRUE(orderShows());
    hud.CallTotalDamage(4321);
    RunFrames(10);
    Photo("hud_order_beside_total");
    EXPECT_FALSE(engine::Ui::VisibleBoxes("TotalDamageBand").empty());
    EXPECT_FALSE(orderShows()) << "the order is drawn under the turn's total";
    hud.CancelTotalDamage();
    EXPECT_TRUE(Await(orderShows, 90)) << "the order did not come back after the total";
    EXPECT_FALSE(hud.IsTotalDamageVisible());
}

// Each of an event's counts reads as its words and, beside them, its figure: the figure keeps clear of the words even
// at its largest, the whole life of the light dragon that the defence raid sends (six figures).
TEST_F(BattleHudPlateTest, AnEventsCountKeepsItsLargestFigureClearOfItsWords)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0007", .At = {2, -4}}}}));
    BattleHudManager& hud = *BattleHudManager::Instance();
    // As far as the letters reach across, in screen units: the words stand at the left of their box, the figure at
    // the right of its own, and a text too long for its box is drawn smaller to fit it.
    const auto letters = [](const Ref<engine::Text>& text) {
        engine::Ui::ShownBox box = engine::Ui::VisibleBoxOf(*text->GetNode());
        const float drawn = std::min(text->PreferredWidth(), text->GetRect()->Width()) * (box.Max.x - box.Min.x) /
                            text->GetRect()->Width();
        if (text->Align == engine::Alignment::MiddleRight)
            box.Min.x = box.Max.x - drawn;
        else
            box.Max.x = box.Min.x + drawn;
        return box;
    };
    const std::vector<BattleHudCounter*> counts{hud.RaidPoint.Get(), hud.BossTotalDamage.Get(),
                                                hud.QuestClearCount.Get(), hud.GolemFinalModeCount.Get()};
    for (BattleHudCounter* count : counts)
    {
        count->GetNode()->SetActive(true);
        count->CountText->SetText("220000");
        RunFrames(2);
        Ref<engine::Text> words;
        for (const Ref<engine::Text>& text : count->GetNode()->GetComponentsInChildren<engine::Text>())
            if (text != count->CountText)
                words = text;
        ASSERT_TRUE(words) << count->GetNode()->Name << " has no words";
        const engine::Ui::ShownBox said = letters(words);
        const engine::Ui::ShownBox figure = letters(count->CountText);
        EXPECT_GE(figure.Min.x - said.Max.x, 4)
            << count->GetNode()->Name << ": its figure, from " << figure.Min.x << ", runs into its words \""
            << words->GetText() << "\", to " << said.Max.x;
        count->GetNode()->SetActive(false);
    }
}
} // namespace battle_hud_test

namespace battle_hud_test
{
// The buttons at the foot of the screen, a hero's four skills between the corner buttons, keep apart, also while the
// skill buttons swell as their skills become usable. Several skills may become usable on one turn, when a hero's mana
// passes several costs at once, and then their buttons swell together; all four do so here, which is the most that
// they can grow. The window shows the phone's screen scaled to fit, so the gaps are counted in the pixels of a tall
// window and of a square one.
TEST_F(BattleHudPlateTest, TheButtonsAtTheFootKeepApartAtEitherWindowSize)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0007", .Skills = {40001, 40011, 40021, 40031}}}}));
    RunFrames(60);
    const std::vector<std::string> names{"Assist", "Skill0", "Skill1", "Skill2", "Skill3", "AutoBattle"};
    const auto boxes = [&names] {
        std::vector<engine::Ui::ShownBox> shown;
        for (const std::string& name : names)
        {
            const std::vector<engine::Ui::ShownBox> found = engine::Ui::VisibleBoxes(name);
            EXPECT_EQ(found.size(), 1u) << name << " does not show";
            shown.push_back(found.empty() ? engine::Ui::ShownBox{} : found.front());
        }
        return shown;
    };
    const std::vector<engine::Ui::ShownBox> rest = boxes();
    ASSERT_FALSE(HasFailure());

    // The pixels clear between two boxes, across or up and down, whichever is more, in a window that shows the screen
    // at that scale.
    const auto gap = [](const engine::Ui::ShownBox& a, const engine::Ui::ShownBox& b, float scale) {
        const auto clear = [scale](float aMin, float aMax, float bMin, float bMax) {
            return std::max(std::floor(bMin * scale) - std::ceil(aMax * scale),
                            std::floor(aMin * scale) - std::ceil(bMax * scale));
        };
        return std::max(clear(a.Min.x, a.Max.x, b.Min.x, b.Max.x), clear(a.Min.y, a.Max.y, b.Min.y, b.Max.y));
    };
    // Every two buttons keep at least this much of the screen between them, in whole pixels of the window.
    constexpr float Clear = 12;
    const std::vector<std::pair<const char*, float>> windows{{"540 x 960", 960 / engine::Ui::Height},
                                                             {"900 x 900", 900 / engine::Ui::Height}};
    const auto expectApart = [&](const std::vector<engine::Ui::ShownBox>& shown, const std::string& when) {
        for (const auto& [window, scale] : windows)
            for (size_t a = 0; a < shown.size(); ++a)
                for (size_t b = a + 1; b < shown.size(); ++b)
                    EXPECT_GE(gap(shown[a], shown[b], scale), std::floor(Clear * scale))
                        << window << ", " << when << ": " << names[a] << " and " << names[b] << " stand too close";
    };
    expectApart(rest, "at rest");

    // The buttons are round, and so is the ground that a spinning sparkle sweeps: how far such a disc keeps from a
    // button's ring, given the disc's middle and radius on the screen.
    const auto roundGap = [](Vec2 middle, float radius, const engine::Ui::ShownBox& button) {
        return (middle - (button.Min + button.Max) * 0.5f).Length() - radius - (button.Max.x - button.Min.x) * 0.5f;
    };

    // All four swell together, and are followed through the whole swell, frame by frame.
    const std::vector<Ref<BattleHudSkillButton>>& buttons = BattleHudManager::Instance()->SkillMenu->SkillButtons;
    for (const Ref<BattleHudSkillButton>& button : buttons)
        button->ButtonUsableReaction();
    float largest = 0;
    // The nearest that a shown sparkle comes to the ring of the button on its right, and where.
    std::optional<float> closest;
    std::string closestWhere;
    for (int frame = 0; frame < 50; ++frame)
    {
        RunFrames(1);
        const std::vector<engine::Ui::ShownBox> shown = boxes();
        largest = std::max(largest, (shown[1].Max.x - shown[1].Min.x) / (rest[1].Max.x - rest[1].Min.x));
        // The first frame where they come too close tells enough.
        if (!HasFailure())
            expectApart(shown, "swelling, frame " + std::to_string(frame));
        for (size_t slot = 0; slot < buttons.size(); ++slot)
        {
            if (!buttons[slot]->UsableEffect->IsActive())
                continue;
            // The sparkle turns, so its drawn box grows and shrinks; its middle and its size as laid out do not.
            const engine::Ui::ShownBox turned = engine::Ui::VisibleBoxOf(*buttons[slot]->UsableEffect);
            const float scale = (shown[slot + 1].Max.x - shown[slot + 1].Min.x) / buttons[slot]->GetRect()->Width();
            const float radius = buttons[slot]->UsableEffect->GetComponent<engine::UiRect>()->Width() * 0.5f * scale;
            const float gap = roundGap((turned.Min + turned.Max) * 0.5f, radius, shown[slot + 2]);
            if (!closest || gap < *closest)
            {
                closest = gap;
                closestWhere = "frame " + std::to_string(frame) + ", the sparkle of " + names[slot + 1] +
                               " by the ring of " + names[slot + 2];
            }
        }
    }
    EXPECT_NEAR(largest, 1.3f, 0.01f) << "the buttons did not swell to 1.3 times their size";
    // The sparkle at a swollen button's upper corner stays on its own button, off the ring of the next one.
    ASSERT_TRUE(closest) << "no sparkle showed while the buttons swelled";
    EXPECT_GE(*closest, 4.0f) << closestWhere;
}
} // namespace battle_hud_test

namespace battle_hud_test
{
// The bomb on the great spider's back is what the player is told to burn: its count stands clear of the bomb, right
// over it, wherever the spider stands, and comes down onto the spider's back once it has dropped the bomb. Near the
// top, where the boss's gauge leaves less room than the bomb would need, the count is raised only so far, and stays by
// it.
TEST_F(BattleHudPlateTest, TheGreatSpidersCountStandsClearOfTheBombOnItsBack)
{
    for (const Vec2 at : {Vec2{0, 2}, Vec2{-2.5f, 0.5f}, Vec2{2, 3.5f}, Vec2{0, 4}, Vec2{-2, 4.5f}})
    {
        const std::string what = "hud_spider_bomb_count_" + std::to_string(static_cast<int>(at.x * 10)) + "_" +
                                 std::to_string(static_cast<int>(at.y * 10));
        ASSERT_TRUE(
            Start({.Stages = {{.Enemies = {{.Model = "em019_02", .At = at, .FirstWait = 2, .IsBoss = true}}}}}));
        RunFrames(30);
        Photo(what);
        const Ref<Em019> spider = Enemy(0).As<Em019>();
        ASSERT_TRUE(spider && spider->BombRenderer && spider->HaveBomb) << what;
        const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
        const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
        const auto seen = [&](const std::vector<Ref<engine::Renderer>>& models) {
            const Vec4 box = hud::DrawnBox(models, panel->Size()).value();
            return Vec4{box.x + origin.x, box.y + origin.y, box.z + origin.x, box.w + origin.y};
        };
        const Vec4 bomb = seen({spider->BombRenderer});
        // Its spiderlings hatch round it; its count is the one nearest to the spider's own place.
        const Vec4 count = BoxOf(PlateOf(0)->TurnCountBacking->GetRect());
        const float shared = std::max(0.0f, std::min(count.z, bomb.z) - std::max(count.x, bomb.x)) *
                             std::max(0.0f, std::min(count.w, bomb.w) - std::max(count.y, bomb.y));
        EXPECT_LT(shared, (bomb.z - bomb.x) * (bomb.w - bomb.y) * 0.05f)
            << what << ": the count " << count.x << ".." << count.z << " x " << count.y << ".." << count.w
            << " covers the bomb " << bomb.x << ".." << bomb.z << " x " << bomb.y << ".." << bomb.w;
        // Still the spider's: touching what it draws, bomb and all, or just above it.
        const Vec4 body = seen(spider->BattleHudCharacterContext->Shapes);
        EXPECT_TRUE(count.x < body.z && body.x < count.z && count.y < body.w + 24) << what << ": the count has left it";

        spider->CastOffBomb();
        RunFrames(10);
        const Vec4 back = BoxOf(PlateOf(0)->TurnCountBacking->GetRect());
        const Vec4 bare = seen(spider->BattleHudCharacterContext->Shapes);
        EXPECT_LT(back.y, bare.w + 24) << what << ": without its bomb the count floats over nothing";
    }
}
} // namespace battle_hud_test

namespace battle_hud_test
{
// Boards as crowded as play leaves them, read off pictures of real fights: the golem's limbs among the heroes, and a
// spiderling half behind the priestess. Whatever the layout, a player must see at once which foe each count is for.
// Beside them stand boards set out by arena place, each with the checks of its own crowding: a foe behind a hero's
// head, foes one behind another, a foe among piled heroes. Each board is a test of its own, by the board's index, so
// that the boards run at once.
class BattleHudCrowdedBoardTest : public BattleHudPlateTest, public testing::WithParamInterface<size_t>
{
protected:
    struct Unit
    {
        std::string Model;
        Vec2 Seen;    // where its feet stand in the picture, in pixels
        int Wait = 0; // a foe's count; 0 for a hero
        bool Boss = false;
    };
    struct Layout
    {
        std::string Name;
        Vec2 Window; // the picture's size in pixels
        std::vector<Unit> Units;
        // A board set out by arena place rather than read off a picture, and what it asks of the counts there, in
        // place of the checks that every picture's board is held to.
        std::optional<support::BattlePlan> Plan = std::nullopt;
        std::function<void(const std::string& what)> Expect = nullptr;
    };

    // Where a point of a picture of this size lies on the screen: the screen is drawn across the middle of the window
    // at the largest scale that shows it whole.
    static Vec2 OnScreen(const Layout& layout, Vec2 pixel)
    {
        const float scale = std::min(layout.Window.x / engine::Ui::Width, layout.Window.y / engine::Ui::Height);
        return {(pixel.x - (layout.Window.x - engine::Ui::Width * scale) * 0.5f) / scale,
                engine::Ui::Height - pixel.y / scale};
    }

    // Which pixels of a picture at `Scale` show each of these units: those that change when it is taken away.
    static constexpr float Scale = 0.25f;
    static std::vector<std::vector<Vec2>> Outlines(const std::vector<Ref<engine::Node>>& units)
    {
        const engine::Bitmap all = Picture(Scale);
        std::vector<std::vector<Vec2>> outlines;
        for (const Ref<engine::Node>& unit : units)
        {
            unit->SetActive(false);
            const engine::Bitmap without = Picture(Scale);
            unit->SetActive(true);
            std::vector<Vec2>& outline = outlines.emplace_back();
            for (int y = 0; y < all.Height; ++y)
                for (int x = 0; x < all.Width; ++x)
                {
                    const uint8_t* a = all.At(x, y);
                    const uint8_t* b = without.At(x, y);
                    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30)
                        outline.push_back({x / Scale, engine::Ui::Height - y / Scale});
                }
        }
        return outlines;
    }

    static float Apart(const Vec4& box, const std::vector<Vec2>& outline)
    {
        float best = 1e9f;
        for (const Vec2& point : outline)
        {
            const float x = std::max({0.0f, box.x - point.x, point.x - box.z});
            const float y = std::max({0.0f, box.y - point.y, point.y - box.w});
            best = std::min(best, std::sqrt(x * x + y * y));
        }
        return best;
    }

    // Starts the battle of `layout` with its units standing where its picture has them, as `plan`.
    void Stand(const Layout& layout, support::BattlePlan& plan)
    {
        const std::string& what = layout.Name;
        plan = {.Party = {}, .Stages = {{.Enemies = {}, .Background = "bg001_02"}}};
        std::vector<Vec2> wanted;
        for (const Unit& unit : layout.Units)
        {
            if (unit.Wait == 0)
                plan.Party.push_back({.Model = unit.Model});
            else
                plan.Stages[0].Enemies.push_back({.Model = unit.Model, .FirstWait = unit.Wait, .IsBoss = unit.Boss});
            wanted.push_back(OnScreen(layout, unit.Seen));
        }
        // Each unit is placed, seen where it settles, and moved by what it missed, until all stand where the picture
        // has them. The plan's places are measured alike across and up the screen, whatever the camera's tilt.
        float missed = 0.0f;
        for (int round = 0; round < 5; ++round)
        {
            ASSERT_TRUE(Start(plan)) << what;
            RunFrames(30);
            const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
            const float step = hud::Project(Vec3{1, 0, 0}, panel->Size()).value().x -
                               hud::Project(Vec3{0, 0, 0}, panel->Size()).value().x;
            missed = 0.0f;
            int hero = 0, foe = 0;
            for (size_t index = 0; index < layout.Units.size(); ++index)
            {
                const bool isHero = layout.Units[index].Wait == 0;
                const Vec3 now =
                    (isHero ? Hero(hero)->BattleHudCharacterContext : Enemy(foe)->BattleHudCharacterContext)->Position;
                const Vec2 off = wanted[index] - hud::Project(now, panel->Size()).value();
                missed = std::max(missed, off.Length());
                (isHero ? plan.Party[hero++].At : plan.Stages[0].Enemies[foe++].At) += off / step;
            }
            if (missed < 6.0f)
                break;
        }
        ASSERT_LT(missed, 6.0f) << what << ": the units could not be stood where the picture has them";
    }

    // Each foe's count, on its badge, found by the number it shows, in the foes' order.
    void Badges(const std::string& what, const support::BattlePlan& plan, std::vector<Vec4>& counts)
    {
        counts.clear();
        for (int index = 0; index < std::ssize(plan.Stages[0].Enemies); ++index)
        {
            const std::string text = std::to_string(Enemy(index)->BattleHudCharacterContext->TurnCount());
            std::optional<Vec4> found;
            for (const Ref<BattleHudCharacterHoverPlate>& plate : CountingPlates())
                if (plate->TurnCount->GetText() == text)
                {
                    const Ref<engine::UiRect> badge =
                        plate->TurnCountBacking ? plate->TurnCountBacking->GetRect() : plate->TurnCount->GetRect();
                    const Vec2 center = badge->ScreenCenter();
                    const Vec2 half = badge->Size() * 0.5f;
                    found = Vec4{center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
                }
            ASSERT_TRUE(found) << what << ": no count " << text;
            counts.push_back(*found);
        }
    }

    void Check(const Layout& layout)
    {
        const std::string& what = layout.Name;
        support::BattlePlan plan;
        ASSERT_NO_FATAL_FAILURE(Stand(layout, plan));
        Photo(what);

        std::vector<Ref<engine::Node>> heroes, foes;
        for (int slot = 0; slot < std::ssize(plan.Party); ++slot)
            heroes.push_back(Hero(slot)->GetNode());
        for (int index = 0; index < std::ssize(plan.Stages[0].Enemies); ++index)
            foes.push_back(Enemy(index)->GetNode());
        const Ref<engine::Node> plateLayer = BattleHudManager::Instance()->HoverPlate->HoverRect;
        plateLayer->SetActive(false);
        const std::vector<std::vector<Vec2>> heroOutlines = Outlines(heroes);
        const std::vector<std::vector<Vec2>> foeOutlines = Outlines(foes);
        plateLayer->SetActive(true);

        std::vector<Vec4> counts;
        ASSERT_NO_FATAL_FAILURE(Badges(what, plan, counts));
        for (size_t foe = 0; foe < counts.size(); ++foe)
        {
            const Vec4& count = counts[foe];
            const std::string where =
                engine::Format("{}: foe {}'s count at {}..{} x {}..{}", what, foe, count.x, count.z, count.y, count.w);
            // Touching its own foe's outline, or over it.
            const float own = Apart(count, foeOutlines[foe]);
            EXPECT_LE(own, 32.0f) << where << " stands " << own << " off its foe";
            // Its middle plainly nearer to its own foe than to any other (a count that stands as near to two foes reads
            // as either's), and nearer to its foe than any other count's.
            constexpr float Plainly = 16.0f;
            const auto middle = [](const Vec4& box) {
                const Vec2 center{(box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f};
                return Vec4{center.x, center.y, center.x, center.y};
            };
            const float mine = Apart(middle(count), foeOutlines[foe]);
            for (size_t other = 0; other < counts.size(); ++other)
                if (other != foe)
                {
                    EXPECT_GE(Apart(middle(count), foeOutlines[other]), mine + Plainly)
                        << where << " is as near foe " << other;
                    EXPECT_GE(Apart(middle(counts[other]), foeOutlines[foe]), mine)
                        << where << " is no nearer it than foe " << other << "'s count";
                }
            // Off every hero, body and head.
            const auto inside = [&](const Vec2& point) {
                return point.x > count.x && point.x < count.z && point.y > count.y && point.y < count.w;
            };
            for (size_t hero = 0; hero < heroOutlines.size(); ++hero)
            {
                const auto covered = std::ranges::count_if(heroOutlines[hero], inside);
                const float area = (count.z - count.x) * (count.w - count.y) * Scale * Scale;
                EXPECT_LT(covered, area * 0.08f) << where << " covers hero " << hero << ", " << covered << " pixels";
            }
            // Never plainly nearer a hero's body than its own foe's: a count at a hero's feet, off its foe, reads as
            // the hero's or nobody's.
            for (size_t hero = 0; hero < heroOutlines.size(); ++hero)
            {
                const float theirs = Apart(count, heroOutlines[hero]);
                EXPECT_GE(theirs + Plainly, own)
                    << where << " is nearer hero " << hero << " (" << theirs << ") than its foe (" << own << ")";
            }
            // A boss is big enough to hold its count by its head, where a player looks for it.
            if (plan.Stages[0].Enemies[foe].IsBoss)
            {
                const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
                const BattleHudCharacterContext& boss = *Enemy(static_cast<int>(foe))->BattleHudCharacterContext;
                const Vec2 head = panel->ScreenCenter() - panel->Size() * 0.5f +
                                  hud::Project(boss.Position + Vec3::Up * boss.Height, panel->Size()).value();
                const Vec2 center{(count.x + count.z) * 0.5f, (count.y + count.w) * 0.5f};
                EXPECT_LT((center - head).Length(), count.z - count.x)
                    << where << " has left its head at " << head.x << ", " << head.y;
            }
            // And never stacked on another count.
            for (size_t other = foe + 1; other < counts.size(); ++other)
            {
                const Vec4& theirs = counts[other];
                EXPECT_FALSE(count.x < theirs.z + 6 && theirs.x < count.z + 6 && count.y < theirs.w + 6 &&
                             theirs.y < count.w + 6)
                    << where << " meets foe " << other << "'s";
                // Nor in one column with it: two badges that share a good part of their width, one just over the
                // other, are read as a pair, and either could be taken for the other's foe's. A quarter of the
                // width shared with less than half a badge's height between is such a pair; badges that share only
                // a sliver diagonally, or stand side by side, read apart once a little air shows between them.
                const float shared = std::min(count.z, theirs.z) - std::max(count.x, theirs.x);
                const float between = std::max(theirs.y - count.w, count.y - theirs.w);
                const float narrower = std::min(count.z - count.x, theirs.z - theirs.x);
                const float lower = std::min(count.w - count.y, theirs.w - theirs.y);
                EXPECT_FALSE(shared > narrower * 0.25f && between < lower * 0.5f)
                    << where << " stands in one column with foe " << other << "'s at " << theirs.x << ".." << theirs.z
                    << " x " << theirs.y << ".." << theirs.w << ", " << shared << " across and " << between
                    << " between";
                // A count over another's, in one loose column, is read down to that foe as well: each of the two
                // stands over its own foe, sharing some of its width, or the upper one reads as the lower one's foe's.
                if (shared > narrower * 0.25f && between < lower * 1.5f)
                    for (const auto& [mine, box] : {std::pair{foe, count}, std::pair{other, theirs}})
                        EXPECT_TRUE(std::ranges::any_of(
                            foeOutlines[mine],
                            [&](const Vec2& point) { return point.x > box.x && point.x < box.z && point.y < box.w; }))
                            << what << ": foe " << mine << "'s count at " << box.x << ".." << box.z << " x " << box.y
                            << ".." << box.w << " stands in a loose column with foe " << (mine == foe ? other : foe)
                            << "'s, not over its own foe";
                // And with no air between, corner to corner, they run together.
                const float across = std::max(0.0f, -shared), down = std::max(0.0f, between);
                EXPECT_GE(std::sqrt(across * across + down * down), 12.0f)
                    << where << " touches foe " << other << "'s at " << theirs.x << ".." << theirs.z << " x "
                    << theirs.y << ".." << theirs.w;
            }
        }
    }

public:
    static const std::vector<Layout>& Boards();
};

const std::vector<BattleHudCrowdedBoardTest::Layout>& BattleHudCrowdedBoardTest::Boards()
{
    // The golem split into its core and four limbs: mushrooms stand in for the limbs, a goblin for the core.
    static const std::vector<Layout> pictures = {
        // The knight come up beside the lower limb, the fencer beside him (900 x 900).
        {"hud_crowd_golem_limbs_by_the_knight",
         {900, 900},
         {{"pl0001", {360, 345}},
          {"pl0002", {410, 350}},
          {"pl0005", {530, 415}},
          {"pl0004", {570, 390}},
          {"em014_01", {275, 360}, 1},
          {"em014_01", {415, 285}, 2},
          {"em001_01", {500, 335}, 3},
          {"em014_01", {605, 380}, 4},
          {"em014_01", {470, 420}, 5}}},
        // A spiderling half behind the priestess, another one above it (540 x 960).
        {"hud_crowd_spiderling_behind_the_priestess",
         {540, 960},
         {{"pl0002", {185, 455}},
          {"pl0001", {210, 580}},
          {"pl0005", {380, 640}},
          {"pl0004", {270, 700}},
          {"em034_01", {160, 505}, 1},
          {"em034_01", {270, 480}, 2},
          {"em034_01", {370, 520}, 3},
          {"em034_01", {95, 590}, 4},
          {"em034_01", {425, 610}, 5}}},
        // Two limbs one above the other, the knight beside the lower one and the magician left of the upper (540 x
        // 960): the upper limb's count has the core above it, the knight's crown to its right, a body to its left and
        // the lower limb below.
        {"hud_crowd_golem_limbs_stacked",
         {540, 960},
         {{"pl0001", {300, 269}},
          {"pl0002", {200, 375}},
          {"pl0004", {337, 431}},
          {"pl0005", {387, 637}},
          {"em014_01", {205, 280}, 1},
          {"em001_01", {285, 340}, 2},
          {"em014_01", {295, 430}, 3},
          {"em014_01", {270, 495}, 4},
          {"em014_01", {425, 420}, 5}}},
        // The upper-left limb beside the core's top, the knight half behind the fencer at its left (900 x 900): its
        // count must not stand straight over the core's, where either could be taken for the other's.
        {"hud_crowd_golem_limb_over_the_core",
         {900, 900},
         {{"pl0001", {368, 362}},
          {"pl0007", {462, 462}},
          {"pl0003", {333, 316}},
          {"pl0009", {518, 368}},
          {"em014_01", {375, 282}, 1},
          {"em001_01", {430, 338}, 2},
          {"em014_01", {392, 410}, 3},
          {"em014_01", {572, 380}, 4},
          {"em014_01", {458, 402}, 5}}},
        // The centre limb straight behind the magician, the right limb a little beyond her (900 x 900): the centre
        // limb's count must not stand beside her hat as near the right limb as its own.
        {"hud_crowd_golem_limb_behind_the_magician",
         {900, 900},
         {{"pl0001", {298, 302}},
          {"pl0007", {462, 462}},
          {"pl0003", {352, 325}},
          {"pl0009", {515, 368}},
          {"em014_01", {354, 282}, 1},
          {"em001_01", {425, 335}, 2},
          {"em014_01", {392, 410}, 3},
          {"em014_01", {575, 385}, 4},
          {"em014_01", {457, 400}, 5}}},
        // The shield knight standing at the top rim, under its gauge, with the magician, the priestess and the fencer
        // piled on it and the knight on turn far below (540 x 960): its count must not go off over the fencer's hair.
        {"hud_crowd_knight_piled_at_the_rim",
         {540, 960},
         {{"pl0003", {185, 660}},
          {"pl0001", {357, 347}},
          {"pl0007", {243, 342}},
          {"pl0009", {310, 370}},
          {"em007_05", {301, 310}, 1, true}}},
        // The raid's drake with a goblin at its left, the heroes in a row below, the priestess on turn (900 x 900): the
        // drake's count must stand by its head, not over the goblin's as if the two made a stack.
        {"hud_crowd_goblin_beside_the_drake",
         {900, 900},
         {{"pl0009", {557, 605}},
          {"pl0003", {340, 607}},
          {"pl0001", {410, 582}},
          {"pl0007", {490, 582}},
          {"em001_01", {389, 370}, 1},
          {"em023_01", {510, 374}, 2, true}}},
        // A spiderling right under the great spider, the fencer half behind the spider and the others below, the fencer
        // below on turn (900 x 900): its count must stand by it, not over the boss's legs. The three stand a little
        // further in than where they were seen, where the spider's legs crossed the wall.
        {"hud_crowd_spiderling_under_the_great_spider",
         {900, 900},
         {{"pl0001", {480, 572}},
          {"pl0001", {392, 347}},
          {"pl0007", {480, 470}},
          {"pl0007", {557, 600}},
          {"em019_02", {330, 410}, 2, true},
          {"em034_03", {310, 487}, 1}}},
        // Two limbs one above the other in the view, the upper one by the knight with the fencer hidden behind him,
        // the lower one behind the magician, the knight on turn (900 x 900): their two counts must not stand in one
        // column, where a player pairs them the wrong way round.
        {"hud_crowd_golem_limb_counts_in_a_column",
         {900, 900},
         {{"pl0003", {355, 332}},
          {"pl0001", {374, 304}},
          {"pl0007", {480, 492}},
          {"pl0009", {540, 422}},
          {"em014_01", {287, 357}, 1},
          {"em014_01", {410, 343}, 2},
          {"em001_01", {505, 345}, 3},
          {"em014_01", {603, 372}, 4},
          {"em014_01", {480, 422}, 5}}},
        // Three limbs close round the one behind the magician, the core above them (900 x 900): the upper limb's count
        // has another count at either side of its free places, and must still not stand over the lower limb's.
        {"hud_crowd_golem_limb_counts_round_one",
         {900, 900},
         {{"pl0003", {355, 332}},
          {"pl0001", {374, 304}},
          {"pl0007", {480, 492}},
          {"pl0009", {540, 422}},
          {"em014_01", {379, 387}, 1},
          {"em014_01", {427, 375}, 2},
          {"em001_01", {505, 345}, 3},
          {"em014_01", {580, 361}, 4},
          {"em014_01", {464, 416}, 5}}},
        // The ice dragon where its stage starts, high in the arena with its head under its gauge, the heroes in a row
        // far below and the priestess on turn (900 x 900): its count comes down beside its head, not out at a wing tip.
        {"hud_crowd_ice_dragon_where_it_starts",
         {900, 900},
         {{"pl0009", {557, 598}},
          {"pl0003", {345, 600}},
          {"pl0001", {412, 575}},
          {"pl0007", {487, 572}},
          {"em004_02", {450, 375}, 1, true}}},
        // The defence raid's fire dragon where it starts, a slime beside its left wing and a goblin below-left of the
        // slime, the heroes in a row below and the fencer on turn (540 x 960): the slime's count stands over the slime,
        // not up at its left over the goblin's, where the two read as a stair down to the goblin.
        {"hud_crowd_slime_by_the_fire_dragons_wing",
         {540, 960},
         {{"pl0001", {230, 615}},
          {"pl0007", {307, 612}},
          {"pl0003", {155, 645}},
          {"pl0009", {382, 642}},
          {"em025_01", {267, 350}, 1},
          {"em001_01", {175, 420}, 2},
          {"em023_01", {365, 427}, 3, true}}},
        // After the split, the fencer on turn by the upper-left limb, the knight in front of the limb behind him
        // with another limb at his right, the priestess and the magician beyond it (900 x 900): the right limb's count
        // must not go down under the knight's feet, off its limb.
        {"hud_crowd_golem_limb_count_under_the_knight",
         {900, 900},
         {{"pl0001", {310, 349}},
          {"pl0003", {458, 373}},
          {"pl0009", {546, 324}},
          {"pl0007", {533, 462}},
          {"em014_01", {271, 330}, 1},
          {"em014_01", {462, 328}, 2},
          {"em001_01", {332, 432}, 3},
          {"em014_01", {514, 370}, 4},
          {"em014_01", {580, 408}, 5}}},
    };
    static const std::vector<Layout> layouts = [] {
        std::vector<Layout> all = pictures;
        const auto placed = [&all](std::string name, support::BattlePlan plan,
                                   std::function<void(const std::string&)> expect) {
            all.push_back({.Name = std::move(name),
                           .Window = {},
                           .Units = {},
                           .Plan = std::move(plan),
                           .Expect = std::move(expect)});
        };
        // A place in tenths of a unit, as a board's name may hold it.
        const auto tenths = [](float at) {
            const long value = std::lround(at * 10.0f);
            return (value < 0 ? "m" : "") + std::to_string(std::abs(value));
        };

        // A foe hidden among four heroes piled round it: its count stays near it, off each hero's head, and still
        // reads.
        placed("hud_foe_among_heroes",
               {.Party = {{.Model = "pl0003", .At = {0.2f, -1.2f}},
                          {.Model = "pl0001", .At = {-0.3f, -0.3f}},
                          {.Model = "pl0005", .At = {0.3f, 0.6f}},
                          {.Model = "pl0007", .At = {-0.2f, 1.5f}}},
                .Stages = {{.Enemies = {{.Model = "em014_01", .At = {0, 0}, .FirstWait = 2}}}}},
               [](const std::string& what) {
                   const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
                   ASSERT_EQ(plates.size(), 1u) << what;
                   const Ref<engine::UiRect> count = plates[0]->TurnCount->GetRect();
                   const BattleHudCharacterContext& foe = *Enemy()->BattleHudCharacterContext;
                   // About a head's height: what lies further off reads as somebody else's.
                   EXPECT_LT((count->ScreenCenter() - Seen(foe, foe.Height)).Length(), 220)
                       << what << ": the count has drifted from its foe";
                   for (int slot = 0; slot < 4; ++slot)
                   {
                       const BattleHudCharacterContext& hero = *Hero(slot)->BattleHudCharacterContext;
                       const Vec2 gap = count->ScreenCenter() - Seen(hero, hero.Height);
                       EXPECT_FALSE(std::abs(gap.x) < count->Width() * 0.5f && std::abs(gap.y) < count->Height() * 0.5f)
                           << what << ": the count covers hero " << slot << "'s head";
                   }
                   EXPECT_TRUE(Sees("2")) << what;
               });

        // Two foes side by side, as two bombs pushed together stand: each count, with its element beside it, must
        // still read as its own.
        placed("hud_close_foes",
               {.Stages = {{.Enemies = {{.At = {0, 2}, .FirstWait = 1}, {.At = {0.3f, 2}, .FirstWait = 2}}}}},
               [](const std::string& what) {
                   std::vector<std::vector<Vec4>> readouts;
                   for (const Ref<BattleHudCharacterHoverPlate>& plate : CountingPlates())
                       readouts.push_back({BoxOf(plate->TurnCount->GetRect()), BoxOf(plate->Element->GetRect())});
                   ASSERT_EQ(readouts.size(), 2u) << what;
                   for (const Vec4& a : readouts[0])
                       for (const Vec4& b : readouts[1])
                           EXPECT_FALSE(Meet(a, b))
                               << what << ": " << a.x << ".." << a.z << " meets " << b.x << ".." << b.z;
                   EXPECT_TRUE(Sees("1") && Sees("2")) << what;
               });

        // A foe standing just behind a hero, as a mushroom behind the knight stands, is drawn over the hero's head in
        // the view: its count must not hide that head and the turn marker over it. A mushroom just behind the knight;
        // a boss behind it at the top of the arena, whose count cannot rise over the knight's head for the boss's
        // gauge above. With a second mushroom beside each, the plates that then move apart must not move back over
        // the crown.
        const auto behind = [](Vec2 hero, std::vector<support::BattlePlan::Enemy> foes) {
            return support::BattlePlan{.Party = {{.Model = "pl0003", .At = hero}, {.Model = "pl0001", .At = {-4, -5}}},
                                       .Stages = {{.Enemies = std::move(foes)}}};
        };
        const auto mushroom = [](Vec2 at, int wait = 2) {
            return support::BattlePlan::Enemy{.Model = "em014_01", .At = at, .FirstWait = wait};
        };
        const support::BattlePlan::Enemy boss{.Model = "em023_01", .At = {0, 7}, .FirstWait = 2, .IsBoss = true};
        placed("hud_foe_behind_a_hero", behind({0, -1}, {mushroom({0.3f, -0.6f})}), ExpectTheHerosCrownClear);
        placed("hud_boss_behind_a_hero", behind({0.3f, 4.6f}, {boss}), ExpectTheHerosCrownClear);
        placed("hud_two_foes_behind_a_hero", behind({0, -1}, {mushroom({0.3f, -0.6f}), mushroom({-0.3f, -0.6f})}),
               ExpectTheHerosCrownClear);
        placed("hud_boss_and_foe_behind_a_hero", behind({0.3f, 4.6f}, {boss, mushroom({-0.6f, 7})}),
               ExpectTheHerosCrownClear);

        // High in the arena, a count lifted over the hero's crown would run into the panels at the top (a raid's
        // bonus order, a boss's own gauge of several bars), which send plates back down under them, onto the crown
        // again.
        for (const float high : {3.0f, 4.0f, 5.0f})
            placed("hud_foe_behind_a_hero_high_" + tenths(high), behind({0, high}, {mushroom({0.3f, high + 0.4f})}),
                   [](const std::string& what) {
                       WithEachTopPanelAlone([&what](const Ref<engine::Node>& panel) {
                           const std::string shot = what + "_under_" + panel->Name;
                           Photo(shot);
                           ExpectTheHerosCrownClear(shot);
                       });
                   });

        // A mushroom beside the knight has its count just clear of his head; a second one right behind it has its
        // count there too, and the two counts parting must not carry the first back over the knight's head.
        for (const float beside : {1.3f, 1.5f})
            placed("hud_foe_beside_a_hero_" + tenths(beside),
                   behind({0, -1}, {mushroom({beside, -0.8f}), mushroom({beside + 0.1f, -0.4f}, 1)}),
                   [](const std::string& what) {
                       ExpectTheHerosCrownClear(what);
                       EXPECT_TRUE(Sees("1")) << what;
                   });

        // The drake with the healer just behind it: the healer's head and marker rise out of the drake's, where the
        // boss's count stands. The count keeps off them and yet stays level with the drake's head, beside the
        // healer's, rather than going up over the healer's hat, far above the drake.
        for (const Vec2 healer : {Vec2{0.0f, 3.4f}, Vec2{0.6f, 3.0f}, Vec2{-0.8f, 3.6f}, Vec2{0.4f, 2.6f}})
            placed("hud_healer_behind_the_drake_" + tenths(healer.x),
                   {.Party = {{.Model = "pl0009", .At = healer}, {.Model = "pl0001", .At = {-4, -5}}},
                    .Stages = {{.Enemies = {{.Model = "em023_01", .At = {0, 1}, .FirstWait = 2, .IsBoss = true}}}}},
                   [](const std::string& what) {
                       ExpectTheHerosCrownClear(what);
                       const BattleHudCharacterContext& drake = *Enemy()->BattleHudCharacterContext;
                       const Vec2 own = Seen(drake, drake.Height);
                       for (const Ref<BattleHudCharacterHoverPlate>& plate : CountingPlates())
                       {
                           const Ref<engine::UiRect> count = plate->TurnCount->GetRect();
                           // Its frame stands the count a little over the point it is placed at; a lift over the
                           // crown would take it twice as high again.
                           EXPECT_LT(count->ScreenCenter().y - own.y, count->Height() * 1.5f)
                               << what << ": the count at " << count->ScreenCenter().y
                               << " has left the drake's head at " << own.y;
                       }
                   });

        // Foes one above the other in the view: the count of the one in front keeps off the body of the one behind,
        // and each count reads as its own foe's.
        placed(
            "hud_foes_in_a_row",
            {.Stages = {{.Enemies = {{.Model = "em014_01", .At = {0, 1.2f}, .FirstWait = 2},
                                     {.Model = "em014_01", .At = {0, 2.4f}, .FirstWait = 2}}}}},
            [](const std::string& what) {
                const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
                ASSERT_EQ(plates.size(), 2u) << what;
                const BattleHudCharacterContext& front = *Enemy(0)->BattleHudCharacterContext;
                const BattleHudCharacterContext& back = *Enemy(1)->BattleHudCharacterContext;
                ASSERT_LT(Seen(front, 0).y, Seen(back, 0).y) << what << ": the first foe must stand in front";
                // The foe behind, from its feet to its head, as the line that the count of the one in front must
                // not cover.
                for (const Ref<BattleHudCharacterHoverPlate>& plate : plates)
                {
                    const Vec4 count = BoxOf(plate->TurnCount->GetRect());
                    for (float height = 0.0f; height <= back.Height; height += 0.1f)
                    {
                        const Vec2 point = Seen(back, height);
                        const bool isOwn = plate == PlateOf(1);
                        EXPECT_TRUE(isOwn || !Meet(count, {point.x, point.y, point.x + 1, point.y + 1}))
                            << what << ": the front foe's count at " << count.x << ".." << count.z << " x " << count.y
                            << ".." << count.w << " covers the foe behind at " << point.x << ", " << point.y;
                    }
                }
                // Each count still stands by its own foe, nearer to its head than the other's, and the two are
                // not a column.
                for (int foe = 0; foe < 2; ++foe)
                {
                    const Vec2 shown = PlateOf(foe)->TurnCount->GetRect()->ScreenCenter();
                    const BattleHudCharacterContext& unit = *Enemy(foe)->BattleHudCharacterContext;
                    EXPECT_LT((shown - Seen(unit, unit.Height)).Length(), 160)
                        << what << ": foe " << foe << "'s count has left it";
                }
                EXPECT_FALSE(Meet(BoxOf(plates[0]->TurnCount->GetRect(), 6), BoxOf(plates[1]->TurnCount->GetRect(), 6)))
                    << what << ": the counts touch";
            });

        // The foe in front gives way beside the body of the one behind it; a third foe at its side, whose count
        // stands where it gave way to, must not push it back onto that body ("2 over 2").
        for (const float aside : {1.6f, 1.8f})
            placed("hud_foes_in_a_row_and_beside_" + tenths(aside),
                   {.Stages = {{.Enemies = {{.Model = "em014_01", .At = {0.1f, 1.2f}, .FirstWait = 2},
                                            {.Model = "em014_01", .At = {0, 2.4f}, .FirstWait = 3},
                                            {.Model = "em014_01", .At = {aside, 1.2f}, .FirstWait = 1}}}}},
                   [](const std::string& what) {
                       const BattleHudCharacterContext& back = *Enemy(1)->BattleHudCharacterContext;
                       std::map<std::string, Vec4> counts;
                       for (const Ref<BattleHudCharacterHoverPlate>& plate : CountingPlates())
                           counts[plate->TurnCount->GetText()] = BoxOf(plate->TurnCount->GetRect());
                       ASSERT_EQ(counts.size(), 3u) << what;
                       for (const std::string& other : {std::string("2"), std::string("1")})
                           for (float height = 0.0f; height <= back.Height; height += 0.1f)
                           {
                               const Vec2 point = Seen(back, height);
                               const Vec4& count = counts[other];
                               EXPECT_FALSE(Meet(count, {point.x, point.y, point.x + 1, point.y + 1}))
                                   << what << ": the count " << other << " at " << count.x << ".." << count.z << " x "
                                   << count.y << ".." << count.w << " covers the foe behind at " << point.x << ", "
                                   << point.y;
                           }
                       // Each count still stands by its own foe.
                       for (const auto& [foe, text] :
                            std::vector<std::pair<int, std::string>>{{0, "2"}, {1, "3"}, {2, "1"}})
                       {
                           const BattleHudCharacterContext& unit = *Enemy(foe)->BattleHudCharacterContext;
                           const Vec4& count = counts[text];
                           const Vec2 center{(count.x + count.z) * 0.5f, (count.y + count.w) * 0.5f};
                           EXPECT_LT((center - Seen(unit, unit.Height)).Length(), 160)
                               << what << ": the count " << text << " has left its foe";
                       }
                   });

        // A small spider wholly behind the great one: its count stands apart from the boss's, and its shape shows
        // through the great one where it hides, so that it is not lost.
        placed(
            "hud_spider_behind_the_great_spider",
            {.Stages = {{.Enemies = {{.Model = "em019_02", .At = {0, 2}, .FirstWait = 2, .IsBoss = true},
                                     {.Model = "em034_01", .At = {0, 3.2f}, .FirstWait = 2}}}}},
            [](const std::string& what) {
                const std::vector<Ref<BattleHudCharacterHoverPlate>> plates = CountingPlates();
                ASSERT_EQ(plates.size(), 2u) << what;
                EXPECT_FALSE(Meet(BoxOf(plates[0]->TurnCount->GetRect(), 6), BoxOf(plates[1]->TurnCount->GetRect(), 6)))
                    << what << ": the small spider's count is stacked on the boss's";
                const engine::Bitmap shown = Picture(0.25f);
                Enemy(1)->SetShowThrough(engine::Color::Clear, 0);
                const engine::Bitmap hidden = Picture(0.25f);
                int changed = 0;
                for (size_t i = 0; i < shown.Pixels.size(); i += 4)
                    changed += std::abs(shown.Pixels[i] - hidden.Pixels[i]) +
                                   std::abs(shown.Pixels[i + 1] - hidden.Pixels[i + 1]) >
                               30;
                EXPECT_GT(changed, 20) << what << ": the small spider is lost behind the boss";
            });
        return all;
    }();
    return layouts;
}

// The boards read off pictures, by their indices in the table.
std::vector<size_t> PictureBoards()
{
    std::vector<size_t> indices;
    for (size_t index = 0; index < BattleHudCrowdedBoardTest::Boards().size(); ++index)
        if (!BattleHudCrowdedBoardTest::Boards()[index].Plan)
            indices.push_back(index);
    return indices;
}

TEST_P(BattleHudCrowdedBoardTest, EachCountStandsByItsOwnFoeAndOffTheHeroes)
{
    const Layout& layout = Boards()[GetParam()];
    if (!layout.Plan)
        return Check(layout);
    ASSERT_TRUE(Start(*layout.Plan)) << layout.Name;
    RunFrames(30);
    Photo(layout.Name);
    layout.Expect(layout.Name);
}

// The boards read off pictures, whose settled counts are also watched while they stand.
class BattleHudStillBoardTest : public BattleHudCrowdedBoardTest
{
};

// While nobody moves, no count moves. Round a small foe by a boss, places about as good lie apart, and the boss's
// idle stirs its outline a little from frame to frame: a count that chose among them afresh each frame would be seen
// to flicker between two places.
TEST_P(BattleHudStillBoardTest, CountsHoldStillWhileNobodyMoves)
{
    constexpr int Frames = 40;
    // What a count may shift from one frame to the next, about 4 px at either window size: a badge that settles by
    // a few units reads as still, one that hops to another place does not.
    constexpr float Still = 8.0f;
    const Layout& layout = Boards()[GetParam()];
    const std::string& what = layout.Name;
    support::BattlePlan plan;
    ASSERT_NO_FATAL_FAILURE(Stand(layout, plan));
    const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
    const auto feet = [&] {
        std::vector<Vec2> all;
        for (int slot = 0; slot < std::ssize(plan.Party); ++slot)
            all.push_back(hud::Project(Hero(slot)->BattleHudCharacterContext->Position, panel->Size()).value());
        for (int index = 0; index < std::ssize(plan.Stages[0].Enemies); ++index)
            all.push_back(hud::Project(Enemy(index)->BattleHudCharacterContext->Position, panel->Size()).value());
        return all;
    };
    const std::vector<Vec2> stood = feet();
    std::vector<Vec4> before, now;
    ASSERT_NO_FATAL_FAILURE(Badges(what, plan, before));
    std::vector<std::pair<float, int>> worst(before.size());
    for (int frame = 1; frame <= Frames; ++frame)
    {
        RunFrames(1);
        ASSERT_NO_FATAL_FAILURE(Badges(what, plan, now));
        for (size_t foe = 0; foe < now.size(); ++foe)
        {
            const Vec2 from{(before[foe].x + before[foe].z) * 0.5f, (before[foe].y + before[foe].w) * 0.5f};
            const Vec2 to{(now[foe].x + now[foe].z) * 0.5f, (now[foe].y + now[foe].w) * 0.5f};
            worst[foe] = std::max(worst[foe], std::pair{(to - from).Length(), frame});
        }
        before = now;
    }
    const std::vector<Vec2> after = feet();
    for (size_t unit = 0; unit < stood.size(); ++unit)
        ASSERT_LT((after[unit] - stood[unit]).Length(), 3.0f) << what << ": unit " << unit << " moved";
    for (size_t foe = 0; foe < worst.size(); ++foe)
        EXPECT_LE(worst[foe].first, Still) << what << ": foe " << foe << "'s count jumped " << worst[foe].first
                                           << " at frame " << worst[foe].second << " while nobody moved";
}

const auto BoardName = [](const testing::TestParamInfo<size_t>& info) {
    return BattleHudCrowdedBoardTest::Boards()[info.param].Name;
};
INSTANTIATE_TEST_SUITE_P(Boards, BattleHudCrowdedBoardTest,
                         testing::Range<size_t>(0, BattleHudCrowdedBoardTest::Boards().size()), BoardName);
INSTANTIATE_TEST_SUITE_P(Boards, BattleHudStillBoardTest, testing::ValuesIn(PictureBoards()), BoardName);
} // namespace battle_hud_test

namespace battle_hud_test
{
// The blow that knocks a hero out is counted like any other: its number pops up over the fallen hero, once the death
// has been shown and the hero has collapsed.
class BattleHudKnockOutTest : public support::BattleFixture
{
};

TEST_F(BattleHudKnockOutTest, TheBlowThatKnocksAHeroOutShowsItsNumberOverTheHero)
{
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0001", .At = {3, -5}, .Hp = 50000},
                                 {.Model = "pl0005", .At = {0, -1.5f}, .Hp = 30, .Defence = 0}},
                       .Stages = {{.Enemies = {{.Model = "em001_01", .At = {0, 0}, .FirstWait = 1, .Wait = 1}}}}}));
    const Ref<PlayerBase> fallen = Hero(1);
    ASSERT_TRUE(Await([&] {
        PassHeroTurn();
        return fallen->IsDead;
    })) << "the foe never knocked the hero out";
    const std::string blow = std::to_string(engine::ToInt(fallen->DamageCtrl->TotalDamage));
    ASSERT_NE(blow, "0");

    const Ref<engine::UiRect> panel = BattleHudManager::Instance()->DamagePanel->GetRect();
    Ref<BattleHudDamage> shown;
    ASSERT_TRUE(Await(
        [&] {
            for (const Ref<BattleHudDamage>& number : engine::Scenes::FindComponents<BattleHudDamage>())
            {
                if (number->GetNode()->IsActive() && number->IsOver(*fallen->BattleHudCharacterContext) &&
                    number->Damage->GetText() == blow)
                    shown = number;
            }
            return shown != nullptr;
        },
        600))
        << "no " << blow << " over the fallen hero; " << Describe();
    RunFrames(12);
    ASSERT_TRUE(shown);
    Photo("hud_knocked_out_hero_number");
    // Drawn, over the hero where it lies.
    const engine::Ui::ShownBox box = engine::Ui::VisibleBoxOf(*shown->Damage->GetNode());
    ASSERT_GT(box.Max.x, box.Min.x) << "the number is not drawn";
    const std::optional<Vec2> foot = hud::Project(fallen->BattleHudCharacterContext->DamagePosition, panel->Size());
    ASSERT_TRUE(foot);
    const Vec2 footSeen = *foot + panel->ScreenCenter() - panel->Size() * 0.5f;
    EXPECT_LT(std::abs((box.Min.x + box.Max.x) * 0.5f - footSeen.x), 320.0f);
    EXPECT_GT(box.Min.y, footSeen.y - 100.0f);
    EXPECT_TRUE(fallen->IsDead);
}
} // namespace battle_hud_test

namespace battle_hud_test
{
// The fire dragon's blows strike four heroes piled in front of it at once, and burn them. Each hero's number, in every
// frame of its life, stands by that hero: nearer the hero's body and head than those of any other unit on the board,
// the dragon's too, unless no place by it is left, when it keeps to its hit's own point.
class BattleHudHeroesStruckTogetherTest : public support::BattleFixture
{
};

TEST_F(BattleHudHeroesStruckTogetherTest, EachHerosNumberStandsByThatHero)
{
    ASSERT_TRUE(
        Start({.Party = {{.Model = "pl0001", .At = {0.6f, -0.6f}, .Hp = 90000},
                         {.Model = "pl0009", .At = {-0.6f, -0.8f}, .Hp = 90000},
                         {.Model = "pl0007", .At = {-1.6f, -0.4f}, .Hp = 90000},
                         {.Model = "pl0003", .At = {1.5f, -1.2f}, .Hp = 90000}},
               .Stages = {
                   {.Enemies = {{.Model = "em023_01", .At = {0, 1.2f}, .FirstWait = 1, .Wait = 1, .IsBoss = true}}}}}));
    const Ref<engine::UiRect> panel = BattleHudManager::Instance()->DamagePanel->GetRect();
    std::vector<const BattleHudCharacterContext*> units;
    for (int slot = 0; slot < 4; ++slot)
        units.push_back(Hero(slot)->BattleHudCharacterContext.Get());
    units.push_back(Enemy()->BattleHudCharacterContext.Get());
    // How far a point on the screen lies from what a unit shows: the line from its feet up to over its head.
    const auto awayFrom = [&](Vec2 point, const BattleHudCharacterContext& unit) {
        const Vec2 foot = hud::Project(unit.Position, panel->Size()).value();
        const Vec2 head = hud::Project(unit.Position + Vec3::Up * unit.Height, panel->Size()).value();
        const Vec2 along = head - foot;
        const float share = std::clamp(Dot(point - foot, along) / std::max(Dot(along, along), 1.0f), 0.0f, 1.0f);
        return (point - (foot + along * share)).Length();
    };
    struct Followed
    {
        std::string Text;
        int Hero = 0;
        int Frames = 0;
        int Astray = 0;
        float WorstOwn = 0, WorstOther = 0;
        int WorstFrame = 0;
    };
    std::map<const BattleHudDamage*, Followed> followed;
    bool isPhotographed = false, isCrowdPhotographed = false;
    for (int frame = 0; frame < 4000; ++frame)
    {
        if (frame % 5 == 0)
            PassHeroTurn();
        RunFrames(1);
        int shown = 0;
        for (const Ref<BattleHudDamage>& number : engine::Scenes::FindComponents<BattleHudDamage>())
        {
            if (!number->GetNode()->IsActive() || number->Damage->GetText().empty())
                continue;
            const auto own = std::ranges::find_if(units, [&](const auto* unit) { return number->IsOver(*unit); });
            if (own == units.end() || own - units.begin() >= 4)
                continue;
            if (engine::Ui::VisibleBoxOf(*number->Damage->GetNode()).Max.x <= 0)
                continue;
            // The middle of its digits as drawn now, popped up and risen, in the panel's units from its lower left.
            const Ref<engine::UiRect> rect = number->Damage->GetRect();
            const Vec2 middle = (rect->LocalMin() + rect->LocalMax()) * 0.5f;
            const Vec3 drawn = rect->GetNode()->TransformPoint({middle.x, middle.y, 0.0f});
            const Vec2 digits = panel->ScreenToLocal({drawn.x, drawn.y}) - panel->LocalMin();
            const float near = awayFrom(digits, **own);
            float other = std::numeric_limits<float>::max();
            for (const BattleHudCharacterContext* unit : units)
                if (unit != *own)
                    other = std::min(other, awayFrom(digits, *unit));
            // With no place by its hero free of other numbers, a number keeps to its hit's own point.
            const bool atItsPoint = (number->Position->AnchoredPosition - number->PlaceIn({}).value()).Length() < 1;
            ++shown;
            Followed& seen = followed[number.Get()];
            seen.Text = number->Damage->GetText();
            seen.Hero = static_cast<int>(own - units.begin());
            ++seen.Frames;
            if (near >= other && !atItsPoint)
            {
                if (seen.Astray++ == 0 || near - other > seen.WorstOwn - seen.WorstOther)
                    seen.WorstOwn = near, seen.WorstOther = other, seen.WorstFrame = frame;
                if (!isPhotographed)
                    Photo("hud_heroes_struck_together_number_astray"), isPhotographed = true;
            }
        }
        if (shown >= 4 && !isCrowdPhotographed && frame % 5 == 4)
            Photo("hud_heroes_struck_together"), isCrowdPhotographed = true;
    }
    ASSERT_GE(followed.size(), 4u) << "the dragon struck too few heroes";
    for (const auto& [number, seen] : followed)
        EXPECT_EQ(seen.Astray, 0) << "hero " << seen.Hero << "'s " << seen.Text << " stood nearer another unit in "
                                  << seen.Astray << " of " << seen.Frames << " frames; at frame " << seen.WorstFrame
                                  << " it was " << seen.WorstOwn << " from its hero and " << seen.WorstOther
                                  << " from another";
}
} // namespace battle_hud_test

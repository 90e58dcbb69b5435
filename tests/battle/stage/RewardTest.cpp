/*
 * Fights small planned battles and checks what drops from them and what it is worth: gold, chests,
 * notes, fruit and mana orbs. A drop comes either from beating an enemy in a played turn or from a
 * direct call to DropManager, and the test then runs frames until it has settled. Chests and notes
 * count in BattleHudGameContext after they have landed and rested, so its totals are read once
 * DropManager is no longer busy. The split of gold into coins is checked without any battle.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/object/drop/Collectibles.h"
#include "battle/object/drop/Om0400.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropCoin.h"
#include "battle/stage/drop/DropData.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/setup/StageInfoData.h"
#include "engine/math/Random.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleHudGameContext.h"

#include <array>
#include <numeric>
#include <set>

namespace reward_test
{
using FRUIT = FruitType::FRUIT;

TEST(Coins, ShareOutAllTheGoldHoweverMuchItIs)
{
    for (const int gold : {1, 39, 40, 1234, 999999, 50000000})
    {
        const std::vector<DropCoin::CoinWork> coins = DropCoin::MintCoins(gold, DropData::zako_drop_num, 0, 0);
        EXPECT_LE(coins.size(), DropCoin::COIN_MAX);
        // The sum must match to the last piece of gold, so a remainder dropped or paid twice in
        // the split fails here.
        EXPECT_EQ(
            std::transform_reduce(coins.begin(), coins.end(), 0, std::plus{}, std::mem_fn(&DropCoin::CoinWork::gold)),
            gold);
    }
}

class RewardTest : public support::BattleFixture
{
protected:
    // The enemy in front has 1 hit point and falls to the first flick. The one at {5, 6} stays out
    // of the way and alive, so that beating the first does not win the stage, and it serves as
    // Enemy(1) for the mana orbs.
    static support::BattlePlan Plan()
    {
        return {.Stages = {{.Enemies = {{.At = {0, -1}, .Hp = 1, .FirstWait = 99}, {.At = {5, 6}, .FirstWait = 99}}}}};
    }

    void SetUp() override { ASSERT_TRUE(Start(Plan())); }

    // Returns the live list by reference, so each call sees the fruit as it is at that moment.
    static const std::vector<Ref<Om0400>>& Fruit() { return DropManager::Instance()->FruitList; }
};

TEST_F(RewardTest, ABeatenEnemyPaysExactlyItsGoldAndItsChest)
{
    // The drop is fixed before the turn is played, since the enemy pays it out on falling.
    DropData& drop = *Enemy()->DropData;
    drop.Gold = 1234;
    drop.TreasureType = static_cast<int>(TREASURE_TYPE::SILVER);
    ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(AwaitPlayerTurn());
    ASSERT_TRUE(Await([] { return !DropManager::Instance()->IsBusy(); }));

    const BattleHudGameContext& earnings = *GameMain::Instance()->BattleHudGameContext;
    // AddGold is taken off so that what remains is the enemy's own 1234.
    EXPECT_EQ(earnings.EarnGold - GameMain::Instance()->AddGold, 1234);
    EXPECT_EQ(earnings.EarnTreasureSilver, 1);
}

// Each grade falls as its own object, rests half a second after landing and then counts as itself.
TEST_F(RewardTest, EveryGradeOfBoxAndNoteRestsAfterLandingAndCountsAsItself)
{
    using enum TREASURE_TYPE;
    using Context = BattleHudGameContext;
    struct Row
    {
        bool IsNote;
        TREASURE_TYPE Grade;
        // The lambdas in the rows capture nothing, so they convert to this plain function pointer.
        bool (*IsOwnClass)(const Ref<OmBase>&);
        int Context::* Count;
    };
    const std::vector<Row> rows{
        {false, BRONZE, [](const Ref<OmBase>& om) { return bool(om.As<Om0201>()); }, &Context::EarnTreasureCopper},
        {false, SILVER, [](const Ref<OmBase>& om) { return bool(om.As<Om0202>()); }, &Context::EarnTreasureSilver},
        {false, GOLD, [](const Ref<OmBase>& om) { return bool(om.As<Om0203>()); }, &Context::EarnTreasureGold},
        {false, RAINBOW, [](const Ref<OmBase>& om) { return bool(om.As<Om0204>()); }, &Context::EarnTreasureRainbow},
        {true, BRONZE, [](const Ref<OmBase>& om) { return bool(om.As<Om0211>()); }, &Context::EarnSecretNoteCopper},
        {true, SILVER, [](const Ref<OmBase>& om) { return !om.As<Om0211>() && om.As<OmSecretNote>(); },
         &Context::EarnSecretNoteSilver},
    };
    DropManager& drops = *DropManager::Instance();
    Context& earnings = *GameMain::Instance()->BattleHudGameContext;
    for (const Row& row : rows)
    {
        // Notes are shifted by 10, so that a failure tells a note from a box of the same grade.
        SCOPED_TRACE(static_cast<int>(row.Grade) + (row.IsNote ? 10 : 0));
        const int before = earnings.*row.Count;
        if (row.IsNote)
            drops.DropSecretNote({2, 0, 2}, static_cast<int>(row.Grade));
        else
            drops.DropTreasureChest({2, 0, 2}, static_cast<int>(row.Grade));
        // The newest drop is at the back, so it is fetched before anything else can fall.
        const Ref<OmBase> treasure = drops.TreasureList.back();
        ASSERT_TRUE(row.IsOwnClass(treasure));
        // Being moved to another parent, or being gone, marks the end of the rest, so the parent
        // is noted while the treasure still lies on the field.
        const Ref<engine::Node> parent = treasure->GetNode()->Parent();
        ASSERT_TRUE(Await([&] { return treasure->IsMotionEnd(); }));
        float rested = 0;
        ASSERT_TRUE(Await([&] {
            if (!treasure || treasure->GetNode()->Parent() != parent)
                return true;
            rested += treasure->DeltaTime60();
            return false;
        }));
        // The act notices the landing a frame after the motion ends and then rests until 30 frames are exceeded.
        EXPECT_EQ(rested, 31.0f);
        ASSERT_TRUE(Await([&] { return !drops.IsTreasureBusy(); }));
        EXPECT_EQ(earnings.*row.Count, before + 1);
    }
}

TEST_F(RewardTest, MeatHealsWhoeverRunsOverIt)
{
    Hero()->DamageCtrl->SetHP(1000);
    DropManager::Instance()->PutFruit(FRUIT::HP_SML, Hero()->Position + Vec3{3, 0, 0}, nullptr, false, false, false);
    support::RunFrames(30);
    // The hero has stood 3 away for 30 frames: lying nearby does not heal. Only the run to the
    // right below takes the 1000 to 2000.
    EXPECT_EQ(Hero()->DamageCtrl->HP(), 1000);

    ASSERT_TRUE(PlayTurn({1, 0}));
    EXPECT_TRUE(Await([] { return Hero()->DamageCtrl->HP() == 2000; }, 120));
}

TEST_F(RewardTest, FruitThatNobodyTakesShrinksAndThenVanishes)
{
    DropManager::Instance()->PutFruit(FRUIT::MANA_MID, {-5, 0, 6}, nullptr, false, false, false);
    std::vector<FRUIT> kinds;
    // The limit of 12 turns ends the loop if the fruit never vanishes, and the check for an empty
    // list then fails.
    for (int turn = 0; turn < 12 && !Fruit().empty(); ++turn)
    {
        // The kind is noted before each turn, so the last entry is what the fruit was as its final
        // turn began.
        kinds.push_back(Fruit().front()->Fruittype);
        ASSERT_TRUE(PlayTurn({1, 0}));
        ASSERT_TRUE(AwaitPlayerTurn());
        support::RunFrames(2);
    }
    EXPECT_TRUE(Fruit().empty());
    EXPECT_EQ(kinds.front(), FRUIT::MANA_MID);
    EXPECT_EQ(kinds.back(), FRUIT::MANA_SML);
}

// The turn waits for the mana that smashes win to reach their heroes, and the fight goes on moving meanwhile, so the
// orbs' flights must come from the battle, not from whatever other effects drew before them.
TEST_F(RewardTest, ManaOrbsTakeAsLongToLandWhateverElseDrewBeforeThem)
{
    const auto frames = [] {
        for (int orb = 0; orb < 3; ++orb)
            DropManager::Instance()->ChainMana(Enemy(1), Hero(), 1);
        int count = 0;
        const bool landed = Await(
            [&] {
                // Await asks once per frame, so the count is the length of the flights in frames.
                ++count;
                return !DropManager::Instance()->IsChainManaBusy();
            },
            900);
        EXPECT_TRUE(landed) << Describe();
        return count;
    };
    const int first = frames();
    // A fresh start from the same plan puts both measurements in the same situation; only the
    // seven extra draws differ.
    ASSERT_TRUE(Start(Plan()));
    for (int draw = 0; draw < 7; ++draw)
        engine::Random::Value();
    EXPECT_EQ(frames(), first);
}

/// Some families always leave the same fruit: a boar leaves a small meat each time it falls.
class EnemyFruitTest : public support::BattleFixture
{
};

TEST_F(EnemyFruitTest, EveryFallenBoarLeavesASmallMeat)
{
    // Each hero in turn runs straight into the boar before it.
    const std::array<float, 3> columns{0, 3, -3};
    // This enemy is no boar and outlives them all, keeping the stage going after the third falls.
    // It takes index 0, so the boars are 1 to 3.
    support::BattlePlan plan{.Stages = {{.Enemies = {{.At = {6, 7}, .FirstWait = 99}}}}};
    plan.Party.clear();
    for (const float x : columns)
    {
        plan.Party.push_back({.At = {x, -4}});
        plan.Stages.front().Enemies.push_back({.Model = "em035_01", .At = {x, -1.5f}, .Hp = 1, .FirstWait = 99});
    }
    ASSERT_TRUE(Start(plan));
    StageCtrl::Instance()->StageInfo->FruitFlag = true;
    // Held from the start, so that the boars can still be asked whether they died after they have
    // fallen.
    const std::array<Ref<EnemyBase>, 3> boars{Enemy(1), Enemy(2), Enemy(3)};
    // Keyed by id, because the same meat is seen on many frames and must count once.
    std::set<int> meats;
    std::set<FRUIT> others;
    const auto note = [&] {
        for (const Ref<Om0400>& fruit : DropManager::Instance()->FruitList)
        {
            if (fruit->Fruittype == FRUIT::HP_SML)
                meats.insert(fruit->Fruitid);
            else
                others.insert(fruit->Fruittype);
        }
        // Never satisfied on purpose: Await then watches for its full 240 frames, and its result
        // is discarded.
        return false;
    };
    for (size_t turn = 0; turn < columns.size(); ++turn)
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        Flick();
        (void)Await(note, 240);
        // A chance drop needs room on the field: the meat is taken away before the next boar falls.
        DropManager::Instance()->ClearFruit();
    }
    for (const Ref<EnemyBase>& boar : boars)
        EXPECT_TRUE(boar->IsDead) << boar->GetNode()->Name;
    EXPECT_EQ(meats.size(), 3);
    EXPECT_TRUE(others.empty());
}

} // namespace reward_test

#include "ui/battle/result/BattleResultMenu.h"

#include "battle/stage/BattleContext.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Strings.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/MaterialType.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/ApiEnums.h"
#include "net/api/records/DefenceRaidRecords.h"
#include "net/api/records/SharedRecords.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "support/QuestFixture.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/result/BattleHudResultRankUpAnimation.h"
#include "ui/battle/result/ResultArenaStatus.h"
#include "ui/battle/result/ResultBoxes.h"
#include "ui/battle/result/ResultCharacterStatus.h"
#include "ui/battle/result/ResultEventPoints.h"
#include "ui/battle/result/ResultPlayerStatus.h"
#include "ui/battle/result/ResultSupport.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"
#include "userdata/boxes/UserDataWorldChunk.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

namespace battle_result_menu_test
{
using Mode = BattleResultMenu::ModeType;
using support::RunFrames;

/// A figure as the screen writes it, with its thousands grouped.
int FigureOf(const Ref<engine::Text>& text)
{
    std::string digits = text->GetText();
    std::erase(digits, ',');
    return std::stoi(digits);
}

class BattleResultMenuTest : public support::QuestFixture
{
protected:
    /// Reports the quest as won, with every enemy beaten. `edit` changes the server's answer before the steps are
    /// chosen from it.
    void Win(int questId = 1, const std::function<void(api::QuestFinishReply&)>& edit = {})
    {
        ASSERT_TRUE(Depart(questId));
        Menu = BattleResultMenu::Instance();
        const Ref<PacketObjectQuestFinish> finish = BattleContext::Instance()->PacketQuestFinish;
        finish->SendData->unbeat_enemies.clear();
        Menu->OnStartTitleAnimation();
        Menu->RequestStart({BattleContext::Instance()});
        if (edit)
        {
            ASSERT_TRUE(Await([&] { return finish->IsSuccess; }));
            edit(Reply());
        }
        ASSERT_TRUE(Await([this] { return Menu->Mode() == Mode::EXP_PLAYER; }));
    }

    /// The icons of the item box, in the order of the grid.
    std::vector<Ref<ResultBox>> ItemBoxIcons() const
    {
        return Menu->EarnTreasureRect->GetNode()->GetComponentsInChildren<ResultBox>();
    }

    static api::QuestFinishReply& Reply() { return *BattleContext::Instance()->PacketQuestFinish->ReceiveData; }

    /// The experience at which a player reaches `rank`.
    static int TotalExpOf(int rank) { return MasterDataSystem::Instance()->GetRankByRank(rank)->total_exp; }

    static PacketObjectDataPlayerSummary Standing(int rank, int totalExp)
    {
        PacketObjectDataPlayerSummary standing;
        standing.rank = rank;
        standing.total_rank_exp = totalExp;
        return standing;
    }

    /// Shows the player's rank gauge on a departed quest's result for a battle from `before` to `after`, and starts
    /// its fill; `FullGauge` is the width of a full gauge. `onRankedUp` stands for what the menu does once the rank
    /// has been counted up.
    ResultPlayerStatus& StartRankGauge(const PacketObjectDataPlayerSummary& before,
                                       const PacketObjectDataPlayerSummary& after,
                                       std::function<void()> onRankedUp = {})
    {
        Menu = BattleResultMenu::Instance();
        UserDataPlayer player;
        player.rank = after.rank;
        player.max_rank = 99;
        ResultPlayerStatus& gauge = *Menu->ExpPlayer;
        FullGauge = gauge.ExpGaugeMask->Width();
        gauge.SetPlayer(before, after, player);
        gauge.OnAnimationEnd = std::move(onRankedUp);
        Menu->CanvasOf(BattleResultMenu::CanvasType::ROOT)->RequestStart();
        Menu->CanvasOf(BattleResultMenu::CanvasType::PLAYER_EXP)->RequestStart();
        RunFrames(1);
        gauge.StartAnimation();
        return gauge;
    }

    [[nodiscard]] Outcome HurryTo(Mode step)
    {
        return Await([&] {
            if (Menu->Mode() != step)
                Menu->AutoSkip();
            return Menu->Mode() == step;
        });
    }

    Ref<BattleResultMenu> Menu;
    float FullGauge = 0;
};

TEST_F(BattleResultMenuTest, WatchingEveryStepEndsOnTheServersFigures)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    constexpr int WatchFrames = 600;
    std::vector<Mode> steps;
    while (Menu->Mode() != Mode::END)
    {
        ASSERT_LT(steps.size(), 10u);
        steps.push_back(Menu->Mode());
        RunFrames(WatchFrames);
        Photo(engine::Format("result_{}", steps.size()));
        ASSERT_TRUE(Press(Menu->Mode() == Mode::GET_ITEMBOX ? "ResultOk" : "ResultTap"));
    }
    EXPECT_THAT(steps, testing::IsSupersetOf({Mode::EXP_PLAYER, Mode::EXP_CHARACTER, Mode::FIRST_BONUS}));
    EXPECT_EQ(Menu->ExpPlayer->Rank->GetText(), std::to_string(FetchPlayer().rank));
}

TEST_F(BattleResultMenuTest, HurryingEndsOnTheSameFigures)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    EXPECT_TRUE(HurryTo(Mode::END));
    EXPECT_EQ(Menu->ExpPlayer->Rank->GetText(), std::to_string(FetchPlayer().rank));
}

/// The stamps of a level and a hero point gained lie on the foot of their hero's portrait, inside the frame and clear
/// of the face, for as long as they show, their pop included.
TEST_F(BattleResultMenuTest, ALevelUpStampStaysOnThePortraitsFoot)
{
    // Below the face there is only the foot of the portrait, where its stars stand.
    constexpr float FootShare = 0.27f;
    ASSERT_NO_FATAL_FAILURE(Win(1, [](api::QuestFinishReply& reply) {
        auto& characters = reply.response_characters;
        for (std::size_t index = 0; index < characters.after.size() && index < characters.before.size(); ++index)
        {
            characters.after[index].character.level = characters.before[index].character.level + 1;
            characters.after[index].character.add_hero_point = characters.before[index].character.add_hero_point + 1;
        }
    }));
    // The level's stamp shows first, and the hero point's after it.
    const char* shown = "LevelUpAnimationText";
    const auto stamps = [&shown] { return engine::Ui::VisibleBoxes(shown); };
    // The player's own figures are watched to their end, and taps go on to the heroes'.
    for (int tap = 0; tap < 3 && Menu->Mode() != Mode::EXP_CHARACTER; ++tap)
    {
        RunFrames(300);
        ASSERT_TRUE(Press("ResultTap"));
    }
    for (const char* stamp : {"LevelUpAnimationText", "HeroUpAnimationText"})
    {
        shown = stamp;
        ASSERT_TRUE(Await([&] { return !stamps().empty(); }, 600)) << stamp << " " << static_cast<int>(Menu->Mode());
        for (int frame = 0; frame < 60 && !stamps().empty(); frame += 2)
        {
            const auto frames = engine::Ui::VisibleBoxes("Frame");
            for (const engine::Ui::ShownBox& box : stamps())
            {
                const auto holds = [&](const engine::Ui::ShownBox& card) {
                    return card.Min.x <= box.Min.x && box.Max.x <= card.Max.x && card.Min.y <= box.Min.y &&
                           box.Max.y <= card.Min.y + (card.Max.y - card.Min.y) * FootShare;
                };
                EXPECT_TRUE(std::ranges::any_of(frames, holds))
                    << stamp << ", frame " << frame << ": the stamp spans " << box.Min.x << ".." << box.Max.x << " x "
                    << box.Min.y << ".." << box.Max.y;
            }
            // Once it has popped, for a picture of it.
            if (frame == 10)
                Photo(std::string("result_") + stamp);
            RunFrames(2);
        }
    }
}

/// What the results show, read from the screen: the rank, the gold won and each hero's level.
struct ShownFigures
{
    std::string Rank;
    int Gold = 0;
    std::map<std::string, std::string> Levels;
};

class ResultAfterRestartTest : public BattleResultMenuTest, public testing::WithParamInterface<bool>
{
protected:
    ShownFigures ReadFigures() const
    {
        ShownFigures shown{.Rank = Menu->ExpPlayer->Rank->GetText(), .Gold = Digits(Menu->ExpGold->GetText())};
        const auto rows = Menu->ExpCharacterRoot->GetComponentsInChildren<ResultCharacterStatus>();
        const auto& party = BattleContext::Instance()->PartyMember;
        EXPECT_EQ(rows.size(), party.size());
        for (size_t index = 0; index < std::min(rows.size(), party.size()); ++index)
            shown.Levels[party[index].Character->id] = rows[index]->LevelCurrent->GetText();
        return shown;
    }

    static int Digits(std::string text)
    {
        std::erase(text, ',');
        return std::stoi(text);
    }
};

TEST_P(ResultAfterRestartTest, ShowsWhatTheServerKeeps)
{
    const bool isSkipped = GetParam();
    ASSERT_TRUE(Restart());
    const int goldBefore = FetchPlayer().gold;
    ASSERT_NO_FATAL_FAILURE(Win());
    if (isSkipped)
        ASSERT_TRUE(HurryTo(Mode::END));
    while (Menu->Mode() != Mode::END)
    {
        RunFrames(600);
        ASSERT_TRUE(Press(Menu->Mode() == Mode::GET_ITEMBOX ? "ResultOk" : "ResultTap"));
    }
    const ShownFigures shown = ReadFigures();

    ASSERT_TRUE(Restart());
    const UserDataPlayer kept = FetchPlayer();
    EXPECT_EQ(shown.Rank, std::to_string(kept.rank));
    EXPECT_EQ(shown.Gold, kept.gold - goldBefore);
    for (const auto& [id, level] : shown.Levels)
        EXPECT_EQ(level, std::to_string(UserDataSystem::Instance()->GetUserData()->GetCharacter(id)->level)) << id;
}

INSTANTIATE_TEST_SUITE_P(WatchedOrSkipped, ResultAfterRestartTest, testing::Bool());

TEST_F(BattleResultMenuTest, EquipmentFromTheItemBoxIsSoldAtThePriceShown)
{
    constexpr int MostTries = 12;
    for (int questId = 1; !Menu || Reply().response_enemy_rewards.empty(); ++questId)
    {
        ASSERT_LE(questId, MostTries) << "No box drops.";
        ASSERT_NO_FATAL_FAILURE(Win(questId));
    }
    const std::string piece = Reply().response_enemy_rewards.front().equipment_player_equipment_id;
    ASSERT_TRUE(UserDataSystem::Instance()->GetUserData()->GetEquipment(piece));
    const int goldBefore = FetchPlayer().gold;

    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    RunFrames(70);
    Photo("result_boxes");
    ASSERT_TRUE(Await([this] { return Menu->IsItemBoxAllAnimationEnd; }));
    EXPECT_TRUE(AudioSystem::Instance()->IsPlaying("system_decide_01")) << "the last piece comes up chosen";
    ASSERT_TRUE(Press("すべて選択"));
    Photo("result_item_box");
    const int price = FigureOf(Menu->SellGold);
    EXPECT_GT(price, 0);
    ASSERT_TRUE(Press("ResultOk"));
    RunFrames(40);
    Photo("result_sale");
    ASSERT_TRUE(Press("売却する"));
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));

    EXPECT_TRUE(Menu->IsEnd());
    EXPECT_EQ(FetchPlayer().gold, goldBefore + price);
    EXPECT_FALSE(UserDataSystem::Instance()->GetUserData()->GetEquipment(piece));
}

TEST_F(BattleResultMenuTest, ALuckBonusIsAnnouncedBeforeItsBoxOpens)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    Reply().luck_bonus_treasure = {
        {.character_player_character_id = BattleContext::Instance()->PartyMember[0].Character->id,
         .treasure_type = static_cast<int>(TREASURE_TYPE::GOLD),
         .reward = {.count = 500, .material_type = static_cast<int>(MATERIAL_TYPE::GOLD)}}};
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    ASSERT_TRUE(Await([] { return Sees("ラックボーナス"); }));
    RunFrames(40);
    Photo("result_luck");
    EXPECT_FALSE(Sees("500"));
    EXPECT_TRUE(Await([this] { return Menu->IsItemBoxAllAnimationEnd && Sees("500"); }));
}

namespace
{
constexpr int SecretNoteId = 46;
constexpr int HeroMedalId = 43;
constexpr int StarFragmentId = 44;
constexpr int GridRow = 205;

PacketObjectDataEnemyReward Dropped(MATERIAL_TYPE material, int id, TREASURE_TYPE box)
{
    return {.treasure = {.treasure_type = static_cast<int>(box)},
            .reward = {.count = 1, .material_type = static_cast<int>(material), .material_id = id}};
}

PacketObjectDataEnemyReward DroppedNote(TREASURE_TYPE box)
{
    return Dropped(MATERIAL_TYPE::ITEM, SecretNoteId, box);
}

// A bronze box holding this piece of the player's own equipment.
PacketObjectDataEnemyReward DroppedPiece(const UserDataEquipment& piece)
{
    PacketObjectDataEnemyReward dropped = Dropped(MATERIAL_TYPE::EQUIPMENT, piece.equipment_id, TREASURE_TYPE::BRONZE);
    dropped.equipment_player_equipment_id = piece.id;
    return dropped;
}

// The first piece of the player's own equipment; the test fails when there is none.
Shared<UserDataEquipment> FirstOwnedPiece()
{
    const UserDataEquipments owned = UserDataSystem::Instance()->GetUserData()->GetEquipments();
    if (owned.empty())
    {
        ADD_FAILURE() << "the player owns no equipment";
        return nullptr;
    }
    return owned.front();
}
} // namespace

TEST_F(BattleResultMenuTest, SecretNotesLieAfterTheOtherBoxesAndAreShownButNeverSold)
{
    ASSERT_NO_FATAL_FAILURE(Win(1, [](api::QuestFinishReply& reply) {
        reply.response_enemy_rewards = {DroppedNote(TREASURE_TYPE::GOLD),
                                        Dropped(MATERIAL_TYPE::GOLD, 0, TREASURE_TYPE::BRONZE),
                                        DroppedNote(TREASURE_TYPE::RAINBOW)};
        reply.luck_bonus_treasure = {
            {.character_player_character_id = BattleContext::Instance()->PartyMember[0].Character->id,
             .treasure_type = static_cast<int>(TREASURE_TYPE::SILVER),
             .reward = DroppedNote(TREASURE_TYPE::SILVER).reward}};
    }));
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    RunFrames(60);
    Photo("result_note_boxes");
    ASSERT_TRUE(Await([this] { return Menu->IsItemBoxAllAnimationEnd; }));

    const std::vector<Ref<ResultBox>> icons = ItemBoxIcons();
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_TRUE(icons[0].As<ResultEquipmentStatus>());
    const std::vector<int> noteBoxes = {static_cast<int>(TREASURE_TYPE::GOLD), static_cast<int>(TREASURE_TYPE::RAINBOW),
                                        static_cast<int>(TREASURE_TYPE::SILVER)};
    for (size_t index = 1; index < icons.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_TRUE(icons[index].As<ResultSecretNoteStatus>());
        EXPECT_EQ(icons[index]->Reward().TreasureType, noteBoxes[index - 1]);
        EXPECT_TRUE(icons[index]->NotSaleIcon->IsActiveSelf());
        EXPECT_EQ(icons[index]->IsPremiumBox(), index == 1);
    }

    RunFrames(30);
    Photo("result_secret_notes");
    Tap(icons[1]->GetNode()->GetComponent<engine::UiRect>()->ScreenCenter());
    EXPECT_TRUE(icons[1]->SelectCirsor->IsActiveSelf());
    EXPECT_FALSE(icons[2]->SelectCirsor->IsActiveSelf());
    EXPECT_TRUE(Sees("英雄の秘伝書"));
    Photo("result_note_chosen");
    ASSERT_TRUE(Press("ResultOk"));
    EXPECT_TRUE(Await([this] { return Menu->IsEnd(); }));
}

// A box of items alone, which has no equipment to come up chosen, opens on its last reward's details, not on an empty
// panel; a box with a note comes up on the note, which lies last.
TEST_F(BattleResultMenuTest, ABoxWithoutEquipmentOpensOnItsLastRewardsDetails)
{
    const auto itemOf = [](int id) { return MasterDataSystem::Instance()->ItemData().GetData(id); };
    for (const bool withNote : {false, true})
    {
        SCOPED_TRACE(withNote ? "with a note" : "items alone");
        ASSERT_NO_FATAL_FAILURE(Win(1, [&](api::QuestFinishReply& reply) {
            reply.response_enemy_rewards = {Dropped(MATERIAL_TYPE::ITEM, HeroMedalId, TREASURE_TYPE::SILVER),
                                            Dropped(MATERIAL_TYPE::ITEM, StarFragmentId, TREASURE_TYPE::RAINBOW)};
            if (withNote)
                reply.response_enemy_rewards.insert(reply.response_enemy_rewards.begin(),
                                                    DroppedNote(TREASURE_TYPE::GOLD));
        }));
        ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
        ASSERT_TRUE(Await([this] { return Menu->IsItemBoxAllAnimationEnd; }));
        RunFrames(30);
        Photo(withNote ? "result_items_and_note" : "result_items_alone");
        const auto shown = itemOf(withNote ? SecretNoteId : StarFragmentId);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(Sees(shown->name));
        EXPECT_TRUE(Sees(shown->detail));
        EXPECT_TRUE(ItemBoxIcons().back()->SelectCirsor->IsActiveSelf());
        ASSERT_TRUE(Press("ResultOk"));
        ASSERT_TRUE(Await([this] { return Menu->IsEnd(); }));
    }
}

// A tap opens the enemies' boxes at once and lets the grid be scrolled by hand; the luck bonus still follows, and a
// second tap ends it too.
TEST_F(BattleResultMenuTest, ATapOpensTheEnemiesBoxesAndASecondTheLuckBonus)
{
    ASSERT_NO_FATAL_FAILURE(Win(1, [](api::QuestFinishReply& reply) {
        reply.response_enemy_rewards.assign(3, Dropped(MATERIAL_TYPE::GOLD, 0, TREASURE_TYPE::BRONZE));
        reply.luck_bonus_treasure = {
            {.character_player_character_id = BattleContext::Instance()->PartyMember[0].Character->id,
             .treasure_type = static_cast<int>(TREASURE_TYPE::SILVER),
             .reward = {.count = 500, .material_type = static_cast<int>(MATERIAL_TYPE::GOLD)}}};
    }));
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    RunFrames(90);
    ASSERT_FALSE(ItemBoxIcons().front()->IsAnimationEnd());

    Menu->OnTap();
    RunFrames(1);
    const std::vector<Ref<ResultBox>> icons = ItemBoxIcons();
    EXPECT_TRUE(
        std::ranges::all_of(icons.begin(), icons.end() - 1, [](const auto& icon) { return icon->IsAnimationEnd(); }));
    EXPECT_FALSE(icons.back()->IsAnimationEnd()) << "the luck bonus is still to come";
    EXPECT_TRUE(Menu->ItemBoxScrollRect->IsEnabled());
    EXPECT_FALSE(Menu->IsItemBoxAllAnimationEnd);

    ASSERT_TRUE(Await([] { return Sees("ラックボーナス"); }));
    Menu->OnTap();
    RunFrames(1);
    EXPECT_TRUE(icons.back()->IsAnimationEnd());
    EXPECT_TRUE(Menu->IsItemBoxAllAnimationEnd);
    EXPECT_FALSE(Sees("ラックボーナス")) << "the cut-in is put away with the luck bonus";
}

// An item box whose grid never comes up is not presented, but the box's own canvas still lets a tap open its boxes.
TEST_F(BattleResultMenuTest, ATapOpensTheBoxesOfAGridThatNeverCameUp)
{
    ASSERT_NO_FATAL_FAILURE(Win(1, [](api::QuestFinishReply& reply) {
        reply.response_enemy_rewards.assign(3, Dropped(MATERIAL_TYPE::GOLD, 0, TREASURE_TYPE::BRONZE));
        reply.luck_bonus_treasure.clear();
    }));
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    const Ref<engine::Node> grid = Menu->EarnTreasureRect->GetNode();
    grid->SetActive(false);
    RunFrames(120);
    const std::vector<Ref<ResultBox>> icons = grid->GetComponentsInChildren<ResultBox>(true);
    ASSERT_EQ(icons.size(), 3u);
    ASSERT_FALSE(icons.front()->IsAnimationEnd());

    Menu->OnTap();
    RunFrames(2);
    EXPECT_TRUE(std::ranges::all_of(icons, [](const auto& icon) { return icon->IsAnimationEnd(); }));
    EXPECT_TRUE(Menu->IsItemBoxAllAnimationEnd);
}

// The orbs have no glitter of their own: they keep what the step before them had, and the item box sets its own.
TEST_F(BattleResultMenuTest, TheOrbsKeepThePremiumGlitterOfTheStepBeforeThem)
{
    ASSERT_NO_FATAL_FAILURE(Win(1, [](api::QuestFinishReply& reply) {
        reply.quest_first_rewards.clear();
        reply.quest_rewards = {{.count = 10, .material_type = static_cast<int>(MATERIAL_TYPE::FREE_COIN)}};
        reply.response_enemy_orbs = {
            {.count = 2, .material_type = static_cast<int>(MATERIAL_TYPE::ORB), .material_id = 1}};
        reply.response_enemy_rewards = {Dropped(MATERIAL_TYPE::GOLD, 0, TREASURE_TYPE::BRONZE)};
        reply.luck_bonus_treasure.clear();
    }));
    for (const auto& [step, isGlittering] :
         {std::pair{Mode::CLEAR_BONUS, true}, std::pair{Mode::GET_ORB, true}, std::pair{Mode::GET_ITEMBOX, false}})
    {
        SCOPED_TRACE(static_cast<int>(step));
        ASSERT_TRUE(HurryTo(step));
        EXPECT_EQ(Menu->PremiumEffect->IsActiveSelf(), isGlittering);
    }
}

/// How far the item box's grid scrolls while its boxes appear and open.
struct GridScroll
{
    int Boxes = 0;
    int Notes = 0;
    int Rows = 0;
    int Luck = 0;
    bool TapsBoxes = false; // while the enemies' boxes are still appearing
};

class ItemBoxScrollTest : public BattleResultMenuTest, public testing::WithParamInterface<GridScroll>
{
};

TEST_P(ItemBoxScrollTest, FollowsTheBoxesOnlyPastTheFourthRow)
{
    const GridScroll haul = GetParam();
    ASSERT_NO_FATAL_FAILURE(Win(1, [&](api::QuestFinishReply& reply) {
        reply.response_enemy_rewards.assign(haul.Boxes, Dropped(MATERIAL_TYPE::GOLD, 0, TREASURE_TYPE::BRONZE));
        reply.response_enemy_rewards.insert(reply.response_enemy_rewards.end(), haul.Notes,
                                            DroppedNote(TREASURE_TYPE::SILVER));
        reply.luck_bonus_treasure.assign(
            haul.Luck, {.character_player_character_id = BattleContext::Instance()->PartyMember[0].Character->id,
                        .treasure_type = static_cast<int>(TREASURE_TYPE::SILVER),
                        .reward = {.count = 500, .material_type = static_cast<int>(MATERIAL_TYPE::GOLD)}});
    }));
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    const float start = Menu->EarnTreasureRect->AnchoredPosition.y;
    float highest = start;
    if (haul.TapsBoxes)
    {
        RunFrames(60);
        ASSERT_FALSE(ItemBoxIcons().back()->IsAnimationEnd());
        Menu->OnTap();
    }
    ASSERT_TRUE(Await([&] {
        highest = std::max(highest, Menu->EarnTreasureRect->AnchoredPosition.y);
        return Menu->IsItemBoxAllAnimationEnd;
    }));
    RunFrames(60);
    highest = std::max(highest, Menu->EarnTreasureRect->AnchoredPosition.y);
    EXPECT_NEAR(highest - start, static_cast<float>(haul.Rows * GridRow), 1.0f);
}

// The luck bonus's boxes are brought into view after the earned ones, but a grid that a tap has already sent to its
// end is not carried past it.
INSTANTIATE_TEST_SUITE_P(Hauls, ItemBoxScrollTest,
                         testing::Values(GridScroll{16, 0, 0}, GridScroll{17, 0, 1}, GridScroll{20, 0, 1},
                                         GridScroll{21, 0, 2}, GridScroll{16, 1, 1}, GridScroll{16, 0, 1, 1},
                                         GridScroll{17, 0, 2, 4}, GridScroll{20, 0, 2, 4, true}));

/// How the item box comes to its end, and whether that brings up the last piece of equipment as if tapped.
struct ItemBoxEnd
{
    const char* Name;
    bool HasLuck = false;
    bool TapsBoxes = false; // while the enemies' boxes are still presenting
    bool TapsLuck = false;  // once the luck bonus is announced
    bool SelectsLast = false;
};

class ItemBoxEndTest : public BattleResultMenuTest, public testing::WithParamInterface<ItemBoxEnd>
{
};

TEST_P(ItemBoxEndTest, SelectsTheLastPieceUnlessTheLuckBonusIsCutShort)
{
    const ItemBoxEnd end = GetParam();
    Shared<UserDataEquipment> piece;
    ASSERT_NO_FATAL_FAILURE(Win(1, [&](api::QuestFinishReply& reply) {
        piece = FirstOwnedPiece();
        ASSERT_TRUE(piece);
        const PacketObjectDataEnemyReward dropped = DroppedPiece(*piece);
        reply.response_enemy_rewards.assign(2, dropped);
        reply.luck_bonus_treasure.clear();
        if (end.HasLuck)
            reply.luck_bonus_treasure = {
                {.character_player_character_id = BattleContext::Instance()->PartyMember[0].Character->id,
                 .treasure_type = static_cast<int>(TREASURE_TYPE::SILVER),
                 .reward = dropped.reward,
                 .equipment_player_equipment_id = piece->id}};
    }));
    ASSERT_TRUE(piece);
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    if (end.TapsBoxes)
    {
        RunFrames(30);
        ASSERT_FALSE(ItemBoxIcons().front()->IsAnimationEnd());
        Menu->OnTap();
    }
    if (end.TapsLuck)
    {
        ASSERT_TRUE(Await([] { return Sees("ラックボーナス"); }));
        Menu->OnTap();
    }
    ASSERT_TRUE(Await([this] { return Menu->IsItemBoxAllAnimationEnd; }));
    RunFrames(30);
    Photo(std::string("result_box_end_") + end.Name);

    const std::vector<Ref<ResultBox>> icons = ItemBoxIcons();
    ASSERT_EQ(icons.size(), end.HasLuck ? 3u : 2u);
    for (size_t index = 0; index < icons.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(icons[index]->SelectCirsor->IsActiveSelf(), end.SelectsLast && index + 1 == icons.size());
    }
    const auto row = MasterDataSystem::Instance()->EquipmentData().GetData(piece->equipment_id);
    ASSERT_TRUE(row);
    EXPECT_EQ(Sees(row->name), end.SelectsLast) << "the chosen piece's card";
}

INSTANTIATE_TEST_SUITE_P(Ends, ItemBoxEndTest,
                         testing::Values(ItemBoxEnd{"Watched", true, false, false, true},
                                         ItemBoxEnd{"BoxesTappedWithoutLuck", false, true, false, true},
                                         ItemBoxEnd{"LuckCutShort", true, false, true, false},
                                         ItemBoxEnd{"BoxesAndLuckTapped", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A tap on a box that is still closed only opens it: the piece that comes up chosen is marked for sale by a second
// tap of the player's, never by the tap that opened it.
TEST_F(BattleResultMenuTest, ATapOnAClosedBoxOpensItWithoutMarkingItsPieceForSale)
{
    Shared<UserDataEquipment> piece;
    ASSERT_NO_FATAL_FAILURE(Win(1, [&](api::QuestFinishReply& reply) {
        piece = FirstOwnedPiece();
        ASSERT_TRUE(piece);
        const PacketObjectDataEnemyReward dropped = DroppedPiece(*piece);
        reply.response_enemy_rewards = {dropped};
        reply.luck_bonus_treasure.clear();
    }));
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    RunFrames(30);
    const Ref<ResultEquipmentStatus> icon = ItemBoxIcons().front().As<ResultEquipmentStatus>();
    ASSERT_TRUE(icon);
    ASSERT_FALSE(icon->IsAnimationEnd());
    const engine::Vec2 onTheBox = icon->GetNode()->GetComponent<engine::UiRect>()->ScreenCenter();

    Tap(onTheBox);
    RunFrames(30);
    ASSERT_TRUE(Menu->IsItemBoxAllAnimationEnd);
    EXPECT_TRUE(icon->SelectCirsor->IsActiveSelf()) << "the opened piece comes up chosen";
    EXPECT_TRUE(icon->IsSelected);
    EXPECT_FALSE(icon->IsSelling()) << "the tap that opened the box marked its piece";
    EXPECT_EQ(Menu->SellCount->GetText(), "0");

    Tap(onTheBox);
    EXPECT_TRUE(icon->IsSelling());
    Tap(onTheBox);
    EXPECT_FALSE(icon->IsSelling());
}

TEST_F(BattleResultMenuTest, TheTapPromptLastsAsLongAsTheItemBoxReveal)
{
    ASSERT_NO_FATAL_FAILURE(Win(1, [](api::QuestFinishReply& reply) {
        const Shared<UserDataEquipment> piece = FirstOwnedPiece();
        ASSERT_TRUE(piece);
        reply.response_enemy_rewards.assign(2, DroppedPiece(*piece));
        reply.luck_bonus_treasure.clear();
    }));
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    const Ref<engine::Node> bar = Menu->ItemBoxScrollRect->VerticalScrollbar->GetNode();
    RunFrames(30);
    Photo("result_box_reveal");
    ASSERT_FALSE(Menu->IsItemBoxAllAnimationEnd);
    EXPECT_TRUE(Sees("TAP")) << "a tap still skips the boxes";
    EXPECT_FALSE(bar->IsActive()) << "two boxes leave nothing to scroll to";

    ASSERT_TRUE(Await([this] { return Menu->IsItemBoxAllAnimationEnd; }));
    RunFrames(30);
    EXPECT_FALSE(Sees("TAP"));
    EXPECT_FALSE(bar->IsActive());
}

/// How a reward's box opens: slowly and sparkling if it is premium.
struct Opening
{
    const char* Name;
    bool IsNote = false;
    int TreasureType = 0;
    bool IsPremiumBox = false;
    float Seconds = 0;
};

class BoxOpeningTest : public BattleResultMenuTest, public testing::WithParamInterface<Opening>
{
};

TEST_P(BoxOpeningTest, TakesLongerForAPremiumBox)
{
    const Opening box = GetParam();
    ASSERT_TRUE(Depart());
    Menu = BattleResultMenu::Instance();
    const auto type = static_cast<TREASURE_TYPE>(box.TreasureType);
    Ref<ResultBox> icon;
    if (box.IsNote)
    {
        const Ref<ResultSecretNoteStatus> note = result::Copy(Menu->SecretNotePrefab, Menu->GetNode());
        note->SetEnemyReward(DroppedNote(type));
        EXPECT_EQ(note->IsPremium(), box.IsPremiumBox) << "a note's halo goes with its box";
        icon = note;
    }
    else
    {
        const Ref<ResultEquipmentStatus> reward = result::Copy(Menu->TreasureIconPrefab, Menu->GetNode());
        if (box.TreasureType == ResultReward::ClearReward)
            reward->SetFirstReward({.count = 1, .material_type = static_cast<int>(MATERIAL_TYPE::GOLD)});
        else
            reward->SetEnemyReward(Dropped(MATERIAL_TYPE::GOLD, 0, type));
        icon = reward;
    }
    EXPECT_EQ(icon->IsPremiumBox(), box.IsPremiumBox);

    icon->ViewItemBox();
    RunFrames(30);
    icon->OpenItemBox();
    float waited = 0.0f;
    bool chimed = false;
    while (!icon->IsAnimationEnd() && waited < 3.0f)
    {
        RunFrames(1);
        waited += engine::Time::Delta();
        chimed = chimed || AudioSystem::Instance()->IsPlaying("system_board_open");
    }
    EXPECT_NEAR(waited, box.Seconds, 0.05f);
    EXPECT_TRUE(chimed) << "the box chimes as its lid flies open";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxOpeningTest,
    testing::Values(Opening{"GoldNote", true, static_cast<int>(TREASURE_TYPE::GOLD), true, 1.0f},
                    Opening{"RainbowNote", true, static_cast<int>(TREASURE_TYPE::RAINBOW), false, 0.5f},
                    Opening{"RainbowReward", false, static_cast<int>(TREASURE_TYPE::RAINBOW), true, 1.0f},
                    Opening{"SilverReward", false, static_cast<int>(TREASURE_TYPE::SILVER), false, 0.5f},
                    Opening{"ClearReward", false, ResultReward::ClearReward, true, 1.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

/// The box pictures the widget shows, closed or opened, by the file they were drawn to.
std::vector<std::string> ShownBoxes(const Ref<ResultBox>& box)
{
    std::vector<std::string> shown;
    for (const Ref<engine::Image>& image : box->GetNode()->GetComponentsInChildren<engine::Image>())
    {
        if (image->Sprite && image->Sprite->AssetPath().find("chest_") != std::string::npos)
            shown.push_back(image->Sprite->AssetPath());
    }
    return shown;
}

/// Every treasure type has a box of its own colour in both widgets, a clear reward shows in a silver one, and a box
/// bound anew puts the one it showed before away.
TEST_F(BattleResultMenuTest, EachRewardShowsInTheBoxOfItsGrade)
{
    ASSERT_TRUE(Depart());
    Menu = BattleResultMenu::Instance();
    const Ref<ResultEquipmentStatus> reward = result::Copy(Menu->TreasureIconPrefab, Menu->GetNode());
    const Ref<ResultSecretNoteStatus> note = result::Copy(Menu->SecretNotePrefab, Menu->GetNode());
    for (const auto& [type, grade] :
         {std::pair{TREASURE_TYPE::GOLD, "gold"}, std::pair{TREASURE_TYPE::SILVER, "silver"},
          std::pair{TREASURE_TYPE::BRONZE, "copper"}, std::pair{TREASURE_TYPE::RAINBOW, "rainbow"}})
    {
        const std::string closed = std::string("hud/symbol/chest_") + grade + ".png";
        const std::string opened = std::string("hud/symbol/open_chest_") + grade + ".png";
        reward->SetEnemyReward(Dropped(MATERIAL_TYPE::GOLD, 0, type));
        note->SetEnemyReward(DroppedNote(type));
        for (const Ref<ResultBox>& box : {Ref<ResultBox>(reward), Ref<ResultBox>(note)})
        {
            EXPECT_EQ(ShownBoxes(box), std::vector{closed}) << grade;
            box->OpenTreasureBox();
            EXPECT_EQ(ShownBoxes(box), std::vector{opened}) << grade;
        }
    }
    reward->SetFirstReward({.count = 1, .material_type = static_cast<int>(MATERIAL_TYPE::GOLD)});
    EXPECT_EQ(ShownBoxes(reward), std::vector<std::string>{"hud/symbol/chest_silver.png"});
}

/// A clear bonus's face has no plate of its own, unlike sapphires, gold and items: it is framed like a card.
TEST_F(BattleResultMenuTest, OnlyACharacterWonIsFramed)
{
    ASSERT_TRUE(Depart());
    Menu = BattleResultMenu::Instance();
    const int heroId = MasterDataSystem::Instance()->CharacterData().LDatas.front()->id;
    const Ref<ResultEquipmentStatus> icon = result::Copy(Menu->TreasureIconPrefab, Menu->GetNode());
    for (const auto& [material, id, isFramed] :
         {std::tuple{MATERIAL_TYPE::CHARACTER, heroId, true}, std::tuple{MATERIAL_TYPE::FREE_COIN, 0, false},
          std::tuple{MATERIAL_TYPE::CHARACTER, -1, false}})
    {
        icon->SetFirstReward({.count = 1, .material_type = static_cast<int>(material), .material_id = id});
        EXPECT_EQ(icon->CharacterFrame->IsActiveSelf(), isFramed) << static_cast<int>(material) << " " << id;
    }
}

/// A hero already at the top level: only a new hero point is left to show.
class TopLevelRowTest : public BattleResultMenuTest, public testing::WithParamInterface<bool>
{
};

TEST_P(TopLevelRowTest, ShowsOnlyANewHeroPoint)
{
    constexpr int BeyondAnyLevel = 999;
    const bool isHeroUp = GetParam();
    ASSERT_NO_FATAL_FAILURE(Win());
    PacketObjectDataCharacter before = Reply().response_characters.before.at(0);
    before.character.level = BeyondAnyLevel;
    PacketObjectDataCharacter after = before;
    after.character.add_hero_point += isHeroUp;
    after.character.hp.total += isHeroUp ? 2 : 0;

    const Ref<ResultCharacterStatus> row = result::Copy(Menu->ExpCharacterBase, Menu->GetNode());
    row->SetCharacter(&before, &after);
    EXPECT_EQ(row->ExpNeed->GetText(), "Max");
    row->StartAnimation();
    EXPECT_EQ(row->IsAnimationEnd(), !isHeroUp);
    ASSERT_TRUE(Await([&] { return row->IsAnimationEnd(); }));
    EXPECT_EQ(row->Hero->GetText(), std::to_string(after.character.add_hero_point));
    EXPECT_EQ(row->Hp->GetText(), std::to_string(after.character.hp.total));
    EXPECT_EQ(row->HpUp->GetNode()->IsActiveSelf(), isHeroUp);
}

INSTANTIATE_TEST_SUITE_P(HeroPoint, TopLevelRowTest, testing::Bool());

/// A hero's gauge fills once for each level gained, from its old fill, each run the quicker when several levels were
/// gained, and then runs to the new fill; the level climbs one run at a time, the figure still needed counts down with
/// the fill, and the top level ends the runs.
TEST_F(BattleResultMenuTest, AHerosGaugeRunsOnceForEachLevelGained)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    const PacketObjectDataCharacter hero = Reply().response_characters.before.at(0);
    const auto& master = *MasterDataSystem::Instance();
    const int category = master.CharacterData().GetData(hero.character.character_id)->level_category;
    const int top = master.GetCharacterLevelMaxLevel(category);
    const auto expAt = [&](int level) { return master.GetCharacterLevelByLevel(category, level, true)->total_exp; };
    const auto span = [&](int level) { return level >= top ? 0 : expAt(level + 1) - expAt(level); };

    struct Case
    {
        const char* Name;
        int From;
        int To;
        float RunSeconds;
    };
    const Case cases[] = {
        {"none", 1, 1, 0.7f},
        {"one", 1, 2, 0.7f},
        {"three", 1, 4, 0.35f},
        {"to the top", top - 1, top, 0.7f},
    };
    for (const Case& at : cases)
    {
        SCOPED_TRACE(at.Name);
        PacketObjectDataCharacter before = hero;
        before.character.level = at.From;
        before.character.total_exp = expAt(at.From) + span(at.From) / 4;
        PacketObjectDataCharacter after = before;
        after.character.level = at.To;
        after.character.total_exp = expAt(at.To) + span(at.To) * 3 / 4;

        const Ref<ResultCharacterStatus> row = result::Copy(Menu->ExpCharacterBase, Menu->GetNode());
        const float full = row->ExpGaugeMask->Width();
        row->SetCharacter(&before, &after);
        row->StartAnimation();

        std::vector<std::string> levels{row->LevelCurrent->GetText()};
        int restarts = 0;
        int firstRunFrames = 0;
        float last = row->ExpGaugeMask->Width();
        int frame = 0;
        for (; frame < 1200 && !row->IsAnimationEnd(); ++frame)
        {
            RunFrames(1);
            const float width = row->ExpGaugeMask->Width();
            if (row->LevelCurrent->GetText() != levels.back())
                levels.push_back(row->LevelCurrent->GetText());
            // A run that ends full hands over to the next one from empty within the same frame.
            if (width < last - full / 2 && ++restarts == 1)
                firstRunFrames = frame + 1;
            if (restarts == 0 && width != last)
                firstRunFrames = frame + 1;
            // What is still needed is the part of the current level's span that the gauge has not yet filled.
            const int level = FigureOf(row->LevelCurrent);
            if (row->ExpNeed->GetText() != "Max")
                EXPECT_NEAR(FigureOf(row->ExpNeed), (1.0f - width / full) * static_cast<float>(span(level)), 1.0f)
                    << "frame " << frame;
            last = width;
        }
        ASSERT_TRUE(row->IsAnimationEnd());

        std::vector<std::string> climb;
        for (int level = at.From; level <= at.To; ++level)
            climb.push_back(std::to_string(level));
        EXPECT_EQ(levels, climb);
        // Every level gained but the top one is followed by another run.
        EXPECT_EQ(restarts, at.To == top ? at.To - at.From - 1 : at.To - at.From);
        EXPECT_NEAR(firstRunFrames, at.RunSeconds * 60.0f, 2.0f);
        if (at.To == top)
        {
            EXPECT_EQ(row->ExpNeed->GetText(), "Max");
            EXPECT_FLOAT_EQ(row->ExpGaugeMask->Width(), full);
        }
        else
        {
            EXPECT_EQ(row->ExpNeed->GetText(), std::to_string(expAt(at.To + 1) - after.character.total_exp));
            EXPECT_NEAR(row->ExpGaugeMask->Width(), full * 0.75f, full * 0.01f);
        }
        row->GetNode()->Destroy();
    }
}

/// The share of its fill that a gauge's mask lets through.
float ShownShare(const Ref<engine::UiRect>& mask)
{
    const Ref<engine::UiRect> fill = mask->GetNode()->Children().at(0)->GetComponent<engine::UiRect>();
    return mask->Width() / fill->Width();
}

/// A player at the top rank with heroes at the top level, evolved forms included: every gauge of the result stands
/// full beside its "Max", watched through the real steps of the menu.
TEST_F(BattleResultMenuTest, AtTheTopEveryGaugeIsFull)
{
    ASSERT_NO_FATAL_FAILURE(Win(1, [](api::QuestFinishReply& reply) {
        const auto& master = *MasterDataSystem::Instance();
        for (auto* records : {&reply.response_characters.before, &reply.response_characters.after})
            for (PacketObjectDataCharacter& record : *records)
            {
                // The evolved forms climb to the highest level of all.
                if (const int evolved =
                        master.CharacterData().GetData(record.character.character_id)->evolve_character_id)
                    record.character.character_id = evolved;
                const int category = master.CharacterData().GetData(record.character.character_id)->level_category;
                const int top = master.GetCharacterLevelMaxLevel(category);
                record.character.level = top;
                record.character.total_exp = master.GetCharacterLevelByLevel(category, top, true)->total_exp;
            }
        const int top = master.GetMaxRank();
        for (auto* standing : {&reply.response_player.before, &reply.response_player.after})
        {
            standing->rank = top;
            standing->total_rank_exp = master.GetRankByRank(top)->total_exp;
        }
    }));
    RunFrames(120);
    EXPECT_EQ(Menu->ExpPlayer->ExpNeed->GetText(), "Max");
    EXPECT_FLOAT_EQ(ShownShare(Menu->ExpPlayer->ExpGaugeMask), 1.0f);

    ASSERT_TRUE(Press("ResultTap"));
    ASSERT_TRUE(Await([this] { return Menu->Mode() == Mode::EXP_CHARACTER; }));
    RunFrames(120);
    Photo("result_top_level");
    int shown = 0;
    for (const Ref<ResultCharacterStatus>& row :
         Menu->ExpCharacterRoot->GetComponentsInChildren<ResultCharacterStatus>())
    {
        if (!row->GetNode()->IsActiveSelf())
            continue;
        ++shown;
        EXPECT_EQ(row->ExpNeed->GetText(), "Max");
        EXPECT_FLOAT_EQ(ShownShare(row->ExpGaugeMask), 1.0f);
    }
    EXPECT_EQ(shown, static_cast<int>(BattleContext::Instance()->PartyMember.size()));
}

/// A member whom the server's answer leaves out is shown as an empty row, not as another member, and the step
/// still ends.
TEST_F(BattleResultMenuTest, AMemberLeftOutOfTheAnswerIsShownEmpty)
{
    std::string missing;
    ASSERT_NO_FATAL_FAILURE(Win(1, [&](api::QuestFinishReply& reply) {
        auto& characters = reply.response_characters;
        missing = characters.before.at(0).id;
        for (auto* records : {&characters.before, &characters.after})
            std::erase_if(*records, [&](const PacketObjectDataCharacter& record) { return record.id == missing; });
    }));
    ASSERT_TRUE(HurryTo(Mode::EXP_CHARACTER));
    const auto rows = Menu->ExpCharacterRoot->GetComponentsInChildren<ResultCharacterStatus>();
    const auto& party = BattleContext::Instance()->PartyMember;
    ASSERT_EQ(rows.size(), party.size());
    for (size_t index = 0; index < party.size(); ++index)
    {
        if (party[index].Character->id != missing)
            continue;
        EXPECT_EQ(rows[index]->Name->GetText(), "");
        EXPECT_EQ(rows[index]->LevelCurrent->GetText(), "-");
        EXPECT_EQ(rows[index]->Hp->GetText(), "-");
    }
    EXPECT_TRUE(HurryTo(Mode::END));
}

/// A skipped row ends on the later record: its fill, or an empty gauge when the record stands exactly on the next
/// level's threshold, or a full one at the top; only the raised values take the up colour, the others keep theirs.
TEST_F(BattleResultMenuTest, ASkippedRowEndsOnTheLaterRecord)
{
    constexpr engine::Color LayoutColor{0.2f, 0.4f, 0.6f, 1.0f};
    ASSERT_NO_FATAL_FAILURE(Win());
    const PacketObjectDataCharacter hero = Reply().response_characters.before.at(0);
    const auto& master = *MasterDataSystem::Instance();
    const int category = master.CharacterData().GetData(hero.character.character_id)->level_category;
    const int top = master.GetCharacterLevelMaxLevel(category);
    const auto expAt = [&](int level) { return master.GetCharacterLevelByLevel(category, level, true)->total_exp; };

    struct Case
    {
        const char* Name;
        int To;
        int Exp;
        float Fill;
        const char* Need;
    };
    const Case cases[] = {
        {"between levels", 2, (expAt(2) + expAt(3)) / 2, 0.5f, nullptr},
        {"on the threshold", 2, expAt(3), 0.0f, "0"},
        {"at the top", top, expAt(top), 1.0f, "Max"},
    };
    for (const Case& at : cases)
    {
        SCOPED_TRACE(at.Name);
        PacketObjectDataCharacter before = hero;
        before.character.level = 1;
        before.character.total_exp = expAt(1);
        before.character.add_hero_point = 0;
        PacketObjectDataCharacter after = before;
        after.character.level = at.To;
        after.character.total_exp = at.Exp;
        after.character.hp.total += 10;
        after.character.magic.total = before.character.magic.total;

        const Ref<ResultCharacterStatus> row = result::Copy(Menu->ExpCharacterBase, Menu->GetNode());
        const float full = row->ExpGaugeMask->Width();
        row->Magic->Color = LayoutColor;
        row->SetCharacter(&before, &after);
        row->StartAnimation();
        RunFrames(3);
        row->SkipAnimation();
        ASSERT_TRUE(row->IsAnimationEnd());

        EXPECT_NEAR(row->ExpGaugeMask->Width(), full * at.Fill, full * 0.01f);
        EXPECT_EQ(row->ExpNeed->GetText(), at.Need ? std::string(at.Need) : std::to_string(expAt(3) - at.Exp));
        EXPECT_EQ(row->LevelCurrent->GetText(), std::to_string(at.To));
        EXPECT_EQ(row->Hp->Color, row->UpValueColor);
        EXPECT_TRUE(row->HpUp->GetNode()->IsActiveSelf());
        EXPECT_EQ(row->Magic->Color, LayoutColor);
        EXPECT_FALSE(row->MagicUp->GetNode()->IsActiveSelf());
        row->GetNode()->Destroy();
    }
}

/// A character row writes its stats and their rise in plain digits, however large, unlike the gold above it.
TEST_F(BattleResultMenuTest, ARowsStatsAndTheirRiseHaveNoGrouping)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    PacketObjectDataCharacter before = Reply().response_characters.before.at(0);
    before.character.add_hero_point = 0;
    before.character.hp.total = 1200;
    PacketObjectDataCharacter after = before;
    after.character.level = before.character.level + 1;
    after.character.hp.total = 2700;

    const Ref<ResultCharacterStatus> row = result::Copy(Menu->ExpCharacterBase, Menu->GetNode());
    row->SetCharacter(&before, &after);
    EXPECT_EQ(row->HpUp->GetText(), "(+1500)");
    row->StartAnimation();
    RunFrames(3);
    row->SkipAnimation();
    EXPECT_EQ(row->Hp->GetText(), "2700");
    EXPECT_EQ(row->HpUp->GetText(), "(+1500)");
}

/// An arena card shows its fighter's HP and mana in the colours of a fighter still usable; the defeat pass greys the
/// beaten only, each card on its own, and puts out their mana.
TEST_F(BattleResultMenuTest, AnArenaCardGreysOnlyTheBeaten)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    const Ref<ResultPvPCharacterStatus> base = Menu->ArenaStatus->Icons.at(0);
    struct Case
    {
        const char* Name;
        int Hp;
        int HpMax;
        bool IsDie;
        float Bar;
    };
    const Case cases[] = {
        {"no HP at all", 0, 0, true, 1.0f},
        {"one HP left", 1, 100, false, 0.01f},
        {"beaten", 0, 100, true, 0.0f},
    };
    std::vector<Ref<ResultPvPCharacterStatus>> cards;
    for (const Case& at : cases)
    {
        SCOPED_TRACE(at.Name);
        const Ref<ResultPvPCharacterStatus> card = result::Copy(base, Menu->GetNode());
        cards.push_back(card);
        BattleHudCharacterContext fighter;
        fighter.ModelId = MasterDataSystem::Instance()->CharacterData().LDatas.front()->model_id;
        fighter.SetHpMax(at.HpMax);
        fighter.SetHp(at.Hp);
        fighter.SetMana(3);
        card->SetupCharacter(fighter);
        EXPECT_EQ(card->IsDie(), at.IsDie);
        EXPECT_FLOAT_EQ(card->HpGaugeMask->LocalScale().x, at.Bar);
        EXPECT_EQ(card->FaceBg->Color, ResultPvPCharacterStatus::BgColorSetting::SinglePlay);
        ASSERT_GE(card->Manas.size(), 4u);
        EXPECT_TRUE(card->Manas[2]->GetNode()->IsActiveSelf());
        EXPECT_FALSE(card->Manas[3]->GetNode()->IsActiveSelf());
        card->ToDieReaction();
        card->SetDieColor();
    }
    RunFrames(12);
    for (size_t index = 0; index < cards.size(); ++index)
    {
        SCOPED_TRACE(cases[index].Name);
        const float shade = cases[index].IsDie ? 0.0f : 1.0f;
        EXPECT_FLOAT_EQ(cards[index]->SaturateInMaterial(), shade);
        EXPECT_FLOAT_EQ(cards[index]->Face->Saturation, shade);
        EXPECT_FLOAT_EQ(cards[index]->FaceBg->Saturation, shade);
        EXPECT_EQ(cards[index]->Manas[0]->IsEnabled(), !cases[index].IsDie);
    }
}

TEST_F(BattleResultMenuTest, TheLenderOfAHelperCanBeFollowed)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    UserDataSystem& users = *UserDataSystem::Instance();
    users.RequestUpdateQuestHelper();
    ASSERT_TRUE(Await([&] { return !users.GetHelpPlayers().empty(); }));
    const Shared<UserDataSharedPlayer> lender = users.GetHelpPlayers().front();
    BattleContext::Instance()->PartyMember.back() = {
        .PlayerId = lender->Player->id, .Character = lender->HelperCharacter, .ShortId = lender->Player->short_id};

    ASSERT_TRUE(HurryTo(Mode::FOLLOW));
    ASSERT_TRUE(Press("はい"));
    ASSERT_TRUE(Await([] { return Sees("フォローしました"); }));
    // The answered question gives way to its outcome instead of showing around it.
    EXPECT_TRUE(Await([this] { return !Menu->CanvasOf(BattleResultMenu::CanvasType::FOLLOW)->IsBusy(); }));
    EXPECT_FALSE(Sees("このプレイヤーをフォローしますか？"));
    ASSERT_TRUE(Press("はい"));
    EXPECT_TRUE(Await([this] { return Menu->IsEnd(); }));
    EXPECT_EQ(users.CountFollowPlayers(), 1);
}

/// After a shared battle each co-player's row starts ticked, "will follow": OK follows the rows left ticked, and the
/// count beside them shows the follows that OK would make. A row unticked says so, and OK then follows nobody.
class CoPlayerFollowTest : public BattleResultMenuTest, public testing::WithParamInterface<bool>
{
};

TEST_P(CoPlayerFollowTest, OkFollowsOnlyATickedRow)
{
    const bool isTicked = GetParam();
    ASSERT_NO_FATAL_FAILURE(Win());
    UserDataSystem& users = *UserDataSystem::Instance();
    users.RequestUpdateQuestHelper();
    ASSERT_TRUE(Await([&] { return !users.GetHelpPlayers().empty(); }));
    const Shared<UserDataSharedPlayer> coPlayer = users.GetHelpPlayers().front();
    BattleContext::Instance()->QuestCategory = QUEST_CATEGORY::MULTI;
    BattleContext::Instance()->PartyMember.back() = {.PlayerId = coPlayer->Player->id,
                                                     .Character = coPlayer->HelperCharacter,
                                                     .ShortId = coPlayer->Player->short_id};

    ASSERT_TRUE(HurryTo(Mode::FOLLOW));
    ASSERT_TRUE(Await([this] { return Menu->CanvasOf(BattleResultMenu::CanvasType::FOLLOW_MULTI)->IsRunning(); }));
    EXPECT_TRUE(Await([] { return Sees("フォローする"); }));
    EXPECT_EQ(Menu->CurrentFollowNum->GetText(), "1");
    if (!isTicked)
    {
        ASSERT_TRUE(Press("FollowRow"));
        EXPECT_TRUE(Sees("フォローしない"));
        EXPECT_EQ(Menu->CurrentFollowNum->GetText(), "0");
    }
    ASSERT_TRUE(Press("OK"));
    if (isTicked)
    {
        ASSERT_TRUE(Await([] { return Sees("フォローしました"); }));
        ASSERT_TRUE(Press("はい"));
    }
    EXPECT_TRUE(Await([this] { return Menu->IsEnd(); }));
    EXPECT_EQ(users.CountFollowPlayers(), isTicked ? 1 : 0);
    EXPECT_EQ(users.GetSharedPlayer(coPlayer->Player->id)->IsFollow, isTicked);
}

INSTANTIATE_TEST_SUITE_P(Ticked, CoPlayerFollowTest, testing::Bool());

/// The room looked a co-player up as they joined it; the battle won since raised their rank. Their row shows the rank
/// that they have now, as their own result has just shown it to them.
TEST_F(BattleResultMenuTest, ACoPlayersRowShowsTheRankTheBattleGaveThem)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    UserDataSystem& users = *UserDataSystem::Instance();
    std::vector<std::string> tokens;
    const std::string coPlayerId = SignUpOthers(1, &tokens).front();
    const auto home = Fetch("/api/home/home", "{}", tokens.front());
    ASSERT_TRUE(home);
    const auto joined = users.RequestPlayerSearch((*home)["player"]["short_id"].AsInteger());
    ASSERT_TRUE(Await([&] { return joined->IsSuccess; }));
    const Shared<UserDataSharedPlayer> known = users.GetSharedPlayer(coPlayerId);
    ASSERT_TRUE(known);
    const int rankOnJoining = known->Player->rank;
    ASSERT_NO_FATAL_FAILURE(
        Command("change_rank", engine::Format(R"({{"rank":{}}})", rankOnJoining + 2), tokens.front()));
    BattleContext::Instance()->QuestCategory = QUEST_CATEGORY::MULTI;
    BattleContext::Instance()->PartyMember.back() = {
        .PlayerId = coPlayerId, .Character = known->PartyCharacters.at(0), .ShortId = known->Player->short_id};

    ASSERT_TRUE(HurryTo(Mode::FOLLOW));
    ASSERT_TRUE(Await([this] { return Menu->CanvasOf(BattleResultMenu::CanvasType::FOLLOW_MULTI)->IsRunning(); }));
    const auto rows = Menu->MultiFollowPlayersRectTransform->GetComponentsInChildren<MultiFollowStatus>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Card->Rank->GetText(), std::to_string(rankOnJoining + 2))
        << "the row shows the rank from before the battle";
}

/// A player two short of a full follow list meets three co-players: only the first starts ticked, since that fills the
/// list. Each tick that leaves the choice past the limit, unticking one of too many included, reminds the player of it,
/// and OK gives way to its inactive look-alike until the choice fits again.
TEST_F(BattleResultMenuTest, EveryTickPastTheFollowLimitRemindsOfIt)
{
    constexpr int CoPlayers = 3;
    constexpr const char* Reminder = "最大フォロー枠を超えています";
    ASSERT_NO_FATAL_FAILURE(Win());
    UserDataSystem& users = *UserDataSystem::Instance();
    const std::vector<std::string> others = SignUpOthers(DEFINES::PLAYER_MAX_FOLLOWED - 1);
    const auto followed = Fetch("/api/friend/follow",
                                engine::Format(R"({{"target_player_ids":["{}"]}})", engine::Join(others, R"(",")")));
    ASSERT_TRUE(followed && (*followed)["sucess_player_ids"].Size() == others.size());
    const auto list = users.RequestUpdateFriendListFollow(true);
    const auto strangers = users.RequestUpdateFriendRecommend(true);
    ASSERT_TRUE(Await([&] { return list->IsSuccess && strangers->IsSuccess; }));
    ASSERT_EQ(users.CountFollowPlayers(), DEFINES::PLAYER_MAX_FOLLOWED - 1);
    const UserDataSystem::SharedPlayers coPlayers = users.GetFriendRecommendPlayers();
    auto& party = BattleContext::Instance()->PartyMember;
    ASSERT_GE(coPlayers.size(), CoPlayers);
    ASSERT_GT(party.size(), CoPlayers);
    BattleContext::Instance()->QuestCategory = QUEST_CATEGORY::MULTI;
    for (size_t index = 0; index < CoPlayers; ++index)
    {
        const UserDataSharedPlayer& coPlayer = *coPlayers[index];
        party[party.size() - CoPlayers + index] = {.PlayerId = coPlayer.Player->id,
                                                   .Character = coPlayer.HelperCharacter,
                                                   .ShortId = coPlayer.Player->short_id};
    }

    ASSERT_TRUE(HurryTo(Mode::FOLLOW));
    ASSERT_TRUE(Await([this] { return Menu->CanvasOf(BattleResultMenu::CanvasType::FOLLOW_MULTI)->IsRunning(); }));
    const auto rows = Menu->MultiFollowPlayersRectTransform->GetComponentsInChildren<MultiFollowStatus>();
    ASSERT_EQ(rows.size(), CoPlayers);
    EXPECT_EQ(Menu->CurrentFollowNum->GetText(), "99");
    const auto tap = [&rows](size_t row) {
        return Press([&](const engine::Ui::ReachableButton& button) {
            return button.Name == "FollowRow" && button.Control->GetComponentInParent<MultiFollowStatus>() == rows[row];
        });
    };
    struct Step
    {
        size_t Row;
        bool IsOn;
        const char* Count;
        bool IsOverLimit;
    };
    const Step steps[] = {
        {1, true, "100", true}, {2, true, "101", true}, {1, false, "100", true}, {2, false, "99", false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(engine::Format("row {} {}, {} chosen", step.Row, step.IsOn ? "ticked" : "unticked", step.Count));
        ASSERT_TRUE(tap(step.Row));
        EXPECT_EQ(rows[step.Row]->Toggle->IsOn(), step.IsOn);
        EXPECT_EQ(Menu->CurrentFollowNum->GetText(), step.Count);
        EXPECT_EQ(Menu->DammyMultiFollowButton->IsActiveSelf(), step.IsOverLimit);
        EXPECT_EQ(Menu->MultiFollowButton->IsActiveSelf(), !step.IsOverLimit);
        if (!step.IsOverLimit)
        {
            RunFrames(30);
            EXPECT_FALSE(Sees(Reminder));
            continue;
        }
        ASSERT_TRUE(Await([&] { return Sees(Reminder); }));
        RunFrames(40);
        Photo("follow_limit");
        ASSERT_TRUE(Press("はい"));
        ASSERT_TRUE(Await([&] { return !Sees(Reminder); }));
    }
    // The choice fits again: OK follows the one row left ticked, and fills the list.
    ASSERT_TRUE(Press("OK"));
    ASSERT_TRUE(Await([] { return Sees("フォローしました"); }));
    ASSERT_TRUE(Press("はい"));
    EXPECT_TRUE(Await([this] { return Menu->IsEnd(); }));
    EXPECT_EQ(users.CountFollowPlayers(), DEFINES::PLAYER_MAX_FOLLOWED);
    EXPECT_TRUE(users.GetSharedPlayer(coPlayers[0]->Player->id)->IsFollow);
}

// A co-player whose device never reached the battle (its start was turned down) is not offered for following.
TEST_F(BattleResultMenuTest, ACoPlayerWhoNeverFoughtIsNotOffered)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    UserDataSystem& users = *UserDataSystem::Instance();
    users.RequestUpdateQuestHelper();
    ASSERT_TRUE(Await([&] { return !users.GetHelpPlayers().empty(); }));
    const Shared<UserDataSharedPlayer> coPlayer = users.GetHelpPlayers().front();
    BattleContext::Instance()->QuestCategory = QUEST_CATEGORY::MULTI;
    BattleContext::Instance()->PartyMember.back() = {.PlayerId = coPlayer->Player->id,
                                                     .Character = coPlayer->HelperCharacter,
                                                     .ShortId = coPlayer->Player->short_id,
                                                     .HasMissedBattle = true};

    // Skipping stops at the follow step, which must then end by itself.
    ASSERT_TRUE(Await([this] {
        if (Menu->Mode() < Mode::FOLLOW)
            Menu->AutoSkip();
        return Menu->Mode() >= Mode::FOLLOW;
    }));
    RunFrames(30);
    EXPECT_EQ(Menu->Mode(), Mode::END);
    EXPECT_FALSE(Menu->CanvasOf(BattleResultMenu::CanvasType::FOLLOW_MULTI)->IsBusy());
    EXPECT_FALSE(Sees("フォローする") || Sees("フォローしない"));
}

TEST_F(BattleResultMenuTest, EventPointsAddUpTheSameWatchedOrSkipped)
{
    ASSERT_TRUE(Depart());
    Menu = BattleResultMenu::Instance();
    api::DefenceRaidBossFinishReply reply;
    reply.base_point = 1000;
    reply.rescue_point = 200;
    reply.alive_point = 30;
    reply.character_bonus_point = 4;
    ResultDefenceRaidStatus& tally = *Menu->DefenceRaidBossStatus;
    tally.SetDefenceRaidBossParamter(reply, 1);
    Menu->CanvasOf(BattleResultMenu::CanvasType::ROOT)->RequestStart();
    Menu->CanvasOf(BattleResultMenu::CanvasType::DEFENCE_RAID_BOSS_RESULT)->RequestStart();

    ASSERT_TRUE(Await([&] { return tally.IsAnimationEnd(); }));
    EXPECT_EQ(tally.GetPoint->GetText(), "1,234");
    tally.SkipAnimation();
    EXPECT_EQ(tally.GetPoint->GetText(), "1,234");
}

// The last points section pauses before the bonus characters' rate, and a bonus order pauses on its rate before it
// counts, so both gaps hold one count-up and two pauses.
TEST_F(BattleResultMenuTest, EventPointsPauseBeforeTheBonusRateAndBeforeAnOrdersPoints)
{
    ASSERT_TRUE(Depart());
    Menu = BattleResultMenu::Instance();
    const auto secondsBetween = [](const Ref<engine::Text>& from, const Ref<engine::Text>& to) {
        const auto isShown = [](const Ref<engine::Text>& text) { return text->GetNode()->IsActiveSelf(); };
        while (!isShown(from))
            RunFrames();
        int frames = 0;
        for (; !isShown(to) && frames < 600; ++frames)
            RunFrames();
        return static_cast<float>(frames) * support::FrameSeconds;
    };

    api::DefenceRaidBossFinishReply boss;
    boss.base_point = 1000;
    boss.alive_point = 30;
    ResultDefenceRaidStatus& defence = *Menu->DefenceRaidBossStatus;
    defence.SetDefenceRaidBossParamter(boss, 1);
    Menu->CanvasOf(BattleResultMenu::CanvasType::ROOT)->RequestStart();
    Menu->CanvasOf(BattleResultMenu::CanvasType::DEFENCE_RAID_BOSS_RESULT)->RequestStart();
    EXPECT_NEAR(secondsBetween(defence.AlivePlayerBonusPoint, defence.CharaValue), 0.7f, 0.05f);

    api::RaidFinishReply finish;
    finish.raid_point = 500;
    finish.bonus_order_raid_point = 50;
    ResultRaidStatus& raid = *Menu->RaidStatus;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    ASSERT_FALSE(master->RaidInfo().empty());
    ASSERT_FALSE(master->RaidBonusOrder().empty());
    api::FeverStartReply start;
    start.raid_bonus_order_id = master->RaidBonusOrder().front()->id;
    UserDataWorld world;
    world.Id = master->RaidInfo().front()->world_id;
    raid.SetRaidParameter(finish, start, world);
    Menu->CanvasOf(BattleResultMenu::CanvasType::RAID_RESULT)->RequestStart();
    EXPECT_NEAR(secondsBetween(raid.AlivePlayerBonusPoint, raid.OrderBonusPoint.at(0)), 0.7f, 0.05f);
    EXPECT_NEAR(secondsBetween(raid.OrderBonusPoint.at(0), raid.CharaValue), 0.6f, 0.05f);
}

// The defeat points and the bonus characters' points roll up on every frame of their count-up even when they are worth
// nothing; any other section worth nothing counts up silently and is heard only as it closes.
TEST_F(BattleResultMenuTest, EventPointsRollUpAsTheirSectionAsks)
{
    ASSERT_TRUE(Depart());
    Menu = BattleResultMenu::Instance();
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    ASSERT_TRUE(Await([&] { return !audio->IsLoading(); }));
    const auto isShown = [](const Ref<engine::Text>& text) { return text->GetNode()->IsActiveSelf(); };
    /// Frames heard and frames run until `until` holds.
    const auto listenUntil = [&](const std::function<bool()>& until) {
        std::pair<int, int> heardOfRun;
        for (; !until() && heardOfRun.second < 600; ++heardOfRun.second)
        {
            audio->Stop("system_rollup", 0.0f);
            RunFrames(1);
            heardOfRun.first += audio->IsPlaying("system_rollup") ? 1 : 0;
        }
        return heardOfRun;
    };

    ResultRaidStatus& raid = *Menu->RaidStatus;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    ASSERT_FALSE(master->RaidInfo().empty());
    UserDataWorld world;
    world.Id = master->RaidInfo().front()->world_id;
    raid.SetRaidParameter({}, {}, world);
    raid.CharacterIcon.at(0)->SetBonusGreenIcon();
    Menu->CanvasOf(BattleResultMenu::CanvasType::ROOT)->RequestStart();
    Menu->CanvasOf(BattleResultMenu::CanvasType::RAID_RESULT)->RequestStart();
    ASSERT_TRUE(Await([&] { return isShown(raid.KillPoint); }));

    const int countUpFrames = static_cast<int>(0.5f / support::FrameSeconds);
    const auto [killHeard, killRun] = listenUntil([&] { return isShown(raid.OneShotKillBonusPoint); });
    EXPECT_GE(killHeard, countUpFrames - 2) << "of " << killRun << " frames";
    const auto [oneShotHeard, oneShotRun] = listenUntil([&] { return isShown(raid.UsedManaBonusPoint); });
    EXPECT_EQ(oneShotHeard, 1) << "of " << oneShotRun << " frames";

    ASSERT_TRUE(Await([&] { return raid.CharacterIcon.at(0)->IsRaidIconAnimated(); }));
    const auto [charaHeard, charaRun] = listenUntil([&] { return raid.IsAnimationEnd(); });
    EXPECT_GE(charaHeard, countUpFrames - 2) << "of " << charaRun << " frames";
    EXPECT_EQ(raid.GetPoint->GetText(), "0");
}

// Between two fills of the rank gauge, the need text shows what the player still needs after the battle.
TEST_F(BattleResultMenuTest, TheRankGaugeRestsOnTheRemainderBetweenFills)
{
    ASSERT_TRUE(Depart());
    const PacketObjectDataPlayerSummary after = Standing(3, TotalExpOf(3) + 1);
    const std::string remainder = "あと" + std::to_string(TotalExpOf(4) - after.total_rank_exp);
    std::vector<std::string> atRankUp;
    ResultPlayerStatus& gauge = StartRankGauge(Standing(2, TotalExpOf(2) + 1), after,
                                               [&] { atRankUp.push_back(Menu->ExpPlayer->ExpNeed->GetText()); });
    ASSERT_TRUE(Await([&] { return gauge.IsAnimationEnd(); }));
    EXPECT_EQ(atRankUp, std::vector<std::string>{remainder});
    EXPECT_EQ(gauge.Rank->GetText(), "3");
    EXPECT_EQ(gauge.ExpNeed->GetText(), remainder);
}

/// A battle within one rank: watched, or cut short by a tap at any moment of the fill, the gauge ends on what the
/// player still needs and is filled as far as the player came, as the home's header says.
class RankGaugeWithinARankTest : public BattleResultMenuTest, public testing::WithParamInterface<int>
{
};

TEST_P(RankGaugeWithinARankTest, EndsOnTheRemainderAfterTheBattle)
{
    ASSERT_TRUE(Depart());
    constexpr int Gained = 60;
    const PacketObjectDataPlayerSummary after = Standing(2, TotalExpOf(2) + Gained);
    ASSERT_LT(after.total_rank_exp, TotalExpOf(3));
    const int span = TotalExpOf(3) - TotalExpOf(2);

    ResultPlayerStatus& gauge = StartRankGauge(Standing(2, TotalExpOf(2)), after);
    const int tapAt = GetParam();
    if (tapAt >= 0)
    {
        RunFrames(tapAt);
        if (!gauge.IsAnimationEnd())
            gauge.SkipAnimation();
    }
    ASSERT_TRUE(Await([&] { return gauge.IsAnimationEnd(); }));
    RunFrames(30);
    EXPECT_EQ(gauge.Rank->GetText(), "2");
    EXPECT_EQ(gauge.ExpNeed->GetText(), "あと" + std::to_string(TotalExpOf(3) - after.total_rank_exp));
    EXPECT_NEAR(gauge.ExpGaugeMask->Width(), FullGauge * Gained / span, 1.0f);
}

// Watched to its end, and tapped at once, early in the fill and near its end.
INSTANTIATE_TEST_SUITE_P(WatchedOrTapped, RankGaugeWithinARankTest, testing::Values(-1, 0, 3, 18));

/// How a battle that gains ranks fills the gauge, watched to its end: the ranks gained, and the frames that each fill
/// up to a rank takes (0.7 s for one rank, half of it for more).
struct RankGain
{
    int Gained;
    int FramesAFill;
};

class RankGaugeAcrossRanksTest : public BattleResultMenuTest, public testing::WithParamInterface<RankGain>
{
};

// Each rank's fill counts the need down as the gauge grows, from where it starts to empty; after the last rank-up the
// gauge fills once more from empty to where the player came, counting down to what the player still needs.
TEST_P(RankGaugeAcrossRanksTest, EachFillCountsTheNeedDownAndTheLastEndsWhereThePlayerCame)
{
    constexpr int FirstRank = 2;
    const auto [gained, framesAFill] = GetParam();
    const int lastRank = FirstRank + gained;
    ASSERT_TRUE(Depart());
    const int lastSpan = TotalExpOf(lastRank + 1) - TotalExpOf(lastRank);
    const PacketObjectDataPlayerSummary after = Standing(lastRank, TotalExpOf(lastRank) + lastSpan * 2 / 5);
    ResultPlayerStatus& gauge = StartRankGauge(Standing(FirstRank, TotalExpOf(FirstRank) + 1), after);
    const float full = FullGauge;

    // What each frame shows, by the rank that it shows.
    struct Shown
    {
        std::vector<int> Needs;
        std::vector<float> Widths;
    };
    std::map<int, Shown> shown;
    const int remainder = TotalExpOf(lastRank + 1) - after.total_rank_exp;
    for (int frame = 0; !gauge.IsAnimationEnd(); ++frame)
    {
        ASSERT_LT(frame, 600) << "the gauge never ends";
        const std::string need = gauge.ExpNeed->GetText();
        ASSERT_TRUE(need.starts_with("あと")) << need;
        Shown& rank = shown[FigureOf(gauge.Rank)];
        rank.Needs.push_back(std::stoi(need.substr(std::string("あと").size())));
        rank.Widths.push_back(gauge.ExpGaugeMask->Width());
        RunFrames(1);
    }
    std::vector<int> ranks;
    for (const auto& [rank, frames] : shown)
        ranks.push_back(rank);
    std::vector<int> expected(gained + 1);
    std::iota(expected.begin(), expected.end(), FirstRank);
    ASSERT_EQ(ranks, expected);

    for (auto& [rank, frames] : shown)
    {
        SCOPED_TRACE("rank " + std::to_string(rank));
        const int span = TotalExpOf(rank + 1) - TotalExpOf(rank);
        // A rank-up may show for a frame with the gauge still full, the need resting on the remainder.
        while (rank != FirstRank && !frames.Widths.empty() && frames.Widths.front() > full / 2)
        {
            EXPECT_EQ(frames.Needs.front(), remainder);
            frames.Needs.erase(frames.Needs.begin());
            frames.Widths.erase(frames.Widths.begin());
        }
        if (rank != lastRank)
            EXPECT_NEAR(static_cast<int>(frames.Needs.size()), framesAFill, 2);
        ASSERT_GT(frames.Needs.size(), 5u) << "no fill after the rank-up";
        EXPECT_TRUE(std::ranges::is_sorted(frames.Widths)) << testing::PrintToString(frames.Widths);
        EXPECT_LT(frames.Widths.front(), full / 10);
        if (rank != lastRank)
            EXPECT_GT(frames.Widths.back(), full * 9 / 10);
        // In every frame of a fill the need is what the gauge still lacks of this rank's span.
        for (std::size_t frame = 0; frame < frames.Needs.size(); ++frame)
        {
            const float lacking = (1.0f - frames.Widths[frame] / full) * static_cast<float>(span);
            if (std::abs(static_cast<float>(frames.Needs[frame]) - lacking) > 1.0f)
            {
                ADD_FAILURE() << "frame " << frame << " of the fill reads あと" << frames.Needs[frame]
                              << " where the gauge lacks " << lacking;
                break;
            }
        }
    }
    EXPECT_EQ(gauge.Rank->GetText(), std::to_string(lastRank));
    EXPECT_EQ(gauge.ExpNeed->GetText(), "あと" + std::to_string(remainder));
    EXPECT_NEAR(gauge.ExpGaugeMask->Width(), full * 2 / 5, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(OneOrMore, RankGaugeAcrossRanksTest,
                         testing::Values(RankGain{1, 42}, RankGain{2, 21}, RankGain{3, 21}),
                         [](const testing::TestParamInfo<RankGain>& info) {
                             return std::to_string(info.param.Gained) + "Ranks";
                         });

// The words of the rank-up caption zoom in and out beside each other: in no frame of the window, from its opening to
// the last word's departure, is one drawn over the other.
TEST_F(BattleResultMenuTest, TheRankUpCaptionsWordsNeverLieOverEachOther)
{
    ASSERT_TRUE(Restart());
    Command("change_rank", R"({"rank":2})");
    Command("add_player_exp", engine::Format(R"({{"add_exp":{}}})", TotalExpOf(3) - TotalExpOf(2) - 1));
    ASSERT_NO_FATAL_FAILURE(Win(1));
    ASSERT_TRUE(Await([this] { return Menu->Mode() == Mode::RANK_UP; }));

    int zoomedFrames = 0;
    for (int frame = 0; frame < 180; ++frame)
    {
        std::vector<std::pair<float, float>> spans;
        bool zoomed = false;
        for (const Ref<BattleHudResultRankUpWordAnimation>& word :
             Menu->GetNode()->GetComponentsInChildren<BattleHudResultRankUpWordAnimation>())
        {
            if (!word->GetComponent<engine::Image>()->IsEnabled())
                continue;
            const Ref<engine::UiRect> rect = word->GetComponent<engine::UiRect>();
            rect->Refresh();
            const float left = rect->GetNode()->TransformPoint({rect->LocalMin().x, 0.0f, 0.0f}).x;
            const float right = rect->GetNode()->TransformPoint({rect->LocalMax().x, 0.0f, 0.0f}).x;
            zoomed = zoomed || rect->GetNode()->LocalScale().x > 1.2f;
            spans.emplace_back(std::min(left, right), std::max(left, right));
        }
        std::ranges::sort(spans);
        for (size_t i = 1; i < spans.size(); ++i)
            ASSERT_LE(spans[i - 1].second, spans[i].first + 1.0f) << "frame " << frame;
        if (zoomed && spans.size() == 2)
            ++zoomedFrames;
        RunFrames(1);
    }
    EXPECT_GT(zoomedFrames, 0) << "the words never zoomed while both were shown";
}

struct RankUpTap
{
    int Quest;
    /// The player's rank before the quest, and the experience short of the next one.
    int Rank;
    int Short;
    int RanksGained;
    /// Frames from the gauge's first show to the tap.
    int TapAfter;
};

/// Ranks gained in a quest, and the results tapped through while the rank's gauge counts up: wherever the tap falls,
/// the gauge ends on the rank and the points to the next that the player now has.
class RankUpTapTest : public BattleResultMenuTest, public testing::WithParamInterface<RankUpTap>
{
};

TEST_P(RankUpTapTest, EndsOnThePlayersOwnRankAndRemainder)
{
    const RankUpTap& given = GetParam();
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(ClearStoryUpTo(given.Quest - 1));
    Command("change_rank", engine::Format(R"({{"rank":{}}})", given.Rank));
    Command("add_player_exp",
            engine::Format(R"({{"add_exp":{}}})", TotalExpOf(given.Rank + 1) - TotalExpOf(given.Rank) - given.Short));
    ASSERT_NO_FATAL_FAILURE(Win(given.Quest));
    ASSERT_TRUE(Await([&] { return Menu->ExpPlayer->Rank->GetText() == std::to_string(given.Rank); }));
    RunFrames(given.TapAfter);
    ASSERT_TRUE(Press("ResultTap"));

    const UserDataPlayer kept = FetchPlayer();
    ASSERT_EQ(kept.rank, given.Rank + given.RanksGained);
    const auto expectShown = [&](const char* when) {
        EXPECT_EQ(Menu->ExpPlayer->Rank->GetText(), std::to_string(kept.rank)) << when;
        EXPECT_EQ(Menu->ExpPlayer->ExpNeed->GetText(), "あと" + std::to_string(TotalExpOf(kept.rank + 1) - kept.exp))
            << when;
    };
    // A tap while the rank-up window shows closes only the window, and the gauge fills on to its end.
    RunFrames(60);
    expectShown("after the first tap");
    ASSERT_TRUE(Await([this] {
        if (Menu->Mode() == Mode::RANK_UP)
            std::ignore = Press("ResultTap");
        return Menu->Mode() == Mode::EXP_CHARACTER;
    }));
    expectShown("once the rank-up has been passed");
}

// From before the gauge moves, through its full fills and rank steps, to its last fill and past its end.
INSTANTIATE_TEST_SUITE_P(TapAfterFrames, RankUpTapTest,
                         testing::Values(RankUpTap{1, 2, 1, 1, 20}, RankUpTap{1, 2, 1, 1, 70},
                                         RankUpTap{12, 1, 60, 2, 0}, RankUpTap{12, 1, 60, 2, 30},
                                         RankUpTap{12, 1, 60, 2, 55}));
} // namespace battle_result_menu_test

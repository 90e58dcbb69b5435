#include "core/Defines.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/PackedContent.h"
#include "engine/ui/Widgets.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "support/HomeMenuTest.h"
#include "support/engine/EngineTest.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/character/growth/EvolutionMenu.h"
#include "ui/character/growth/EvolutionStatus.h"
#include "ui/character/growth/HeroPointMenu.h"
#include "ui/character/growth/LimitBreakSphereMenu.h"
#include "ui/character/growth/LuckMenu.h"
#include "ui/character/secretnote/SecretNoteMenu.h"
#include "ui/character/secretnote/SecretNoteOpenStatus.h"
#include "ui/character/secretnote/SecretNotePositionStatus.h"
#include "ui/character/sphere/SphereGrowStatus.h"
#include "ui/character/sphere/SphereRoute.h"
#include "ui/character/sphere/SphereStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeRootResources.h"
#include "userdata/UserDataUser.h"

namespace growth_menus_test
{

constexpr int Item = 1, Orb = 7;
constexpr int HeroMedal = 43, LuckMedal = 42, StarFragment = 44, SecretNote = 46;

// The growth menus of the first hero, made by the home's resources as the character menu makes them.
class GrowthMenusTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        hero = Live()->characters.front()->id;
    }

    static Shared<UserDataUser> Live() { return UserDataSystem::Instance()->GetUserData(); }
    Shared<UserDataCharacter> Hero() const { return Live()->GetCharacter(hero); }

    template <class TPacket>
    static void Debug(typename TPacket::SendDataFormat send)
    {
        const Ref<TPacket> packet = PacketSystem::Instance()->CreatePacket<TPacket>();
        *packet->SendData = std::move(send);
        packet->Send();
        ASSERT_TRUE(Await([&] { return packet->IsDone(); }));
    }

    static Ref<Dialog> Question() { return CommonHudManager::Instance()->Dialog(); }

    // Says yes to the dialog that is open, once it stands still.
    static void Yes()
    {
        ASSERT_TRUE(Await([] { return Question()->IsRunning() && !Question()->IsTransition(); }));
        Question()->OnOk();
    }

    std::string hero;
};

TEST_F(GrowthMenusTest, AHeroPointRaiseThatCannotOpenItsEditShowsNoRaise)
{
    Debug<PacketObjectDebugAddItem>({HeroMedal, Item, 5});
    Refresh();
    const Ref<HeroPointMenu> menu = resources->HeroPointMenu();
    menu->RequestStart(hero, nullptr, nullptr);
    menu->OnHeroPointMaxUp();
    EXPECT_EQ(menu->Plus(), 5);
    EXPECT_EQ(menu->HeroPointGrowItemStatuses->Number->Value, "×5");

    // An edit of the same kind is still open: the raise is refused, and nothing plays.
    ASSERT_TRUE(UserDataSystem::Instance()->StartUserDataEdit(UserDataTag::CHARACTER_HEROPOINT));
    menu->OnHeroPointGrowConfirm();
    EXPECT_EQ(Question()->MessageText->Value, "英雄のメダルを5個消費して\n英雄度を5上昇させてもよろしいですか？");
    Yes();
    ASSERT_TRUE(Await([] { return !Question()->IsRunning(); }));
    EXPECT_FALSE(menu->HeroPointGrowAnimator->GetNode()->IsActiveSelf());
    EXPECT_EQ(Hero()->hero_point, 0);
    UserDataSystem::Instance()->CancelEdit();

    // Without it the raise goes through and shows.
    menu->OnHeroPointGrowConfirm();
    Yes();
    ASSERT_TRUE(Await([&] { return menu->HeroPointGrowAnimator->GetNode()->IsActiveSelf(); }));
    EXPECT_EQ(Hero()->hero_point, 5);
    EXPECT_EQ(Live()->GetItemCount(HeroMedal), 0);
}

TEST_F(GrowthMenusTest, TheLuckMedalRowAsksForTheSummedPricesOfTheLevels)
{
    // Levels up to 24 cost one medal each, from 25 on two.
    Debug<PacketObjectDebugAddItem>({LuckMedal, Orb, 30});
    Refresh();
    UserDataSystem::Instance()->StartUserDataEdit(UserDataTag::CHARACTER_LUCK);
    UserDataSystem::Instance()->GetUserData(UserDataTag::CHARACTER_LUCK)->SetLuck(hero, 23);
    UserDataSystem::Instance()->ApplyEdit();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    ASSERT_EQ(Live()->GetItemCount(LuckMedal), 7);

    const Ref<LuckMenu> menu = resources->LuckMenu();
    menu->RequestStart(hero, nullptr, nullptr);
    EXPECT_EQ(menu->_LuckText->Value, "23");
    menu->OnLuckMaxUp();
    // 1 + 2 + 2 for levels 24 to 26; a fourth level would need 7 more than the 7 in hand allow.
    EXPECT_EQ(menu->Plus(), 4);
    EXPECT_EQ(menu->MedalTotal(), 7);
    EXPECT_EQ(menu->LuckGrowOrbStatuse->Number->Value, "×7");
    menu->OnLuckDown();
    EXPECT_EQ(menu->LuckGrowOrbStatuse->Number->Value, "×5");
    menu->OnLuckGrowConfirm();
    EXPECT_EQ(Question()->MessageText->Value, "ラックメダルを5消費して\nラックを3上昇させてもよろしいですか？");
    Yes();
    ASSERT_TRUE(Await([&] { return Hero()->luck == 26; }));
    EXPECT_EQ(Live()->GetItemCount(LuckMedal), 2);
}

// Raised to the top, the luck has no next level to price: the menu asks for none, and closes itself as it should.
TEST_F(GrowthMenusTest, LuckRaisedToItsTopAsksForNoLevelBeyondIt)
{
    Debug<PacketObjectDebugAddItem>({LuckMedal, Orb, 300});
    Refresh();
    UserDataSystem::Instance()->StartUserDataEdit(UserDataTag::CHARACTER_LUCK);
    UserDataSystem::Instance()->GetUserData(UserDataTag::CHARACTER_LUCK)->SetLuck(hero, 98);
    UserDataSystem::Instance()->ApplyEdit();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));

    support::UnexpectedLog logged;
    bool closed = false;
    const Ref<LuckMenu> menu = resources->LuckMenu();
    menu->RequestStart(hero, nullptr, [&] { closed = true; });
    menu->OnLuckMaxUp();
    EXPECT_EQ(menu->Plus(), 2);
    menu->OnLuckGrowConfirm();
    Yes();
    ASSERT_TRUE(Await([&] { return Hero()->luck == DEFINES::CHARACTER_MAX_LUCK && closed; }));
    EXPECT_EQ(menu->MedalTotal(), 0);
    for (const std::string& line : logged.Take())
        EXPECT_EQ(line.find("GetCharacterLuckRequiredMaterials"), std::string::npos) << line;
}

TEST_F(GrowthMenusTest, TheBraveBoardOpensThreeCellsForTheirSummedBravePointsAndLocksItsLastCell)
{
    Debug<PacketObjectDebugLevelUp>({hero, 50});
    Debug<PacketObjectDebugEvolve>({hero});
    Debug<PacketObjectDebugOpenAllSphere>({hero});
    Debug<PacketObjectDebugAddItem>({StarFragment, Item, 30});
    Refresh();
    UserDataSystem::Instance()->StartUserDataEdit(UserDataTag::CHARACTER_DUPLICATE_POINT);
    UserDataSystem::Instance()->GetUserData(UserDataTag::CHARACTER_DUPLICATE_POINT)->SetDuplicatePoint(hero, 2, 1);
    UserDataSystem::Instance()->ApplyEdit();

    const Ref<LimitBreakSphereMenu> menu = resources->LimitBreakSphereMenu();
    menu->RequestStart(hero, nullptr);
    ASSERT_TRUE(Await([&] { return menu->SphereButtons().size() == 5 && !menu->IsTransition(); }));
    // One column down the middle; the routes join each cell to the one before it.
    EXPECT_EQ(menu->CellPosition(1).x, menu->CellPosition(5).x);
    EXPECT_LT(menu->CellPosition(5).y, menu->CellPosition(1).y);
    EXPECT_FALSE(menu->SphereRoutes().front());
    // The second cell's route starts at the first cell and reaches the second.
    const Ref<SphereRoute> route = menu->SphereRoutes().at(1);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->GetNode()->GetComponent<engine::UiRect>()->AnchoredPosition, menu->CellPosition(1));
    EXPECT_FLOAT_EQ(route->RootImageRectTransform()->Height(), menu->CellPosition(1).y - menu->CellPosition(2).y);
    EXPECT_EQ(route->RootOverlayImageRectTransform()->SizeDelta, route->RootImageRectTransform()->SizeDelta);
    EXPECT_TRUE(menu->SphereButtons().back()->IsBraveLock);
    // Two points reach two cells: two waves.
    EXPECT_EQ(menu->OverlayWaves().size(), 2u);

    // Three cells ahead cost three points; one short is refused with the board's own words.
    menu->SphereButtons().at(2)->OnClickLimitBreakSphere();
    EXPECT_EQ(menu->_SphereDialogStatus->RequiredDuplicatePoint->Value, "3");
    menu->OnSphereOpen();
    EXPECT_EQ(Question()->MessageText->Value, "ゴールド・素材・勇者ポイントが不足しています。");
    EXPECT_EQ(std::ranges::count(Hero()->limitbreak_spheres, true), 0);
    Yes();
    menu->OnSphereDialogClose();

    UserDataSystem::Instance()->StartUserDataEdit(UserDataTag::CHARACTER_DUPLICATE_POINT);
    UserDataSystem::Instance()->GetUserData(UserDataTag::CHARACTER_DUPLICATE_POINT)->SetDuplicatePoint(hero, 1, 1);
    UserDataSystem::Instance()->ApplyEdit();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    menu->SphereButtons().at(2)->OnClickLimitBreakSphere();
    menu->OnSphereOpen();
    EXPECT_EQ(std::ranges::count(Hero()->limitbreak_spheres, true), 3);
    EXPECT_EQ(Hero()->duplicate_point_current, 0);
    ASSERT_TRUE(Await([&] { return menu->_TopOpenedSphereCount->Value == "3" && !menu->IsTransition(); }));

    // The last cell is for a broken limit only: its window has no release.
    menu->SphereButtons().back()->OnClickLimitBreakSphere();
    EXPECT_FALSE(menu->_SphereDialogStatus->SphereReleaseButton->IsActiveSelf());
    EXPECT_TRUE(menu->_SphereDialogStatus->BraveLockFrame->IsActiveSelf());
}

TEST_F(GrowthMenusTest, ALearnThatTheServerRefusesIsNeitherPaidNorCelebrated)
{
    Debug<PacketObjectDebugChangeGold>({5000});
    Debug<PacketObjectDebugAddItem>({SecretNote, Item, 3});
    Refresh();
    const int master = Hero()->character_id;
    const Ref<SecretNoteMenu> menu = resources->SecretNoteMenu();
    menu->RequestStart(master, nullptr);
    ASSERT_TRUE(Await([&] { return menu->Nodes().size() == 2 && !menu->IsTransition(); }));
    menu->Nodes().front()->OnOpen();
    const Ref<SecretNoteOpenStatus> window = menu->OpenSecretNoteOpenFrame;
    ASSERT_TRUE(Await([&] { return window->GetNode()->IsActive(); }));
    EXPECT_EQ(window->HeaderText->Value, "能力習得");
    EXPECT_TRUE(window->OpenButton->IsActiveSelf());

    // The server's gold is gone behind the game's back: the server refuses, and the game keeps what it had.
    Debug<PacketObjectDebugChangeGold>({0});
    window->OnOpen();
    ASSERT_TRUE(Await([] { return Question()->IsRunning(); }));
    EXPECT_EQ(Question()->MessageText->Value, "習得できませんでした。");
    EXPECT_EQ(Live()->player->gold, 5000);
    EXPECT_EQ(Live()->GetItemCount(SecretNote), 3);
    EXPECT_FALSE(window->OpenParticleEffectGroup.Skill->IsActiveSelf());
    Yes();

    // With the gold back, the learn goes through, is paid once and leaves the page learnt.
    Debug<PacketObjectDebugChangeGold>({5000});
    window->OnOpen();
    ASSERT_TRUE(Await([&] { return !window->GetNode()->IsActive() && !menu->IsTransition(); }));
    EXPECT_EQ(Live()->GetItemCount(SecretNote), 2);
    ASSERT_NE(Live()->GetSecretNote(hero, 1), nullptr);
    EXPECT_EQ(Live()->GetSecretNote(hero, 1)->level, 1);
    EXPECT_EQ(menu->Nodes().front()->OpenText->Value, "強化");
    EXPECT_TRUE(menu->Nodes().front()->ChangeEquipmentButton->IsActiveSelf());
}

// The server refuses the note list, here for a character that the game's record names otherwise than the server: the
// menu builds no pages from the notes it holds, which are another visit's or none, but says so and goes back; at its
// opening, after a change of the page in use, and after a learn, after which the user data is read again.
TEST_F(GrowthMenusTest, ANoteListThatTheServerRefusesSendsThePlayerBack)
{
    enum class Moment
    {
        Opening,
        TakingOff,
        Learning,
    };
    Debug<PacketObjectDebugChangeGold>({5000});
    Debug<PacketObjectDebugAddItem>({SecretNote, Item, 3});
    Refresh();
    const int master = Hero()->character_id;
    const Ref<SecretNoteMenu> menu = resources->SecretNoteMenu();
    const support::ExpectedLog refused("/api/character/secret_note_");
    for (const Moment moment : {Moment::Opening, Moment::TakingOff, Moment::Learning})
    {
        const auto at = static_cast<int>(moment);
        const Shared<UserDataCharacter> character = Hero();
        int closes = 0;
        if (moment == Moment::Opening)
            character->id = "0";
        menu->RequestStart(master, [&closes] { ++closes; });
        if (moment != Moment::Opening)
        {
            ASSERT_TRUE(Await([&] { return menu->IsBusy() && !menu->IsTransition(); })) << at;
            ASSERT_EQ(menu->Nodes().size(), 2) << at;
            character->id = "0";
        }
        if (moment == Moment::TakingOff)
            menu->OnRemoveEquipment();
        if (moment == Moment::Learning)
        {
            menu->Nodes().front()->OnOpen();
            ASSERT_TRUE(Await([&] { return menu->OpenSecretNoteOpenFrame->GetNode()->IsActive(); })) << at;
            menu->OpenSecretNoteOpenFrame->OnOpen();
        }
        ASSERT_TRUE(Await([] { return Question()->IsRunning() && !Question()->IsTransition(); })) << at;
        EXPECT_EQ(Question()->MessageText->Value, "秘伝書を読み込めませんでした。") << at;
        EXPECT_EQ(Question()->TitleText->Value, "秘伝書") << at;
        Question()->OnOk();
        ASSERT_TRUE(Await([&] { return closes == 1 && !menu->IsBusy() && !Question()->IsBusy(); })) << at;
        // Only a change reads the whole user data again, which names the character as the server does.
        EXPECT_EQ(Live()->GetCharacter(hero) != nullptr, moment != Moment::Opening) << at;
        EXPECT_EQ(Live()->GetItemCount(SecretNote), 3) << at;
        character->id = hero;
    }
    EXPECT_EQ(refused.Count(), 5);

    // A later learn that goes through keeps the menu open on the pages that the server sends.
    int closes = 0;
    menu->RequestStart(master, [&closes] { ++closes; });
    ASSERT_TRUE(Await([&] { return menu->IsBusy() && !menu->IsTransition() && menu->Nodes().size() == 2; }));
    menu->Nodes().front()->OnOpen();
    ASSERT_TRUE(Await([&] { return menu->OpenSecretNoteOpenFrame->GetNode()->IsActive(); }));
    menu->OpenSecretNoteOpenFrame->OnOpen();
    ASSERT_TRUE(Await([&] { return !menu->OpenSecretNoteOpenFrame->GetNode()->IsActive() && !menu->IsTransition(); }));
    EXPECT_FALSE(Question()->IsBusy()) << Question()->MessageText->Value;
    EXPECT_TRUE(menu->IsBusy());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Live()->GetItemCount(SecretNote), 2);
}

// A first-level hero without the orbs is told what it lacks, in badges that stand clear above the evolve button.
TEST_F(GrowthMenusTest, TheMissingConditionsOfAnEvolutionStandClearOfItsButton)
{
    const Ref<EvolutionMenu> menu = resources->EvolutionMenu();
    menu->RequestStart(hero, resources, nullptr);
    const Ref<EvolutionStatus> card = menu->EvolutionStatus;
    ASSERT_TRUE(Await([&] { return card->CantEvolutionConditions->IsActive() && !menu->IsTransition(); }));
    support::RunFrames(1);
    const Ref<engine::UiRect> button = card->EvolveButton->GetRect();
    const float buttonTop = button->ScreenCenter().y + button->Height() / 2.0f;
    const float buttonBottom = button->ScreenCenter().y - button->Height() / 2.0f;
    int shown = 0;
    for (const Ref<engine::Node>& badge : card->EvolutionConditions)
    {
        if (!badge->IsActive())
            continue;
        ++shown;
        const Ref<engine::UiRect> rect = badge->GetComponent<engine::UiRect>();
        const float bottom = rect->ScreenCenter().y - rect->Height() / 2.0f;
        const float top = rect->ScreenCenter().y + rect->Height() / 2.0f;
        EXPECT_TRUE(bottom >= buttonTop || top <= buttonBottom)
            << bottom << " to " << top << " against the button's " << buttonBottom << " to " << buttonTop;
    }
    EXPECT_GT(shown, 0);
}

} // namespace growth_menus_test

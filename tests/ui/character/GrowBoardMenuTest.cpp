/*
 * Plays the growth board through its menu and checks the outcome in the window, in the local
 * record and in a fresh answer of the server. A test stocks the account with debug packets, calls
 * Refresh, then Open, Tap and OnSphereGrowGrow. That order counts, because a debug packet changes
 * the server's account and leaves the local record as it was. Positions start at 1 and run along
 * one path, so opening a far cell opens the closed ones before it and charges their sum.
 */
#include "ui/character/growth/GrowBoardMenu.h"
#include "app/overlay/AllButtonMasking.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "support/HomeMenuTest.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/character/sphere/PartyMenuSphere.h"
#include "ui/character/sphere/SphereGrowStatus.h"
#include "ui/character/sphere/SpherePlaceHolder.h"
#include "ui/character/sphere/SphereSkillUpListWindow.h"
#include "ui/character/sphere/SphereStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeRootResources.h"
#include "userdata/UserDataUser.h"

namespace grow_board_menu_test
{

// Gold for one cell among the first four, so the way to cell 3 costs 3 * 300 = 900.
constexpr int FirstTierGold = 300;

// The growth board of the first hero, opened as the character menu opens it.
class GrowBoardMenuTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        // Filled before GameTest::SetUp runs, so that the setup already finds the argument.
        ServerArguments = {"--debug-api"};
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        // The menu may arrive after the home has loaded; until then the reference is empty, and
        // Open would dereference nothing.
        ASSERT_TRUE(Await([this] { return static_cast<bool>(resources->GrowBoardMenu()); }));
        menu = resources->GrowBoardMenu();
        // Kept as an id and looked up again at each use, so that no test relies on a record
        // outliving a Refresh.
        hero = Live()->characters.front()->id;
    }

    static Shared<UserDataUser> Live() { return UserDataSystem::Instance()->GetUserData(); }
    static Shared<UserDataCharacter> Hero(const std::string& id) { return Live()->GetCharacter(id); }

    template <class TPacket>
    static void Debug(typename TPacket::SendDataFormat send)
    {
        // Waits until the packet is done and does not look at its outcome. The caller still has to
        // call Refresh before the local record shows the change.
        const Ref<TPacket> packet = PacketSystem::Instance()->CreatePacket<TPacket>();
        *packet->SendData = std::move(send);
        packet->Send();
        ASSERT_TRUE(Await([&] { return packet->IsDone(); }));
    }

    void Open()
    {
        menu->RequestStart(hero, resources, [this] { ++closes; });
        // Waits for the twelve cells as well as for the end of the transition, since Tap indexes
        // into the buttons.
        ASSERT_TRUE(Await([this] { return menu->Sphere->SphereButtons().size() >= 12 && !menu->IsTransition(); }));
    }

    // Taps the cell at a board position and waits for the window.
    void Tap(int position)
    {
        // Positions count from 1 and the buttons from 0, so cell 3 is index 2. A position outside
        // the board makes at() throw.
        menu->Sphere->SphereButtons().at(static_cast<size_t>(position - 1))->OnClickSphere();
        ASSERT_TRUE(Await([this] { return menu->GrowSphereStatus->GetNode()->IsActive(); }));
    }

    int OpenCount() const { return static_cast<int>(std::ranges::count(Hero(hero)->spheres, true)); }

    Ref<GrowBoardMenu> menu;
    std::string hero;
    int closes = 0;
};

// The name on the list's last card, where the window presents a newcomer after what the hero held.
template <class Card>
std::string LastCardName(const Ref<SphereSkillUpListWindow>& window)
{
    // An empty list, or a last row without a Card component, gives an empty string, so the
    // caller's comparison fails with a message instead of dereferencing null.
    const auto& rows = window->SkillAbilityRoot->Children();
    const Ref<Card> card = rows.empty() ? nullptr : rows.back()->GetComponent<Card>();
    return card ? card->Name->GetText() : std::string();
}

TEST(PartyMenuSphereGeometry, FiveCellsToAColumnFromTheTopLeft)
{
    // Columns stand 250 apart and rows 175 apart, with y falling. Cell 12 is index 11, thus column
    // 2 and row 1 counted from zero: x = 300 + 2 * 250 = 800 and y = -220 - 175 = -395.
    const std::pair<int, engine::Vec2> cells[] = {
        {1, {300, -220}}, {5, {300, -920}}, {6, {550, -220}}, {12, {800, -395}}};
    for (const auto& [position, at] : cells)
    {
        EXPECT_EQ(PartyMenuSphere::CellPosition(position).x, at.x) << position;
        EXPECT_EQ(PartyMenuSphere::CellPosition(position).y, at.y) << position;
    }
}

TEST_F(GrowBoardMenuTest, ATapThreeCellsAheadOpensTheWholeWayForItsSummedPriceAndTheServerAgrees)
{
    Debug<PacketObjectDebugChangeGold>({100000});
    for (int element = 1; element <= 5; ++element)
        Debug<PacketObjectDebugAddItem>({element, 7, 50});
    Refresh();
    Open();
    // Twelve cells at five to a column fill two columns and start a third.
    EXPECT_EQ(menu->Sphere->FrameRect->Width(), 3 * PartyMenuSphere::ColumnWidth + PartyMenuSphere::BoardLeft);
    EXPECT_EQ(menu->SphereBoardOpen->Value, "0");
    // Cells beyond the first evolution are not counted as available.
    EXPECT_EQ(menu->SphereBoardOpenMax->Value, "8");

    const int gold = Live()->player->gold;
    Tap(3);
    const Ref<SphereGrowStatus> window = menu->GrowSphereStatus;
    EXPECT_EQ(window->HeaderText->Value, "成長ボード解放");
    EXPECT_EQ(window->RequiredGold->Value, std::to_string(FirstTierGold * 3));
    EXPECT_TRUE(window->SphereReleaseButton->IsActiveSelf());

    // The edit reaches the local record within this call, which is why the count and the gold are
    // read without a wait. The label on the board follows later and has to be awaited.
    menu->OnSphereGrowGrow();
    EXPECT_EQ(OpenCount(), 3);
    EXPECT_EQ(Live()->player->gold, gold - FirstTierGold * 3);
    ASSERT_TRUE(Await([this] { return menu->SphereBoardOpen->Value == "3" && !menu->IsTransition(); }));

    // An open cell shows what it gave, with nothing to release.
    Tap(1);
    EXPECT_FALSE(window->SphereReleaseButton->IsActiveSelf());
    menu->OnSphereGrowBack();

    // The opening must have reached the server before the snapshot and the Refresh, or the fresh
    // answer could still lack it.
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    // A copy by value, because Refresh brings the server's data into the live record and there
    // would be nothing left to compare with.
    const auto local = New<UserDataCharacter>(*Hero(hero));
    const int localGold = Live()->player->gold;
    const auto localItems = Live()->items;
    Refresh();
    EXPECT_EQ(Hero(hero)->spheres, local->spheres);
    EXPECT_EQ(Hero(hero)->hp.Total(), local->hp.Total());
    EXPECT_EQ(Hero(hero)->atk.Total(), local->atk.Total());
    EXPECT_EQ(Hero(hero)->defence.Total(), local->defence.Total());
    EXPECT_EQ(Hero(hero)->magic.Total(), local->magic.Total());
    EXPECT_EQ(Hero(hero)->hp.rune_add, local->hp.rune_add);
    EXPECT_EQ(Hero(hero)->active_skills.size(), local->active_skills.size());
    EXPECT_EQ(Hero(hero)->abilities.size(), local->abilities.size());
    EXPECT_EQ(Live()->player->gold, localGold);
    // The loop below walks the local items, so an item that the server alone knows would show up
    // just in this size check.
    ASSERT_EQ(Live()->items.size(), localItems.size());
    for (const auto& item : localItems)
        EXPECT_EQ(Live()->GetItemCount(item.material_id), item.count) << item.material_id;

    menu->OnSphereBack();
    EXPECT_EQ(closes, 1);
}

// The last cell before evolving and the board's last are premium cells, and opening one has the hero speak.
TEST_F(GrowBoardMenuTest, ThePremiumCellsShineAndOpeningOneHasTheHeroSpeak)
{
    Debug<PacketObjectDebugChangeGold>({100000});
    for (int element = 1; element <= 5; ++element)
        Debug<PacketObjectDebugAddItem>({element, 7, 50});
    Refresh();
    Open();
    const auto& cells = menu->Sphere->SphereButtons();
    for (int position = 1; position <= 12; ++position)
    {
        // A cell may have no such effect node, which counts as not shining.
        const Ref<engine::Node> shine = cells.at(static_cast<size_t>(position - 1))->ParticleReleasableEffect;
        EXPECT_EQ(shine && shine->IsActiveSelf(), position == 8 || position == 12) << position;
    }

    const std::string voice =
        MasterDataSystem::Instance()->CharacterData().GetData(Hero(hero)->character_id)->voice_growth_id;
    // The banks have to be loaded before the cell is opened, or the voice would have nothing to
    // play from.
    AudioSystem::Instance()->LoadAndRegister(AudioSystem::BankSetPath, AudioSystem::SingleListPath);
    ASSERT_TRUE(Await([] { return !AudioSystem::Instance()->IsLoading(); }));
    Tap(8);
    menu->OnSphereGrowGrow();
    ASSERT_TRUE(Await([&] { return AudioSystem::Instance()->IsPlaying(voice); }));
}

// The board's last cell also hands over a blue-silver weapon of the hero's kind; its window shows the weapon, and
// opening it has the hero speak of the present rather than of its growth.
TEST_F(GrowBoardMenuTest, TheLastCellHandsOverAWeaponOfTheHerosKindAndTheHeroSpeaksOfIt)
{
    // Cell 12 lies beyond the eight cells that are available before the first evolution, so the
    // hero has to evolve first.
    Debug<PacketObjectDebugEvolve>({hero});
    Debug<PacketObjectDebugChangeGold>({100000});
    for (int element = 1; element <= 5; ++element)
        Debug<PacketObjectDebugAddItem>({element, 7, 50});
    Refresh();
    // Read after evolving and refreshing, since an evolution can change character_id, and with it
    // the row that names the job and the voices.
    const MasterDataCharacterRow& form =
        *MasterDataSystem::Instance()->CharacterData().GetData(Hero(hero)->character_id);
    // The weapon's id is built from the job: job type 1 gives 1 * 100 + 2 = 102.
    const int weapon = form.job_type_id() * 100 + 2;
    // Counts afresh from the live record at each call. The test compares before and after, so a
    // piece that the hero's player already owned does no harm.
    const auto owned = [&] {
        return std::ranges::count_if(Live()->GetEquipments(),
                                     [&](const auto& piece) { return piece->equipment_id == weapon; });
    };
    const auto before = owned();

    Open();
    Tap(12);
    EXPECT_TRUE(menu->GrowSphereStatus->ObtaimentFrame->IsActiveSelf());
    EXPECT_EQ(menu->GrowSphereStatus->ObtainmentText->GetText(), "獲得できるアイテム");
    AudioSystem::Instance()->LoadAndRegister(AudioSystem::BankSetPath, AudioSystem::SingleListPath);
    ASSERT_TRUE(Await([] { return !AudioSystem::Instance()->IsLoading(); }));
    menu->OnSphereGrowGrow();
    ASSERT_TRUE(Await([&] { return AudioSystem::Instance()->IsPlaying(form.voice_present_id); }));
    // Were both ids the same, the wait above could not tell the present's voice from the growth's.
    EXPECT_NE(form.voice_present_id, form.voice_growth_id);
    ASSERT_TRUE(Await([&] { return OpenCount() == 12 && !UserDataSystem::Instance()->IsApplying(); }));
    // The weapon is counted after a fresh answer, which proves that the server handed it over.
    Refresh();
    EXPECT_EQ(owned(), before + 1);
}

// Finn's board teaches: the first tier's last cell a skill of his job, the premium cell before evolving an ability.
// Each cell is named for what it teaches and its window shows it; opening it gives it to him at once, presents it in
// the list of what he knows, and the server agrees.
TEST_F(GrowBoardMenuTest, ACellThatTeachesShowsItsLessonAndOpeningItGivesItToTheHero)
{
    constexpr int Finn = 11, EagleArrow = 60031, BeastHunting = 1;
    Debug<PacketObjectDebugAddCharacter>({Finn});
    Debug<PacketObjectDebugChangeGold>({100000});
    for (int element = 1; element <= 5; ++element)
        Debug<PacketObjectDebugAddItem>({element, 7, 50});
    Refresh();
    // Without a Finn in the list the id stays as it was, and the assertion below ends the test.
    for (const auto& character : Live()->characters)
        hero = character->character_id == Finn ? character->id : hero;
    ASSERT_EQ(Hero(hero)->character_id, Finn);
    const size_t skillsBefore = Hero(hero)->active_skills.size();

    Open();
    const auto& cells = menu->Sphere->SphereButtons();
    // Index 3 is cell 4 and index 7 is cell 8.
    EXPECT_EQ(cells.at(3)->Name->GetText(), "イーグルアロー");
    EXPECT_EQ(cells.at(7)->Name->GetText(), "獣狩りの心得");
    const Ref<SphereGrowStatus> window = menu->GrowSphereStatus;
    const Ref<SphereSkillUpListWindow> learnt = menu->SphereSkillUpListWindow;
    // The position doubles as the expected number of open cells, because the whole way up to it
    // gets opened. An assertion inside a lambda leaves just the lambda, so the calls are wrapped
    // in ASSERT_NO_FATAL_FAILURE.
    const auto openAndPresent = [&](int position) {
        menu->OnSphereGrowGrow();
        ASSERT_TRUE(Await([&] { return OpenCount() == position && learnt->GetNode()->IsActive(); }));
        // The list is up before its presentation ends; the mask over the buttons stops running
        // when input is free again.
        ASSERT_TRUE(Await([&] { return !CommonHudManager::Instance()->AllButtonMasking()->IsRunning(); }));
    };

    Tap(4);
    EXPECT_EQ(window->ObtainmentText->GetText(), "習得できるマジック");
    EXPECT_EQ(window->SkillStatus->Name->GetText(), "イーグルアロー");
    ASSERT_NO_FATAL_FAILURE(openAndPresent(4));
    EXPECT_TRUE(Hero(hero)->HasSkill(EagleArrow));
    EXPECT_EQ(Hero(hero)->active_skills.size(), skillsBefore + 1);
    EXPECT_TRUE(learnt->TagSkill->IsActiveSelf());
    EXPECT_EQ(LastCardName<SkillStatusAnimation>(learnt), "イーグルアロー");
    EXPECT_EQ(learnt->SkillAbilityRoot->Children().size(), skillsBefore + 1);
    // A tap closes the list once it has presented the newcomer.
    ASSERT_TRUE(Await([&] {
        // Await repeats its condition, so this taps again until a tap closes the list.
        menu->OnSkillListWindowClick();
        return !learnt->GetNode()->IsActive();
    }));

    Tap(8);
    EXPECT_EQ(window->ObtainmentText->GetText(), "習得できるアビリティ");
    EXPECT_EQ(window->AbilityStatus->Name->GetText(), "獣狩りの心得");
    ASSERT_NO_FATAL_FAILURE(openAndPresent(8));
    EXPECT_TRUE(Hero(hero)->HasAbility(BeastHunting));
    EXPECT_TRUE(learnt->TagAbility->IsActiveSelf());
    EXPECT_EQ(LastCardName<AbilityStatusAnimation>(learnt), "獣狩りの心得");

    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    Refresh();
    EXPECT_TRUE(Hero(hero)->HasSkill(EagleArrow));
    EXPECT_TRUE(Hero(hero)->HasAbility(BeastHunting));
}

TEST_F(GrowBoardMenuTest, GoldEnoughButOrbsShortIsRefusedAndChangesNothing)
{
    Debug<PacketObjectDebugChangeGold>({100000});
    Refresh();
    Open();
    // The whole second tier's way: the starting orbs do not reach so far.
    constexpr int Far = 8;
    // At two orbs a cell in the first tier and four in the second, the way costs 4 * 2 + 4 * 4 =
    // 24 orbs.
    Tap(Far);
    EXPECT_FALSE(menu->GrowSphereStatus->SphereReleaseButton->IsActiveSelf());
    const int gold = Live()->player->gold;
    // Called although the button is hidden, to show that the handler itself refuses and starts no
    // edit.
    menu->OnSphereGrowGrow();
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_EQ(Live()->player->gold, gold);
    EXPECT_FALSE(UserDataSystem::Instance()->IsApplying());
}

TEST_F(GrowBoardMenuTest, OnlyTheCellsThatThePlayerCanAffordLightUpNearestFirst)
{
    Debug<PacketObjectDebugChangeGold>({100000});
    Refresh();
    // The element's id serves as the item id of its orb in the count below.
    const int element =
        MasterDataSystem::Instance()->CharacterData().GetData(Live()->characters.front()->character_id)->element_id();
    // A board is one path whose cells take two orbs a tier; the orbs in hand reach this far along it.
    int reach = 0;
    // The summed cost runs 2, 4, 6, 8, 12, 16, 20, 24. With 10 orbs the fifth cell would need 12,
    // so the loop breaks before counting it and reach stays 4.
    for (int owned = Live()->GetItemCount(element), cost = 0; reach < 8; ++reach)
    {
        cost += 2 * (reach / 4 + 1);
        if (cost > owned)
            break;
    }
    // At 0 there would be no wave to check, and at 8 the evolution, not the orbs, could be what
    // ends the way.
    ASSERT_GT(reach, 0);
    ASSERT_LT(reach, 8);
    Open();
    const auto& waves = menu->Sphere->OverlayWaves();
    ASSERT_EQ(waves.size(), static_cast<size_t>(reach));
    // On a single path a wave holds one cell, and wave 0 is cell 1.
    for (size_t wave = 0; wave < waves.size(); ++wave)
    {
        ASSERT_EQ(waves[wave].size(), 1u);
        EXPECT_EQ(waves[wave][0]->SpherePosition(), static_cast<int>(wave) + 1);
    }
}

} // namespace grow_board_menu_test

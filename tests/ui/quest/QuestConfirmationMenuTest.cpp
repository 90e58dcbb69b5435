#include "ui/quest/confirmation/QuestConfirmationMenu.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "net/api/requests/EditRequests.h"
#include "support/HomeMenuTest.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/PartyMenuEditPartyPage.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/home/HomeRootResources.h"
#include "ui/quest/confirmation/PlayerList.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

namespace quest_confirmation_menu_test
{

// The confirmation of the first story quest, as the quest menu opens it, on the game's own server.
class QuestConfirmationMenuTest : public support::HomeMenuTest
{
protected:
    using Canvas = QuestConfirmationMenu::CanvasType;

    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        // A new day's bonus not yet taken would send the opening back to the title.
        Users()->RequestLoginBonusReceived();
        ASSERT_TRUE(Await([] { return !Users()->IsUpdating(); }));
        menu = resources->QuestConfirmationMenu();
        ASSERT_TRUE(menu);
    }

    static Ref<UserDataSystem> Users() { return UserDataSystem::Instance(); }

    void Open()
    {
        menu->RequestStart(QUEST_CATEGORY::STORY, 1, 1, 1);
        ASSERT_TRUE(Await([this] { return menu->CanvasOf(Canvas::MENU)->IsRunning(); }));
    }

    void Back()
    {
        menu->OnQuestMenuBack();
        ASSERT_TRUE(Await([this] { return !menu->IsBusy(); }));
    }

    // Borrows the first support player's character in place of the party's first member.
    std::string BorrowForFirstMember()
    {
        const auto helpers = Users()->GetHelpPlayers();
        EXPECT_FALSE(helpers.empty());
        if (helpers.empty())
            return "";
        const std::string lender = helpers.front()->Player->id;
        menu->QuestMenuPlayerList->OnClick.Raise(lender);
        menu->QuestMenuSelectCharacterScrollRect->ChangePosition(0, true);
        support::RunFrames(2);
        menu->OnClickChangeGuestCallback();
        return lender;
    }

    // The cards of the party page shown that carry the guest tag.
    std::vector<std::string> GuestCards() const
    {
        std::vector<std::string> shown;
        for (const auto& page : menu->QuestMenuPartyPageRoot->GetComponentsInChildren<PartyMenuEditPartyPage>())
            for (const Ref<CharacterStatus>& card : page->GetPageContent())
                if (card->GuestTag && card->GuestTag->GetNode()->IsActiveSelf())
                    shown.push_back(card->CharacterId());
        return shown;
    }

    // The cards of the support list's rows, leaving out the template that they are made from.
    static int Rows(const Ref<InfiniteScroll>& list)
    {
        const Ref<engine::Node> base = list->m_ItemBase->GetNode();
        return static_cast<int>(
            std::ranges::count_if(list->GetComponentsInChildren<PlayerStatus>(true), [&](auto card) {
                for (Ref<engine::Node> node = card->GetNode(); node; node = node->Parent())
                    if (node == base)
                        return false;
                return true;
            }));
    }

    Ref<QuestConfirmationMenu> menu;
};

// Closed without a battle, the confirmation keeps the support player for the next opening, and draws the borrowed
// character where it stood, though the support list is filled anew. The list is emptied and switched off a moment
// after the back button, and comes back at the next opening.
TEST_F(QuestConfirmationMenuTest, TheSupportPlayerIsKeptFromOneOpeningToTheNext)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string lender = BorrowForFirstMember();
    ASSERT_FALSE(lender.empty());
    const QuestOrder chosen = menu->Order();
    ASSERT_EQ(chosen.GuestPlayerId, lender);
    EXPECT_EQ(chosen.GuestOutCharacterId, Users()->GetUserData()->GetPartyCharacters(chosen.PartyNumber)[0]->id);
    EXPECT_EQ(GuestCards(), std::vector<std::string>{chosen.GuestCharacterId});

    ASSERT_NO_FATAL_FAILURE(Back());
    const Ref<InfiniteScroll> list = menu->QuestMenuInfiniteScroll;
    ASSERT_TRUE(Await([&] { return !list->GetNode()->IsActiveSelf(); }));
    EXPECT_FALSE(list->IsEnabled());
    EXPECT_FALSE(menu->QuestMenuSupportLimited->IsEnabled());
    EXPECT_FLOAT_EQ(menu->QuestMenuScrollRect->VerticalNormalizedPosition(), 1.0f);
    support::RunFrames(2);
    EXPECT_EQ(Rows(list), 0);

    ASSERT_NO_FATAL_FAILURE(Open());
    const QuestOrder kept = menu->Order();
    EXPECT_EQ(kept.GuestPlayerId, chosen.GuestPlayerId);
    EXPECT_EQ(kept.GuestCharacterId, chosen.GuestCharacterId);
    EXPECT_EQ(kept.GuestOutCharacterId, chosen.GuestOutCharacterId);
    EXPECT_EQ(GuestCards(), std::vector<std::string>{chosen.GuestCharacterId});
    EXPECT_TRUE(menu->GuestReleaseButton->Interactable);
    EXPECT_TRUE(list->GetNode()->IsActiveSelf() && list->IsEnabled());
    EXPECT_GT(Rows(list), 0);

    // Released, it is gone from the next opening too.
    menu->OnClickGuestReleaseCallback();
    ASSERT_NO_FATAL_FAILURE(Back());
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(menu->Order().GuestPlayerId.empty());
    EXPECT_TRUE(GuestCards().empty());
}

// A kept choice that can no longer be lent as it was chosen gives way to no support player, and the page shows the
// party's own members: here the member it replaced has left the party between the openings.
TEST_F(QuestConfirmationMenuTest, AKeptChoiceThatNoLongerFitsFallsBackToNone)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_FALSE(BorrowForFirstMember().empty());
    const QuestOrder chosen = menu->Order();
    ASSERT_NO_FATAL_FAILURE(Back());

    // Another character takes the first place of the party.
    const Ref<PacketObjectDebugAddCharacter> add =
        PacketSystem::Instance()->CreatePacket<PacketObjectDebugAddCharacter>();
    add->SendData->character_id = Users()->GetUserData()->GetCharacter(chosen.GuestOutCharacterId)->character_id;
    add->Send();
    ASSERT_TRUE(Await([&] { return add->IsDone(); }));
    ASSERT_NO_FATAL_FAILURE(Refresh());
    const UserDataCharacters members = Users()->GetUserData()->GetPartyCharacters(chosen.PartyNumber);
    std::string newcomer;
    for (const auto& character : Users()->GetUserData()->characters)
        if (std::ranges::none_of(members, [&](const auto& member) { return member->id == character->id; }))
            newcomer = character->id;
    ASSERT_FALSE(newcomer.empty());
    const Ref<PacketObjectPartySet> set = PacketSystem::Instance()->CreatePacket<PacketObjectPartySet>();
    set->SendData->party_number = chosen.PartyNumber;
    for (int position = 1; position <= std::ssize(members); ++position)
        set->SendData->member.push_back(
            {position == 1 ? newcomer : members[position - 1]->id, chosen.PartyNumber, position});
    set->Send();
    ASSERT_TRUE(Await([&] { return set->IsDone(); }));
    ASSERT_NO_FATAL_FAILURE(Refresh());

    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(menu->Order().GuestPlayerId.empty());
    EXPECT_TRUE(menu->Order().GuestCharacterId.empty());
    EXPECT_TRUE(GuestCards().empty());
    EXPECT_FALSE(menu->GuestReleaseButton->Interactable);
}

} // namespace quest_confirmation_menu_test

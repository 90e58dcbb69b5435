#include "ui/shop/exchange/ChangeItemMenu.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "net/api/requests/ShopRequests.h"
#include "support/GameTest.h"
#include "ui/character/equipment/EquipmentStatusMenu.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/shop/exchange/ChangeItemStatus.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"

namespace change_item_menu_test
{

constexpr int FireOrb = 1, WaterOrb = 2, OrbType = 7;
// Five hero medals for ten orbs of each, three times over; and a fire crystal for twenty fire orbs and gold, always.
constexpr int MedalOffer = 2, MedalStock = 3, OrbsPerMedals = 10;
constexpr int CrystalOffer = 11;

// The exchange on its own template, for a player with thirty fire and thirty water orbs besides the starting five.
class ChangeItemMenuTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHomeIcons());
        for (const int orb : {FireOrb, WaterOrb})
            Send<PacketObjectDebugAddItem>({orb, OrbType, OrbsPerMedals * MedalStock});
        Refresh();
        menu = engine::Instantiate(engine::Assets::Load<engine::Template>("hud/prefab/change_item_menu_root.prefab"))
                   ->GetComponentInChildren<ChangeItemMenu>(true);
        ASSERT_TRUE(menu);
    }

    static Shared<UserDataUser> Live() { return UserDataSystem::Instance()->GetUserData(); }
    static Ref<Dialog> Dialogs() { return CommonHudManager::Instance()->Dialog(); }

    static void Refresh()
    {
        UserDataSystem::Instance()->RequestUpdateUserData();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    }

    template <class TPacket>
    static Ref<TPacket> Send(typename TPacket::SendDataFormat send)
    {
        const Ref<TPacket> packet = PacketSystem::Instance()->CreatePacket<TPacket>();
        *packet->SendData = std::move(send);
        packet->Send();
        EXPECT_TRUE(Await([&] { return packet->IsSuccess || packet->IsProcessError; }));
        return packet;
    }

    void Open(int offer)
    {
        menu->RequestStart([this] { ++opens; }, [this] { ++closes; });
        ASSERT_TRUE(Await([this] { return !menu->Rows().empty() && !menu->IsTransition(); }));
        if (offer >= CrystalOffer)
        {
            menu->OnTabNormalButton();
            ASSERT_TRUE(Await([this] { return !menu->IsTransition(); }));
        }
        const auto row = std::ranges::find(menu->Rows(), offer, [](const auto& status) { return status->Id(); });
        ASSERT_NE(row, menu->Rows().end());
        (*row)->OnChangeItem();
        ASSERT_TRUE(Await([this] { return !menu->IsTransition(); }));
    }

    // Answers the dialog that is up, and gives what it said.
    static std::string Answer()
    {
        EXPECT_TRUE(Await([] { return Dialogs()->IsBusy() && !Dialogs()->IsTransition(); }));
        const std::string said = Dialogs()->MessageText->GetText();
        Dialogs()->OnOk();
        EXPECT_TRUE(Await([] { return !Dialogs()->IsBusy(); }));
        return said;
    }

    std::string ItemsAndGold() const
    {
        return engine::Format("{} {} {}", Live()->GetItemCount(FireOrb), Live()->GetItemCount(WaterOrb),
                              Live()->player->gold);
    }

    Ref<ChangeItemMenu> menu;
    int opens = 0;
    int closes = 0;
};

TEST_F(ChangeItemMenuTest, TheWholeStockAtOncePaysOnceRemovesTheOfferAndAgreesWithTheServer)
{
    Open(MedalOffer);
    const int fire = Live()->GetItemCount(FireOrb);
    menu->OnDetailAddChangeItemCount(-1);
    EXPECT_FALSE(Dialogs()->IsBusy());
    for (int step = 1; step < MedalStock; ++step)
        menu->OnDetailAddChangeItemCount(1);
    EXPECT_EQ(menu->DetailCount(), MedalStock);
    menu->OnDetailAddChangeItemCount(1);
    EXPECT_EQ(Answer(), "交換可能回数を超えて\n設定することはできません。");
    EXPECT_EQ(menu->DetailCount(), MedalStock);

    menu->OnDetailChange();
    Answer();
    EXPECT_EQ(Answer(), "アイテムはプレゼントボックスへ送られます。");
    EXPECT_EQ(Live()->GetItemCount(FireOrb), fire - OrbsPerMedals * MedalStock);
    EXPECT_EQ(menu->DetailCount(), 1);
    EXPECT_FALSE(UserDataSystem::Instance()->GetChangeItemById(MedalOffer));
    EXPECT_TRUE(std::ranges::none_of(menu->Rows(), [](const auto& row) { return row->Id() == MedalOffer; }));

    // What the game took off by itself is what the server took, and the stock is gone there too.
    const std::string local = ItemsAndGold();
    Refresh();
    EXPECT_EQ(ItemsAndGold(), local);
    const auto again = Send<PacketObjectChangeItemChange>({MedalOffer, 1});
    EXPECT_TRUE(again->IsProcessError);
    EXPECT_EQ(again->ErrorCode, "CHI001");

    menu->OnListClose();
    ASSERT_TRUE(Await([this] { return closes == 1 && !menu->IsBusy(); }));
    EXPECT_EQ(opens, 1);
}

TEST_F(ChangeItemMenuTest, AnUnlimitedOfferStopsAtWhatThePlayerHolds)
{
    Open(CrystalOffer);
    EXPECT_EQ(menu->DetailChangeItem->ItemRemainChangeCount->GetText(), "無制限");
    menu->OnDetailAddChangeItemCount(1);
    EXPECT_EQ(Answer(), "所持数が足りないアイテムがあります。");
    EXPECT_EQ(menu->DetailCount(), 1);

    const std::string before = ItemsAndGold();
    menu->OnDetailChange();
    Answer();
    Answer();
    EXPECT_NE(ItemsAndGold(), before);
    EXPECT_TRUE(UserDataSystem::Instance()->GetChangeItemById(CrystalOffer));
    const std::string local = ItemsAndGold();
    Refresh();
    EXPECT_EQ(ItemsAndGold(), local);
}

// A price reads as its whole figure at the size of the row's other small words: "×10000" gold is not squeezed into
// the width of its little icon.
TEST_F(ChangeItemMenuTest, EveryPriceCountIsDrawnAtFullSize)
{
    menu->RequestStart([this] { ++opens; }, [this] { ++closes; });
    ASSERT_TRUE(Await([this] { return !menu->Rows().empty() && !menu->IsTransition(); }));
    int counted = 0;
    for (const bool normalTab : {false, true})
    {
        if (normalTab)
        {
            menu->OnTabNormalButton();
            ASSERT_TRUE(Await([this] { return !menu->IsTransition(); }));
        }
        support::RunFrames(1);
        for (const Ref<ChangeItemStatus>& row : menu->Rows())
            for (const Ref<MultiIcon>& icon : row->RequiredMaterialIcons)
            {
                if (!icon->GetNode()->IsActive() || icon->GetCount() <= 0)
                    continue;
                const Ref<engine::Text> number = icon->Number;
                EXPECT_GE(number->FontSize, 28) << number->GetText();
                EXPECT_LE(number->PreferredWidth(), number->GetRect()->Width()) << number->GetText() << " is squeezed";
                ++counted;
            }
    }
    EXPECT_GT(counted, 0);
}

// The equipment detail opened from a row's detail button lies over the list. Its close button hides no word of the
// list: either it meets none, or it lies on the window itself, which hides whatever is under it. The canvas keeps its
// size in every window shape, so this holds for a tall phone and a square window alike.
TEST_F(ChangeItemMenuTest, TheEquipmentDetailsCloseButtonHidesNoWordOfTheList)
{
    constexpr int EquipmentOffer = 1;
    menu->RequestStart([this] { ++opens; }, [this] { ++closes; });
    ASSERT_TRUE(Await([this] { return !menu->Rows().empty() && !menu->IsTransition(); }));
    const auto row = std::ranges::find(menu->Rows(), EquipmentOffer, [](const auto& status) { return status->Id(); });
    ASSERT_NE(row, menu->Rows().end());
    (*row)->OnChangeItemDetail();
    const Ref<EquipmentStatusMenu> detail = CommonHudManager::Instance()->EquipmentStatusMenu();
    ASSERT_TRUE(Await([&] { return detail->IsBusy() && !detail->IsTransition(); }));
    support::RunFrames(1);

    const Ref<engine::Node> close = detail->GetNode()->FindDescendant("Close");
    const Ref<engine::Node> window = detail->GetNode()->FindDescendant("Window");
    ASSERT_TRUE(close && window);
    const engine::Ui::ShownBox button = engine::Ui::VisibleBoxOf(*close);
    const engine::Ui::ShownBox frame = engine::Ui::VisibleBoxOf(*window);
    ASSERT_LT(button.Min.x, button.Max.x);
    const auto meet = [](const engine::Ui::ShownBox& a, const engine::Ui::ShownBox& b) {
        return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
    };
    const bool onTheWindow = button.Min.x >= frame.Min.x && button.Max.x <= frame.Max.x &&
                             button.Min.y >= frame.Min.y && button.Max.y <= frame.Max.y;
    int words = 0;
    for (const Ref<engine::Text>& text : menu->GetNode()->GetComponentsInChildren<engine::Text>())
    {
        if (text->GetText().empty())
            continue;
        const engine::Ui::ShownBox box = engine::Ui::VisibleBoxOf(*text->GetNode());
        if (box.Min.x >= box.Max.x)
            continue;
        ++words;
        EXPECT_TRUE(onTheWindow || !meet(button, box)) << "the close button lies over " << text->GetText();
    }
    EXPECT_GT(words, 0);
}

TEST_F(ChangeItemMenuTest, TheFilterCategoryOfAnOfferFollowsItsReward)
{
    struct Case
    {
        int Offer;
        int Category;
    };
    // Equipment, medals, gold, a crystal (an orb), and a luck medal, which is an orb of another item kind.
    for (const Case& one : {Case{1, 2}, Case{2, 3}, Case{3, 1}, Case{11, 0}, Case{16, 3}})
        EXPECT_EQ(ChangeItemMenu::FilterCategoryOf(one.Offer), one.Category) << one.Offer;
}

} // namespace change_item_menu_test

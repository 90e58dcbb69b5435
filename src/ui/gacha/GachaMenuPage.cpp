/*
 * Builds the banners of the gacha top and the page of a single gacha. A banner appears only if its
 * gachas can still be drawn; pressing it starts _SetupGacha, which clones a page, connects its
 * buttons to the menu's draw handlers, loads the images and finally switches from the top to the
 * page. The loading is asynchronous, so _SetupGacha is a coroutine and its canvas switch comes
 * last. The same coroutine brings the player back to the page after a draw.
 */
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/widgets/TextFrameSizeFitter.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/gacha/GachaShopBannerStatus.h"
#include "ui/gacha/GachaStatus.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"

namespace gacha_menu_page
{
/// What the rows of one gacha offer together, for its banner.
struct Offer
{
    // The lowest possible time, so the first record found always replaces it when the latest
    // closing time is sought.
    engine::DateTime ClosingTime = engine::DateTime::MinValue();
    int LargestRemainCount = 0;
    bool IsNoLimit = false;
    bool IsTicketMissing = false;
};

// Merges the gachas of one identity: the latest closing time, the largest remaining count, and no
// limit if one of them has none. Remaining counts of 0 and 3 give 3. Gachas without a user record
// add nothing, and if none has a record the defaults remain.
Offer OfferOf(const MasterDataGachaV2GachaInfoRow& info)
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    Offer offer;
    for (const auto& gacha : MasterDataSystem::Instance()->GetGachaV2GachaDataByIdentityId(info.identity_id))
    {
        const Shared<UserDataGacha> record = users->GetGacha(gacha->id);
        if (!record)
            continue;
        offer.ClosingTime = std::max(offer.ClosingTime, record->closed_at);
        offer.LargestRemainCount = std::max(offer.LargestRemainCount, record->remain_count);
        offer.IsNoLimit = offer.IsNoLimit || record->IsNoLimit();
        const bool needsItem =
            static_cast<GachaMenu::ViewBannerType>(info.view_banner_type) == GachaMenu::ViewBannerType::NEED_ITEM;
        // A single ticket-only gacha without its ticket marks the whole offer, even if others in
        // the group could be drawn. This applies only to banners of the NEED_ITEM type.
        if (needsItem && gacha->is_ticket_only && users->GetUserData()->GetItemCount(gacha->ticket_item_id) < 1)
            offer.IsTicketMissing = true;
    }
    return offer;
}
} // namespace gacha_menu_page

// Appends to the caller's list and leaves banners from an earlier call alone, so clearing them is
// up to the caller.
void GachaMenu::_SetTopGachaList(std::vector<Ref<GachaShopBannerStatus>>& availableBannerList)
{
    const auto infos =
        MasterDataSystem::Instance()->GetGachaV2GachaInfoByGachaList(UserDataSystem::Instance()->GetGachaList());
    for (const auto& info : infos)
    {
        const gacha_menu_page::Offer offer = gacha_menu_page::OfferOf(*info);
        // An offer with nothing left is dropped unless one of its gachas has no limit. This also
        // drops an identity without any user record, as its count stays at 0.
        if (offer.IsTicketMissing || (offer.LargestRemainCount < 1 && !offer.IsNoLimit))
            continue;
        const Ref<GachaShopBannerStatus> banner = engine::Instantiate(GachaShopBannerButtonBase, TopBannerButtonRoot);
        banner->GetNode()->SetActive(true);
        banner->SetBanner(*info, offer.ClosingTime, [self = Ref<GachaMenu>(this)](int identityId) {
            if (self)
                self->_OnClickGachaBanner(identityId);
        });
        availableBannerList.push_back(banner);
    }
}

void GachaMenu::_OnClickGachaBanner(int gachaIdentityId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    StartTask(_SetupGacha(gachaIdentityId), PageTask);
}

void GachaMenu::_BindPage(const Ref<GachaStatus>& page)
{
    const Ref<GachaMenu> self(this);
    // Turns a member handler into a callback that tests the menu reference on each press, so the
    // four draw buttons share one check.
    const auto forward = [self](void (GachaMenu::*handler)(int)) {
        return [self, handler](int gachaId) {
            if (self)
                (self.Get()->*handler)(gachaId);
        };
    };
    // The four draw callbacks have the same type, so the compiler won't notice a swap. The order
    // is single, single by ticket, eleven, eleven by ticket.
    page->SetCallback(
        [self](const std::string& url) {
            if (self)
                self->_OnGachaTopMovie(url);
        },
        forward(&GachaMenu::_OnGacha01), forward(&GachaMenu::_OnGacha01Ticket), forward(&GachaMenu::_OnGacha11),
        forward(&GachaMenu::_OnGacha11Ticket));
    page->gachaMenu = self;
}

engine::Task GachaMenu::_SetupGacha(int gachaIdentityId)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    // The former page is cleared before the new one is cloned, and the scroll position is reset so
    // that it doesn't carry over from one gacha to the next.
    _ClearGacha();
    GachaScrollRect->SetVerticalNormalizedPosition(1.0f);
    const auto info = master->GetGachaV2GachaInfoByIdentityId(gachaIdentityId);
    const GACHA_TYPE type = master->GetGachaV2GachaTypeByIdentityId(gachaIdentityId);
    const bool isPaidOnly = master->GetGachaV2IsPaidOnlyByIdentityId(gachaIdentityId);

    const Ref<GachaStatus> page = engine::Instantiate(isPaidOnly ? PaidGachaBase : GachaBase, GachaRoot);
    page->GetNode()->SetSiblingIndex(0);
    page->GetNode()->SetActive(true);
    _GachaStatus = page;
    _BindPage(page);

    if (type == GACHA_TYPE::STEP)
    {
        const auto gacha = master->GetGachaV2GachaDataByIdentityId(gachaIdentityId).at(0);
        const Shared<UserDataGacha> record = UserDataSystem::Instance()->GetGacha(gacha->id);
        // The step shown depends on the player's own record. Without a record or a matching row,
        // step is null: the page is still set up, but no image is loaded or set.
        const auto step = record ? master->GetGachaV2GachaStepData(gacha->id, record->step) : nullptr;
        if (step)
        {
            icons->GachaStep->LoadIcon(step->step_image_id);
            co_await engine::While([icons] { return icons->GachaStep->IsLoading(); });
        }
        page->SetGachaStep(gachaIdentityId, record, gacha, step);
        if (step)
            page->SetImage(icons->GachaStep->GetIcon(step->step_image_id));
    }
    else if (type == GACHA_TYPE::NORMAL && info && info->GachaNormalShowType() == GACHA_NORMAL_SHOW_TYPE::CHARACTER)
    {
        const auto promotions = master->GetGachaV2GachaTopDataByIdentityId(gachaIdentityId);
        // All characters are requested first and then waited for together. A promotion whose
        // character has no row requests no picture.
        for (const auto& promotion : promotions)
            if (const auto character = master->CharacterData().GetData(promotion->character_id))
                icons->CharacterPlXL->LoadIcon(character->model_id);
        co_await engine::While([icons] { return icons->CharacterPlXL->IsLoading(); });
        page->SetGachaNormal(gachaIdentityId);
        // The first promotion render target is handed over if there is one; otherwise the page
        // gets null.
        page->SetPromotion(promotions, _PromotionRts.empty() ? nullptr : _PromotionRts.front());
    }
    else if (type == GACHA_TYPE::NORMAL && info && info->GachaNormalShowType() == GACHA_NORMAL_SHOW_TYPE::IMAGE)
    {
        icons->GachaImage->LoadIcon(info->gacha_normal_image_id);
        // The icon is read only after loading has ended, the same order of load, wait and get as
        // in the other branches.
        co_await engine::While([icons] { return icons->GachaImage->IsLoading(); });
        page->SetGachaNormal(gachaIdentityId);
        page->SetImage(icons->GachaImage->GetIcon(info->gacha_normal_image_id));
    }

    // Without an info row the text is emptied, so the description of the gacha shown before
    // doesn't stay on the screen.
    GachaTextFrame->SetText(info ? info->description : "");
    GachaTextFrame->GetNode()->SetActive(true);
    // Comes after all the waits, so the top stays visible while images load and the page appears
    // complete.
    _RequestStartAndEnd(CanvasType::GACHA, CanvasType::TOP);
}

/*
 * Shows one banner and hands its id back when it is tapped. Each SetBanner clears the old state
 * first, then sets the picture and, in the two forms that take a callback, the end time, the order
 * and exactly one of the two ids. OnClick passes that id to the stored callback.
 */
#include "ui/gacha/GachaShopBannerStatus.h"

#include "engine/ui/Widgets.h"
#include "masterdata/tables/ShopTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/widgets/RestTimeText.h"

REFLECT(GachaShopBannerStatus, engine::Component, FIELDS(Button, ViewOrder), OPTIONAL_FIELDS(Face, RestTime),
        METHODS(OnClick));

void GachaShopBannerStatus::ClearBanner()
{
    if (Face)
        Face->Sprite = nullptr;
    if (RestTime)
        RestTime->Clear();
    // Both ids go, since OnClick tries the gacha id first: one left from an earlier gacha would be
    // sent in place of the article's.
    _GachaIdentityId.reset();
    _ShopArticleId.reset();
    _OnClick = nullptr;
}

void GachaShopBannerStatus::_ShowFace(const std::string& bannerImageId)
{
    if (!Face)
        return;
    Face->Sprite = IconHolderSystem::Instance()->GachaBanner->GetIcon(bannerImageId);
    // The native size is that of the sprite, so this has to follow the assignment.
    Face->SetNativeSize();
}

void GachaShopBannerStatus::SetBanner(const MasterDataGachaV2GachaInfoRow& gacha, engine::DateTime endTime,
                                      std::function<void(int)> onClick)
{
    ClearBanner();
    _ShowFace(gacha.banner_image_id);
    if (RestTime)
        RestTime->SetTargetTime(endTime);
    _GachaIdentityId = gacha.identity_id;
    ViewOrder = gacha.view_order;
    _OnClick = std::move(onClick);
}

void GachaShopBannerStatus::SetBanner(const MasterDataShopArticleRow& article, engine::DateTime endTime,
                                      std::function<void(int)> onClick)
{
    ClearBanner();
    _ShowFace(article.banner_image_id);
    if (RestTime)
        RestTime->SetTargetTime(endTime);
    _ShopArticleId = article.id;
    ViewOrder = article.view_order;
    _OnClick = std::move(onClick);
}

void GachaShopBannerStatus::SetBanner(const MasterDataShopArticleRow& article)
{
    ClearBanner();
    _ShowFace(article.banner_image_id);
    if (RestTime)
        RestTime->GetNode()->SetActive(false);
    Button->Interactable = false;
}

void GachaShopBannerStatus::OnClick()
{
    // Without a callback, as after ClearBanner or the form for show only, a tap does nothing.
    if (!_OnClick)
        return;
    if (_GachaIdentityId)
        _OnClick(*_GachaIdentityId);
    else if (_ShopArticleId)
        _OnClick(*_ShopArticleId);
}

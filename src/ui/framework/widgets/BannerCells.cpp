/*
 * Fills two kinds of banner cell from master data rows and passes clicks to a callback, as an id
 * for BannerButtonStatus and as a URL for InfoBanner. A cell without a callback ignores clicks.
 */
#include "ui/framework/widgets/BannerCells.h"

#include "engine/ui/Widgets.h"
#include "masterdata/tables/ShopTables.h"
#include "ui/framework/icons/IconHolderSystem.h"

REFLECT(BannerButtonStatus, engine::Component, OPTIONAL_FIELDS(Face), METHODS(OnClick));
REFLECT(InfoBanner, engine::Component, OPTIONAL_FIELDS(Button, Face));

void BannerButtonStatus::SetBanner(const Shared<MasterDataBannerBannerRow>& banner)
{
    // Clearing first means that a null row leaves an empty cell with id -1, not the previous
    // banner.
    ClearBanner();
    if (!banner)
        return;
    if (Face)
        Face->Sprite = IconHolderSystem::Instance()->PromoteBanner->GetIcon(banner->image_id);
    _ID = banner->id;
}

void BannerButtonStatus::ClearBanner()
{
    if (Face)
        Face->Sprite = nullptr;
    _ID = -1;
}

void BannerButtonStatus::OnClick()
{
    if (_OnClick)
        _OnClick(_ID);
}

// The row must not be null, as its image and URL are read without a check.
void InfoBanner::SetBanner(const Shared<MasterDataBannerConquestRow>& banner)
{
    ClearBanner();
    _ShowImage(banner->image_id);
    _Url = banner->url;
}

void InfoBanner::ClearBanner()
{
    _ShowImage(0);
    if (Button)
        Button->Interactable = true;
}

void InfoBanner::OnClick()
{
    if (_OnClick)
        _OnClick(_Url);
}

void InfoBanner::OnCreated()
{
    if (Button)
        Button->OnClick.Add(this, &InfoBanner::OnClick);
}

void InfoBanner::_ShowImage(int imageId)
{
    if (Face)
        Face->Sprite = IconHolderSystem::Instance()->BannerConquest->GetIcon(imageId);
}

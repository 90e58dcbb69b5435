#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>
#include <optional>

class RestTimeText;
struct MasterDataGachaV2GachaInfoRow;
struct MasterDataShopArticleRow;

/// A banner of the gacha screen's top list, for a gacha or a shop article alike.
class GachaShopBannerStatus : public engine::Component
{
public:
    Ref<engine::Image> Face;
    Ref<::RestTimeText> RestTime;
    Ref<engine::Button> Button;
    int ViewOrder = 0;

    void SetBanner(const MasterDataGachaV2GachaInfoRow& gacha, engine::DateTime endTime,
                   std::function<void(int)> onClick);
    void SetBanner(const MasterDataShopArticleRow& article, engine::DateTime endTime, std::function<void(int)> onClick);
    /// For show only: no countdown, and no tap.
    /// Not called yet: a banner for an article without an end time would call this.
    void SetBanner(const MasterDataShopArticleRow& article);
    void ClearBanner();
    void OnClick();

private:
    void _ShowFace(const std::string& bannerImageId);

    std::optional<int> _GachaIdentityId;
    std::optional<int> _ShopArticleId;
    std::function<void(int)> _OnClick;
};

#pragma once

#include "ui/framework/menu/HudManagerBase.h"

namespace engine
{
class ScrollView;
}
class HomeRootResources;
class RestTimeText;
struct MasterDataShopArticleRow;

/// The offer of a rank pack to a player whose rank has just risen past its limit, with the time left to buy it. It
/// sells nothing itself: buying takes the player to the article in the gacha menu's shop.
class OfferItemMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
    };

    Ref<engine::Image> RankPackBannerImage;
    Ref<engine::Image> RankPackDetailmage;
    Ref<engine::Text> RankDescriptiontext;
    Ref<engine::Text> RankPackLimitText;
    Ref<RestTimeText> RestTime;
    /// Stands in for the purchase button once the sale has ended.
    Ref<engine::Node> DummyPurchaseButton;
    Ref<engine::ScrollView> PackDetailScrollRect;

    OfferItemMenu() : HudManagerBase(CanvasType::TOP) {}

    /// Offers the first rank pack whose limit the rise from `rankBefore` has passed, if any.
    void RequestStart(Ref<HomeRootResources> resources, int rankBefore);
    void RequestEnd();
    bool IsShopTransition() const { return _IsShopTransition; }
    int ShopArticleId() const { return _ShopArticleId; }

    /// The article offered on a rise from `rankBefore` to `rankAfter`: the lowest limit above the one and up to the
    /// other, among these articles in the order of their limits.
    static Shared<MasterDataShopArticleRow> ChooseOffer(const std::vector<Shared<MasterDataShopArticleRow>>& articles,
                                                        int rankBefore, int rankAfter);

    void OnPurchaseButton();
    void OnCloseButton();

protected:
    void OnFrame() override;

private:
    engine::Task _Initialize(int rankBefore);
    engine::Task CloseSeqence();

    Shared<MasterDataShopArticleRow> article_data;
    Ref<HomeRootResources> _HomeResources;
    bool _IsInitialize = false;
    bool _IsShopTransition = false;
    bool _IsPurchaseFinished = false;
    /// The article's sale ends at a known time.
    bool _HasEnd = false;
    int _ShopArticleId = 0;
};

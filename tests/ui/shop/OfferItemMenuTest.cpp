#include "ui/shop/offer/OfferItemMenu.h"
#include "masterdata/tables/ShopTables.h"

#include <gtest/gtest.h>

namespace offer_item_menu_test
{

// The articles come sorted by their rank limit; the offer is the first whose limit the rise passed.
TEST(OfferItemMenuChoice, TheOfferIsTheLowestLimitThatTheRankRoseOnto)
{
    std::vector<Shared<MasterDataShopArticleRow>> articles;
    for (const int limit : {5, 6, 8, 9, 10, 11, 12, 13})
        articles.push_back(
            New<MasterDataShopArticleRow>(MasterDataShopArticleRow{.id = 100 + limit, .limit_player_rank = limit}));
    struct Case
    {
        int Before, After, Offered;
    };
    for (const Case& rise : {Case{4, 5, 105}, Case{5, 5, 0}, Case{5, 9, 106}, Case{9, 12, 110}, Case{13, 20, 0},
                             Case{6, 7, 0}, Case{7, 8, 108}})
    {
        const auto offer = OfferItemMenu::ChooseOffer(articles, rise.Before, rise.After);
        EXPECT_EQ(offer ? offer->id : 0, rise.Offered) << rise.Before << " -> " << rise.After;
    }
    EXPECT_FALSE(OfferItemMenu::ChooseOffer({}, 1, 50));
}
} // namespace offer_item_menu_test

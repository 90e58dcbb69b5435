#include "server/shops/Sales.h"

#include "masterdata/tables/ShopTables.h"
#include "server/shops/Lottery.h"

namespace server
{
namespace sales
{

template <class Record>
void Limit(Record& state, int limit, const std::map<int, int>& done, int id)
{
    state.closed_at = api::NoTime;
    if (limit == 0)
    {
        state.can_exec = true;
        return;
    }
    const auto found = done.find(id);
    state.remain_count = std::max(0, limit - (found == done.end() ? 0 : found->second));
    state.can_exec = state.remain_count > 0;
}

} // namespace sales

PacketObjectDataGacha GachaStateOf(const Call& call, const Player& player, const MasterDataGachaV2GachaRow& gacha)
{
    PacketObjectDataGacha state{.gacha_id = gacha.id, .step = StepOf(player, gacha)};
    sales::Limit(state, call.Tables.GachaLimit(gacha.id), player.GachaDraws, gacha.id);
    return state;
}

PacketObjectDataShop ShopStateOf(const Call& call, const Player& player, const MasterDataShopArticleRow& article)
{
    PacketObjectDataShop state{.shop_article_id = article.id};
    sales::Limit(state, call.Tables.ArticleLimit(article.id), player.ShopPurchases, article.id);
    return state;
}

std::vector<PacketObjectDataActiveVipCourse> RunningCourses(const Player& player, engine::DateTime now)
{
    std::vector<PacketObjectDataActiveVipCourse> running;
    std::ranges::copy_if(player.VipCourses, std::back_inserter(running),
                         [now](const auto& course) { return course.LuckBoostCloseAt() > now; });
    return running;
}

} // namespace server

#include "net/api/requests/ShopRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"
#include "userdata/boxes/UserDataLotteryBox.h"

UserDataSystem::Outcome UserDataSystem::RequestUpdateGachaShopV2List()
{
    return Request<PacketObjectGachaShopV2List>({}, cache::Into(_Cache.GachaShopData));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateActiveVipCourse(int articleId, std::function<void()> onSuccess,
                                                                     ErrorCallback onError)
{
    const auto takeCourses = [this, onSuccess](const api::ShopBuyReply& reply) {
        cache::Fill(_Cache.UserData).UpdateData(reply.active_vips);
        if (onSuccess)
            onSuccess();
    };
    return Request<PacketObjectShopBuy>({.article_id = articleId, .quantity = 1}, takeCourses, std::move(onError));
}

UserDataSystem::Outcome UserDataSystem::RequestItemUse(int itemId)
{
    return Request<PacketObjectItemUse>({itemId}, [this](const auto&) { RequestUpdateUserData(); });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateChangeItemList()
{
    return Request<PacketObjectChangeItemList>({}, cache::Into(_Cache.ChangeItemData));
}

UserDataSystem::Outcome UserDataSystem::RequestLotteryList(int gachaId)
{
    return Request<PacketObjectLotteryList>(
        {gachaId}, [this, gachaId](const auto& reply) { cache::Fill(_Cache.LotteryData).UpdateData(reply, gachaId); });
}

std::vector<Shared<UserDataGacha>> UserDataSystem::GetGachaList() const
{
    return cache::Read(_Cache.GachaShopData).gachas;
}

std::vector<Shared<UserDataShopArticle>> UserDataSystem::GetShopArticleList() const
{
    return cache::Read(_Cache.GachaShopData).shop_articles;
}

Shared<UserDataGacha> UserDataSystem::GetGacha(int gachaId) const
{
    return records::Find(GetGachaList(), &UserDataGacha::id, gachaId);
}

Shared<UserDataShopArticle> UserDataSystem::GetShopArticle(int articleId) const
{
    return records::Find(GetShopArticleList(), &UserDataShopArticle::id, articleId);
}

std::vector<Shared<UserDataChangeItem>> UserDataSystem::FindChangeItemsValidRemainCount() const
{
    return cache::Read(_Cache.ChangeItemData).FindChangeItemsValidRemainCount();
}

Shared<UserDataChangeItem> UserDataSystem::GetChangeItemById(int changeItemId) const
{
    return cache::Read(_Cache.ChangeItemData).GetChangeItemById(changeItemId);
}

Shared<UserDataLottery> UserDataSystem::GetLottery(int gachaId) const
{
    return cache::Read(_Cache.LotteryData).GetLottery(gachaId);
}

void UserDataSystem::ClearLotteryData()
{
    if (_Cache.LotteryData)
        _Cache.LotteryData->ClearLotteryData();
}

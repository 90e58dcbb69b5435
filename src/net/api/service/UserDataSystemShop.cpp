/*
 * Sends the shop, item and lottery requests and answers lookups from the cached replies. Gachas
 * and shop articles come from one reply and share _GachaShopData, so one list request refreshes
 * both. Buying a course and using an item lead to an update of the user data instead.
 */
#include "net/api/requests/ShopRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"
#include "userdata/boxes/UserDataLotteryBox.h"

UserDataSystem::Outcome UserDataSystem::RequestUpdateGachaShopV2List()
{
    return Request<PacketObjectGachaShopV2List>({}, cache::Into(_Cache._GachaShopData));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateActiveVipCourse(int articleId, std::function<void()> onSuccess,
                                                                     ErrorCallback onError)
{
    const auto takeCourses = [this, onSuccess](const api::ShopBuyReply& reply) {
        // The courses are stored before onSuccess runs, so the callback can already rely on the
        // updated user data.
        cache::Fill(_Cache._UserData).UpdateData(reply.active_vips);
        if (onSuccess)
            onSuccess();
    };
    return Request<PacketObjectShopBuy>({.article_id = articleId, .quantity = 1}, takeCourses, std::move(onError));
}

UserDataSystem::Outcome UserDataSystem::RequestItemUse(int itemId)
{
    // The reply is not read; the user data is requested again instead. The returned Outcome
    // belongs to the item use, not to that second request.
    return Request<PacketObjectItemUse>({itemId}, [this](const auto&) { RequestUpdateUserData(); });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateChangeItemList()
{
    return Request<PacketObjectChangeItemList>({}, cache::Into(_Cache._ChangeItemData));
}

UserDataSystem::Outcome UserDataSystem::RequestLotteryList(int gachaId)
{
    return Request<PacketObjectLotteryList>(
        {gachaId}, [this, gachaId](const auto& reply) { cache::Fill(_Cache._LotteryData).UpdateData(reply, gachaId); });
}

std::vector<Shared<UserDataGacha>> UserDataSystem::GetGachaList() const
{
    return cache::Read(_Cache._GachaShopData).gachas;
}

std::vector<Shared<UserDataShopArticle>> UserDataSystem::GetShopArticleList() const
{
    return cache::Read(_Cache._GachaShopData).shop_articles;
}

Shared<UserDataGacha> UserDataSystem::GetGacha(int gachaId) const
{
    // Searches a temporary copy of the list; the result is a Shared of its own, so it outlives
    // that copy.
    return records::Find(GetGachaList(), &UserDataGacha::id, gachaId);
}

Shared<UserDataShopArticle> UserDataSystem::GetShopArticle(int articleId) const
{
    return records::Find(GetShopArticleList(), &UserDataShopArticle::id, articleId);
}

std::vector<Shared<UserDataChangeItem>> UserDataSystem::FindChangeItemsValidRemainCount() const
{
    return cache::Read(_Cache._ChangeItemData).FindChangeItemsValidRemainCount();
}

Shared<UserDataChangeItem> UserDataSystem::GetChangeItemById(int changeItemId) const
{
    return cache::Read(_Cache._ChangeItemData).GetChangeItemById(changeItemId);
}

Shared<UserDataLottery> UserDataSystem::GetLottery(int gachaId) const
{
    return cache::Read(_Cache._LotteryData).GetLottery(gachaId);
}

void UserDataSystem::ClearLotteryData()
{
    // With no lottery data yet there is nothing to clear, and the check avoids reaching through an
    // empty pointer.
    if (_Cache._LotteryData)
        _Cache._LotteryData->ClearLotteryData();
}

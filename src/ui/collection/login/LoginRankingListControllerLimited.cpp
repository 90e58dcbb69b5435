/*
 * Sizes an infinite scroll to `max` rows and fills its recycled rows from the total ranking,
 * hiding those whose index falls outside the range.
 */
#include "ui/collection/login/LoginRankingListControllerLimited.h"

#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "ui/event/ranking/RankingListStatus.h"
#include "userdata/boxes/UserDataRankingRanking.h"

REFLECT(LoginRankingListControllerLimited, engine::Component, FIELDS(max));

void LoginRankingListControllerLimited::OnPostSetupItems()
{
    // An item scale of 80 and 30 rows give a height of 2400.
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void LoginRankingListControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const bool isListed = itemCount >= 0 && itemCount < max;
    obj->SetActive(isListed);
    if (isListed)
        obj->GetComponentInChildren<RankingListStatus>()->SetRankingList(
            *UserDataSystem::Instance()->GetRankingTotalRanking().at(itemCount));
}

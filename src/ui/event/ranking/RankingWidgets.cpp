/*
 * Fills the quest buttons, stamina display and scrolling pages of a ranking event from master data
 * and cached user data. A button keeps the id of the quest it was given and hands it to its
 * callback when tapped. Both list controllers size the scroll content from max in
 * OnPostSetupItems, and fill or hide one row in each OnUpdateItem call. They hold no copy of the
 * rewards or players but ask UserDataSystem again for each row they fill.
 */
#include "ui/event/ranking/RankingWidgets.h"

#include "app/GameDateTimeSystem.h"
#include "battle/framework/RaidBonusOrderHelper.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/event/raid/RaidWidgets.h"
#include "ui/event/ranking/RankingListStatus.h"
#include "ui/event/ranking/RankingQuestMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/widgets/RewardRows.h"
#include "userdata/boxes/UserDataRaidRewardBox.h"
#include "userdata/boxes/UserDataRankingRanking.h"
#include "userdata/boxes/UserDataWorldChunk.h"

REFLECT(RankingButton, engine::Component,
        FIELDS(ButtonFrame, LabelQuestName, StaminaCost, TextDifficultyPoint, TextOrderList,
               RankingOrderDetailAnimator),
        OPTIONAL_FIELDS(ForecastPoint), METHODS(OnClick, OnBonusOrderDetail, OnCloseBonusOrderDetail));
REFLECT(RankingStamina, StaminaBase);
REFLECT(RankingRewardControllerLimited, engine::Component, FIELDS(rankingQuestMenu, max));
REFLECT(RankingListControllerLimited, engine::Component, FIELDS(rankingQuestMenu, max, IsUpdate));

void RankingButton::SetRankingQuest(const UserDataQuest& quest)
{
    _QuestId = quest.quest_id;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto row = master->RankingQuestData().GetData(_QuestId);
    // The id is already stored, so a quest without a master row still passes its id on a tap,
    // while its texts and pictures stay as they were.
    if (!row)
        return;
    LabelQuestName->SetText(row->name);
    parts::ShowFirst(StaminaCost, row->stamina);
    // Stops at the shorter of the two lists: with three orders and two labels, only orders 0 and 1
    // are written. A label without an order, or whose order id has no master row, keeps its
    // present text.
    for (size_t index = 0; index < quest.bonus_order_ids.size() && index < TextOrderList.size(); ++index)
    {
        const int id = quest.bonus_order_ids[index];
        if (const auto order = FirstRow(master->RankingBonusOrder(), [id](const auto& r) { return r.id == id; }))
            TextOrderList[index]->SetText(RaidButton::MagnificationText(order->magnification) + " " +
                                          RaidBonusOrderHelper::GetBonusOrderText(order->OrderType(), order->n_count));
    }
    parts::SetNumber(ForecastPoint, row->expected_point);
    parts::SetNumber(TextDifficultyPoint, row->difficulty);
    // Quest ids count from 1 and the icon list from 0, so quest 1 takes entry 0. An id past the
    // list logs a warning and gives the first picture, so the frame keeps its sprite only if the
    // entry found is null or the list is empty.
    if (const auto picture = IconHolderSystem::Instance()->RankingQuest->GetIcon(_QuestId - 1))
        ButtonFrame->Sprite = picture;
    RankingOrderDetailAnimator->GetNode()->SetActive(false);
}

void RankingButton::OnClick()
{
    if (_OnClick)
        _OnClick(_QuestId);
}

void RankingButton::OnBonusOrderDetail()
{
    // Shown anew, the balloon plays its opening from the start.
    RankingOrderDetailAnimator->GetNode()->SetActive(false);
    RankingOrderDetailAnimator->GetNode()->SetActive(true);
}

void RankingButton::OnCloseBonusOrderDetail()
{
    RankingOrderDetailAnimator->SetBool("close", true);
}

void RankingStamina::SetUp(int worldId, int cycleSeconds)
{
    const auto chunk = UserDataSystem::Instance()->GetRankingWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(worldId) : nullptr;
    if (world)
    {
        // One reading of the clock serves both arguments, so the remaining time is measured from
        // the same moment that is passed as now.
        const engine::DateTime now = GameDateTimeSystem::Now();
        SetData(now, world->EventStaminaRemainAt(now), cycleSeconds, world->now_event_stamina);
    }
}

void RankingRewardControllerLimited::OnPostSetupItems()
{
    max = static_cast<int>(UserDataSystem::Instance()->GetRankingPointRewards(rankingQuestMenu->VsRaidId()).size());
    // The content is as tall as all rows together: 30 rewards at an item scale of 100 make 3000.
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void RankingRewardControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const bool isListed = itemCount >= 0 && itemCount < max;
    obj->SetActive(isListed);
    if (!isListed)
        return;
    const auto rewards = UserDataSystem::Instance()->GetRankingPointRewards(rankingQuestMenu->VsRaidId());
    // max was counted at setup, while this list is fetched now and may be shorter, so the index is
    // checked again before it is used.
    if (itemCount >= std::ssize(rewards))
        return;
    const Ref<EventPointRewardStatus> row = obj->GetComponentInChildren<EventPointRewardStatus>();
    row->SetRankingPointReward(rewards[itemCount]);
    // The lambda holds its own reference to the menu and does not capture this controller.
    row->SetCallback([menu = rankingQuestMenu](int rewardId) { menu->OnPointRewardReceive(rewardId); });
}

void RankingListControllerLimited::OnPostSetupItems()
{
    // Unlike the reward page, max is not counted here; it is 30 unless it has been set otherwise.
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void RankingListControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    // Leaves the row wholly untouched, neither hidden nor refilled, while the list is being
    // replaced.
    if (!IsUpdate)
        return;
    const bool isListed = itemCount >= 0 && itemCount < max;
    obj->SetActive(isListed);
    if (!isListed)
        return;
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const bool isTop = rankingQuestMenu->CurrentRankingPage() == RankingQuestMenu::RANKING_LIST_TYPE::TOP_30;
    const auto players = isTop ? users->GetRankingTotalRanking() : users->GetRankingSelfRanking();
    // max does not come from the list, so an index below it can still lie past the last player:
    // with 12 players and a max of 30, index 12 stops here.
    if (itemCount >= std::ssize(players))
        return;
    // Rows of the top list all carry the TOP30 league; rows of the group ranking share the
    // player's own league.
    obj->GetComponentInChildren<RankingListStatus>()->SetRankingList(
        *players[itemCount], isTop ? RANKING_LEAGUE::TOP30 : users->GetRankingSelfLeague());
}

/*
 * Fills the small parts of the raid menu: quest buttons, the stamina display and the rows of the
 * reward page. A button keeps its quest id and reports it through a callback, while the reward
 * rows ask the menu for its current raid and page and send a tapped reward id back to it. The data
 * is read from the master tables and the user data system whenever a part is set up or a row
 * updated.
 */
#include "ui/event/raid/RaidWidgets.h"

#include "app/GameDateTimeSystem.h"
#include "battle/framework/RaidBonusOrderHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/event/raid/RaidQuestMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/widgets/RewardRows.h"
#include "userdata/boxes/UserDataRaidRewardBox.h"
#include "userdata/boxes/UserDataWorldChunk.h"

#include <sstream>

REFLECT(RaidButton, engine::Component,
        FIELDS(ButtonFrame, LabelQuestName, StaminaCost, TextBonusOrder, TextBonusOrderMagnification,
               TextDifficultyPoint),
        OPTIONAL_FIELDS(ForecastPoint), METHODS(OnClick));
REFLECT(RaidStamina, StaminaBase);
REFLECT(RaidRewardControllerLimited, engine::Component, FIELDS(raidQuestMenu, max));

std::string RaidButton::MagnificationText(int magnification)
{
    // Written as a float prints in its shortest form: 1.5, 2, 1.25.
    std::ostringstream text;
    // The magnification is a bonus in ten-thousandths on top of 1, so 0 gives "x1" and 2500 gives
    // "x1.25". The stream's default six significant digits hide the float's rounding error: 1000
    // prints as "x1.1".
    text << static_cast<float>(static_cast<float>(magnification) * 0.0001f + 1.0f);
    return "x" + text.str();
}

void RaidButton::SetRaid(const UserDataQuest& quest)
{
    // Stored before the row lookup, so a click reports this quest even if the table has no row and
    // the old labels remain.
    _QuestId = quest.quest_id;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto row = master->RaidQuestData().GetData(_QuestId);
    if (!row)
        return;
    LabelQuestName->SetText(row->name);
    parts::ShowFirst(StaminaCost, row->stamina);
    if (const auto order = FirstRow(master->RaidBonusOrder(), [&](const auto& r) { return r.id == quest.bonus_order; }))
    {
        TextBonusOrderMagnification->SetText(MagnificationText(order->magnification));
        TextBonusOrder->SetText(RaidBonusOrderHelper::GetBonusOrderText(order->OrderType(), order->n_count));
    }
    parts::SetNumber(ForecastPoint, row->expected_point);
    parts::SetNumber(TextDifficultyPoint, row->difficulty);
    // Quest ids count from 1 and the icons from 0, so quest 1 takes icon 0. Without a picture the
    // frame keeps its sprite.
    if (const auto picture = IconHolderSystem::Instance()->RaidQuest->GetIcon(_QuestId - 1))
        ButtonFrame->Sprite = picture;
}

void RaidButton::OnClick()
{
    if (_OnClick)
        _OnClick(_QuestId);
}

void RaidStamina::SetUp(int worldId, int cycleSeconds)
{
    const auto chunk = UserDataSystem::Instance()->GetRaidWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(worldId) : nullptr;
    if (world)
    {
        // One reading of the clock serves both arguments; two readings could put the remaining
        // time and its reference moment a little apart.
        const engine::DateTime now = GameDateTimeSystem::Now();
        SetData(now, world->EventStaminaRemainAt(now), cycleSeconds, world->now_event_stamina);
    }
}

void RaidRewardControllerLimited::OnPostSetupItems()
{
    // Must match the raid and page that the menu shows now, because the content height and the row
    // limit both follow from it. With 12 rewards and an item scale of 100 the height becomes 1200.
    max = static_cast<int>(
        UserDataSystem::Instance()->GetRaidRewards(raidQuestMenu->RaidId(), raidQuestMenu->CurrentPage()).size());
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void RaidRewardControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const bool isListed = itemCount >= 0 && itemCount < max;
    // Set in both directions, so a row object hidden for an index outside the list reappears when
    // it gets a valid one.
    obj->SetActive(isListed);
    if (!isListed)
        return;
    const auto rewards =
        UserDataSystem::Instance()->GetRaidRewards(raidQuestMenu->RaidId(), raidQuestMenu->CurrentPage());
    // The list is fetched anew here and may be shorter than when max was taken, so the index is
    // checked against it as well.
    if (itemCount >= std::ssize(rewards))
        return;
    const Ref<EventPointRewardStatus> row = obj->GetComponentInChildren<EventPointRewardStatus>();
    row->SetPointReward(rewards[itemCount]);
    row->SetCallback([menu = raidQuestMenu](int rewardId) { menu->OnPointRewardReceive(rewardId); });
}

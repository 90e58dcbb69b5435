/*
 * Decides whether a raid fight may start and leads the player through restoring stamina when it
 * may not. A start has to pass the equipment check and then the stamina check; a check that fails
 * usually opens its own window, and the fight is not resumed afterwards, so the player presses the
 * quest again. Stamina is restored with the event's item or with sapphires, and both ways end in
 * _ProcessRecoverStamina. That sequence reloads the world list and the user data before it redraws
 * the gauge.
 */
#include "app/overlay/ConnectionWaiting.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/ItemTables.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/event/defence_raid/DefenceRaidWidgets.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/quest/EquipmentOverWindow.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/QuestConfirmationMenu.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"

using namespace quest_screens;

namespace defence_raid_quest_start
{
// Turns the event's stamina_recovery_time into the seconds that DefenceRaidStamina::SetUp expects:
// a value of 5 becomes 300.
constexpr int SecondsPerMinute = 60;
} // namespace defence_raid_quest_start

// Every fight of the defence raid starts here: from the map's quest buttons, the own boss's button and the rescue rows.
void DefenceRaidQuestMenu::_OnQuestButton(int questId, int needStamina, bool isBoss, int bossId)
{
    PlayDecide();
    // The equipment check comes first, so a player with too much equipment is not asked to spend
    // an item or sapphires on a fight that could not start anyway.
    if (_IsEquipmentOver())
        return;
    if (!_IsStaminaEnough(needStamina))
        return;
    // The ids are only handed on here. A needStamina of 0, as for the first fight against one's
    // own boss, passes the stamina check with an empty gauge.
    _HomeRootResources->QuestConfirmationMenu()->RequestStartDefenceRaid(WorldId, AreaId, questId, isBoss, bossId);
}

bool DefenceRaidQuestMenu::_IsEquipmentOver()
{
    // Holding exactly the maximum is still allowed: with a limit of 200, 200 pieces pass and 201
    // do not. Outside the dock's QUEST state the limit is not enforced here.
    if (std::ssize(User().equipments) <= User().player->max_equipment ||
        _HomeRootResources->HomeDock()->State() != HomeDockManager::StateType::QUEST)
        return false;
    _HomeRootResources->EquipmentOverWindow()->RequestStart();
    return true;
}

// Returns true only if the gauge already covers the cost. In the other cases it returns false at
// once, without waiting for the player's answer to the window it opens.
bool DefenceRaidQuestMenu::_IsStaminaEnough(int needStamina)
{
    // The gauge is asked for the current value, which it works out from the data given to it in
    // SetUp.
    if (TopStamina->NowStamina() >= needStamina)
        return true;
    const auto event = _Event();
    // Without an event there is no item to offer, so the start is refused without a window.
    if (!event)
        return false;
    const int itemId = event->stamina_increment_item_id;
    const int owned = User().GetItemCount(itemId);
    const auto item = Master().ItemData().GetData(itemId);
    parts::SetSprite(StaminaRecoveryItemItemImage, [&] {
        return item ? IconHolderSystem::Instance()->Item->GetIcon(item->item_type, item->icon_id) : nullptr;
    });
    const std::string name = item ? item->name : "";
    parts::SetText(StaminaRecoveryItemItemName, name);
    parts::SetText(StaminaRecoveryItemItemCount, std::to_string(owned));
    parts::SetText(StaminaRecoveryItemDescription,
                   engine::Format("クエストに出発するためのスタミナが足りません。\n{0}×1を消費して\nスタミナを1回復し"
                                  "ますか？",
                                  name));
    // The item window also opens with none owned when the event rules out sapphires; pressing use
    // there then leads to the shortage message. With sapphires allowed and no item left, the
    // sapphire dialog comes up instead.
    if (event->disuse_sapphire || owned > 0)
    {
        _RequestStart({CanvasType::DIALOG_BG_2, CanvasType::STAMINA_RECOVERY_ITEM});
        return false;
    }
    SharedDialog()->RequestStart(
        engine::Format("クエストを開始するためのスタミナが足りません。\r\nサファイア×{0}を消費して\r\nスタミナを5回復"
                       "しますか？",
                       RECOVERY_SAPPHIRE_STAMINA),
        true, [self = Ref<DefenceRaidQuestMenu>(this)] { self->_ConfirmRaidStaminaSapphireEnough(); }, nullptr,
        "スタミナの回復");
    return false;
}

void DefenceRaidQuestMenu::OnStaminaRecoveryItemUse()
{
    PlayDecide();
    const auto event = _Event();
    // The item is looked up and counted again at the moment of use, since the window may have been
    // open for a while.
    const int itemId = event ? event->stamina_increment_item_id : 0;
    if (User().GetItemCount(itemId) > 0)
    {
        // The window closes without waiting for the recovery, whose result is reported later in a
        // dialog of its own.
        _RecoveryStamina(true);
        _RequestEnd({CanvasType::DIALOG_BG_2, CanvasType::STAMINA_RECOVERY_ITEM});
        return;
    }
    const auto item = Master().ItemData().GetData(itemId);
    SharedDialog()->RequestStart(engine::Format("{0}が足りません。", item ? item->name : ""), "はい", "", false,
                                 nullptr, nullptr, "アイテム不足");
}

void DefenceRaidQuestMenu::OnStaminaRecoveryItemClose()
{
    PlayCancel();
    _RequestEnd({CanvasType::DIALOG_BG_2, CanvasType::STAMINA_RECOVERY_ITEM});
}

void DefenceRaidQuestMenu::_ConfirmRaidStaminaSapphireEnough()
{
    // Owning exactly the price is enough. A player with less is offered the purchase screen, and
    // no recovery is requested.
    if (User().player->TotalCoin() < RECOVERY_SAPPHIRE_STAMINA)
    {
        _CallNeedSapphireDialog();
        return;
    }
    _RecoveryStamina(false);
}

void DefenceRaidQuestMenu::_CallNeedSapphireDialog()
{
    SharedDialog()->RequestStart(
        "サファイアが不足しています。\n購入画面を開きますか？", true,
        [] { CommonHudManager::Instance()->SapphireMenu()->RequestStart(); }, nullptr, "回復できません");
}

void DefenceRaidQuestMenu::_RecoveryStamina(bool useItem)
{
    StartTask(_ProcessRecoverStamina(useItem), "_ProcessRecoverStamina");
}

engine::Task DefenceRaidQuestMenu::_ProcessRecoverStamina(bool useItem)
{
    const Ref<UserDataSystem> users = Users();
    const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
    const auto waitUpdates = [] { return engine::While([] { return UserDataSystem::Instance()->IsUpdating(); }); };
    const auto world = _World();
    // The old value has to be taken before the request, because the reload replaces the data it
    // comes from. It is the left number in the closing message.
    const int before = TopStamina->NowStamina();
    waiting->RequestStart();
    const auto recovery =
        users->RequestDefenceRaidStaminaRecovery(world ? world->raid_event_id : _DefenceRaidId, useItem);
    co_await waitUpdates();
    // The world list carries the event stamina and the user data the items and sapphires spent.
    // Both are fetched after a refusal as well, so the gauge and counters show the server's state
    // either way.
    users->RequestUpdateDefenceRaidWorldList();
    co_await waitUpdates();
    users->RequestUpdateUserData();
    co_await waitUpdates();
    waiting->RequestEnd();
    // The world is looked up again because the one read before the request holds the stamina from
    // before the recovery.
    const auto after = _World();
    const auto event = _Event();
    // The gauge is set up from the reloaded world list, so this has to stay behind the waits
    // above.
    TopStamina->SetUp(WorldId, (event ? event->stamina_recovery_time : 0) * defence_raid_quest_start::SecondsPerMinute);
    if (useItem)
        _SetupItemCounterFrame(event);
    // A refused recovery restored nothing, and says so instead of showing an unchanged gauge as restored.
    if (!recovery->IsSuccess)
    {
        SharedDialog()->RequestStart("スタミナを回復できませんでした。", "OK", "", false, nullptr, nullptr,
                                     "スタミナ回復");
        co_return;
    }
    // If the world can no longer be found, the old value stands on both sides of the arrow.
    SharedDialog()->RequestStart(
        engine::Format("回復しました。\r\n{0}→{1}", before, after ? after->now_event_stamina : before), "OK", "", false,
        nullptr, nullptr, "スタミナ回復");
}

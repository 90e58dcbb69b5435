/*
 * Fills the rows and panels of the raid menu: quest buttons, the stamina gauge, boss panels,
 * fighter rows, reward rows and boost items. The Set methods of the rows first call Clear and then
 * copy in the new data, so a reused row keeps no text, id or callback from its last use. Rows make
 * no server requests; they store the ids and callbacks given to them and pass the ids back to the
 * menu when pressed. Texts and icons come from the master data, while the changing values come
 * from the user data or the caller.
 */
#include "ui/event/defence_raid/DefenceRaidWidgets.h"

#include "app/GameDateTimeSystem.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/event/common/EventQuestMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/RestTimeText.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataDefenceRaid.h"
#include "userdata/boxes/UserDataWorldChunk.h"

REFLECT(DefenceRaidQuestStatus, engine::Component,
        OPTIONAL_FIELDS(QuestButtonRectTransform, StaminaIcons, QuestButtonIcon, NormalQuestButtonSprite,
                        BossQuestButtonSprite, BossFirstAttackFrame, DifficultyText, RescueRequest, ViewItem),
        METHODS(OnQuestStart, OnRescueRequest));
REFLECT(DefenceRaidStamina, StaminaBase);
REFLECT(DefenceRaidBossStatus, engine::Component,
        OPTIONAL_FIELDS(RemainTime, DamageText, ParticipantText, BossHpText, HostPlayerNameText, QuestNameText,
                        DifficultyText, BossIcon, Rescue, BossEntryButton, Gauge, GaugeSize, StaminaIcons),
        METHODS(OnQuestStart, OnBossEntry));
REFLECT(DefenceRaidBossEntryStatus, engine::Component, OPTIONAL_FIELDS(FaceIcon, NameText, DamageText, EntryCountText));
REFLECT(DefenceRaidBossRewardStatus, engine::Component,
        OPTIONAL_FIELDS(FaceIcon, RewardNameText, QuestNameText, DamageText, PointText),
        METHODS(OnReceiveBossReward, OnBossEntry));
REFLECT(DefenceRaidUseItemStatus, engine::Component,
        OPTIONAL_FIELDS(ItemIcon, NameText, DetailText, NumberText, UseItemToggle), METHODS(OnToggle));

namespace defence_raid_widgets
{
// Gives null for an id the master data does not have, and the callers in this unit test for that
// before they use the row.
Shared<MasterDataDefenceRaidQuestRow> QuestOf(int questId)
{
    return MasterDataSystem::Instance()->DefenceRaidQuestData().GetData(questId);
}

Shared<engine::Sprite> EnemyIcon(const std::string& modelId)
{
    return IconHolderSystem::Instance()->CharacterEmM->GetIcon(modelId);
}
} // namespace defence_raid_widgets

// The quest button ---------------------------------------------------------------------------------------------------

void DefenceRaidQuestStatus::Clear()
{
    // Ids and callbacks are reset together. A button that is pressed after a Clear finds no
    // callback and does nothing, so it cannot start the fight of its last use.
    _DefenceRaidBossId = _QuestId = _NeedStamina = 0;
    _OnQuestStart = nullptr;
    _OnRescueRequest = nullptr;
    _Place(0.0f, 0.0f);
    if (QuestButtonIcon)
        QuestButtonIcon->Sprite = nullptr;
    parts::ShowFirst(StaminaIcons, 0);
    parts::Hide(BossFirstAttackFrame, RescueRequest);
    parts::SetText(DifficultyText, "");
    parts::Show(ViewItem, false);
}

void DefenceRaidQuestStatus::SetQuestStatus(int questId, float positionX, float positionY,
                                            DefenceRaidQuestStart onQuestStart)
{
    Clear();
    const auto quest = defence_raid_widgets::QuestOf(questId);
    // With an unknown quest the button stays in its cleared state, without picture or callback.
    if (!quest)
        return;
    _NeedStamina = quest->stamina;
    if (QuestButtonIcon)
        QuestButtonIcon->Sprite = NormalQuestButtonSprite;
    if (quest->HasViewItem() && ViewItem)
    {
        parts::Show(ViewItem, true);
        ViewItem->SetData(static_cast<int>(MATERIAL_TYPE::ITEM), quest->view_item_id, -1);
    }
    // The handler comes last, through _SetCommon, after the cost it will be called with has been
    // stored.
    _SetCommon(questId, positionX, positionY, std::move(onQuestStart));
}

// Shows a boss on the map in one of three states: not fought yet, with the first-attack frame;
// fought, with the button to call for rescue; and fought with the rescue already called, with
// neither.
void DefenceRaidQuestStatus::SetBossStatus(int questId, int bossId, bool alreadyAttack, bool isRescue, float positionX,
                                           float positionY, DefenceRaidQuestStart onQuestStart,
                                           DefenceRaidBossHandler onRescueRequest)
{
    Clear();
    const auto quest = defence_raid_widgets::QuestOf(questId);
    if (!quest)
        return;
    _DefenceRaidBossId = bossId;
    _OnRescueRequest = std::move(onRescueRequest);
    // The first fight against one's own boss is free.
    _NeedStamina = alreadyAttack ? quest->stamina : 0;
    if (QuestButtonIcon)
        QuestButtonIcon->Sprite = BossQuestButtonSprite;
    parts::Show(BossFirstAttackFrame, !alreadyAttack);
    // Help can be called only after the player has fought the boss, and only once, as the button
    // is hidden when isRescue is set.
    parts::Show(RescueRequest, alreadyAttack && !isRescue);
    _SetCommon(questId, positionX, positionY, std::move(onQuestStart));
}

// Sets what normal and boss buttons have in common. The quest must exist: both callers check it
// first, and the row is used here without another test.
void DefenceRaidQuestStatus::_SetCommon(int questId, float positionX, float positionY,
                                        DefenceRaidQuestStart onQuestStart)
{
    const auto quest = defence_raid_widgets::QuestOf(questId);
    _QuestId = questId;
    _OnQuestStart = std::move(onQuestStart);
    _Place(positionX, positionY);
    parts::ShowFirst(StaminaIcons, quest->stamina);
    parts::SetText(DifficultyText, std::to_string(quest->difficulty));
}

void DefenceRaidQuestStatus::_Place(float x, float y)
{
    // If no rect was assigned, the component moves the rect of its own node; with neither, the
    // position is ignored.
    const Ref<engine::UiRect> rect =
        QuestButtonRectTransform ? QuestButtonRectTransform : GetComponent<engine::UiRect>();
    if (rect)
        rect->AnchoredPosition = {x, y};
}

void DefenceRaidQuestStatus::OnQuestStart()
{
    // The cost is the one stored by the Set method, so the menu checks the stamina for this
    // button's state and not the plain cost of the quest.
    if (_OnQuestStart)
        _OnQuestStart(_QuestId, _NeedStamina, _IsBoss(), _DefenceRaidBossId);
}

void DefenceRaidQuestStatus::OnRescueRequest()
{
    if (_OnRescueRequest)
        _OnRescueRequest(_DefenceRaidBossId);
}

// The stamina --------------------------------------------------------------------------------------------------------

void DefenceRaidStamina::SetUp(int worldId, int cycleSeconds)
{
    const auto chunk = UserDataSystem::Instance()->GetDefenceRaidWorldChunkData();
    if (const auto world = chunk ? chunk->GetWorld(worldId) : nullptr)
    {
        // The list may be minutes old when the top is set up again: count its wait down to now.
        const engine::DateTime now = GameDateTimeSystem::Now();
        // The same now is used for the start time and for the remaining wait. Reading the clock
        // twice could leave the two slightly apart.
        SetData(now, world->EventStaminaRemainAt(now), cycleSeconds, world->now_event_stamina);
    }
}

// The boss panel -----------------------------------------------------------------------------------------------------

float DefenceRaidBossStatus::_GetGaugeValue(int current, int max)
{
    const float value = static_cast<float>(current) / static_cast<float>(max);
    // Zero divided by zero is not a number and would spoil the width computed from it, so that
    // case shows a full gauge.
    return std::isnan(value) ? 1.0f : value;
}

void DefenceRaidBossStatus::Clear()
{
    _QuestId = _NeedStamina = _DefenceRaidBossId = 0;
    _OnQuestStart = nullptr;
    _OnBossEntry = nullptr;
    // Dropping this as well keeps OnFrame from running the finish action of the previous boss on a
    // reused panel.
    _OnCountFinish = nullptr;
    if (RemainTime)
        RemainTime->Clear();
    parts::SetAll("", DamageText, ParticipantText, BossHpText, HostPlayerNameText, QuestNameText, DifficultyText);
    if (BossIcon)
        BossIcon->Sprite = nullptr;
    parts::Hide(Rescue, BossEntryButton);
    parts::ShowFirst(StaminaIcons, 0);
    // A cleared panel shows the gauge at full width, and SetStatus then shortens it to the share
    // that is left.
    parts::SetWidth(Gauge, GaugeSize);
}

void DefenceRaidBossStatus::SetStatus(const Shared<UserDataDefenceRaidBoss>& boss, int worldId,
                                      DefenceRaidQuestStart onQuestStart, DefenceRaidBossHandler onBossEntry,
                                      std::function<void()> onCountFinish)
{
    Clear();
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto event = master->GetDefenceRaidDefenceRaidByWorldId(worldId);
    const auto quest = defence_raid_widgets::QuestOf(boss->quest_id);
    // The quest gives the name, the maximum hit points and the costs, so without it the panel
    // stays cleared and its buttons do nothing.
    if (!quest)
        return;
    _QuestId = boss->quest_id;
    // Panels charge the quest's rescue_stamina, whereas the map's buttons charge its stamina. The
    // icons below show this same cost.
    _NeedStamina = quest->rescue_stamina;
    _DefenceRaidBossId = boss->id;
    _OnQuestStart = std::move(onQuestStart);
    _OnBossEntry = std::move(onBossEntry);
    _OnCountFinish = std::move(onCountFinish);
    // The server sends the seconds left, while the countdown wants a point in time, so they are
    // added to the game's current time as the panel is filled.
    if (RemainTime)
        RemainTime->SetTargetTime(GameDateTimeSystem::Now().AddSeconds(boss->remain_seconds));
    parts::SetText(DamageText, EventQuestMenu::Grouped(boss->damage_of_me));
    // Fighters so far against the most allowed, such as 3/10. The limit belongs to the event and
    // not to the boss, and reads 0 if no event is found for the world.
    parts::SetText(ParticipantText, engine::Format("{0}/{1}", boss->entry_count, event ? event->limit_entry_count : 0));
    parts::SetSprite(BossIcon, [&] { return defence_raid_widgets::EnemyIcon(quest->model_id); });
    parts::Show(Rescue, boss->is_rescue);
    // GaugeSize is the full width: with a size of 400 and 250 of 1000 hit points left, the gauge
    // becomes 100 wide.
    parts::SetWidth(Gauge, GaugeSize * _GetGaugeValue(boss->boss_hp, quest->boss_hp));
    parts::SetText(BossHpText, EventQuestMenu::Grouped(boss->boss_hp) + "/" + EventQuestMenu::Grouped(quest->boss_hp));
    parts::SetText(HostPlayerNameText, boss->host_player_name);
    parts::ShowFirst(StaminaIcons, quest->rescue_stamina);
    parts::SetText(QuestNameText, quest->name);
    parts::SetText(DifficultyText, std::to_string(quest->difficulty));
    // The list of fighters is offered only for bosses with a rescue call, the same condition as
    // for the rescue mark.
    parts::Show(BossEntryButton, boss->is_rescue);
}

void DefenceRaidBossStatus::OnFrame()
{
    // The finish action runs once for each SetStatus. It is taken out of the member before it is
    // called, so the next frame finds nothing to run, and an action that fills this panel again
    // can store a new one without losing it.
    if (RemainTime && _OnCountFinish && RemainTime->IsCountFinished())
        std::exchange(_OnCountFinish, nullptr)();
}

void DefenceRaidBossStatus::OnQuestStart()
{
    // A panel of this kind stands for a boss in every case, so the flag is fixed, unlike on the
    // quest button.
    if (_OnQuestStart)
        _OnQuestStart(_QuestId, _NeedStamina, true, _DefenceRaidBossId);
}

void DefenceRaidBossStatus::OnBossEntry()
{
    if (_OnBossEntry)
        _OnBossEntry(_DefenceRaidBossId);
}

// The boss entry row -------------------------------------------------------------------------------------------------

void DefenceRaidBossEntryStatus::Clear()
{
    if (FaceIcon)
        FaceIcon->Sprite = nullptr;
    parts::SetAll("", NameText, DamageText, EntryCountText);
}

void DefenceRaidBossEntryStatus::SetStatus(int characterId, bool isBreak, const std::string& name, int damage,
                                           int entryCount)
{
    Clear();
    // Only the face depends on the character's master row. With an unknown id the row still shows
    // the name, the damage and the number of entries.
    if (const auto character = MasterDataSystem::Instance()->CharacterData().GetData(characterId))
        parts::SetSprite(FaceIcon, [&] {
            // A character with isBreak set is shown with its brave image, others with their normal
            // model.
            return IconHolderSystem::Instance()->CharacterPlM->GetIcon(isBreak ? character->brave_image_id()
                                                                               : character->model_id);
        });
    parts::SetText(NameText, name);
    parts::SetText(DamageText, EventQuestMenu::Grouped(damage));
    parts::SetText(EntryCountText, std::to_string(entryCount));
}

// The personal reward row --------------------------------------------------------------------------------------------

void DefenceRaidBossRewardStatus::Clear()
{
    _OnReceiveBossReward = nullptr;
    _OnBossEntry = nullptr;
    // The menu reads these two directly from the rows when it claims all rewards, so they have to
    // match the boss shown. After a Clear they are 0.
    Point = DefenceRaidBossId = 0;
    if (FaceIcon)
        FaceIcon->Sprite = nullptr;
    parts::SetAll("", RewardNameText, QuestNameText, DamageText, PointText);
}

// The handlers, id and points are stored before the quest is looked up. A reward whose quest is no
// longer in the master data has no icon or quest name but can still be claimed.
void DefenceRaidBossRewardStatus::SetStatus(const Shared<UserDataDefenceRaidBoss>& boss,
                                            ReceiveHandler onReceiveBossReward, DefenceRaidBossHandler onBossEntry)
{
    Clear();
    _OnReceiveBossReward = std::move(onReceiveBossReward);
    _OnBossEntry = std::move(onBossEntry);
    DefenceRaidBossId = boss->id;
    Point = boss->point;
    if (const auto quest = defence_raid_widgets::QuestOf(boss->quest_id))
    {
        parts::SetSprite(FaceIcon, [&] { return defence_raid_widgets::EnemyIcon(quest->model_id); });
        parts::SetText(QuestNameText, quest->name);
    }
    parts::SetText(RewardNameText, engine::Format("{0}のボスを討伐", boss->host_player_name));
    parts::SetText(DamageText, EventQuestMenu::Grouped(boss->damage_of_me));
    parts::SetText(PointText, EventQuestMenu::Grouped(boss->point));
}

void DefenceRaidBossRewardStatus::OnReceiveBossReward()
{
    if (_OnReceiveBossReward)
        _OnReceiveBossReward(DefenceRaidBossId, Point, [self = Ref<DefenceRaidBossRewardStatus>(this)] {
            if (self)
                self->_OnReceived();
        });
}

void DefenceRaidBossRewardStatus::OnBossEntry()
{
    if (_OnBossEntry)
        _OnBossEntry(DefenceRaidBossId);
}

void DefenceRaidBossRewardStatus::_OnReceived()
{
    // Destroys the whole node and not only this component, which takes the row out of the list.
    GetNode()->Destroy();
}

// The boost-item row -------------------------------------------------------------------------------------------------

void DefenceRaidUseItemStatus::Clear()
{
    if (ItemIcon)
        ItemIcon->Sprite = nullptr;
    parts::SetAll("", NameText, DetailText, NumberText);
}

void DefenceRaidUseItemStatus::SetStatus(int itemId)
{
    Clear();
    // The count is read when the row is filled and is not followed afterwards, so call SetStatus
    // again after items have been used or received.
    const int count = UserDataSystem::Instance()->GetUserData()->GetItemCount(itemId);
    if (const auto item = MasterDataSystem::Instance()->ItemData().GetData(itemId))
    {
        parts::SetSprite(ItemIcon,
                         [&] { return IconHolderSystem::Instance()->Item->GetIcon(item->item_type, item->icon_id); });
        parts::SetText(NameText, item->name);
        parts::SetText(DetailText, item->detail);
    }
    parts::SetText(NumberText, std::to_string(count));
    if (UseItemToggle)
        UseItemToggle->Interactable = count > 0;
}

void DefenceRaidUseItemStatus::OnToggle(bool)
{
    // The new state is not stored here, as IsUse reads it from the toggle when it is needed. The
    // handler only plays the sound.
    AudioSystem::Instance()->Play("system_decide_01");
}

bool DefenceRaidUseItemStatus::IsUse() const
{
    // A row without a toggle counts as not used, so callers need no check of their own.
    return UseItemToggle && UseItemToggle->IsOn();
}

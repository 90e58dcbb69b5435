/*
 * Draws a reward by choosing widgets from its material type, with variants for first clears and
 * for event points. The three point setters differ only in the master table they pass to
 * SetupStatus, which finds the row, draws it through ShowReward and keeps the id that OnReceive
 * later hands to the callback.
 */
#include "ui/quest/widgets/RewardRows.h"

#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/RaidTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/boxes/UserDataRaidRewardBox.h"
#include "userdata/boxes/UserDataWorldChunk.h"

using namespace quest_screens;

REFLECT(RewardRow, engine::Component, OPTIONAL_FIELDS(Sapphire, Gold, IconBase, Number, Name));
REFLECT(QuestFirstReward, RewardRow, FIELDS(IsClear), OPTIONAL_FIELDS(Face));
REFLECT(EventPointRewardStatus, RewardRow, OPTIONAL_FIELDS(Point, Item, FaceIcon, ReceiveButton, ReceivedImage),
        METHODS(OnReceive));

namespace reward_rows
{
// Returns null when the master row is missing. Every type other than equipment and characters is
// looked up as an item, so gold and sapphires must not come here; ShowReward filters them out.
Shared<engine::Sprite> IconOf(const MasterMaterial& reward)
{
    const auto icons = IconHolderSystem::Instance();
    if (reward.MaterialType() == MATERIAL_TYPE::EQUIPMENT)
    {
        const auto equipment = Master().EquipmentData().GetData(reward.material_id);
        return equipment ? icons->Equipment->GetIcon(equipment->icon_id) : nullptr;
    }
    if (reward.MaterialType() == MATERIAL_TYPE::CHARACTER)
    {
        const auto character = Master().CharacterData().GetData(reward.material_id);
        // Character icons are keyed by model_id, while equipment has an icon_id of its own.
        return character ? icons->CharacterPlM->GetIcon(character->model_id) : nullptr;
    }
    const auto item = Master().ItemData().GetData(reward.material_id);
    return item ? icons->Item->GetIcon(item->item_type, item->icon_id) : nullptr;
}
} // namespace reward_rows

void RewardRow::ShowReward(const MasterMaterial& reward, const Ref<engine::Image>& item, const Ref<engine::Image>& face)
{
    const MATERIAL_TYPE type = reward.MaterialType();
    const bool isItem = type == MATERIAL_TYPE::ITEM || type == MATERIAL_TYPE::ORB;
    const bool hasFace = type == MATERIAL_TYPE::EQUIPMENT || type == MATERIAL_TYPE::CHARACTER;
    const bool isGold = type == MATERIAL_TYPE::GOLD;
    const bool isSapphire = type == MATERIAL_TYPE::FREE_COIN;
    // Other types return before any widget is touched, so the row keeps what it showed before.
    if (!isItem && !hasFace && !isGold && !isSapphire)
        return;

    // Both are hidden before one is shown because they may be the same image, as in
    // QuestFirstReward. Hiding the unused one afterwards would hide the picture just set.
    parts::Hide(item, face);
    if (isItem || hasFace)
    {
        const Ref<engine::Image>& picture = isItem ? item : face;
        parts::SetSprite(picture, [&] { return reward_rows::IconOf(reward); });
        parts::Show(picture, true);
    }
    parts::Show(Gold, isGold);
    parts::Show(Sapphire, isSapphire);
    parts::Show(IconBase, !hasFace);
    parts::SetText(Name, isGold ? "ゴールド" : isSapphire ? "サファイア" : reward.Name());
    // Equipment and characters show no amount; five of an item read ×5.
    parts::SetText(Number, hasFace ? "" : fmt::format("×{}", reward.count));
}

void QuestFirstReward::SetIsClear(const Shared<UserDataQuest>& quest)
{
    IsClear->SetActive(quest && quest->is_clear());
}

// Works for any table whose rows convert to MasterMaterial and have a point value.
template <class Table>
void EventPointRewardStatus::SetupStatus(const Shared<UserDataRaidReward>& reward, const Table& table)
{
    const auto row = reward ? table.GetData(reward->id) : nullptr;
    // Set before the early return, so a reward that cannot be found leaves 0 here and not the id
    // of an earlier one.
    _RewardId = row ? reward->id : 0;
    if (!row)
        return;
    ShowReward(*row, Item, FaceIcon);
    parts::Show(ReceiveButton, reward->CanReceive());
    parts::Show(ReceivedImage, reward->IsCleared && reward->IsReceived);
    // Thousands are grouped: 12500 reads 12,500.
    parts::SetText(Point, engine::FormatText("{0:#,0}", row->point));
}

void EventPointRewardStatus::SetPointReward(const Shared<UserDataRaidReward>& reward)
{
    SetupStatus(reward, Master().RaidPointRewardData());
}

void EventPointRewardStatus::SetRankingPointReward(const Shared<UserDataRaidReward>& reward)
{
    SetupStatus(reward, Master().RankingPointRewardData());
}

void EventPointRewardStatus::SetDefenceRaidBossBeatCountReward(const Shared<UserDataRaidReward>& reward)
{
    SetupStatus(reward, Master().DefenceRaidBossBeatCountRewardData());
}

void EventPointRewardStatus::OnReceive()
{
    if (_OnReceive)
        _OnReceive(_RewardId);
}

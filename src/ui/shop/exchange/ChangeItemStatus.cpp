/*
 * Fills one exchange row from the player's offer and its master data, and passes presses on.
 * SetChangeItem empties the widgets, stores the id and callback, then draws the reward, the
 * closing date, the remaining count and the price. UpdateChangeItemRemainCount can later redraw
 * the count alone. OnChangeItem reports to the callback that the owner gave, while
 * OnChangeItemDetail opens the status of an equipment reward.
 */
#include "ui/shop/exchange/ChangeItemStatus.h"

#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"
#include "ui/character/equipment/EquipmentStatusMenu.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataGachaShop.h"

REFLECT(ChangeItemStatus, engine::Component, FIELDS(RequiredMaterialIcons, RequiredMaterialPlusIcons),
        OPTIONAL_FIELDS(ItemIcon, ItemName, ItemReceiveDataAt, ItemRemainChangeCount, DetailButton),
        METHODS(OnChangeItem, OnChangeItemDetail));

namespace change_item_status
{
// Kinds outside this list give an empty name, which leaves the label blank while the icon is still
// set.
std::string RewardName(const MasterMaterial& reward)
{
    switch (reward.MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB:
    case MATERIAL_TYPE::EQUIPMENT:
    case MATERIAL_TYPE::CHARACTER:
    case MATERIAL_TYPE::GOLD: return reward.Name();
    default: return "";
    }
}
} // namespace change_item_status

void ChangeItemStatus::_Clear()
{
    if (ItemIcon)
        ItemIcon->ResetData();
    parts::SetAll("", ItemName, ItemReceiveDataAt, ItemRemainChangeCount);
    for (const Ref<MultiIcon>& icon : RequiredMaterialIcons)
        icon->ResetData();
    for (const Ref<engine::Node>& plus : RequiredMaterialPlusIcons)
        plus->SetActive(false);
    parts::Show(DetailButton, false);
    // Without this, a row that is filled again with a reward other than equipment would still open
    // the equipment of its former offer.
    _OnClickDetail = nullptr;
}

void ChangeItemStatus::SetChangeItem(const Shared<UserDataChangeItem>& changeItem, ClickCallback on_change_item_detail)
{
    _Clear();
    if (!changeItem)
        return;
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    _ChangeItemId = changeItem->change_item_id;
    _OnClickChangeItem = std::move(on_change_item_detail);
    // Must be set before the remaining count is drawn, because UpdateChangeItemRemainCount reads
    // it to decide whether to write the text.
    _IsNoNumberOfTimesLimited = changeItem->is_number_of_times_no_limit;
    const Shared<MasterDataChangeItemChangeItemRow> row = master.ChangeItemChangeItemData().GetData(_ChangeItemId);
    if (!row)
        return;

    if (ItemIcon)
        ItemIcon->SetData(row->material_type, row->material_id, row->count);
    parts::SetText(ItemName, change_item_status::RewardName(*row));
    // Either flag is enough: the master row can ask for the unlimited label even when the player's
    // offer has a closing date.
    parts::SetText(ItemReceiveDataAt, changeItem->is_indefinite_period || row->is_view_indefinite_time
                                          ? std::string("無期限")
                                          : changeItem->closed_at.ToString("yyyy年MM月dd日HH時"));
    if (_IsNoNumberOfTimesLimited)
        parts::SetText(ItemRemainChangeCount, "無制限");
    else
        UpdateChangeItemRemainCount(changeItem->remain_count);

    const auto materials = master.GetChangeItemRequireMaterials(_ChangeItemId);
    // Materials beyond the number of icons in the template are not drawn, and spare icons stay as
    // _Clear left them.
    for (size_t i = 0; i < RequiredMaterialIcons.size(); ++i)
    {
        if (i < materials.size())
            RequiredMaterialIcons[i]->SetData(materials[i]->material_type, materials[i]->material_id,
                                              materials[i]->count);
    }
    // A plus stands between two materials, so one fewer is shown than there are materials: with 3,
    // those at 0 and 1 are on and the one at 2 is off.
    for (size_t j = 0; j < RequiredMaterialPlusIcons.size(); ++j)
        RequiredMaterialPlusIcons[j]->SetActive(j + 1 < materials.size());

    if (row->MaterialType() == MATERIAL_TYPE::EQUIPMENT)
    {
        parts::Show(DetailButton, true);
        // Only the id is captured, so the callback depends on neither this row nor the master row,
        // and the equipment is looked up at the press.
        const int equipmentId = row->material_id;
        _OnClickDetail = [equipmentId] {
            AudioSystem::Instance()->Play("system_decide_01");
            CommonHudManager::Instance()->EquipmentStatusMenu()->RequestStart(
                MasterDataSystem::Instance()->EquipmentData().GetData(equipmentId));
        };
    }
}

// The count is stored for an unlimited offer too, but its label keeps the unlimited text.
void ChangeItemStatus::UpdateChangeItemRemainCount(int count)
{
    _ChangeCount = count;
    if (!_IsNoNumberOfTimesLimited)
        parts::SetText(ItemRemainChangeCount, engine::FormatText("{0}回", count));
}

void ChangeItemStatus::OnChangeItem()
{
    if (_OnClickChangeItem)
        _OnClickChangeItem(_ChangeItemId, this);
}

void ChangeItemStatus::OnChangeItemDetail()
{
    if (_OnClickDetail)
        _OnClickDetail();
}

/*
 * Shows an active skill as a row that can be picked or opened in detail, and fills a recycling
 * list with such rows for the opponent selected in ArenaMenu. OnPostSetupItems fixes the row
 * count, OnUpdateItem lets the menu fill each listed row, and a row hands its _Id back through the
 * two callbacks.
 */
#include "ui/event/arena/ArenaTacticsSelectSkillItem.h"

#include "engine/ui/Widgets.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataCharacter.h"

REFLECT(ArenaTacticsSelectSkillItem, SkillStatus, OPTIONAL_FIELDS(UseButton, SelectImage), METHODS(OnSelect, OnDetail));
REFLECT(ArenaTacticsSelectSkillListControllerLimited, engine::Component, FIELDS(arenaMenu, max));

void ArenaTacticsSelectSkillItem::SetSelectSkill(const UserDataActiveSkill& skill, const UserDataEquipments& equipments,
                                                 int id, bool isUse)
{
    _Id = id;
    SetSkill(skill, equipments);
    parts::Show(SelectImage, isUse);
    parts::Show(UseButton, !isUse);
}

void ArenaTacticsSelectSkillItem::SetCallback(std::function<void(int)> on_select, std::function<void(int)> on_detail)
{
    _OnSelect = std::move(on_select);
    _OnDetail = std::move(on_detail);
}

void ArenaTacticsSelectSkillItem::OnSelect()
{
    if (_OnSelect)
        _OnSelect(_Id);
}

void ArenaTacticsSelectSkillItem::OnDetail()
{
    if (_OnDetail)
        _OnDetail(_Id);
}

void ArenaTacticsSelectSkillListControllerLimited::OnPostSetupItems()
{
    const auto character = arenaMenu ? arenaMenu->GetSelectedOpponentPlayer() : nullptr;
    max = character ? static_cast<int>(character->active_skills.size()) : 0;
    // The height is the row size times the count, so 6 skills at an item scale of 100 give 600,
    // and a missing menu or opponent gives 0.
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void ArenaTacticsSelectSkillListControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    // A recycled row outside the list is hidden, so it cannot keep showing an earlier skill.
    const bool isListed = arenaMenu && itemCount >= 0 && itemCount < max;
    obj->SetActive(isListed);
    if (isListed)
        arenaMenu->FillTacticsSkillRow(*obj->GetComponentInChildren<ArenaTacticsSelectSkillItem>(), itemCount);
}

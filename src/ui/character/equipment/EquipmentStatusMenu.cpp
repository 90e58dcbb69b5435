/*
 * Fills the detail panel from either an owned piece or a master data row, then opens its canvases.
 * Both starts store their own source, clear the other and call _Rebuild, which chooses by the
 * pointer that is set. The panel is shared and opened again and again, so the rows of the last
 * piece go before new ones are made.
 */
#include "ui/character/equipment/EquipmentStatusMenu.h"

#include "core/audio/AudioSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/cards/PassiveStatus.h"
#include "userdata/UserDataEquipment.h"

REFLECT(EquipmentStatusMenu, HudManagerBase,
        FIELDS(EquipmentStatus, PassiveStatusBase, PassiveBlankBase, SkillAbilityRoot), METHODS(OnBack));

void EquipmentStatusMenu::RequestStart(const Shared<UserDataEquipment>& equipment)
{
    _Equipment = equipment;
    _EquipmentMaster = nullptr;
    _Rebuild();
    _RequestStartAllCanvases();
}

void EquipmentStatusMenu::RequestStart(const Shared<MasterDataEquipmentRow>& equipment)
{
    _EquipmentMaster = equipment;
    // _Rebuild tests the owned piece first, so one left from an earlier opening would be shown
    // instead of this row.
    _Equipment = nullptr;
    _Rebuild();
    _RequestStartAllCanvases();
}

void EquipmentStatusMenu::OnBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}

void EquipmentStatusMenu::_Rebuild()
{
    for (const Ref<engine::Node>& row : _SkillAbilities)
    {
        if (row)
        {
            // Moved behind its siblings first, so that an old row still among the children cannot
            // disturb the indexes _AddRow gives out.
            row->SetAsLastSibling();
            row->Destroy();
        }
    }
    _SkillAbilities.clear();

    if (_Equipment)
    {
        EquipmentStatus->SetEquipment(_Equipment);
        for (const UserDataPassiveSkill& passive : _Equipment->passive_skills)
        {
            const Ref<PassiveStatus> row = engine::Instantiate(PassiveStatusBase, SkillAbilityRoot);
            row->SetPassive(passive);
            _AddRow(row->GetNode());
        }
        // With rows made, the blank row at the end is left out.
        if (!_Equipment->passive_skills.empty())
            return;
    }
    else if (_EquipmentMaster)
    {
        EquipmentStatus->SetEquipment(_EquipmentMaster);
        const auto& master = *MasterDataSystem::Instance();
        const auto entries = master.GetEquipmentAbstractInfosByEquipmentId(_EquipmentMaster->id);
        for (const auto& entry : entries)
        {
            if (entry->passive_skill_id == 0)
                continue;
            const Ref<PassiveStatus> row = engine::Instantiate(PassiveStatusBase, SkillAbilityRoot);
            row->SetPassive(master.PassiveSkillData().GetData(entry->passive_skill_id));
            _AddRow(row->GetNode());
        }
        if (!entries.empty())
            return;
    }
    else
        return;
    _AddRow(engine::Instantiate(PassiveBlankBase, SkillAbilityRoot));
}

void EquipmentStatusMenu::_AddRow(const Ref<engine::Node>& row)
{
    row->SetActive(true);
    // Counted before the push: with three fixed children the first row gets index 3, the second 4.
    row->SetSiblingIndex(FixedChildCount + static_cast<int>(_SkillAbilities.size()));
    _SkillAbilities.push_back(row);
}

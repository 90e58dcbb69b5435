#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/enums/ElementID.h"
#include "masterdata/enums/ItemTypes.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/enums/StateID.h"

/// A weapon or an accessory. Job 0 suits everybody.
struct MasterDataEquipmentRow
{
    int id = 0;
    int atk = 0;
    int base_gold = 0;
    int defence = 0;
    std::string detail;
    int equipment_type = 0;
    int hp = 0;
    int magic = 0;
    std::string name;
    int rare = 0;
    int job_type_id = 0;
    int battle_luck = 0;
    int stun_value = 0;
    std::string model_id;
    std::string icon_id;
    int book_id = 0;
    int profile_scale_3d = 0;
    int element_id = 0;
    int element = 0;
    int status_ailment_id = 0;
    int status_ailment_value = 0;
    int multi_lobby_effect_id = 0;

    EQUIPMENT_TYPE EquipmentType() const { return static_cast<EQUIPMENT_TYPE>(equipment_type); }
    JOB_TYPE JobType() const { return static_cast<JOB_TYPE>(job_type_id); }
    ElementID::ELEMENT Element() const { return static_cast<ElementID::ELEMENT>(element_id); }
    StateID::STATE StatusAilment() const { return static_cast<StateID::STATE>(status_ailment_id); }
};

class MasterDataEquipment : public MasterDataBase<MasterDataEquipmentRow>
{
};

/// A passive that a piece of equipment can carry.
struct MasterDataEquipmentAbstractInfoRow
{
    int id = 0;
    int equipment_id = 0;
    int passive_skill_id = 0;
};

class MasterDataEquipmentAbstractInfo : public MasterDataBase<MasterDataEquipmentAbstractInfoRow>
{
};

/// Restricts a piece of equipment to a race or to one character.
struct MasterDataEquipmentLimitRow
{
    int id = 0;
    int equipment_id = 0;
    int race_id = 0;
    int identity_id = 0;
};

class MasterDataEquipmentLimit : public MasterDataBase<MasterDataEquipmentLimitRow>
{
};

/// The price of raising a family of passives by synthesis.
struct MasterDataEquipmentRequiredMaterialRow : MasterMaterial
{
    int id = 0;
    int identity_id = 0;
    int rare = 0;
};

class MasterDataEquipmentRequiredMaterial : public MasterDataBase<MasterDataEquipmentRequiredMaterialRow>
{
};

/// An item or an orb.
struct MasterDataItemRow
{
    int id = 0;
    std::string name;
    std::string detail;
    int icon_type = 0;
    int icon_id = 0;
    int effect_type = 0;
    int item_type = 0;
    int reference_number = 0;
    bool is_show = false;
    bool forcibly_hide = false;
    int view_position = 0;

    /// Not called yet: an item icon that picks its frame by type would ask this.
    ITEM_ICON_TYPE IconType() const { return static_cast<ITEM_ICON_TYPE>(icon_type); }
};

class MasterDataItem : public MasterDataBase<MasterDataItemRow>
{
};

/// What an offer of the item exchange gives.
struct MasterDataChangeItemChangeItemRow : MasterMaterial
{
    int id = 0;
    int view_order = 0;
    int tab_category_type = 0;
    bool is_view_indefinite_time = false;
};

class MasterDataChangeItemChangeItem : public MasterDataBase<MasterDataChangeItemChangeItemRow>
{
};

/// What an offer of the item exchange costs.
struct MasterDataChangeItemRequireMaterialsRow : MasterMaterial
{
    int id = 0;
    int change_item_id = 0;
    int view_order = 0;
};

class MasterDataChangeItemRequireMaterials : public MasterDataBase<MasterDataChangeItemRequireMaterialsRow>
{
};

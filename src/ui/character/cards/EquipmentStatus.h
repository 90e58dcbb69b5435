#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "masterdata/enums/ItemTypes.h"

class PassiveStatus;
class UserDataEquipment;
struct MasterDataEquipmentRow;

/// The card of a piece of equipment, owned or not. Each layout binds only the parts that it shows.
class EquipmentStatus : public engine::Component
{
public:
    using Callback = std::function<void(const std::string& equipmentId)>;

    Ref<engine::Button> FaceButton;
    Ref<engine::Button> LockButton; ///< shown while it is locked: a tap asks to unlock
    Ref<engine::Button> UnLockButton;
    Ref<engine::Image> Face;
    std::vector<Ref<engine::Image>> Stars;
    Ref<engine::Text> Name, Description;
    std::string BlankName;
    Ref<engine::Text> Hp, Attack, Defense, Magic;
    Ref<engine::Image> Selected, SelectedFrame, EquipedTag, UsedTag, NewTag, LockIcon;
    Ref<engine::Text> ElementLabel, Element, StatusAilmentLabel, StatusAilment;
    std::vector<Ref<PassiveStatus>> PassiveStatuses;
    Ref<engine::Node> PassiveBlank;
    Ref<engine::Text> TextLimit, LimitEquipmentName;
    std::vector<Ref<engine::Image>> LimitIcons; ///< by race, from race 1 on

    // Filling leaves the marks to the card's owner; clearing hides them.
    void SetEquipment(const Shared<UserDataEquipment>& equipment);
    void SetEquipment(const Shared<MasterDataEquipmentRow>& equipment);
    void ClearEquipment();

    void SetButtonCallback(Callback onClickFace, Callback onClickLock = {}, Callback onClickUnLock = {});
    void SetShowButtonLock(bool show);
    void SetShowButtonUnLock(bool show);
    void SetSelected(bool selected, bool withTag);
    void SetSelected(bool selected);
    void SetFrameSelected(bool selected);
    void SetEquiped(bool current);
    /// Not called yet: an equipment list that marks what another character wears would call this.
    void SetUsed(bool used);

    void OnClickFace();
    void OnClickLock() { ReportLockTap(false, _OnClickLock); }
    void OnClickUnLock() { ReportLockTap(true, _OnClickUnLock); }
    void OnEquipmentDetailStatus();

    /// Empty unless the card shows one of the player's own pieces.
    const std::string& EquipmentId() const { return _EquipmentId; }
    EQUIPMENT_TYPE EquipmentType() const { return _equipment_type; }

    // The values shown; -1 on an empty card.
    int HpValue() const;
    int AttackValue() const;
    int DefenseValue() const;
    int MagicValue() const;
    int ElementValue() const;
    int AlinmentValue() const;

    int element_id = 0;
    int alinment_id = 0;

protected:
    void OnCreated() override { Initialize(); }

private:
    void Initialize();
    void Blank();
    void ShowRow(const Shared<MasterDataEquipmentRow>& row);
    void ShowElementAndAilment(const MasterDataEquipmentRow& row);
    template <class Passive>
    void ShowPassives(const std::vector<Passive>& passives);
    bool ShowOnlyWearer(int equipmentId);
    void ShowRaces(int equipmentId);
    void ReportLockTap(bool isLocked, const Callback& callback);

    Shared<MasterDataEquipmentRow> _Shown;
    std::string _EquipmentId;
    EQUIPMENT_TYPE _equipment_type = EQUIPMENT_TYPE::WEAPON;
    Callback _OnClickFace, _OnClickLock, _OnClickUnLock;
    bool _IsInitialized = false;
};

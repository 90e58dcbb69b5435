#pragma once

#include "masterdata/enums/ItemTypes.h"
#include "ui/framework/menu/HudManagerBase.h"

class EquipmentList;
class EquipmentStatus;

/// The picker of one equipment slot: the slot's piece and a candidate side by side with their values compared, and
/// the list of what the character may wear there. It only reports the chosen pair; its owner makes the change.
class EquipmentChangeMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        LIST,
    };

    using LockCallback = std::function<void(const std::string& equipmentId)>;
    /// From and to; to is empty when the slot's piece is taken off.
    using CloseCallback = std::function<void(const std::string& from, const std::string& to)>;

    Ref<EquipmentList> EquipmentListMiniBase;
    Ref<EquipmentStatus> FromEquipmentStatus, ToEquipmentStatus;
    Ref<engine::Text> EquipmentHp, EquipmentAttack, EquipmentDefense, EquipmentMagic, EquipmentElement,
        EquipmentAlinment;
    Ref<engine::Image> EquipmentHpUp, EquipmentHpDown, EquipmentAttackUp, EquipmentAttackDown, EquipmentDefenseUp,
        EquipmentDefenseDown, EquipmentMagicUp, EquipmentMagicDown, EquipmentElementUp, EquipmentElementDown,
        EquipmentStatusAlinmentUp, EquipmentStatusAlinmentDown;
    engine::Color UpValueColor{0.4f, 1.0f, 0.45f, 1.0f};
    engine::Color DownValueColor{1.0f, 0.36f, 0.36f, 1.0f};
    Ref<engine::Text> SortTypeText, SortOrderText;
    Ref<engine::Node> GrayOutDeviceButton, GrayOutDisbandButton;
    Ref<engine::Node> NoEquipmentText, NoSortedEquipmentText;

    EquipmentChangeMenu() : HudManagerBase(CanvasType::LIST) {}

    void RequestStart(std::string character_id, std::string from_equipment_id, EQUIPMENT_TYPE equipment_type,
                      LockCallback on_call_lock, CloseCallback on_call_close);
    void RequestEnd();

    bool IsBusy() const override { return HudManagerBase::IsBusy() || _IsPause; }
    bool IsCanceling() const { return IsBusy() && _IsCanceling; }
    /// Not called yet: a step that waits while the menu is paused would ask this.
    bool IsPause() const { return _IsPause; }
    bool IsChanged() const { return _FromEquipmentId != _ToEquipmentId; }
    /// Not called yet: a menu opened on one piece of equipment would call this.
    const std::string& FromEquipmentId() const { return _FromEquipmentId; }
    const std::string& ToEquipmentId() const { return _ToEquipmentId; }
    EQUIPMENT_TYPE EquipmentType() const { return _EquipmentType; }
    void Pause();
    void Unpause();

    void OnListBack();
    void OnListDecide();
    void OnListDisband();
    void OnEditSort();
    /// The sort button is OnEditSort; this one is left without behaviour.
    void OnListSort() {}

    void OnListSelect(const std::string& id);
    void OnListLock(const std::string& equipmentId);
    void OnCallbackListFromEquipmentFace(const std::string& equipmentId);
    void OnCallbackListToEquipmentFace(const std::string& equipmentId);

    engine::Color ChangeEquipmentParameterColor(int value) const;

private:
    engine::Task SetupEquipmentList();
    void _Setuplist();
    void _RefreshCards();
    void _Compare();
    void _ShowDetail(const std::string& equipmentId);
    void _DeviceEquipment();
    void _WriteSortTexts();

    bool _IsSetup = false;
    bool _IsCanceling = false;
    bool _IsPause = false;
    std::string _CharacterId;
    EQUIPMENT_TYPE _EquipmentType = EQUIPMENT_TYPE::WEAPON;
    std::string _FromEquipmentId;
    std::string _ToEquipmentId;
    LockCallback _OnCallLock;
    CloseCallback _OnCallClose;
};

#pragma once

#include "ui/framework/menu/HudManagerBase.h"

class EquipmentStatus;
class PassiveStatus;
class UserDataEquipment;
struct MasterDataEquipmentRow;

/// The detail panel of one piece of equipment, owned or not: its large card and a row for each passive skill. Every
/// screen opens the one shared instance.
class EquipmentStatusMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        STATUS,
    };

    /// The rows go after the first children of the root, which belong to the layout.
    static constexpr int FixedChildCount = 3;

    Ref<::EquipmentStatus> EquipmentStatus;
    Ref<PassiveStatus> PassiveStatusBase;
    Ref<engine::Node> PassiveBlankBase;
    Ref<engine::Node> SkillAbilityRoot;

    EquipmentStatusMenu() : HudManagerBase(CanvasType::STATUS) {}

    void RequestStart(const Shared<UserDataEquipment>& equipment);
    void RequestStart(const Shared<MasterDataEquipmentRow>& equipment);
    void RequestEnd() { _RequestEndAllCanvases(); }
    void OnBack();

    const std::vector<Ref<engine::Node>>& Rows() const { return _SkillAbilities; }

private:
    void _Rebuild();
    void _AddRow(const Ref<engine::Node>& original);

    Shared<UserDataEquipment> _Equipment;
    Shared<MasterDataEquipmentRow> _EquipmentMaster;
    std::vector<Ref<engine::Node>> _SkillAbilities;
};

#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class EquipmentStatus;
class UserDataEquipment;

/// The scrolling list of equipment cards. It makes its cards a few a frame and reports a tap on one by the piece's id.
/// It lays the cards out in a grid itself and keeps only those in and near the view active, so that a box of thousands
/// scrolls as lightly as a few.
class EquipmentList : public engine::Component
{
public:
    using EquipmentListEvent = engine::Event<std::string>;
    static constexpr int CardsPerFrame = 5;

    Ref<EquipmentStatus> EquipmentButtonBase;
    Ref<engine::Node> ListRoot;
    Ref<engine::UiRect> FrameEquipment;
    EquipmentListEvent OnClick;
    Ref<engine::ScrollView> EquipmentListScrollRect;
    // The grid of the cards under ListRoot.
    int Columns = 5;
    Vec2 CellSize{176.0f, 176.0f};
    Vec2 Spacing{14.0f, 14.0f};
    float Padding = 14.0f;

    /// Shows the pieces in the given order; with a character, the list is shown for what that character may wear.
    void SetList(std::vector<Shared<UserDataEquipment>> equipments, std::string focusCharacterId);
    void ClearList();
    void StopInstanceEquipmentCoroutine() { StopTask(BuildTaskName); }
    /// Shows every card's piece as the player now holds it.
    void UpdateList();

    const std::vector<Ref<EquipmentStatus>>& EquipmentStatuses() const { return _EquipmentStatuses; }
    bool IsBuilding() const { return _IsBuilding; }

    void SetSelected(const std::string& id, bool with_tag);
    void SetSelected(const std::string& id);
    void SetSelected(const std::vector<std::string>& ids);
    void SetFrameSelected(const std::string& id);

protected:
    void OnDisabled() override;
    void OnLateFrame() override { _ShowVisibleCards(); }

private:
    static constexpr std::string_view BuildTaskName = "InstanceEquipmentList";

    engine::Task InstanceEquipmentList(std::vector<Shared<UserDataEquipment>> equipments);
    void _OnClick(const std::string& id);
    void _PlaceCard(const Ref<EquipmentStatus>& card, size_t index) const;
    void _ShowVisibleCards();

    std::vector<Ref<EquipmentStatus>> _EquipmentStatuses;
    std::string _FocusCharacterId;
    bool _IsBuilding = false;
    /// The cards now active: from the first up to the last, not included.
    size_t _FirstShown = 0, _EndShown = 0;
};

#pragma once

#include "ui/framework/menu/HudManagerBase.h"

class EquipmentList;
class EquipmentStatus;
class ItemStatus;

/// The player's inventory, on four pages: the equipment with the chosen piece's card, the materials, the secret notes
/// and the valuables.
class ItemMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        LIST,
        LIST_EQUIPMENT,
        LIST_MATERIAL,
        LIST_SECRETNOTE,
        USE_ITEM_WINDOW,
        VALUABLES,
    };

    Ref<::EquipmentStatus> EquipmentEquipmentStatus;
    Ref<engine::Text> EquipmentCount;
    Ref<engine::ScrollView> EquipmentScrollRect;
    Ref<engine::Node> NoEquipmentText;
    Ref<engine::Node> NoSortedEquipmentText;
    Ref<ItemStatus> SecretNoteContentRow;
    Ref<engine::Node> SecretNoteItemContent;
    Ref<engine::Node> NoSecretNoteText;
    Ref<ItemStatus> MaterialContentRow;
    Ref<ItemStatus> MultipleItemContentRow;
    Ref<engine::Node> MaterialesContent;
    Ref<ItemStatus> ValuableContentRow;
    Ref<engine::Node> ValuablesContent;
    Ref<engine::Node> NoValuableText;
    Ref<engine::Text> sortword;
    Ref<engine::Text> sortup;
    Ref<engine::ScrollView> ScrollrectMaterial, ScrollrectSecretNote, ScrollrectValuables;

    ItemMenu() : HudManagerBase(CanvasType::VALUABLES) {}

    void RequestStart();
    void RequestEnd();

    void OnBack();
    void OnEquipment();
    void OnMaterial();
    void OnSecretNote();
    void OnValuables();
    void OnOpenEquipmentSortWindow();
    void OnCloseItemWindow() { _RequestEnd(CanvasType::USE_ITEM_WINDOW); }

    void OnCallbackEquipment(const std::string& id);
    void OnCallbackEquipmentDetailFace(const std::string& equipmentId);
    void OnCallbackEquipmentDetailLock(const std::string& id);

    Ref<EquipmentList> EquipmentScrollList() const { return _EquipmentScrollList; }

private:
    /// Items that share a group key and show as one row.
    struct _MultiItem
    {
        int group_id = 0;
        std::vector<int> ids;
        bool is_show = false;
        std::string name;
    };

    void _Setup();
    engine::Task InstanceEquipmentList();
    void _SetupEquipment();
    void _UpdateEquipment();
    void _SelectEquipment(const std::string& id);
    void _OnOpenEquipmentSortWindowOk();
    void _OnOpenEquipmentSortWindowCancel() { _OnOpenEquipmentSortWindowOk(); }

    /// Shows one list page and hides the other three; false when that page is already on its way up.
    bool _SwitchPage(CanvasType page);
    /// Fills a list page and turns to it, scrolled to its top, unless the page is still moving.
    void _OpenListPage(CanvasType page, void (ItemMenu::*fill)(), const Ref<engine::ScrollView>& view);
    void _SetMateriales();
    void _SetupSecretNote();
    void _SetValuables();

    bool _IsSetup = false;
    Ref<EquipmentList> _EquipmentScrollList;
    std::string _EquipmentId;
};

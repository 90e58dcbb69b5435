#pragma once

#include "ui/character/sort/SortData.h"
#include "ui/framework/menu/HudManagerBase.h"

class UserDataEquipment;

/// The sort window of the equipment lists: it keeps a key, an order and filters, and turns the player's equipment into
/// the list that a screen shows. Only the key and the order outlive the run.
class EquipmentSortMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    /// Which pair of saved fields the window keeps its key and order in.
    enum class SortWindow
    {
        EQUIPMENT_CHANGE,
        EQUIPMENT_ACCESSORY,
    };

    /// The key; a value is also the index of its button.
    enum class SortType
    {
        GET_SORT,
        RARE_SORT,
        ABLITY_SORT,
        ATTAK_SORT,
        MAGIC_SORT,
        DEF_SORT,
        HP_SORT,
    };

    using Equipments = std::vector<Shared<UserDataEquipment>>;

    /// One piece's values while a parameter sort runs: those of its master record, then what its passives add.
    struct Status
    {
        std::string id;
        int atk_value = 0, def_value = 0, hp_value = 0, magic_value = 0;
        int atk_per = 0, def_per = 0, hp_per = 0, magic_per = 0;

        Status() = default;
        /// The master values only.
        explicit Status(const UserDataEquipment& piece);
    };

    SortWindow SortWindowType = SortWindow::EQUIPMENT_CHANGE;
    std::vector<Ref<engine::Image>> SortButtonImages;
    std::vector<Ref<engine::Text>> SortButtonTexts;
    std::vector<Ref<engine::Image>> OrderButtonImages;
    std::vector<Ref<engine::Text>> OrderButtonTexts;
    std::vector<Ref<engine::Image>> EquipmentTypeImages;
    std::vector<Ref<engine::Image>> EquipmentTypeButtons;
    std::vector<Ref<engine::Text>> EquipmentTypeButtonTexts;
    std::vector<Ref<engine::Image>> RareButtons;
    engine::Color Active{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color Passive{0.5f, 0.5f, 0.5f, 1.0f};

    EquipmentSortMenu() : HudManagerBase(CanvasType::ROOT) {}

    /// Starts again from the saved key and order, with every filter off.
    void Initialize();
    void RequestStart(std::function<void()> onOk, std::function<void()> onCancel);
    void RequestEnd() { _RequestEndAllCanvases(); }

    /// The given pieces filtered and sorted by the live settings; the key and order are saved on every call.
    Equipments ExecSort(const Equipments& equipments);
    std::string GetSortTypeString() const;
    std::string GetSortOrderString() const;
    const SortDataEquipment& SortData() const { return _SortData; }

    void OnEquipment(int index);
    void OnRare(int index);
    void OnSortType(int type);
    void OnSortOrder(int order);
    void OnReset();
    void OnOK();
    void OnCancel();

private:
    void _SaveSortSettings() const;
    void _UpdateButtons();

    /// The values of the pieces of a parameter sort, made once for the sort and dropped after it.
    std::vector<Status> _CashEquipmentStatus;
    SortDataEquipment _SortData;
    std::optional<SortDataEquipment> _SortDataBackup;
    std::function<void()> _OnOk, _OnCancel;
};

#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class EquipmentList;
class EquipmentStatus;
class HomeRootResources;
class HomeViewRootManager;

/// The smith's shop on the home screen: the smith with a speech comment, the ways to the sapphire store and the item
/// exchange, and the sale page, where up to twenty pieces are sold for their gold in one edit.
class SmithMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        SMITH,
        SMITH_COMMENT,
        SMITH_SELL_BG,
        SMITH_SELL,
    };

    using LockCallback = std::function<void(const std::string& equipmentId)>;

    static constexpr int SELL_MAX_COUNT = 20;

    Ref<EquipmentList> SmithSellEquipmentList;
    Ref<engine::Text> SmithSellEarnGold;
    Ref<engine::Text> SmithSellSelectCount;
    Ref<EquipmentStatus> EquipmentEquipmentStatus;
    Ref<engine::Text> EquipmentCount;
    Ref<engine::Text> SortedText;
    Ref<engine::Text> Orderedtext;
    Ref<engine::Node> NoEquipmentText;
    Ref<engine::Node> NoEquipmentSortedText;
    Ref<engine::Button> EquipmentSellButton;

    SmithMenu() : HudManagerBase(CanvasType::SMITH_SELL) {}

    void RequestStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> homeViewRootManager,
                      std::function<void()> onClose, LockCallback onLock);
    void RequestEnd();

    void OnSmithBack();
    void OnSmithBuySapphire();
    void OnSmithChangeItem();
    void OnSmithSell();
    void OnSmithSellBack();
    void OnSmithSellSell();
    void OnOpenEquipmentSortWindow();

    void OnCallbackSmithSellSelect(const std::string& equipmentId);
    void OnDetail(const std::string& equipmentId);
    void OnListLock(const std::string& equipmentId);
    void OnCallbackSmithSellConfirmed();

    /// The question that the sell button asks about this selection, with its warnings.
    static std::string ConfirmationOf(const std::vector<std::string>& equipmentIds);

protected:
    void OnFrame() override;

private:
    engine::Task _StartSmithSell();
    engine::Task _SmithSellDialog(std::string message);
    void _SetupSmithSell();
    void _UpdateSmithSell();
    void _WriteSortLabels();
    void _ChangeItemClose();
    void _OnOpenEquipmentSortWindowOk();
    void _OnOpenEquipmentSortWindowCancel();

    Ref<HomeRootResources> _Resources;
    Ref<HomeViewRootManager> _HomeViewRootManager;
    std::function<void()> _OnClose;
    LockCallback _OnLock;
    std::string _EquipmentId;
    bool _OpenedSellEquipment = false;
    float _SmithCommentTimer = 0.0f;
    std::vector<std::string> _SmithSellEquipmentIds;
    bool _IsSetUp = false;
};

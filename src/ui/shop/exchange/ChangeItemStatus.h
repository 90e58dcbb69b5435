#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>

class MultiIcon;
class UserDataChangeItem;

/// One offer of the item exchange: its reward, closing date, remaining exchanges and what it costs. The list's rows
/// and the detail's header are both this. Every part but the price icons is optional.
class ChangeItemStatus : public engine::Component
{
public:
    using ClickCallback = std::function<void(int changeItemId, Ref<ChangeItemStatus> row)>;

    Ref<MultiIcon> ItemIcon;
    Ref<engine::Text> ItemName;
    Ref<engine::Text> ItemReceiveDataAt;
    Ref<engine::Text> ItemRemainChangeCount;
    std::vector<Ref<MultiIcon>> RequiredMaterialIcons;
    std::vector<Ref<engine::Node>> RequiredMaterialPlusIcons;
    Ref<engine::Node> DetailButton;

    void SetChangeItem(const Shared<UserDataChangeItem>& changeItem, ClickCallback on_change_item_detail);
    void UpdateChangeItemRemainCount(int count);
    int Id() const { return _ChangeItemId; }
    int RemainCount() const { return _ChangeCount; }

    void OnChangeItem();
    void OnChangeItemDetail();

private:
    void _Clear();

    int _ChangeItemId = 0;
    bool _IsNoNumberOfTimesLimited = false;
    int _ChangeCount = 0;
    ClickCallback _OnClickChangeItem;
    std::function<void()> _OnClickDetail;
};

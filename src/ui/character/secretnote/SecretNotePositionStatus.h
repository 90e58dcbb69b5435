#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>

/// One page of the secret-note list: its magic or ability with the level reached, the button that learns or raises
/// it, the one that puts it in use, and the mark of the page in use.
class SecretNotePositionStatus : public engine::Component
{
public:
    using OpenCallback = std::function<void(int lot_id, bool is_unopen)>;
    using ChangeEquipCallback = std::function<void(int lot_id)>;
    using InfoCallback = std::function<void(std::vector<int> detail_lot_id_list)>;

    Ref<engine::Image> Face;
    Ref<engine::Text> Name;
    Ref<engine::Node> LevelLabel;
    Ref<engine::Text> Level;
    Ref<engine::Text> OpenText;
    Ref<engine::Node> OpenButton;
    Ref<engine::Node> ChangeEquipmentButton, GrayChangeEquipmentButton;
    Ref<engine::Node> EquippedImage;

    void SetSecretNotePositionStatus(int lot_id, int open_lot_id, Shared<engine::Sprite> icon, const std::string& name,
                                     bool is_unopen, bool is_max_level, bool is_equipped,
                                     std::vector<int> detail_lot_id_list, OpenCallback on_open,
                                     ChangeEquipCallback on_change_equip, InfoCallback on_info);
    void Clear();

    void OnOpen();
    void OnChangeEquip();
    void OnInfo();

private:
    REFLECTED;

    int _LotId = 0;
    int _OpenLotId = 0;
    bool _IsUnOpen = false;
    std::vector<int> _DetailLotIdList;
    OpenCallback _OnOpen;
    ChangeEquipCallback _OnChangeEquip;
    InfoCallback _OnInfo;
};

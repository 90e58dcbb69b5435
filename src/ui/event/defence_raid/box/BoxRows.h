#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "masterdata/enums/MaterialType.h"
#include "net/api/records/DefenceRaidRecords.h"

namespace engine
{
class Animator;
}

class MultiIcon;

/// A prize of the point box: what it is, the pieces left in this loop, and those drawn against a cap over all loops.
class BoxGachaRewardStatus : public engine::Component
{
public:
    Ref<engine::Node> Sapphire;
    Ref<engine::Node> Gold;
    Ref<engine::Image> Item;
    Ref<engine::Node> IconBase;
    Ref<engine::Image> FaceIcon;
    Ref<engine::Text> Name;
    Ref<engine::Text> Count;
    Ref<engine::Text> Number;
    Ref<engine::Node> Reset;
    Ref<engine::Node> Complete;
    Ref<engine::Node> LimitFrame;
    Ref<engine::Text> LimitText;

    void SetupStatus(MATERIAL_TYPE type, int materialId, int itemCount, int nowCount, int baseCount, bool reset,
                     bool isLimit, int limitCount, int maxCount, bool comp);
};

/// One chest of a draw: gold for a featured prize, bronze otherwise, opened by the result page.
class DefenceRaidResultStatus : public engine::Component
{
public:
    Ref<MultiIcon> _MultiIcon;
    Ref<engine::Image> _TreasureBronzeClose;
    Ref<engine::Image> _TreasureBronzeOpen;
    Ref<engine::Image> _TreasureGoldClose;
    Ref<engine::Image> _TreasureGoldOpen;
    Ref<engine::Image> _IconGloss;
    Ref<engine::Animator> _Animator;

    std::optional<api::BoxResult> _MyReward;

    void SetReward(const api::BoxResult& reward);
    void SetRewardToObject(const std::optional<api::BoxResult>& reward);
    void ClearBoxObject();
    void OpenItemBox();
    void ViewItemBox();
    void OpenTreasureBox();
    void SkipBoxAnimation();
    bool IsAnimationEnd() const { return _IsAnimationEnd; }
    /// Not called yet: a box result that tells materials apart would call this.
    int _MaterialType() const { return _MyReward ? _MyReward->material_type : 0; }

private:
    engine::Task _OpenBoxAsync();
    engine::Task _ViewBoxAsync();

    Ref<engine::Image> _TargetTreasureBoxClose;
    Ref<engine::Image> _TargetTreasureBoxOpen;
    bool _IsAnimationEnd = false;
};

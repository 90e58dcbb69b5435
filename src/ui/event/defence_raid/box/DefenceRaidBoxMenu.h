/*
 * Declares a prize box screen that keeps its point, price and count state in plain members and
 * runs its longer steps as coroutine tasks. Button handlers are public while the tasks stay
 * private, so other code enters through RequestStart, RequestReStart and the handlers.
 */
#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

namespace api
{
// The forward declaration is enough because this header names the type only inside references to
// vectors. A source file that reads the results needs the full definition.
struct BoxResult;
}
namespace engine
{
class Button;
class ScrollView;
} // namespace engine

class BoxGachaRewardStatus;
class DefenceRaidResultStatus;
class PacketObjectDefenceRaidBoxExecute;

/// The defence raid's point box: a finite loop of prizes, bought chest by chest with contribution points, whose drawn
/// chests open one after another.
class DefenceRaidBoxMenu : public HudManagerBase
{
public:
    // The constructor hands RESULT, the last value, to HudManagerBase. A canvas added after it
    // means changing the constructor too if the last value is still to be passed.
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
        RESULT,
    };

    Ref<engine::Node> InfoButton;
    Ref<engine::Text> UserPointText;
    Ref<engine::Text> BoxRemainText;
    // Both draw buttons and the reset button come as a pair of nodes, one enabled and one
    // disabled. The two draw pairs also have a price text for each state, so a price change
    // concerns both texts.
    Ref<engine::Node> SingleButton;
    Ref<engine::Node> SingleButtonDisabled;
    Ref<engine::Text> UsePointSingle;
    Ref<engine::Text> UsePointSingleDisable;
    Ref<engine::Node> MultipleButton;
    Ref<engine::Node> MultipleButtonDisabled;
    Ref<engine::Text> UsePointMultiple;
    Ref<engine::Text> UsePointMultipleDisable;
    Ref<engine::Text> MultipleCountText;
    Ref<engine::Node> ResetButton;
    Ref<engine::Node> ResetButtonDisable;
    Ref<engine::Node> ListBoxRewardRoot;
    Ref<engine::ScrollView> ListBoxRewardRect;
    Ref<engine::Node> ListBoxResultRewardRoot;
    Ref<BoxGachaRewardStatus> BoxRewardBase;
    Ref<DefenceRaidResultStatus> ResultStatusBase;
    Ref<engine::Button> ResultCloseButton;
    float ResultBoxOpenWaitTime = 0.1f;
    int SingleCount = 1;
    int MultipleMaxCount = 10;

    // Held in 64 bits, like the argument of OnGachaExecReload and the points taken by
    // MultipleCountFor; passing it through an int could cut off a large total.
    int64_t UserPoint = 0;
    int GroupId = 0;
    int BoxId = 0;
    int DefenceRaidId = 0;
    int WorldId = 0;
    int SinglePoint = 0;
    int MultipleCount = 0;
    int MultiplePoint = 0;
    int ExecuteCount = 0;
    std::vector<Ref<DefenceRaidResultStatus>> ResultStatusList;
    std::function<void(int64_t)> OnGachaExecReload;

    DefenceRaidBoxMenu() : HudManagerBase(CanvasType::RESULT) {}

    void RequestStart(int defenceRaidId, int worldId, std::function<void(int64_t)> onGachaExecReload);
    void RequestReStart();

    void OnSingleButton();
    void OnMultipleButton();
    void OnResetButton();
    void OnInfo();
    void OnCloseButton();
    void OnResultBack();
    void ExecuteReqestStart();
    void BoxResetReqest();

    void SetScrollItem();
    void SetResultParam(const std::vector<api::BoxResult>& rewards);

    /// The chests that the points pay for, from `singleCount` up to `most`; a box whose chests cost nothing sells the
    /// most at once.
    static int MultipleCountFor(int64_t userPoint, int price, int most, int singleCount);

    bool _NeedUpdateUserData = false;

private:
    engine::Task SettingBoxGacha();
    engine::Task ExecuteGacha();
    engine::Task StartAnimation();
    engine::Task Reset();
    engine::Task CloseSeqence();
    void _ConfirmDraw(int count, int price);
    void _ApplyLocally(const std::vector<api::BoxResult>& rewards);

    Ref<PacketObjectDefenceRaidBoxExecute> _ExecutePacket;
};

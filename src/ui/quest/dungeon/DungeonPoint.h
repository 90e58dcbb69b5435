#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class DungeonMapIconSetting;

namespace engine
{
class Animator;
}

/// One floor on a dungeon's map: its marker, name, icon, lock, treasure chest and cost.
class DungeonPoint : public engine::Component
{
public:
    struct Param
    {
        int QuestId = 0;
        std::string Name;
        Ref<DungeonMapIconSetting> Icon;
        int Stamina = 0;
        bool IsLocked = false;
        /// A cleared floor that the player can fall back to.
        bool IsBase = false;
        bool IsBoss = false;
    };

    using Callback = std::function<void(int questId)>;

    Ref<engine::Animator> PointGroup;
    Ref<engine::Animator> TextFrameGroup;
    /// Only old dungeons mark their bases.
    Ref<engine::Animator> BaseIconGroup;
    Ref<engine::Animator> LockGroup;
    Ref<engine::Image> NormalPoint;
    Ref<engine::Image> BossPoint;
    Ref<engine::Text> TitleText;
    Ref<engine::Node> EffectPointSpark;
    Ref<engine::Node> EffectPointSparkForBoss;
    std::vector<Ref<engine::Image>> AlertStamina;
    Ref<engine::Node> StaminaObj;
    Ref<engine::Image> TreasureUnOpen;
    Ref<engine::Image> TreasureOpen;

    /// Leaves everything but the icon hidden.
    void SetupParam(const Param& param);
    /// Reveals it.
    void Active(bool isAnimation, bool isBoss);
    /// Colours the marker as reachable or not.
    void SetPoint(bool isActive);
    void SetActiveForBg(bool isActive, bool isAnimation);
    /// Has an open floor show a lock after all, so that its opening can be seen.
    void ShowLock();
    /// Shows or takes away the lock of a locked floor; a lock taken away leaves the floor open to taps.
    void SetActiveLockIcon(bool isActive, bool isAnimation);
    void SetFirstReward(bool isClear);
    void SetEmptyReward();
    /// Without a callback the marker cannot be pressed.
    void SetButtonCallback(Callback onClick);
    void SetButtonRewardCallback(Callback onClick) { _OnClickReward = std::move(onClick); }
    void SetLockCallback(Callback onClick) { _OnViewCondition = std::move(onClick); }

    void OnClick();
    void OnClickReward();
    void OnViewCondition();

    int QuestId() const { return _Param.QuestId; }
    bool IsBoss() const { return _Param.IsBoss; }
    bool IsBase() const { return _Param.IsBase || _Param.IsBoss; }
    bool IsLocked() const { return _Param.IsLocked; }
    /// What `SetPoint` was last told.
    bool CanGo() const { return _CanGo; }
    /// In the map's content.
    Vec2 Position() const;
    /// Where the character stands on it.
    Vec2 StandingPosition() const;

private:
    engine::Task _ActiveAnimationAsync(bool isBoss);
    void _StaminaAlert();
    engine::Color _MarkerColor() const;
    /// Calls `step` with 0 to 1 over a second, or with 1 alone while the point is out of sight.
    void _Blend(Ref<engine::Node> owner, std::function<void(float)> step);

    Param _Param;
    Ref<DungeonMapIconSetting> _Icon;
    bool _CanGo = false;
    Callback _OnClick;
    Callback _OnClickReward;
    Callback _OnViewCondition;
};

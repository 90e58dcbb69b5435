#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/battle/StampKind.h"
#include "ui/battle/hud/widgets/BattleHudStamp.h"

#include <vector>

class BattleHudGameContext;
class CanvasGroupManagerOld;
class InfiniteScroll;

namespace engine
{
class Animator;
}

/// One page of the stamp palette, whose stamps pop in and out one after another.
class BattleStampGroup : public engine::Component
{
    REFLECTED;

public:
    static constexpr int SlotCount = 8;
    static constexpr int NoSlot = -1;

    /// Fills the next free slot, and gives its button.
    Ref<engine::Button> AddStamp(Shared<engine::Sprite> picture);
    Ref<engine::Button> StampButton(int slot) const;
    int GetActiveButtonCount() const { return _ActiveCount; }
    void OpenButtonList();
    /// `buttonNum` is the slot that was tapped, or NoSlot.
    void CloseButtonList(int buttonNum);

protected:
    void OnEnabled() override;

private:
    void _Trigger(int slot, std::string_view trigger);
    engine::Task _Open();
    engine::Task _Close(int buttonNum);

    std::vector<Ref<engine::Animator>> _StampAnimatorList;
    /// Each carries a slot's image and button.
    std::vector<Ref<engine::Node>> _StampAnchorList;
    int _ActiveCount = 0;
};

/// The palette from which a player of a multiplayer battle picks a stamp. The multiplayer manager takes the result.
class BattleHudCommunicationMenu : public engine::Component
{
public:
    /// NORMAL is the whole catalogue; the others are short lists that an event offers for a few seconds.
    using StampListType = StampKind;

    static constexpr float TIME_TO_WAIT_FOR_CLICK = 0.5f;

    Ref<CanvasGroupManagerOld> Root;
    Ref<BattleHudStamp> StampBase;
    std::vector<int> StampIdForSmash;
    std::vector<int> StampIdForKillTheLashEnemy;
    std::vector<int> StampIdForGetRainbowBox;
    std::vector<int> StampIdForGetItRecovered;
    std::vector<int> StampIdForDied;
    /// Active while the menu counts as open.
    Ref<engine::Node> CommunicaitonPlate;
    Ref<InfiniteScroll> InfiniteScrollStampGroup;
    std::vector<Ref<engine::Animator>> ScrollButtonList;
    /// Places the plate: the whole palette where the player asked for it, a short list at the foot of the screen,
    /// under the arena.
    Ref<engine::Animator> PlatePlacement;

    void Request(const BattleHudGameContext& game, int listType);
    void OnStamp(int stampId);
    /// Closes with the animation, and at once.
    void OnCancel();
    void Cancel();
    void ClearResult();
    void ResetTimerToWait() { _TimerToWaitForClick = 0.0f; }
    /// Taps a random stamp of the first page.
    /// Not called yet: a device that plays by itself would send its stamps through this.
    void AutoTapStamp();

    bool IsBusy() const;
    bool IsResult() const { return _IsResult; }
    int StampId() const { return _StampId; }
    /// The whole catalogue is open, as the player asked, rather than a short list that the battle offered.
    bool IsShowingAllStamps() const { return IsAllStampMode; }
    bool IsPossibleToPpenOrClose() const { return _TimerToWaitForClick > TIME_TO_WAIT_FOR_CLICK; }

protected:
    void OnCreated() override;
    void OnFrame() override { _TimerToWaitForClick += engine::Time::Delta(); }

private:
    /// The highest list type that may replace the open list.
    enum class StampPriority
    {
        MAX = 0,
        HIGH = 10,
        NONE = 99,
    };

    /// None for the whole catalogue.
    const std::vector<int>* _IdsOf(int listType) const;
    std::vector<Ref<BattleStampGroup>> _Pages() const;
    void _SetupStampButton();
    void _Banish(int index);
    engine::Task StampBanishAnimationAsync(int index);
    engine::Task _CloseLater();

    bool _IsResult = false;
    int _StampId = 0;
    engine::TaskHandle _Banishing;
    /// The stamps on show, in their order.
    std::vector<StampFormat> _StampDataList;
    float _TimerToWaitForClick = 0.0f;
    /// The picks that this opening still accepts.
    int StampCount = 0;
    bool IsAllStampMode = false;
    float PreScrollAncherPos = 0.0f;
    StampPriority CurrentPriority = StampPriority::NONE;
};

#pragma once

#include "core/Core.h"
#include "core/Defines.h"
#include "engine/ui/WidgetsFwd.h"

class AnimationHandler;
class DungeonLineAnimation;
class DungeonMapIconSetting;
class DungeonPoint;
class DungeonStamina;
class HomeCharacterAnchor;
class UserDataArea;
class UserDataQuest;
struct RequestOutcome;

/// The scrolling map of a dungeon's floors, with the party's leader on one of them. It builds itself for each visit
/// and then presents what has happened. The two kinds of dungeon derive from it.
class DungeonMap : public engine::Component
{
public:
    static constexpr int RECOVERY_SAPPHIRE = 10;

    /// Copied for the start, for a floor in the middle and for one to the side.
    Ref<DungeonPoint> DungeonStart;
    Ref<DungeonPoint> DungeonOne;
    Ref<DungeonPoint> DungeonHalf;
    /// Copied by a floor's line id.
    std::vector<Ref<DungeonLineAnimation>> DungeonLines;
    Ref<engine::UiRect> DungeonContent;
    Ref<engine::ScrollView> DungeonMapScrollRect;
    Ref<HomeCharacterAnchor> DungeonCharacterModel;
    Ref<AnimationHandler> DungeonCharacterAnchor;
    Ref<engine::Node> DungeonCharacterSmoke;
    Ref<engine::Text> DungeonHeaderTitleText;
    Ref<AnimationHandler> DungeonWorldStartAnimation;
    Ref<engine::Text> DungeonWorldStartText;
    Ref<AnimationHandler> DungeonQuestClearAnimation;
    Ref<AnimationHandler> DungeonBossEncountAnimation;
    Ref<AnimationHandler> DungeonQuestAllCompleteAnimation;
    Ref<DungeonStamina> DungeonInStamina;

    /// Walks the leader to the floor and then opens its quest.
    void CallbackOnDungeonQuestMenu(int questId);
    /// When it cannot, the player is offered a refill.
    bool CanAfford(int stamina);
    const std::vector<Ref<DungeonPoint>>& Points() const { return _CurrentDungeonPointList; }

    void OnScrollUpButtonClick() { _JumpToBase(true); }
    void OnScrollDownButtonClick() { _JumpToBase(false); }
    void OnValueChangedAtDungeonMapScroll() { _SetVisiblePointFromDungeonPoint(); }

protected:
    /// What both kinds' tables say of a floor.
    struct Floor
    {
        std::string Name;
        Vec2 Position;
        Ref<DungeonMapIconSetting> Icon;
        int LineId = 0;
        int Stamina = 0;
        bool IsBoss = false;
    };

    /// What one visit has to show.
    struct Visit
    {
        bool isFromBattle = false;
        bool isWon = false;
        int wentQuestId = 0;
        /// 0 for a dungeon without a final floor.
        int lastBossQuestId = 0;
        std::vector<int> newOpenQuestIdList;
        Shared<UserDataArea> area;

        bool isOpenDungeonTitleAnimation = false;
        bool isOpenQuestClearAnimation = false;
        bool isQuestAllComplete = false;
        bool isQuestFailedAnimation = false;
        bool isCanGoToChallengedQuest = false;
        bool isBossEncount = false;
        /// The deepest floor that can be entered.
        int latestQuestId = -1;
        float contentsHeight = 0.0f;
        float contentsHeightBeforeOpen = 0.0f;

        Ref<DungeonPoint> clearDungeonPoint;
        std::vector<Ref<DungeonPoint>> newOpenDungeonPoint;
        std::vector<Ref<DungeonLineAnimation>> newOpenDungeonLine;
        std::vector<Ref<DungeonPoint>> openLockDungeonPoint;
    };

    /// Replaces whatever is being built or shown. `finish` is none unless the player is back from `wentQuestId`.
    template <class FinishRequest>
    void _UpdateDungeon(int worldId, int wentQuestId, Ref<FinishRequest> finish, int beforeRank)
    {
        Visit visit;
        if (finish)
            visit = {.isFromBattle = true, .isWon = finish->IsSuccess, .wentQuestId = wentQuestId};
        if (finish && finish->ReceiveData)
            visit.newOpenQuestIdList = finish->ReceiveData->new_open_quest_ids;
        _BeginVisit(worldId, std::move(visit), beforeRank);
    }

    /// The menu, which runs the map's tasks because it stays active while its canvases are closed.
    virtual Ref<engine::Component> _Host() const = 0;
    /// Readies the player's data and sets the visit's area and last boss.
    virtual engine::Task _Prepare() = 0;
    virtual std::string _Title() const = 0;
    virtual Floor _FloorOf(int questId) const = 0;
    /// Whether the floor is open to the player, and whether it shows a lock.
    virtual bool _CanGo(const UserDataQuest& quest) const = 0;
    virtual bool _IsLocked(const UserDataQuest& quest) const = 0;
    /// The last step of building: the selection, and which presentations are left out.
    virtual void _FinishBuild() = 0;
    virtual Ref<AnimationHandler> _ClearLetter() = 0;
    /// What follows the opening of new floors, up to the help windows.
    virtual engine::Task _PresentAftermath() = 0;
    /// The scroll buttons' destination, or none.
    virtual Ref<DungeonPoint> _NextBase(const DungeonPoint& from, bool isUpwards) const = 0;
    virtual void _CallQuest(int questId) = 0;
    virtual void _ShowFirstRewards(int questId) = 0;
    virtual void _ExplainLock(int questId) = 0;
    virtual void _SetUpStamina();
    virtual Shared<RequestOutcome> _RequestRefill() = 0;
    /// Brings the other gauges in line after a refill.
    virtual void _OnRefilled() = 0;

    Ref<DungeonPoint> _AddPoint(const Floor& floor);
    Ref<DungeonLineAnimation> _AddLine(const DungeonPoint& point, int lineId);
    Ref<DungeonPoint> _FindPoint(int questId) const;
    void _SetDungeonAnchor(int questId, bool isMoveScroll, bool isSmokeOpen);
    void _SetDungeonMapPositionOfScrollRect(float y);
    void _SetDungeonMapPositionOfScrollRectAsync(float y);
    Ref<engine::UiRect> _CharacterRect() const;
    /// Opens a help window unless `isDone`, which it sets and saves.
    void _ShowHelpOnce(bool& isDone, int partId);
    static engine::Task _WaitForServer();

    int _WorldId = 0;
    Visit _Visit;
    std::vector<Ref<DungeonPoint>> _CurrentDungeonPointList;
    int _NowSelectedDungeonQuestID = -1;

private:
    void _BeginVisit(int worldId, Visit visit, int beforeRank);
    engine::Task _UpdateDungeonAsync();
    void _JudgeVisit();
    void _Build();
    void _AddFloor(const UserDataQuest& quest);
    void _ShowLeader();

    engine::Task _Present();
    engine::Task _PresentClear();
    engine::Task _PresentNewFloors();
    static engine::Task _Play(Ref<AnimationHandler> animation, std::string sound = {});

    engine::Task _SetDungeonAnchorAsync(int questId);
    engine::Task _GlideToAsync(float y);
    engine::Task MoveAndCallQuest(int questId);
    void _PlaceCharacter(int questId);
    void _SetContentY(float y);
    void _SetVisiblePointFromDungeonPoint();
    void _JumpToBase(bool isUpwards);
    void _Restart(engine::Task task, const char* name);

    engine::Task _SetDungeonStaminaDungeon();
    void _ConfirmDungeonSapphireEnough();
    engine::Task _ProcessRecoverStamina();

    bool _IsBasePointMoving = false;
    bool _IsDungeonStaminaRecovering = false;
    int _BeforeRank = DEFINES::UNINITIALIZE_BEFORE_RANK;
};

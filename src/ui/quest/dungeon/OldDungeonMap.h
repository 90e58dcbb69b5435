#pragma once

#include "ui/quest/dungeon/DungeonMap.h"

class BattleContext;
class QuestMenu;

/// The map of an old dungeon, inside the quest menu. Cleared floors close behind the player, a loss sends the
/// leader back to the last base, and some floors open only for a time.
class OldDungeonMap : public DungeonMap
{
public:
    Ref<QuestMenu> Menu;
    Ref<engine::Text> DungeonQuestClearAnimationText;
    Ref<engine::Node> DungeonCharacterRollingSmokeParticle;

    /// `context` is that of a battle just fought in this dungeon, or none. It is not kept.
    void Show(int worldId, Ref<BattleContext> context, int beforeRank = DEFINES::UNINITIALIZE_BEFORE_RANK);
    /// Readies the gauge of the quest menu's top screen, asking the server the first time.
    void SetUpTopStamina();
    /// Advances both of the quest menu's gauges after a refill elsewhere.
    void _UpdateQuestStamina();
    /// Called after a refill here. Only the first callback is kept.
    void SetCallbackUpdateOldStamina(std::function<void()> onOldStamina);

protected:
    void OnFrame() override;

private:
    Ref<engine::Component> _Host() const override;
    engine::Task _Prepare() override;
    std::string _Title() const override;
    Floor _FloorOf(int questId) const override;
    bool _CanGo(const UserDataQuest& quest) const override;
    bool _IsLocked(const UserDataQuest& quest) const override;
    void _FinishBuild() override;
    Ref<AnimationHandler> _ClearLetter() override;
    engine::Task _PresentAftermath() override;
    Ref<DungeonPoint> _NextBase(const DungeonPoint& from, bool isUpwards) const override;
    void _CallQuest(int questId) override;
    void _ShowFirstRewards(int questId) override;
    void _ExplainLock(int questId) override;
    void _SetUpStamina() override;
    Shared<RequestOutcome> _RequestRefill() override;
    void _OnRefilled() override;

    void _SelectLastPlayed();
    void _LockGatesOnce();
    engine::Task _Retreat();
    engine::Task _RollTo(Vec2 goal);
    engine::Task _OpenLocks();
    void _ShowMilestoneHelp();
    void _OfferTimedOpening(int questId);
    engine::Task _OpenQuest(int questId);
    engine::Task _SetDungeonStaminaTop();

    /// The first world's help windows that this visit has earned, judged while the map is built.
    struct Milestones
    {
        bool isTutorialBossEncountFirstTime = false;
        bool isTutorialBossKilledFirstTime = false;
        bool isDoneDungeonClear31 = false;
        bool isDoneDungeonClear60 = false;
        bool isDoneDungeonClear77 = false;
    };
    void _JudgeMilestones();

    Milestones _Milestones;
    bool _IsCharacterRolling = false;
    std::function<void()> _OnUpdateOldStamina;
};

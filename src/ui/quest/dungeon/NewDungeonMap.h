#pragma once

#include "ui/quest/dungeon/DungeonMap.h"

class DungeonMenu;
class PacketObjectDungeonFinish;

/// The map of the dungeon menu. Its floors stay open, and a dungeon that is still growing ends in a placeholder.
class NewDungeonMap : public DungeonMap
{
public:
    Ref<DungeonMenu> Menu;
    Ref<AnimationHandler> DungeonBossClearAnimation;

    /// `finish` is that of a battle just fought on the floor `questId`, or none.
    void Show(int worldId, int questId, Ref<PacketObjectDungeonFinish> finish, int beforeRank);
    /// None for a floor that the player has not reached.
    Shared<UserDataQuest> PlayersFloor(int questId) const;

private:
    Ref<engine::Component> _Host() const override;
    engine::Task _Prepare() override;
    std::string _Title() const override;
    Floor _FloorOf(int questId) const override;
    bool _CanGo(const UserDataQuest& quest) const override;
    bool _IsLocked(const UserDataQuest& quest) const override { return !_CanGo(quest); }
    void _FinishBuild() override;
    Ref<AnimationHandler> _ClearLetter() override;
    engine::Task _PresentAftermath() override;
    Ref<DungeonPoint> _NextBase(const DungeonPoint& from, bool isUpwards) const override;
    void _CallQuest(int questId) override;
    void _ShowFirstRewards(int questId) override;
    void _ExplainLock(int questId) override;
    Shared<RequestOutcome> _RequestRefill() override;
    void _OnRefilled() override;

    void _AddPlaceholderBelow(int questId);
};

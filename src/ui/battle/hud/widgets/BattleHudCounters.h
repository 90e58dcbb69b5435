#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>

/// A number that special quests show beside the battle.
class BattleHudCounter : public engine::Component
{
public:
    Ref<engine::Text> CountText;
    /// Played at every change, where the counter has one.
    Ref<engine::TextAnimation> AddPointAnimator;

    /// Shows the counter at 0.
    void Call();
    void SetCount(int count);
    void Clear() { GetNode()->SetActive(false); }

protected:
    explicit BattleHudCounter(const char* suffix = "") : _Suffix(suffix) {}

private:
    const char* _Suffix;
    int _Count = 0;
};

/// The turns that are left to clear the quest in.
class BattleHudQuestClearCount : public BattleHudCounter
{
};

/// The points of a raid or a ranking quest.
class BattleHudRaidPoint : public BattleHudCounter
{
};

/// The damage dealt to a defence raid's boss.
class BattleHudBossTotalDamage : public BattleHudCounter
{
};

/// The arena's damage bonus, in percent.
class BattleHudArenaDamageBonus : public BattleHudCounter
{
public:
    BattleHudArenaDamageBonus() : BattleHudCounter("%") {}
};

/// The turns that an arena battle has left.
class BattleHudArenaRemainingTurn : public BattleHudCounter
{
};

/// The turns until the golem's final mode.
class BattleHudGolemFinalModeCount : public BattleHudCounter
{
};

/// One entry of a timeline of turns.
class BattleHudTimelineIcon : public engine::Component
{
public:
    Ref<engine::Image> Icon;
    Ref<engine::Text> TurnCount;

    /// Not called yet: a timeline that changes its icon would call this.
    void SetIcon(Shared<engine::Sprite> sprite);
    /// `count` starts at 0 and is shown from 1; -1 shows nothing.
    void SetTurnCount(int count);
};

/*
 * Maps game milestones to achievement ids and one leaderboard. Callers report an event, Unlock
 * turns its enumerator into a configured id, and the private setters pass it on unless Disable is
 * set.
 */
#pragma once

#include "core/Singleton.h"

#include <array>

/// Signs the player in to the game services, and turns the game's milestones into achievements and scores.
class GameKitComponent : public Singleton<GameKitComponent>
{
    REFLECTED;

public:
    bool Disable = false;

    void OpenAchievementWindow();
    void OpenLeaderboardWindow();
    void ClearTutorial() { Unlock(TutorialCleared); }
    void ClearWorld(int worldId);
    void ClearMulti() { Unlock(MultiCleared); }
    /// Raids have no achievement.
    void ClearRaid() {}
    void ClearDungeon() { Unlock(DungeonCleared); }
    void OwnGold(int gold);
    void OwnWeapon(int count);
    void DoneEvolution() { Unlock(EvolutionDone); }
    void ClearQuestCount(int count) { _SetLeaderboard(_QuestCountLeaderboardId, count); }

protected:
    void OnFirstFrame() override;

private:
    // The values index _AchievementIds, so inserting or moving one shifts the configured ids after
    // it.
    enum Achievement
    {
        TutorialCleared,
        FirstWorldCleared,
        // Set to 5 so that worlds 1 to 5 fill slots 1 to 5; MultiCleared follows as 6, and
        // AchievementCount comes to 11.
        LastWorldCleared = 5,
        MultiCleared,
        DungeonCleared,
        GoldOwned,
        EquipmentOwned,
        EvolutionDone,
        AchievementCount,
    };

    // The at() call throws for an index outside the array instead of reading past it.
    void Unlock(int achievement) { _SetAchievement(_AchievementIds.at(achievement)); }
    void _SetAchievement(const std::string& id);
    void _SetLeaderboard(const std::string& id, int64_t value);

    std::array<std::string, AchievementCount> _AchievementIds;
    std::string _QuestCountLeaderboardId;
};

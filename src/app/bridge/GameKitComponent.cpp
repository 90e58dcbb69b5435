/*
 * Connects or signs in to the game services on the first frame, then turns game events into
 * unlocks and scores. Disable is tested before each call to the services, because Init is skipped
 * when it is set.
 */
#include "app/bridge/GameKitComponent.h"

#include "app/bridge/GameKit.h"
#include "userdata/persist/PersistFlag.h"

REFLECT(GameKitComponent, engine::Component, FIELDS(Disable, _AchievementIds, _QuestCountLeaderboardId));

void GameKitComponent::OnFirstFrame()
{
    if (Disable)
        return;
    GameKit::Init();
    // The sign-in is offered once; a player who declined is not asked again.
    if (std::exchange(PersistFlag::info.Data().GamekitAutoSignupTried, true))
    {
        GameKit::Connect();
        return;
    }
    // The exchange has already set the flag in memory; flushing before the sign-in means that an
    // interrupted attempt still counts as tried.
    PersistFlag::info.Flush();
    GameKit::SignIn();
}

void GameKitComponent::OpenAchievementWindow()
{
    if (!Disable)
        GameKit::Achievements::Show();
}

void GameKitComponent::OpenLeaderboardWindow()
{
    if (!Disable)
        GameKit::Leaderboards::Show();
}

void GameKitComponent::ClearWorld(int worldId)
{
    // World ids double as achievement values: world 3 unlocks slot 3, while 0 or 6 would name
    // another achievement and is ignored.
    if (worldId >= FirstWorldCleared && worldId <= LastWorldCleared)
        Unlock(worldId);
}

void GameKitComponent::OwnGold(int gold)
{
    constexpr int GoldGoal = 100'000;
    // Nothing remembers an earlier unlock, so every call at or above 100,000 sends it again;
    // 99,999 sends nothing.
    if (gold >= GoldGoal)
        Unlock(GoldOwned);
}

void GameKitComponent::OwnWeapon(int count)
{
    constexpr int EquipmentGoal = 100;
    if (count >= EquipmentGoal)
        Unlock(EquipmentOwned);
}

void GameKitComponent::_SetAchievement(const std::string& id)
{
    if (!Disable)
        GameKit::Achievements::Unlock(id);
}

void GameKitComponent::_SetLeaderboard(const std::string& id, int64_t value)
{
    if (!Disable)
        GameKit::Leaderboards::SubmitScore(id, value);
}

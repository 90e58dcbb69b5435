/*
 * Keeps the running tallies of a battle and passes each change on to the HUD if there is one.
 * Combo and damage build up only in the player's turn, stay readable in their Last fields after a
 * cancel, and are compared with the stored records by the Calc methods. Those methods read the
 * live totals, so they must run before a cancel sets these to zero. The point and turn counters
 * also change their number first and then show the new value.
 */
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/stage/TurnManager.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"
#include "userdata/UserDataCharacter.h"

namespace game_main_counters
{
/// The counters run with or without a HUD.
template <class... Args>
void TellHud(void (BattleHudManager::*operation)(Args...), Args... args)
{
    // Args is deduced from the method pointer and from the arguments alike, so an argument must
    // have exactly the parameter's type; an int for a float parameter would not compile.
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
    {
        ((*hud).*operation)(args...);
    }
}
} // namespace game_main_counters

void GameMain::InitCombo()
{
    ComboNum = 0;
    LastComboNum = 0;
}

void GameMain::AddCombo()
{
    if (!IsPlayerTurn)
    {
        return;
    }
    if (ComboNum == 0)
    {
        game_main_counters::TellHud(&BattleHudManager::ClearCombo);
    }
    LastComboNum = ++ComboNum;
    game_main_counters::TellHud(&BattleHudManager::CallCombo, ComboNum);
}

void GameMain::CancelCombo()
{
    // After a combo of 12 this leaves LastComboNum at 12 and ComboNum at 0; a second cancel in a
    // row makes both 0.
    LastComboNum = std::exchange(ComboNum, 0);
    game_main_counters::TellHud(&BattleHudManager::CancelCombo);
}

bool GameMain::IsComboBusy() const
{
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    // Busy means that the HUD still shows the combo, whatever ComboNum is; without a HUD there is
    // nothing to wait for.
    return hud && hud->IsComboVisible();
}

void GameMain::InitTotalDamage()
{
    TotalDamage = 0;
    LastTotalDamage = 0;
}

void GameMain::AddTotalDamage(int damage)
{
    if (!IsPlayerTurn)
    {
        return;
    }
    // Hits of 0 keep the total at 0, so the clear is also sent for the first hit that does damage.
    if (damage > 0 && TotalDamage == 0)
    {
        game_main_counters::TellHud(&BattleHudManager::ClearTotalDamage);
    }
    TotalDamage += damage;
    LastTotalDamage = TotalDamage;
    game_main_counters::TellHud(&BattleHudManager::CallTotalDamage, TotalDamage);
}

void GameMain::CancelTotalDamage()
{
    LastTotalDamage = std::exchange(TotalDamage, 0);
    game_main_counters::TellHud(&BattleHudManager::CancelTotalDamage);
}

bool GameMain::IsTotalDamageBusy() const
{
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    return hud && hud->IsTotalDamageVisible();
}

void GameMain::CalcComboNumMax()
{
    UpdateBest(ComboNum, ComboNumMax, ComboNumMaxId);
}

void GameMain::CalcTotalDamageMax()
{
    UpdateBest(TotalDamage, TotalDamageMax, TotalDamageMaxId);
}

// Only this player's own characters set records; a tie goes to the later one.
void GameMain::UpdateBest(int value, int& best, std::string& bestCharacterId)
{
    const Ref<PlayerBase> player = TurnManager::Instance()->HeadUnit().As<PlayerBase>();
    // NPCs are PlayerBase units too, so the cast alone does not keep them out. Their PlayerNo is
    // -1, which would make the lookup below throw.
    if (!player || !player->IsPlayer || value < best)
    {
        return;
    }
    const Shared<UserDataCharacter> character =
        BattleContext::Instance()->PartyMember.at(static_cast<size_t>(player->PlayerNo)).Character;
    // In multiplayer the owner is told by user id; alone, each party member that is not a helper
    // counts as the player's own.
    if (character && (IsMulti ? player->MyUserId == MultiManager::Instance()->getUserId() : !character->IsHelper))
    {
        bestCharacterId = character->id;
        best = value;
    }
}

void GameMain::AddKillOnce()
{
    if (std::ranges::any_of(Players, [](const Ref<PlayerBase>& player) { return player && player->IsMyTurn; }))
    {
        ++KillOnceNum;
    }
}

void GameMain::AddRaidPoint(int point)
{
    if (const Ref<RaidManager> raid = RaidManager::Instance(); raid->IsRaid())
    {
        raid->AddPoint(point);
        game_main_counters::TellHud(&BattleHudManager::UpdateRaidPoint, raid->RaidPoint);
    }
    // Not an alternative to the raid: with both active the points go to both, and the HUD ends up
    // with the ranking total because the two share one display call.
    if (const Ref<RankingManager> ranking = RankingManager::Instance(); ranking->IsRanking())
    {
        ranking->AddPoint(point);
        game_main_counters::TellHud(&BattleHudManager::UpdateRaidPoint, ranking->RankingPoint);
    }
}

void GameMain::ShowAchievedBonusOrder()
{
    game_main_counters::TellHud(&BattleHudManager::CallBonusOrderAchieveDemo);
}

void GameMain::ShowAchievedBonusOrderRanking()
{
    game_main_counters::TellHud(&BattleHudManager::CallBonusOrderAchieveDemoRanking);
}

void GameMain::AddBossTotalDamage(int damage)
{
    CumulationBossDamage += damage;
    game_main_counters::TellHud(&BattleHudManager::UpdateBossTotalDamage, CumulationBossDamage);
}

void GameMain::SetQuestTurnCount()
{
    // Both remainders are sent in any kind of battle. With VictoryTurnNum 10, PvPEndTurn 3 and
    // CurrentTurnCount 2, the HUD gets 8 and 1.
    game_main_counters::TellHud(&BattleHudManager::UpdateQuestClearCount, VictoryTurnNum - CurrentTurnCount);
    game_main_counters::TellHud(&BattleHudManager::CallUpdateArenaRemainingTurn, PvPEndTurn - CurrentTurnCount);
}

void GameMain::AddQuestTurnCount()
{
    ++CurrentTurnCount;
    SetQuestTurnCount();
}

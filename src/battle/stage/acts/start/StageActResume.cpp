/*
 * Carries a saved battle record over into a freshly opened battle. Init checks the record's stage
 * number, then restores the stage index, earnings, event scores, unbeaten enemies and party, in
 * part over values that StageActQuestStart has just set. If a continue was still being paid for,
 * Move waits for the menu's answer and revives the party when it was granted. Without a usable
 * record nothing is restored, and the act ends on the first Move.
 */
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/stage/acts/StageActBase.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/battle/BattleHudGameContext.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <algorithm>

/// Puts an interrupted battle back to the start of the stage that it had reached.
class StageActResume : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    using Record = PersistBattleResumeData::BattleResumeData;

    static void RestoreEarnings(const Record& record);
    static void RestoreEventScore(const Record& record, EventScore& score);
    static void RestoreRaid(const Record& record);
    static void RestoreRanking(const Record& record);
    static void RestoreUnbeatenEnemies(const Record& record);
    void RestoreParty(const Record& record) const;
    static bool IsWipedOut(const Record& record);
    void GiveContinue() const;

    /// A continue that the interrupted battle was paying for is being sent again.
    bool IsAwaitingContinue = false;
};

REFLECT(StageActResume, StageActBase);

void StageActResume::Init()
{
    StageActBase::Init();
    // Cleared before the record is checked, so a refused record does not leave the request
    // standing.
    SetFlowFlag("ToResume", false);
    IsAwaitingContinue = false;
    // One past the last stage means that the quest was won and only its report is missing.
    const Record* record = PersistBattleResumeData::GetResumeData();
    // With 3 stages, StageNo 1 to 4 is accepted: 1 gives index 0, and 4 gives index 3, which
    // equals the stage count and sets ToQuestClear. With 0 or 5 the battle starts from its
    // beginning.
    if (!record || record->StageNo < 1 || record->StageNo > Stage().StageCount() + 1)
        return;
    Stage().CurrentStageIndex = record->StageNo - 1;
    if (Stage().CurrentStageIndex == Stage().StageCount())
        SetFlowFlag("ToQuestClear", true);

    RestoreEarnings(*record);
    if (RaidManager::Instance()->IsRaid())
        RestoreRaid(*record);
    if (RankingManager::Instance()->IsRanking())
        RestoreRanking(*record);
    Game().IsEvacuation = record->EarnEvacuationFlg;
    Game().BossLoseTransactionId = record->BossLoseTransactionId;
    Game().CumulationBossDamage = record->CumulationBossDamage;
    RestoreUnbeatenEnemies(*record);
    Turns().GameTurnCount = record->TurnCount;
    RestoreParty(*record);
    // Comes last because it is handed the HUD context, which RestoreEarnings has filled by now.
    IsAwaitingContinue = Hud().CallContinueResend(Game().BattleHudGameContext);
}

void StageActResume::Move()
{
    if (IsAwaitingContinue)
    {
        // Asked on each call until the menu has a result. An answer other than continue ends the
        // act with the party as it was restored.
        if (!Hud().IsContinueMenuIsResult())
            return;
        if (Hud().IsContinueMenuIsContinue())
            GiveContinue();
    }
    EndAction();
}

/// The stage starts again, and the party that was paid for goes into it whole.
void StageActResume::GiveContinue() const
{
    for (const Ref<PlayerBase>& player : Game().Players)
    {
        // Only the dead are raised, but the HP is filled for everyone, so survivors start the
        // stage at full health too.
        if (player->IsDead)
            player->Resurrect(1, UnitBase::RESURRECT_TYPE::SHIFT_STATE_RESURRECT, false);
        player->DamageCtrl->FillHP();
    }
    // The saved record is changed only if it belongs to this quest, by category and id.
    if (PersistBattleResumeData::CheckResumeData(Context().QuestCategory, Context().QuestId))
        PersistBattleResumeData::GetResumeData()->GiveContinue();
}

void StageActResume::RestoreEarnings(const Record& record)
{
    GameMain& game = Game();
    game.TotalDamageMaxId = record.MaxDamage.character_player_character_id;
    game.TotalDamageMax = record.MaxDamage.count;
    game.ComboNumMaxId = record.MaxHit.character_player_character_id;
    game.ComboNumMax = record.MaxHit.count;
    game.AddGold = record.AddGold;
    game.AlivePlayerNum = record.EarnAlivePlayerCount;

    BattleHudGameContext& hud = *game.BattleHudGameContext;
    // The HUD shows both sums together: 100 in AddGold and 250 in EarnGold give 350, while the
    // game's own AddGold stays at 100.
    hud.EarnGold = record.AddGold + record.EarnGold;
    hud.EarnTreasureCopper = record.EarnTreasureCopper;
    hud.EarnTreasureSilver = record.EarnTreasureSilver;
    hud.EarnTreasureGold = record.EarnTreasureGold;
    hud.EarnTreasureRainbow = record.EarnTreasureRainbow;
    hud.EarnSecretNoteCopper = record.EarnSecretNoteCopper;
    hud.EarnSecretNoteSilver = record.EarnSecretNoteSilver;
    hud.EarnSecretNoteGold = record.EarnSecretNoteGold;
    hud.EarnSecretNoteRainbow = record.EarnSecretNoteRainbow;
}

// Raid and ranking share this part, since both managers can be passed as an EventScore. The saved
// points come from the same record field for both.
void StageActResume::RestoreEventScore(const Record& record, EventScore& score)
{
    Game().BackAttackCount = record.EarnBackAttackCount;
    Game().UseMagicCount = record.EarnUseMagicCount;
    score.AlivePlayerCount = record.EarnAlivePlayerCount;
    score.AddOneShotKill(record.EarnOneShotKillCount);
    score.AddUsedManaCount(record.EarnUsedManaCount);
    Hud().UpdateRaidPoint(record.EarnRaidPoint);
}

void StageActResume::RestoreRaid(const Record& record)
{
    RaidManager& raid = *RaidManager::Instance();
    raid.RaidPoint = record.EarnRaidPoint;
    raid.isAchievedBonusOrder = record.EarnIsAchievedBonusOrder;
    RestoreEventScore(record, raid);
    if (raid.isAchievedBonusOrder)
        Hud().SetAchievedBonusOrder();
}

void StageActResume::RestoreRanking(const Record& record)
{
    RankingManager& ranking = *RankingManager::Instance();
    ranking.RankingPoint = record.EarnRaidPoint;
    ranking.ResumeAchievedOrders(record.EarnIsAchievedOrderIds);
    RestoreEventScore(record, ranking);
    // These three counts are restored for a ranking battle only; a raid leaves them as they are.
    Game().StatusAilmentCount = record.EarnStatusAilmentCount;
    Game().BossDownCount = record.EarnBossDownCount;
    Game().HitWeakCount = record.EarnHitWeakCount;
    Hud().SetAchievedBonusOrderRanking();
}

void StageActResume::RestoreUnbeatenEnemies(const Record& record)
{
    if (!Context().PacketQuestFinish)
        return;
    std::vector<api::StageResult>& stages = Context().PacketQuestFinish->SendData->unbeat_enemies;
    // Entries are matched by index, so the counts have to agree. If the record has 2 stages and
    // the request 3, the full list from StageActQuestStart stays and every placement counts as
    // unbeaten.
    if (stages.size() != record.UnbeatEnemies.size())
        return;
    for (size_t i = 0; i < stages.size(); ++i)
        stages[i].position_ids = record.UnbeatEnemies[i].position_ids;
}

/// A wiped-out party writes no stage start, and a stage clear raises the fallen before the next one: so a record in
/// which nobody stands was not written by a battle that can go on, unless the party had retreated.
bool StageActResume::IsWipedOut(const Record& record)
{
    // After a retreat a party with nobody standing is a valid state, so its fallen stay down.
    if (record.EarnEvacuationFlg)
        return false;
    const PlayerList& players = Game().Players;
    for (size_t i = 0; i < players.size(); ++i)
    {
        // A member whom the record misses keeps the HP it was created with.
        if (i >= record.CharData.size() || !record.CharData[i] || record.CharData[i]->Hp > 0)
            return false;
    }
    // An empty party is not a wiped-out one. For two players with saved HP 0 and 0 this gives
    // true; with 0 and 40 the loop has already returned false.
    return !players.empty();
}

void StageActResume::RestoreParty(const Record& record) const
{
    const PlayerList& players = Game().Players;
    const bool isWipedOut = IsWipedOut(record);
    if (isWipedOut)
        Log::Warning("The saved battle has nobody standing; its fallen rise with 1 HP, as after a stage clear.");
    // Stops at the shorter list, so surplus players keep their fresh state and surplus records are
    // ignored.
    for (size_t i = 0; i < std::min(players.size(), record.CharData.size()); ++i)
    {
        if (!record.CharData[i])
            continue;
        const Record::CharacterData& saved = *record.CharData[i];
        PlayerBase& player = *players[i];
        // Saved HP of 0 and 40 leaves the first player lying and gives the second 40; 0 and 0
        // without a retreat gives both 1 HP.
        if (saved.Hp > 0)
            player.DamageCtrl->SetHP(saved.Hp);
        else if (isWipedOut)
            player.DamageCtrl->SetHP(1);
        else
            player.LieFallen();
        // Keeps the saved value within this character's present limits: with a ManaMax of 100, 120
        // becomes 100 and -5 becomes 0.
        player.Mana = std::clamp(saved.Mana, 0, player.ManaMax);
        // Serves only as the sorting key below, where the final number is assigned.
        player.PlayerOrder = saved.PlayerOrder;
        player.Position = saved.PlayerPosition;
        player.Rotation = saved.PlayerRotation;
        player.OnceAliveFlag = saved.OnceAliveFlag;
        player.SelfResurrectionCount = saved.SelfResurrectionCount;
    }

    // Numbered afresh, because a cycle of turns needs each place exactly once whatever the file says.
    PlayerList& entryOrder = Stage().PlEntryList;
    entryOrder = players;
    // The sort is stable, so players with equal numbers keep their party order. Saved orders 2, 0,
    // 0 for players A, B, C sort to B, C, A and are renumbered B 0, C 1, A 2.
    std::ranges::stable_sort(entryOrder, {}, [](Ref<PlayerBase> player) { return player->PlayerOrder; });
    int order = 0;
    for (const Ref<PlayerBase>& player : entryOrder)
        player->PlayerOrder = order++;
}

/*
 * Keeps the snapshot of an interrupted battle in one file and answers whether it can be resumed.
 * IsOver and CheckResumeData both go through GetResumeData, which deals with a missing or
 * unreadable file. CreateResumeData replaces the snapshot when a quest begins.
 */
#include "userdata/persist/PersistBattleResumeData.h"

TemporaryData<PersistBattleResumeData::BattleResumeData> PersistBattleResumeData::ResumeData(
    "battle_resume.dat", "PersistBattleResumeData.BattleResumeData");

bool PersistBattleResumeData::IsOver()
{
    const BattleResumeData* record = GetResumeData();
    // The moment of expiry itself already counts as expired.
    return !record || engine::WallClock::UtcNow() >= record->ExpiryDate;
}

PersistBattleResumeData::BattleResumeData* PersistBattleResumeData::GetResumeData()
{
    // Checked first, so that a missing file gives null without being reported as a damaged one.
    if (!ResumeData.Exists())
        return nullptr;
    if (BattleResumeData* record = ResumeData.TryData())
        return record;
    // A snapshot that cannot be read cannot be resumed; it is kept for the player, who is told.
    ResumeData.SetAsideAndReport();
    return nullptr;
}

void PersistBattleResumeData::CreateResumeData()
{
    // Deleting has to come first: Init writes the new snapshot, which would otherwise be deleted
    // again.
    ResumeData.Delete();
    ResumeData.Data().Init();
}

bool PersistBattleResumeData::CheckResumeData(QUEST_CATEGORY category, int questId)
{
    // A multiplayer quest never matches, and its check does not touch the file. The expiry date is
    // not looked at here, so a match alone does not mean that the battle can still be resumed;
    // IsOver answers that.
    const BattleResumeData* record = category == QUEST_CATEGORY::MULTI ? nullptr : GetResumeData();
    return record && record->QuestCategory == category && record->QuestId == questId;
}

REFLECT(engine::DateTime, void, FIELDS(Ticks));
REFLECT(PersistBattleResumeData::BattleResumeData::CharacterData, void,
        FIELDS(PlayerId, ShortId, CharacterUserId, CharacterId, Hp, Mana, PlayerOrder, PlayerPosition, PlayerRotation,
               OnceAliveFlag, SelfResurrectionCount));
REFLECT(PersistBattleResumeData::BattleResumeData, void,
        FIELDS(BeginningDate, ExpiryDate, PartyNumber, QuestCategory, WorldId, AreaId, QuestId, StageNo, UnbeatEnemies,
               MaxDamage, MaxHit, TurnCount, AddGold, QuestStartJSON, QuestFinishJSON, ContinueTransactionId,
               ContinueJSON, CharData, EarnGold, EarnTreasureCopper, EarnTreasureSilver, EarnTreasureGold,
               EarnTreasureRainbow, EarnRaidPoint, EarnBackAttackCount, EarnUseMagicCount, EarnIsAchievedBonusOrder,
               EarnOneShotKillCount, EarnUsedManaCount, EarnIsAchievedOrderIds, EarnStatusAilmentCount,
               EarnBossDownCount, EarnHitWeakCount, EarnAlivePlayerCount, EarnSecretNoteCopper, EarnSecretNoteSilver,
               EarnSecretNoteGold, EarnSecretNoteRainbow, OnceAliveFlag, EarnEvacuationFlg, BossLoseTransactionId,
               CumulationBossDamage));

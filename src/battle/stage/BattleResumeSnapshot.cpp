/*
 * Keeps a stored record of the running battle in step with the game. Init writes the starting
 * state from BattleContext, Update later overwrites the progress from the live battle objects, and
 * GiveContinue refills the recorded HP. Init has to come first, because Update leaves the dates,
 * the quest's ids and the start request as they are. Context members and live players are matched
 * by slot index, and each of the three ends its changes with a single flush.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "ui/battle/BattleHudGameContext.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/persist/PersistBattleResumeData.h"

namespace battle_resume_snapshot
{
using Record = PersistBattleResumeData::BattleResumeData;

constexpr double LifetimeHours = 23;
constexpr int OnceAlivePassiveId = 72;

// Saves the start packet that belongs to the category, so that packet must be set in the context
// before Init runs.
std::string SaveStartRequest(const BattleContext& context)
{
    switch (context.QuestCategory)
    {
    case QUEST_CATEGORY::RAID: return context.PacketRaidStart->JsonSave();
    case QUEST_CATEGORY::RANKING: return context.PacketRankingStart->JsonSave();
    case QUEST_CATEGORY::DUNGEON: return context.PacketDungeonStart->JsonSave();
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST: return context.PacketDefenceRaidQuestStart->JsonSave();
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return context.PacketDefenceRaidBossStart->JsonSave();
    // These two categories store no request, and Update leaves their records alone too.
    case QUEST_CATEGORY::MULTI:
    case QUEST_CATEGORY::PVP: return "";
    default: return context.PacketQuestStart->JsonSave();
    }
}

// Lists every position of the stage as still standing, enemies first and then objects, in one
// list. Update later replaces these lists with those of the finish packet.
api::StageResult AllUnbeaten(const api::stage_info& stage)
{
    api::StageResult result;
    result.stage_number = stage.quest_stage.stage_number;
    for (const auto& enemy : stage.enemy_list)
        result.position_ids.push_back(enemy.position.position_id);
    for (const auto& object : stage.om_list)
        result.position_ids.push_back(object.position.position_id);
    return result;
}

/// Who stands in a party slot; none for an empty one.
std::optional<Record::CharacterData> MemberOf(const BattleContext& context, size_t slot)
{
    // The size is tested first so that a short party is never indexed past its end: with three
    // members, slot 3 yields none.
    if (slot >= context.PartyMember.size() || !context.PartyMember[slot].Character)
        return std::nullopt;
    const auto& member = context.PartyMember[slot];
    // Only the identity is filled in here; Init and UpdateParty add the HP and the rest.
    Record::CharacterData data;
    data.PlayerId = member.PlayerId;
    data.ShortId = member.ShortId;
    data.CharacterUserId = member.Character->id;
    data.CharacterId = member.Character->character_id;
    return data;
}

// Raid and ranking share these five counts: two come from GameMain and three from the event's own
// score.
void TakeScore(Record& record, const EventScore& score)
{
    const auto game = GameMain::Instance();
    record.EarnBackAttackCount = game->BackAttackCount;
    record.EarnUseMagicCount = game->UseMagicCount;
    record.EarnAlivePlayerCount = score.AlivePlayerCount;
    record.EarnOneShotKillCount = score.OneShltKillCount();
    record.EarnUsedManaCount = score.UsedManaCount();
}
} // namespace battle_resume_snapshot

void PersistBattleResumeData::BattleResumeData::Init()
{
    using namespace battle_resume_snapshot;
    // The whole record is reset right after this, so nothing from an earlier battle survives. Any
    // new assignment must come after that reset.
    const BattleContext& context = *BattleContext::Instance();
    *this = BattleResumeData();
    BeginningDate = engine::WallClock::UtcNow();
    // A battle begun at 10:00 UTC expires at 09:00 UTC the next day.
    ExpiryDate = BeginningDate.AddHours(LifetimeHours);
    QuestCategory = context.QuestCategory;
    PartyNumber = context.PartyNumber;
    WorldId = context.WorldId;
    AreaId = context.AreaId;
    QuestId = context.QuestId;
    // The stage number and the alive count hold these starting values until the first Update.
    StageNo = 1;
    EarnAlivePlayerCount = PartySize;
    QuestStartJSON = SaveStartRequest(context);
    // The stages come from the quest packet in every category, even where the request saved above
    // belongs to another packet.
    for (const auto& stage : context.PacketQuestStart->ReceiveData->stage_infos)
        UnbeatEnemies.push_back(AllUnbeaten(stage));

    for (int slot = 0; slot < PartySize; ++slot)
    {
        auto& data = CharData[slot] = MemberOf(context, slot);
        // This also guards the indexing of PartyMember below, since an empty result may mean that
        // the slot lies past the end of the party.
        if (!data)
            continue;
        // Built only to read the full HP and the passive skills, so the first snapshot needs no
        // live player.
        const auto stats = BattleContext::CreateBattleDataCharacter(context.PartyMember[slot]);
        data->Hp = stats->hpTotal;
        data->PlayerOrder = slot;
        // One match is enough, and repeats change nothing. Update replaces this with the player's
        // live flag.
        data->OnceAliveFlag = std::ranges::count(stats->passiveSkillId, OnceAlivePassiveId) > 0;
    }
    ResumeData.Flush();
}

// Copies the battle's present state over the record. For multiplayer, PvP and the tutorial it
// returns before touching or flushing anything.
void PersistBattleResumeData::BattleResumeData::Update()
{
    if (BattleContext::IsCategory(QUEST_CATEGORY::MULTI) || BattleContext::IsCategory(QUEST_CATEGORY::PVP) ||
        BattleRootManager::Instance()->IsTutorial)
        return;

    const auto game = GameMain::Instance();
    StageNo = StageCtrl::Instance()->CurrentStageNo();
    // The id is stored together with its amount, as is done for the longest combo below.
    MaxDamage = {game->TotalDamageMaxId, game->TotalDamageMax};
    MaxHit = {game->ComboNumMaxId, game->ComboNumMax};
    TurnCount = TurnManager::Instance()->GameTurnCount;
    EarnAlivePlayerCount = game->AlivePlayerNum;
    EarnEvacuationFlg = game->IsEvacuation;
    BossLoseTransactionId = game->BossLoseTransactionId;
    CumulationBossDamage = game->CumulationBossDamage;
    // Replaces the whole list that Init built, so the finish packet's list has to be current by
    // now.
    UnbeatEnemies = BattleContext::Instance()->PacketQuestFinish->SendData->unbeat_enemies;
    UpdateEarnings();
    UpdateEventScore();
    UpdateParty();
    ResumeData.Flush();
}

// Sets the recorded HP of every filled slot to the player's maximum. The players themselves are
// not changed. The continue's id and JSON are cleared before the same flush, so full HP and an
// emptied continue are stored together.
void PersistBattleResumeData::BattleResumeData::GiveContinue()
{
    const PlayerList& players = GameMain::Instance()->Players;
    // The smaller size bounds the loop because the player list may be shorter than the record's
    // slots.
    for (size_t slot = 0; slot < std::min(players.size(), CharData.size()); ++slot)
    {
        if (CharData[slot])
            CharData[slot]->Hp = players[slot]->DamageCtrl->HPMax();
    }
    ContinueTransactionId.clear();
    ContinueJSON.clear();
    ResumeData.Flush();
}

void PersistBattleResumeData::BattleResumeData::UpdateEarnings()
{
    const BattleHudGameContext& earned = *GameMain::Instance()->BattleHudGameContext;
    // Must be set before EarnGold, which subtracts it. With 500 gold on the HUD and 120 of it
    // added, the record holds 120 and 380, which sum to the HUD's figure.
    AddGold = GameMain::Instance()->AddGold;
    EarnGold = earned.EarnGold - AddGold;
    EarnTreasureCopper = earned.EarnTreasureCopper;
    EarnTreasureSilver = earned.EarnTreasureSilver;
    EarnTreasureGold = earned.EarnTreasureGold;
    EarnTreasureRainbow = earned.EarnTreasureRainbow;
    EarnSecretNoteCopper = earned.EarnSecretNoteCopper;
    EarnSecretNoteSilver = earned.EarnSecretNoteSilver;
    EarnSecretNoteGold = earned.EarnSecretNoteGold;
    EarnSecretNoteRainbow = earned.EarnSecretNoteRainbow;
}

// Each block runs only if its manager exists and its event is active; otherwise the event fields
// keep their earlier values.
void PersistBattleResumeData::BattleResumeData::UpdateEventScore()
{
    if (const auto raid = RaidManager::Instance(); raid && raid->IsRaid())
    {
        battle_resume_snapshot::TakeScore(*this, *raid);
        EarnRaidPoint = raid->RaidPoint;
        EarnIsAchievedBonusOrder = raid->isAchievedBonusOrder;
    }
    if (const auto ranking = RankingManager::Instance(); ranking && ranking->IsRanking())
    {
        const auto game = GameMain::Instance();
        battle_resume_snapshot::TakeScore(*this, *ranking);
        // Ranking points go into the same field as raid points, so if both events were active the
        // ranking would have the last word.
        EarnRaidPoint = ranking->RankingPoint;
        EarnIsAchievedOrderIds = ranking->GetAchievedOrderIds();
        EarnStatusAilmentCount = game->StatusAilmentCount;
        EarnBossDownCount = game->BossDownCount;
        EarnHitWeakCount = game->HitWeakCount;
    }
}

void PersistBattleResumeData::BattleResumeData::UpdateParty()
{
    const PlayerList& players = GameMain::Instance()->Players;
    // Cleared first so that slots without a live player end up empty instead of keeping old data.
    CharData = {};
    for (size_t slot = 0; slot < std::min(players.size(), CharData.size()); ++slot)
    {
        // Who the member is comes from the context, while HP, mana and position come from the
        // player at the same index.
        auto& data = CharData[slot] = battle_resume_snapshot::MemberOf(*BattleContext::Instance(), slot);
        if (!data)
            continue;
        const PlayerBase& player = *players[slot];
        data->Hp = player.DamageCtrl->HP();
        data->Mana = player.Mana;
        data->PlayerOrder = player.PlayerOrder;
        data->PlayerPosition = player.Position;
        data->PlayerRotation = player.Rotation;
        data->OnceAliveFlag = player.OnceAliveFlag;
        data->SelfResurrectionCount = player.SelfResurrectionCount;
    }
}

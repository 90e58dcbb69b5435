/*
 * Gathers the figures of a finished battle and sends them in the packet that belongs to the
 * quest's category. SendResult depends on a fixed order: FillRecords writes the shared figures
 * into the common packet, FinishRequestOf passes them on to the category's packet and adds its own
 * fields, and SendOnce sends the body or repeats a stored one. SendLose stands apart, with its own
 * packet and a transaction id held in GameMain. Both read their packets from BattleContext and
 * answer null when there is nothing to send.
 */
#include "battle/stage/acts/end/BattleReport.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/setup/QuestInfo.h"
#include "engine/platform/Digest.h"
#include "net/api/requests/ArenaRequests.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "ui/battle/BattleHudGameContext.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <algorithm>

namespace battle_report
{
/// The extra gold that the party's best gold-finder brings in.
int GoldBonus()
{
    const GameMain& game = *GameMain::Instance();
    int bestRate = 0;
    // Rates do not add up: members with 10 and 25 give a rate of 25, not 35. A party without the
    // skill stays at 0 and earns no bonus.
    for (const Ref<PlayerBase>& player : game.Players)
        bestRate = std::max(bestRate, player->PassiveParam->GetValue(SkillEffectID::EARN_GOLD_UP_PER));
    const int gold = StageCtrl::Instance()->QuestInfo->BaseGold + game.BattleHudGameContext->EarnGold;
    return engine::ToInt(static_cast<float>(bestRate) * DamageCtrl::FRACTION * static_cast<float>(gold));
}

// Runs before the category's packet is picked, because WithCommonPart hands this packet's data on
// and the figures have to be in it by then.
void FillRecords(api::QuestFinishSend& report)
{
    const GameMain& game = *GameMain::Instance();
    report.max_damage = {game.TotalDamageMaxId, game.TotalDamageMax};
    report.max_hit = {game.ComboNumMaxId, game.ComboNumMax};
    report.smash_count = {game.SmashCount};
    // GoldBonus answers only the extra, not the gold that it was worked out from; AddGold comes on
    // top.
    report.add_gold = GoldBonus() + game.AddGold;
}

/// The category's own request, carrying everything that the common one has gathered.
template <class Packet>
Ref<Packet> WithCommonPart(Ref<Packet> packet)
{
    // The same packet is handed back, so that callers can go straight on to its SendData. It is
    // used without a null test: the context must hold the category's packet whenever that category
    // is played.
    packet->RetrieveEventquestFinishSendData(BattleContext::Instance()->PacketQuestFinish);
    return packet;
}

// A template because the raid and ranking reports are separate types that merely share these three
// field names. RaidManager and RankingManager are both accepted as an EventScore.
template <class Send>
void FillEventScore(Send& report, const EventScore& score)
{
    report.surviving_character_count = score.AlivePlayerCount;
    report.use_mana_count = score.UsedManaCount();
    report.remains_hp_count = score.RemainLifeMaxCount();
}

Ref<PacketObject> RaidFinish(const BattleContext& context)
{
    const RaidManager& raid = *RaidManager::Instance();
    auto& report = *WithCommonPart(context.PacketRaidFinish)->SendData;
    report.is_clear_bonus_order = raid.isAchievedBonusOrder;
    report.one_shot_kill_stage = raid.OneShltKillCount();
    FillEventScore(report, raid);
    return context.PacketRaidFinish;
}

Ref<PacketObject> RankingFinish(const BattleContext& context)
{
    const RankingManager& ranking = *RankingManager::Instance();
    auto& report = *WithCommonPart(context.PacketRankingFinish)->SendData;
    report.vsraid_bonus_order_ids = ranking.GetAchievedOrderIds();
    FillEventScore(report, ranking);
    return context.PacketRankingFinish;
}

Ref<PacketObject> DefenceRaidBossFinish(const BattleContext& context)
{
    auto& report = *WithCommonPart(context.PacketDefenceRaidBossFinish)->SendData;
    report.damage = GameMain::Instance()->CumulationBossDamage;
    // StageActStageClear counts this on the last stage and leaves out the members it had to raise.
    report.alive_number = GameMain::Instance()->AlivePlayerNum;
    return context.PacketDefenceRaidBossFinish;
}

Ref<PacketObject> ArenaFinish(const BattleContext& context)
{
    // The verdict that StageActPvPJudge stored goes out as the enum's number, so reordering
    // PVP_JUDGE_RESULT would change what the server is told.
    WithCommonPart(context.PacketArenaFinish)->SendData->result =
        static_cast<int>(GameMain::Instance()->pvpJudgeResult);
    return context.PacketArenaFinish;
}

Ref<PacketObject> FinishRequestOf(const BattleContext& context)
{
    switch (context.QuestCategory)
    {
    case QUEST_CATEGORY::MULTI: return WithCommonPart(context.PacketMultiFinish);
    case QUEST_CATEGORY::RAID: return RaidFinish(context);
    case QUEST_CATEGORY::RANKING: return RankingFinish(context);
    case QUEST_CATEGORY::DUNGEON: return WithCommonPart(context.PacketDungeonFinish);
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST: return WithCommonPart(context.PacketDefenceRaidQuestFinish);
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return DefenceRaidBossFinish(context);
    case QUEST_CATEGORY::PVP: return ArenaFinish(context);
    // Categories without a packet of their own send the common one, which FillRecords has already
    // completed.
    default: return context.PacketQuestFinish;
    }
}

/// A game that went down after its report was sent cannot know whether the server paid for it, and the battle resumed
/// since then would report differently. The first report is kept, and sent again as it was, so that a server which has
/// paid answers with its first reply instead of refusing a quest that is no longer running.
void SendOnce(const BattleContext& context, PacketObject& request)
{
    // A record of another category or quest does not count, so its stored report can never be sent
    // for this battle. Without a matching record the request is sent but not kept.
    PersistBattleResumeData::BattleResumeData* resume =
        PersistBattleResumeData::CheckResumeData(context.QuestCategory, context.QuestId)
            ? PersistBattleResumeData::GetResumeData()
            : nullptr;
    if (resume && !resume->QuestFinishJSON.empty())
    {
        request.SendBody(resume->QuestFinishJSON);
        return;
    }
    if (resume)
    {
        // Stored and flushed before sending: if the game goes down during the send, the next start
        // already finds this body and repeats it.
        resume->QuestFinishJSON = request.ComposeBody();
        PersistBattleResumeData::ResumeData.Flush();
    }
    request.Send();
}
} // namespace battle_report

Ref<PacketObject> BattleReport::SendResult()
{
    const BattleContext& context = *BattleContext::Instance();
    // A sudden multi battle, or one without a finish packet, reports nothing, and the caller gets
    // null.
    if (context.IsSuddenMulti || !context.PacketQuestFinish)
        return nullptr;
    battle_report::FillRecords(*context.PacketQuestFinish->SendData);
    const Ref<PacketObject> request = battle_report::FinishRequestOf(context);
    battle_report::SendOnce(context, *request);
    return request;
}

Ref<PacketObject> BattleReport::SendLose()
{
    const Ref<PacketObjectDefenceRaidBossLose> request = BattleContext::Instance()->PacketDefenceRaidBossLose;
    if (!request)
        return nullptr;
    // The id is kept in the resume record, so that a retreat reported twice counts once.
    GameMain& game = *GameMain::Instance();
    if (game.BossLoseTransactionId.empty())
        game.BossLoseTransactionId = engine::NewGuid();
    request->TransactionId = game.BossLoseTransactionId;
    // Read afresh on each call. Only the transaction id stays the same between repeats, whereas
    // SendOnce repeats the whole body.
    request->SendData->damage = game.CumulationBossDamage;
    request->Send();
    return request;
}

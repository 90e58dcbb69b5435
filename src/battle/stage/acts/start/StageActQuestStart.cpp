/*
 * Takes a battle from the server's start reply to a loaded, visible field. Init sets what needs no
 * reply, such as the random seeds, the player order and the memory mode. Move then goes through
 * its steps in order: wait for the reply, build QuestInfo from it, fill the finish request, load
 * bundles, reset the counters and load effects. QuestInfo must exist before the later steps, since
 * loading and the HUD both read it. A faulty reply leaves this path and gives the battle up.
 */
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "battle/stage/setup/QuestInfo.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudGameContext.h"

/// Opens a battle: reads the server's reply, prepares the finish request and the HUD, and loads what is loaded once.
class StageActQuestStart : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        REQUEST_PACKET,
        RECEIVE_PACKET,
        LOAD_ASSET_BUNDLE,
        INIT_QUEST,
        WAIT_ASSET_BUNDLE,
        LOAD_VFX,
        END
    };

    static constexpr int GreeterCount = 3;
    static constexpr int TutorialQuestId = 999999;
    static constexpr float FadeInSeconds = 0.5f;
    /// Sets the flights' stream apart from the rules', which start from the same seed.
    static constexpr uint32_t RewardFlightSalt = 0x5f3759dfu;

    void ChooseSeed() const;
    void EnterPlayers() const;
    void ReadReply();
    static void SetUpArena();
    static void SetUpRaid();
    static void SetUpRanking();
    static void ListUnbeatenEnemies();
    // In LOW mode the loading steps are still passed through, but they request nothing for the
    // quest as a whole.
    bool LoadsWholeQuest() const { return Stage().CurrentMemorySaveMode != GameMain::MEMORY_SAVE_MODE::LOW; }
    void LoadBundles() const;
    void LoadEffects() const;
    void InitCounters() const;

    RNO Rno = RNO::INIT;
};

REFLECT(StageActQuestStart, StageActBase);

void StageActQuestStart::Init()
{
    StageActBase::Init();
    Rno = RNO::INIT;
    StageOverlays::CloseTips();
    Waves().Init();
    Hud().SetIsAutomaticButtonActive(!Game().IsMulti || !IsInMultiRoom());
    ChooseSeed();
    EnterPlayers();
    // StageActResume clears this flag again when it starts.
    if (BattleContext::Instance() && Context().ResumeDataExist)
        SetFlowFlag("ToResume", true);
    Stage().QuestStarSeCall = engine::Random::Range(0, GreeterCount);
    // LoadSeparate forces LOW whatever the device's own mode is, which makes LoadsWholeQuest
    // false.
    Stage().CurrentMemorySaveMode =
        Game().LoadSeparate ? GameMain::MEMORY_SAVE_MODE::LOW : GameMain::GetMemorySaveMode();
    // Holds the starting time for now, not a duration.
    Game().QuestPlayTime = static_cast<float>(engine::Time::RealNow());
    Game().BossLoseTransactionId.clear();
}

void StageActQuestStart::ChooseSeed() const
{
    // Every device of a multiplayer battle must start from the same one.
    const Ref<MultiManager> multi = MultiManager::Instance();
    // The session's id and time are the same for its members, so their sum gives a common seed
    // without sending one. A solo battle takes SoloSeed.
    Stage().RandomSeed =
        Game().IsMulti ? static_cast<int>(multi->GetSessionId() + multi->getSessionTime()) : Game().SoloSeed;
    Stage().RuleRandom.Init(static_cast<uint32_t>(Stage().RandomSeed));
    // XOR with a salt that is not zero always gives a different seed: 0 becomes 0x5f3759df here
    // while the rules keep 0.
    Stage().RewardFlightRandom.Init(static_cast<uint32_t>(Stage().RandomSeed) ^ RewardFlightSalt);
}

void StageActQuestStart::EnterPlayers() const
{
    // Players are numbered 0, 1, 2 as they stand in the party. StageActResume puts the order of a
    // saved battle in place of this one.
    Stage().PlEntryList = Game().Players;
    int order = 0;
    for (const Ref<PlayerBase>& player : Game().Players)
        player->PlayerOrder = order++;
}

void StageActQuestStart::Move()
{
    switch (Rno)
    {
    case RNO::INIT:
        // Without a context there is no reply to read, so the step repeats until one exists.
        if (!BattleContext::Instance())
            break;
        SetFlowFlag("IsPvP", IsArena());
        Rno = RNO::REQUEST_PACKET;
        break;
    case RNO::REQUEST_PACKET:
        // ReadReply picks the next step itself: END for a faulty reply, RECEIVE_PACKET otherwise.
        // Until the request succeeds, nothing moves on.
        if (Context().PacketQuestStart && Context().PacketQuestStart->IsSuccess)
            ReadReply();
        break;
    case RNO::RECEIVE_PACKET:
        Rno = RNO::LOAD_ASSET_BUNDLE;
        ListUnbeatenEnemies();
        for (const Ref<PlayerBase>& player : Game().Players)
            player->InitQuestStart();
        break;
    case RNO::LOAD_ASSET_BUNDLE:
        Rno = RNO::INIT_QUEST;
        if (LoadsWholeQuest())
            LoadBundles();
        break;
    case RNO::INIT_QUEST:
        Rno = RNO::WAIT_ASSET_BUNDLE;
        // Runs right after the bundles were requested, so the counters are set up while those are
        // still loading.
        InitCounters();
        break;
    case RNO::WAIT_ASSET_BUNDLE:
        // Effects are requested only once the bundles have arrived.
        if (AssetBundleSystem::Instance()->IsLoading())
            break;
        Rno = RNO::LOAD_VFX;
        if (LoadsWholeQuest())
            LoadEffects();
        break;
    case RNO::LOAD_VFX:
        if (VfxSystem::Instance()->IsLoading())
            break;
        Rno = RNO::END;
        // The picture stays covered until bundles and effects are in, so the player does not see a
        // half-loaded field.
        StageOverlays::FadeIn(FadeInSeconds);
        EndAction();
        break;
    case RNO::END: break;
    }
}

void StageActQuestStart::ReadReply()
{
    Stage().QuestInfo = New<QuestInfo>(*Context().PacketQuestStart->ReceiveData);
    if (const std::string fault = Stage().QuestInfo->FindFault(); !fault.empty())
    {
        // END keeps Move from doing anything more. The fade-in is called here because this path
        // never reaches the step that normally does it.
        Rno = RNO::END;
        StageOverlays::FadeIn(FadeInSeconds);
        GiveUpBattle(fault, true);
        return;
    }

    Rno = RNO::RECEIVE_PACKET;
    // An arena battle returns before the raid and ranking checks, so those are not set up even if
    // their packets exist.
    if (IsArena())
    {
        SetUpArena();
        return;
    }
    if (Context().PacketRaidStart)
        SetUpRaid();
    if (Context().PacketRankingStart)
        SetUpRanking();
}

void StageActQuestStart::SetUpArena()
{
    Hud().CallArenaRemainingTurn();
    Hud().CallArenaDamageRate();
    Hud().CallPvPTrendGauge();
    Hud().SetPvPTrendGaugePlayerName(Context().NpcPlayerName);
}

void StageActQuestStart::SetUpRaid()
{
    const auto& reply = *Context().PacketRaidStart->ReceiveData;
    const auto order = MasterDataSystem::Instance()->RaidBonusOrderData().GetData(reply.raid_bonus_order_id);
    RaidManager& raid = *RaidManager::Instance();
    // An order that the master data lacks becomes type NONE with value 0, while the fever flag is
    // passed on either way.
    raid.SetRaid(order ? order->OrderType() : RAID_BONUS_ORDER_TYPE::NONE, order ? order->n_count : 0, reply.is_fever);
    Hud().CallRaidPoint();
    Hud().CallBonusOrder(static_cast<int>(raid.bonusOrderType), raid.bonusOrderValue);
}

void StageActQuestStart::SetUpRanking()
{
    const auto& reply = *Context().PacketRankingStart->ReceiveData;
    for (const int id : reply.vsraid_bonus_order_ids)
    {
        // Ids without master data are skipped; the HUD is called once, after all the orders are
        // in.
        if (const auto order = MasterDataSystem::Instance()->RankingBonusOrderData().GetData(id))
            RankingManager::Instance()->SetRanking(id, order->n_count, reply.is_fever);
    }
    Hud().CallRaidPoint();
    Hud().CallBonusOrderRanking();
}

/// Every placement starts on the finish request's list and is struck off as it falls.
void StageActQuestStart::ListUnbeatenEnemies()
{
    // Without a finish request there is no list to keep.
    if (!Context().PacketQuestFinish)
        return;
    const api::QuestStartReply& reply = *Context().PacketQuestStart->ReceiveData;
    api::QuestFinishSend& report = *Context().PacketQuestFinish->SendData;
    report.quest_id = reply.quest.quest_id;
    // Emptied first, so that filling it again cannot list a stage twice.
    report.unbeat_enemies.clear();
    for (const api::stage_info& stage : reply.stage_infos)
    {
        // Each stage gets an entry in the reply's order, even when it has no placements.
        // StageActResume depends on this, as it compares the number of entries and matches them by
        // index.
        api::StageResult& result = report.unbeat_enemies.emplace_back();
        result.stage_number = stage.quest_stage.stage_number;
        // Enemies and objects share one list: 3 enemies and 2 objects give 5 ids, the enemies'
        // first.
        for (const api::enemy_info& enemy : stage.enemy_list)
            result.position_ids.push_back(enemy.position.position_id);
        for (const api::om_info& object : stage.om_list)
            result.position_ids.push_back(object.position.position_id);
    }
}

void StageActQuestStart::LoadBundles() const
{
    // A reference, so the names stay in the stage's own list after loading. Every stage adds its
    // names before the first load is requested.
    StageCtrl::NameSet& paths = Stage().CurrentAssetBundleList;
    for (const Shared<StageInfoData>& stage : Stage().QuestInfo->StageInfoList)
        StageCtrl::EnumStageAssetBundleList(paths, *stage);
    for (const std::string& path : paths)
        AssetBundleSystem::Instance()->LoadASync(path);
}

void StageActQuestStart::LoadEffects() const
{
    StageCtrl::NameSet& names = Stage().CurrentVfxList;
    for (const Shared<StageInfoData>& stage : Stage().QuestInfo->StageInfoList)
        StageCtrl::EnumStageVfx(names, *stage);
    for (const std::string& name : names)
        VfxSystem::Instance()->Pool(name, 0);
}

void StageActQuestStart::InitCounters() const
{
    GameMain& game = Game();
    BattleHudGameContext& hud = *game.BattleHudGameContext;
    // Goes before the assignments, so that it cannot undo them.
    hud.Init();
    hud.QuestCategory = Context().QuestCategory;
    hud.WorldId = Context().WorldId;
    // The tutorial reports a fixed id instead of the quest's own number.
    hud.QuestId = BattleRootManager::Instance()->IsTutorial ? TutorialQuestId : Stage().QuestInfo->QuestNo;
    hud.StageMax = Stage().StageCount();
    hud.StageNum = 1;

    // StageActResume writes saved values over several of these counts, so it has to run after this
    // step.
    game.SmashCount = 0;
    game.BackAttackCount = 0;
    game.UseMagicCount = 0;
    game.MaxSmashHitCount = 0;
    game.StatusAilmentCount = 0;
    game.BossDownCount = 0;
    game.HitWeakCount = 0;
}

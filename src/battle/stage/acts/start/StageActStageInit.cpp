/*
 * Prepares a battle stage as a small state machine that takes one step per Move call, and none
 * while bundles or effects are loading. The long path loads the stage's bundles, the arena
 * opponents if they are still missing, the optional bundles and the effects; the short path goes
 * from clearing the last stage straight to INIT2. There the arena, the turn queue and the waves
 * are set up, and after two idle steps Start checks the result and sets the flow flag for the
 * opening. The lists of held bundles and effects live on the stage controller, so they carry over
 * from stage to stage.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/collision/arena/DamageWallCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/setup/BgModelSetup.h"
#include "battle/stage/setup/QuestInfo.h"
#include "battle/stage/setup/StageBundlePaths.h"
#include "battle/stage/wave/WaveChunk.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudGameContext.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <algorithm>

/// Builds the current stage: clears the last one away, loads, raises the arena and brings everybody on.
class StageActStageInit : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        LOAD_ASSET_BUNDLE,
        LOAD_ASSET_NPC_BUNDLE,
        CREATE_NPC,
        LOAD_OPTIONAL_ASSET_BUNDLE,
        LOAD_VFX,
        INIT2,
        WAIT,
        WAIT2,
        START,
        END
    };

    // The row in which the arena opponent's party lines up.
    static constexpr float NpcRowSpacing = 2;
    // CreateNpc places the opponents from here in steps of NpcRowSpacing: four of them stand at x
    // = -3, -1, 1 and 3, centred on 0.
    static constexpr float NpcRowLeft = -3;
    static constexpr float NpcRowZ = 2.5f;

    RNO Step();
    void LeaveLastStage() const;
    // INIT, LOAD_ASSET_BUNDLE and LoadStageBundles all ask this before CREATE_NPC runs, so they
    // agree on the path. Once there are opponents it is false, and a later stage does not create
    // them again.
    bool IsNpcLoadRequested() const { return IsArena() && Game().Npcs.empty(); }
    void LoadStageBundles() const;
    void LoadOptionalBundles() const;
    void Load(const StageCtrl::NameSet& paths) const;
    static void LoadNpc();
    static void CreateNpc();
    void LoadEffects() const;

    void BuildStage() const;
    void RaiseArena() const;
    void QueueParties() const;
    void StartWaves() const;
    void ResetPlayers() const;
    static void SetPlayerFootwork(PlayerBase& player);
    std::string CheckCreatedUnits() const;
    void Start();

    RNO Rno = RNO::INIT;
};

REFLECT(StageActStageInit, StageActBase);

void StageActStageInit::Init()
{
    StageActBase::Init();
    Rno = RNO::INIT;
    // Holds the clock reading at which the stage began, not an elapsed time.
    Game().StagePlayTime = static_cast<float>(engine::Time::RealNow());
}

void StageActStageInit::Move()
{
    // Every step waits for what the one before has started to load.
    if (!AssetBundleSystem::Instance()->IsLoading() && !VfxSystem::Instance()->IsLoading())
        Rno = Step();
}

StageActStageInit::RNO StageActStageInit::Step()
{
    switch (Rno)
    {
    case RNO::INIT:
        // Has to run first, because it picks the StageInfo that the later steps read.
        LeaveLastStage();
        // The short path also skips LoadEffects, so on it the held effects are neither added to
        // nor unloaded.
        return Stage().CurrentMemorySaveMode == GameMain::MEMORY_SAVE_MODE::LOW || IsNpcLoadRequested()
                   ? RNO::LOAD_ASSET_BUNDLE
                   : RNO::INIT2;
    case RNO::LOAD_ASSET_BUNDLE:
        LoadStageBundles();
        return IsNpcLoadRequested() ? RNO::LOAD_ASSET_NPC_BUNDLE : RNO::LOAD_OPTIONAL_ASSET_BUNDLE;
    case RNO::LOAD_ASSET_NPC_BUNDLE: LoadNpc(); return RNO::CREATE_NPC;
    case RNO::CREATE_NPC: CreateNpc(); return RNO::LOAD_OPTIONAL_ASSET_BUNDLE;
    case RNO::LOAD_OPTIONAL_ASSET_BUNDLE: LoadOptionalBundles(); return RNO::LOAD_VFX;
    case RNO::LOAD_VFX: LoadEffects(); return RNO::INIT2;
    case RNO::INIT2: BuildStage(); return RNO::WAIT;
    // The wave manager takes two frames to create the units.
    case RNO::WAIT: return RNO::WAIT2;
    case RNO::WAIT2: return RNO::START;
    case RNO::START: Start(); break;
    case RNO::END: break;
    }
    // START and END both come out here, so Move calls after the end change nothing.
    return RNO::END;
}

void StageActStageInit::LeaveLastStage() const
{
    using namespace MoveLineGroups;
    StageCtrl& stage = Stage();
    // An index past the end falls back to the last stage: with 3 stages, an index of 3 becomes 2.
    stage.CurrentStageIndex = std::min(stage.CurrentStageIndex, stage.StageCount() - 1);
    stage.StageInfo = stage.QuestInfo->StageInfoList.at(stage.CurrentStageIndex);
    // BgName still names the last stage's background here, so the model is deleted only if the new
    // stage uses another one.
    if (stage.StageInfo->BG != stage.BgName)
        stage.DeleteBgModel();
    KillAll(std::array{OM, ENEMY, ENEMY_DEAD, ENEMY_IDLE});
    KillAll(CharacterShells);
    stage.DestroyBattleLine();
    DamageWallCtrl::Instance()->InitDamageWall();
}

void StageActStageInit::LoadStageBundles() const
{
    StageCtrl::NameSet paths;
    StageCtrl::EnumStageAssetBundleList(paths, *Stage().StageInfo);
    // The opponents' bundles go into the same set, so a path that both need is requested once.
    if (IsNpcLoadRequested())
        GameMain::LoadNpcAssetBundle(paths, Context().NpcPartyMember);
    Load(paths);
}

void StageActStageInit::LoadOptionalBundles() const
{
    StageCtrl::NameSet paths;
    StageCtrl::EnumOptionalAssetBundleList(paths, *Stage().StageInfo);
    Load(paths);
}

/// Bundles stay loaded until the battle ends.
void StageActStageInit::Load(const StageCtrl::NameSet& paths) const
{
    for (const std::string& path : paths)
    {
        // The insertion reports whether the path is new, which keeps a bundle from an earlier
        // stage or step from being requested twice.
        if (Stage().CurrentAssetBundleList.insert(path).second)
            AssetBundleSystem::Instance()->LoadASync(path);
    }
}

void StageActStageInit::LoadNpc()
{
    StageCtrl::NameSet jobBundles;
    GameMain::LoadNpcAssetBundle2(jobBundles, Context().NpcPartyMember);
    for (const std::string& path : jobBundles)
    {
        AssetBundleSystem::Instance()->LoadASync(path);
        // These paths are recorded in the game's own list, apart from the stage's set that Load
        // consults.
        Game().CurrentAssetBundleList.push_back(path);
    }
}

// Runs one step after LoadNpc, so that the opponents' bundles have finished loading when the
// opponents are created.
void StageActStageInit::CreateNpc()
{
    Game().CreateNpc();
    float x = NpcRowLeft;
    for (const Ref<PlayerBase>& opponent : Game().Npcs)
    {
        opponent->Position = {x, 0, NpcRowZ};
        opponent->Rotation = Quat::LookRotation(-Vec3::Forward, Vec3::Up);
        x += NpcRowSpacing;
    }
}

// Compares what the stage needs with what is held. With a and b held and b and c needed, c is
// pooled, a is unloaded unless it is a common effect, and b and c are then the held ones.
void StageActStageInit::LoadEffects() const
{
    VfxSystem& effects = *VfxSystem::Instance();
    StageCtrl::NameSet& held = Stage().CurrentVfxList;
    StageCtrl::NameSet needed;
    StageCtrl::EnumStageVfx(needed, *Stage().StageInfo);
    // A shell can outlive the stage that it was shot in, as the missiles that a barrage drops when it is cleared away.
    for (const Ref<UnitBase>& unit : MoveLineGroups::UnitsOn(MoveLineGroups::ShlLine))
    {
        if (const Ref<ShlBase> shell = unit.As<ShlBase>())
            UnitBase::EnumVfx(needed, shell->ShlSetup());
    }
    for (const std::string& name : needed)
    {
        if (!held.contains(name))
            effects.Pool(name, 0);
    }
    effects.ClearPool();
    for (const std::string& name : held)
    {
        // A common effect is not unloaded but still drops out of the held list, so a later stage
        // that needs it calls Pool for it again.
        if (!needed.contains(name) && !Game().PoolCommonVfxList.contains(name))
            effects.Unload(name);
    }
    held = needed;
}

void StageActStageInit::BuildStage() const
{
    SetFlowFlag("IsMulti", Game().IsMulti);
    Game().SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::DEMO);
    ForgetHits(true);
    VfxSystem::Instance()->StopForceAll();
    RaiseArena();
    QueueParties();
    Waves().Init();
    // For a quest already won no waves are set, and the battle type and turn counters keep their
    // values. The arena, the queue and the players are set up all the same.
    const bool isAlreadyWon = FlowFlag("ToQuestClear");
    if (!isAlreadyWon)
        StartWaves();
    ResetPlayers();

    Game().BattleHudGameContext->StageNum = Stage().CurrentStageNo();
    // Listeners run once the players have been placed, but before the wave manager has had its
    // frames to create the units.
    Stage().OnStageInit.Raise();
    // The record of a won quest must not fall back to its last stage.
    if (PersistBattleResumeData::BattleResumeData* record = PersistBattleResumeData::GetResumeData();
        record && !isAlreadyWon)
        record->Update();
}

void StageActStageInit::RaiseArena() const
{
    const std::string& name = Stage().StageInfo->BG;
    const auto bundle = AssetBundleSystem::Instance()->GetAsset<BgBundle>(StageBundlePaths::Background(name));
    // A missing bundle or setup raises no error here; CheckCreatedUnits looks for the background
    // at START.
    if (bundle && bundle->BgModelSetup)
        Stage().CreateBgModel(bundle->BgModelSetup, name, bundle->BgModelSetup->BgCollisionAsset);
    for (const Ref<PlayerBase>& member : BothSides())
    {
        member->CollisionManager->SetGamePlane(Stage().WorldToGameRot);
        member->SetWepAuraEffects();
    }
}

/// Both parties start without waiting, the players first.
void StageActStageInit::QueueParties() const
{
    // Without this, entries from the last stage would stay in the queue ahead of the parties.
    Turns().NodeList.clear();
    for (const PlayerList* side : {&Stage().PlEntryList, &Game().Npcs})
    {
        for (const Ref<PlayerBase>& member : *side)
            Turns().Entry(member, 0);
    }
}

void StageActStageInit::StartWaves() const
{
    const StageInfoData& stage = *Stage().StageInfo;
    Waves().SetWave(WaveManager::EnemyBank, stage.EnemySequence);
    Waves().SetWave(WaveManager::OmBank, stage.OmSequence);

    GameMain& game = Game();
    game.StageBattleType = stage.BattleType;
    // The quest's category and the arena override the type from the stage data, and the raid is
    // tested first.
    if (BattleContext::IsCategory(QUEST_CATEGORY::DEFENCE_RAID_BOSS))
        game.StageBattleType = BATTLE_TYPE::DEFFENCE_RAID;
    else if (IsArena())
        game.StageBattleType = BATTLE_TYPE::PVP;
    game.VictoryTurnNum = stage.VictoryTurnNum;
    game.CurrentTurnCount = 0;
}

void StageActStageInit::ResetPlayers() const
{
    for (const Ref<PlayerBase>& member : BothSides())
        member->UnitParam->PositionId = 0;
    // A stage that lists no positions skips this placement, but the correction below runs either
    // way.
    if (!Stage().StageInfo->PlayerPosition.empty())
        ResetPlayerPosition(Stage().StageInfo->PlayerPosition);
    CorrectPlayerPosition();
    ResetPlayerState();
    ResetPlayerBuffStage();
    // Only the players go through this; the arena opponents get InitQuestStart in Start.
    for (const Ref<PlayerBase>& player : Game().Players)
    {
        player->Flag &= ~CharacterBase::DAMAGE_OFF;
        SetPlayerFootwork(*player);
    }
}

void StageActStageInit::SetPlayerFootwork(PlayerBase& player)
{
    // Cleared before the shift to Init at the end, so the state machine does not enter that state
    // with a skill still requested.
    player.Fsm->SetParameter("ToSkillFootwork", false);
    player.ResetSubFsm();
    for (const Ref<SorvaneLibrary::Fsm>& skill : player.SubFsm)
    {
        // A slot may be empty, and a skill's machine need not have this parameter, so both are
        // tested before it is set.
        if (skill && skill->IsIntParameterExist("SkillPhase"))
            skill->SetParameter("SkillPhase", 0);
    }
    player.Fsm->ShiftState("Init");
}

/// What is wrong with the stage as it now stands, or nothing.
std::string StageActStageInit::CheckCreatedUnits() const
{
    if (!Stage().BgModelSetup())
        return engine::Format("the background '{}' is missing", Stage().StageInfo->BG);
    const PlayerList& players = Game().Players;
    if (players.empty() ||
        !std::ranges::all_of(players, [](Ref<PlayerBase> player) { return static_cast<bool>(player); }))
        return "the party is not complete";
    const WaveSequenceCtrl& enemies = Waves().WaveSequenceCtrls[WaveManager::EnemyBank];
    // A stage without enemy waves passes. One that has them needs a current wave with at least one
    // unit in it.
    if (enemies.HasWaves() && (!enemies.CurrentChuncTemp || enemies.CurrentChuncTemp->UnitList.empty()))
        return "none of the stage's enemies could be created";
    return {};
}

void StageActStageInit::Start()
{
    if (const std::string fault = CheckCreatedUnits(); !fault.empty())
    {
        // The action is not ended in this case, and as Step moves on to END, the check is not
        // repeated.
        GiveUpBattle(fault);
        return;
    }

    // A boss takes precedence over the usual opening, so just one of the three flags is set:
    // without a boss, index 0 gives ToQuestStart and a later index ToStageStart.
    if (!Waves().BossList.empty())
        SetFlowFlag("ToBossDemo", true);
    else
        SetFlowFlag(Stage().CurrentStageIndex == 0 ? "ToQuestStart" : "ToStageStart", true);
    // The opponents come from CreateNpc and not from a wave sequence, so they have to be handed to
    // the wave manager here.
    for (const Ref<PlayerBase>& opponent : Game().Npcs)
    {
        opponent->InitQuestStart();
        Waves().AddUnit(opponent);
    }
    EndAction();
}

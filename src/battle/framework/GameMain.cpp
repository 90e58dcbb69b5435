/*
 * Drives a battle from one object: it makes the services, loads the bundles and then steps the
 * fight. Init must run first, since Move relies on the services made there. Each Move settles the
 * frame's step length, reads input and runs the current phase; the phases go through two rounds of
 * loading before the battle is set up and MoveBattle takes over. Other code gets the step length
 * from static functions. MoveAfter is a separate pass, and Final takes down the services and
 * screen roots.
 */
#include "battle/framework/GameMain.h"

#include "app/LowDevicesChecker.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/PlayerInput.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/DamageWallCtrl.h"
#include "battle/collision/arena/PathManager.h"
#include "battle/collision/arena/StickArrowWallCtrl.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/framework/BattleAssetPath.h"
#include "battle/framework/BattleBundleHolder.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/ObjectPoolSingleton.h"
#include "battle/framework/ParamPoolSingleton.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/platform/Device.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/NowLoading.h"

#include <numeric>

namespace game_main
{
using MOVE_LINE = UnitManager::MOVE_LINE;

constexpr int FullRate = 60;
constexpr int HalfRate = 30;
constexpr float ShortestFrame = 0.001f;
constexpr int SoloSeedCount = 100000;
// The camera state that frames the whole arena; the others close in on a part of it.
constexpr std::string_view WholeArenaCamera = "FocusStage";

/// The capacities of the per-side lists of lasting shells, by ShlList::LIMIT_TYPE.
constexpr std::array ShellLimits{1, 6, 1, 12};

/// The lines whose units hold the turn up while they are busy.
constexpr std::array FightingLines{
    MOVE_LINE::PLAYER, MOVE_LINE::PLAYER_SHELL, MOVE_LINE::PLAYER_SHELL_SUB, MOVE_LINE::PLAYER_SHELL_SUB2,
    MOVE_LINE::ENEMY,  MOVE_LINE::ENEMY_SHELL,  MOVE_LINE::ENEMY_SHELL_SUB,  MOVE_LINE::ENEMY_SHELL_SUB2,
    MOVE_LINE::OM,     MOVE_LINE::OM_SHELL,     MOVE_LINE::OM_SHELL_SUB,     MOVE_LINE::OM_SHELL_SUB2,
    MOVE_LINE::NPC,    MOVE_LINE::NPC_SHELL,    MOVE_LINE::NPC_SHELL_SUB,    MOVE_LINE::NPC_SHELL_SUB2,
};

// With vertical sync, the count is how many 60 Hz refreshes one frame lasts, 60 / 30 = 2 for 30
// frames per second, and the target rate is lifted. Otherwise sync is off and the target does the
// limiting.
void HoldFrameRate(int framesPerSecond, bool byVerticalSync)
{
    engine::Application::VSyncCount = byVerticalSync ? FullRate / framesPerSecond : 0;
    engine::Application::TargetFrameRate = byVerticalSync ? engine::Application::Unlimited : framesPerSecond;
}

Ref<engine::Node> InstantiateLoaded(const std::string& path, Ref<engine::Node> parent)
{
    const Shared<engine::Template> source = AssetBundleSystem::Instance()->GetAsset<engine::Template>(path);
    return source ? engine::Instantiate(source, parent) : nullptr;
}

// MoveBattle calls this between the units' move and the collision pass, so units can still read
// the previous step's flags while they move.
void ClearAttackHits()
{
    for (const MOVE_LINE line : {MOVE_LINE::PLAYER, MOVE_LINE::ENEMY})
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            if (const Ref<CharacterBase> character = unit.As<CharacterBase>())
            {
                character->IsAttackHit = false;
            }
        }
    }
}
} // namespace game_main

GameMain::GameMain() : BattleHudGameContext(New<::BattleHudGameContext>()) {}

void GameMain::Init()
{
    Rno = RNO::INIT;
    SoloSeed = engine::Random::Range(0, game_main::SoloSeedCount);
    FpsMode = FPS_MODE::VARIABLE30;
    DefaultFixedFpsMode = FIXED_FPS_MODE::TARGET_FRAME_RATE;
    FixedFpsMode = DefaultFixedFpsMode;
    CreateServices();
    for (UIDGenerator* generator : {&CollisionUID, &EnemyUID, &OmUID, &ShellUID})
    {
        generator->Init();
    }
    MsgPlayerResurrect = New<::MsgPlayerResurrect>();
    // The order of ShellLimits gives each list its index, so a limit type and its capacity must
    // stay at the same position.
    for (const int capacity : game_main::ShellLimits)
    {
        LimitShlList.emplace_back(capacity);
        LimitShlListNpc.emplace_back(capacity);
    }
}

void GameMain::CreateServices()
{
    const Ref<engine::Node> node = GetNode();
    node->AddComponent<UnitManager>();
    node->AddComponent<MasterDeltaTime>();
    node->AddComponent<CollisionCollider>();
    node->AddComponent<PathManager>();
    node->AddComponent<DropManager>();
    node->AddComponent<ObjectPoolSingleton>();
    node->AddComponent<ParamPoolSingleton>();
    node->AddComponent<PlayerInput>();
    node->AddComponent<BgCollision>();
    node->AddComponent<RaidManager>();
    node->AddComponent<RankingManager>();

    // All the components are in place before the first Init, so an Init can reach any of the other
    // services.
    UnitManager::Instance()->Init();
    MasterDeltaTime::Instance()->Init();
    CollisionCollider::Instance()->Init();
    PathManager::Instance()->Init();
    DropManager::Instance()->Init();
    PlayerInput::Instance()->Init();
    BgCollision::Instance()->Init();
    RaidManager::Instance()->Init();
    RankingManager::Instance()->Init();
}

void GameMain::Move()
{
    ++SystemCount;
    if (IsMulti)
    {
        // Every device must step by the same time, or their battles drift apart.
        FpsMode = FPS_MODE::FIXED30;
        ReceiveResurrection();
    }
    UpdateFrameTime();
    PlayerInput::Instance()->Move();
    for (int i = 0; i < RepeatCount; ++i)
    {
        StepPhase();
    }
    UnitManager::Instance()->MoveExit();
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
    {
        const Ref<CameraCtrl> camera = CameraCtrl::Instance();
        BattleHudGameContext->IsArenaFramed =
            !camera || !camera->Fsm || camera->Fsm->CurrentState().Name == game_main::WholeArenaCamera;
        hud->UpdateGame(BattleHudGameContext);
    }
}

// Takes at most one message per frame and only files a request on the player whose UID matches.
// Final drops the message object, after which this returns at once.
void GameMain::ReceiveResurrection()
{
    if (!MsgPlayerResurrect || !MsgPlayerResurrect->receiveDataToClass(true))
    {
        return;
    }
    for (const Ref<PlayerBase>& player : Players)
    {
        if (player->UID == MsgPlayerResurrect->UID)
        {
            player->SetPlayerResurrectReq(PlayerBase::RESURRECT_REQ_TYPE::NORMAL);
        }
    }
}

// Sets the step in seconds and in 1/60 s frames. A fixed mode ignores the clock: FIXED30 gives
// 1/30 s, or 2 frames. The limited variable modes cap the measured time at 1/30 s, so a 0.1 s
// hitch still advances the battle by 2 frames and slows it down instead of making it leap.
void GameMain::UpdateFrameTime()
{
    using namespace game_main;
    const int rate = FpsMode == FPS_MODE::VARIABLE30 || FpsMode == FPS_MODE::FIXED30 ? HalfRate : FullRate;
    switch (FpsMode)
    {
    case FPS_MODE::VARIABLE60_NO_LIMIT:
        _DeltaTimeSec = engine::Time::Delta();
        _DeltaTime60 = FPS * _DeltaTimeSec;
        break;
    case FPS_MODE::VARIABLE60:
    case FPS_MODE::VARIABLE30:
        _DeltaTimeSec = GetLimitedDeltaTime(HalfRate);
        _DeltaTime60 = FPS * _DeltaTimeSec;
        break;
    case FPS_MODE::FIXED60:
    case FPS_MODE::FIXED30:
        _DeltaTimeSec = 1 / static_cast<float>(rate);
        _DeltaTime60 = FPS / static_cast<float>(rate);
        break;
    default: return;
    }
    HoldFrameRate(rate, FixedFpsMode == FIXED_FPS_MODE::V_SYNC);
    RepeatCount = 1;
}

// One call handles one phase, so even a phase that waits for nothing takes a call of its own. The
// successor is set before the phase's work starts, so that work runs once.
void GameMain::StepPhase()
{
    switch (Rno)
    {
    case RNO::INIT:
        Rno = RNO::INIT2;
        ReleaseUncachedBundles();
        break;
    case RNO::INIT2:
        Rno = RNO::WAIT_ASSET_BUNDLE;
        BeginLoad();
        break;
    case RNO::LOAD_ASSET_BUNDLE: break;
    // Both loaders must be idle before the effects are locked and the loaded bundles are fetched.
    // LoadAssetBundle2 then starts a second round, which the next phase waits for.
    case RNO::WAIT_ASSET_BUNDLE:
        if (!AssetBundleSystem::Instance()->IsLoading() && !VfxSystem::Instance()->IsLoading())
        {
            Rno = RNO::WAIT_ASSET_BUNDLE2;
            LockCommonVfx();
            GetAssetBundle();
            LoadAssetBundle2();
        }
        break;
    case RNO::WAIT_ASSET_BUNDLE2:
        if (!AssetBundleSystem::Instance()->IsLoading())
        {
            Rno = RNO::INIT_GAME;
            BattleBundleHolder::Ensure()->BattleLoadEnd();
        }
        break;
    case RNO::INIT_GAME:
        Rno = RNO::MOVE;
        InitGame();
        break;
    case RNO::MOVE: MoveBattle(); break;
    }
}

void GameMain::BeginLoad()
{
    PoolCommonVfx();
    WaveManager::CreateWaveManager()->Init();
    TurnManager::CreateTurnManager();
    DamageWallCtrl::CreateDamageWallCtrl();
    StickArrowWallCtrl::CreateStickArrowWallCtrl();

    const Ref<BattleBundleHolder> holder = BattleBundleHolder::Ensure();
    // Releases the locks that the previous battle's BattleLoadEnd took, so that the next one can
    // unload what is no longer wanted. BattleLoadBegin has to come before this battle's loads,
    // because it clears the list that LoadASync appends to.
    holder->UnlockAllCharacter();
    holder->BattleLoadBegin();
    // The sign stays up until the first stage is set up to be uncovered (`StageActStageInit2`).
    loading_sign::Raise();
    LoadAssetBundle();
    LoadPlayerAssetBundle();
}

void GameMain::InitGame()
{
    BattleHudRoot = game_main::InstantiateLoaded(BattleAssetPath::HudRoot, BattleRootManager::Instance()->GetNode());
    BattleResultMenu = game_main::InstantiateLoaded(BattleAssetPath::ResultMenuRoot, nullptr);
    InitFlick();
    StageCtrl::CreateStageCtrl();

    const Ref<MultiManager> multi = MultiManager::Instance();
    IsMulti = multi && multi->getGameMode() == GAME_MODE::MULTI;
    // A solo battle is its own master. A multi battle starts as not master, and both values are
    // set before InitMasterUserId so that whatever it decides stands.
    IsMaster = !IsMulti;
    masterUserId = 0;
    InitMasterUserId();

    InitKillOnce();
    InitCombo();
    InitTotalDamage();
    InitRondom();
    DropManager::Instance()->InitFruit();
}

// The order matters: the collision pass runs after the units have moved, and the second passes of
// both follow the managers' moves. IsBusy is worked out last, so code that reads it during a step
// sees the previous step's answer.
void GameMain::MoveBattle()
{
    MasterDeltaTime::Instance()->Move();
    BgCollision::Instance()->Move();
    DropManager::Instance()->RecieveData();
    UpdatePassive();
    UnitManager::Instance()->Move();
    game_main::ClearAttackHits();
    CollisionCollider::Instance()->Move();
    PathManager::Instance()->Move();
    DropManager::Instance()->Move();
    RaidManager::Instance()->Move();
    RankingManager::Instance()->Move();
    UnitManager::Instance()->MoveSecond();
    CollisionCollider::Instance()->MoveSecond();
    IsBusy = CheckGameBusy(true);
}

void GameMain::MoveAfter()
{
    if (const Ref<UnitManager> units = UnitManager::Instance())
    {
        units->MoveAfter();
    }
}

void GameMain::Final()
{
    ReleaseUncachedBundles();
    for (Ref<engine::Node>* root : {&BattleHudRoot, &BattleResultMenu})
    {
        if (const Ref<engine::Node> node = std::exchange(*root, nullptr))
        {
            node->Destroy();
        }
    }
    UnitManager::Instance()->Final();
    PathManager::Instance()->Final();
    DropManager::Instance()->Final();
    MasterDeltaTime::Instance()->Final();
    RaidManager::Instance()->Final();
    RankingManager::Instance()->Final();
    engine::Application::VSyncCount = 1;
    MsgPlayerResurrect = nullptr;
}

float GameMain::DeltaTime60()
{
    return Instance()->_DeltaTime60;
}

float GameMain::DeltaTimeSec()
{
    return Instance()->_DeltaTimeSec;
}

// A busy unit on a fighting line answers true, except for mine, which lets a unit ask about the
// others. With checkBattle, a stage that is not in battle also counts as busy; without a stage
// only the units decide. The unnamed parameter has no effect.
bool GameMain::CheckGameBusy(bool checkBattle, bool, Ref<UnitBase> mine) const
{
    for (const UnitManager::MOVE_LINE line : game_main::FightingLines)
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            if (unit && unit != mine && unit->Busy())
            {
                return true;
            }
        }
    }
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    return checkBattle && stage && !stage->IsBattle;
}

// Averages the frame times rather than the rates: 0.01 s and 0.03 s average 0.02 s, or 50 frames
// per second. The history is a ring whose index wraps to overwrite the oldest sample, and the
// maximum and minimum follow the averages, not single frames.
void GameMain::CalcFps()
{
    const int samples = static_cast<int>(DeltaTimeHistory.size());
    DeltaTimeHistory.at(static_cast<size_t>(DeltaTimeHistoryIndex)) = engine::Time::Delta();
    DeltaTimeHistoryIndex = (DeltaTimeHistoryIndex + 1) % samples;
    // One sample under 1 ms skips the update, which also keeps the average that is divided by
    // below above zero.
    if (std::ranges::min(DeltaTimeHistory) < game_main::ShortestFrame)
    {
        return;
    }
    AverageDeltaTime =
        std::accumulate(DeltaTimeHistory.begin(), DeltaTimeHistory.end(), 0.0f) / static_cast<float>(samples);
    AverageFps = 1 / AverageDeltaTime;
    MaxFps = std::max(MaxFps, AverageFps);
    MinFps = std::min(MinFps, AverageFps);
}

float GameMain::GetLimitedDeltaTime(float minimumFps)
{
    return std::min(engine::Time::Delta(), 1 / minimumFps);
}

GRAPHICS_LEVEL GameMain::GetGraphicsLevel()
{
    using enum PersistSetting::Setting::GRAPHICS_MODE;
    const auto mode = PersistSetting::setting.Data().GraphicsMode;
    return mode == MIDDLE || mode == LOW ? GRAPHICS_LEVEL::LOW : GRAPHICS_LEVEL::HIGH;
}

// LOW saves memory on every device, HIGH and MIDDLE only on low devices, and any other mode never
// does.
GameMain::MEMORY_SAVE_MODE GameMain::GetMemorySaveMode()
{
    using enum PersistSetting::Setting::GRAPHICS_MODE;
    const auto mode = PersistSetting::setting.Data().GraphicsMode;
    const bool saves = mode == LOW || ((mode == HIGH || mode == MIDDLE) && LowDevicesChecker::IsLowDevices());
    return saves ? MEMORY_SAVE_MODE::LOW : MEMORY_SAVE_MODE::NORMAL;
}

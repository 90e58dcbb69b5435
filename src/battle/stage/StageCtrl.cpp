/*
 * Drives the stage frame by frame: a state machine picks the act to run, and the act, the camera
 * sequence and two quake sequences are stepped after it. CreateStageCtrl builds these components,
 * Init ties them to this unit and clears the field, and Final takes them down. States reach the
 * acts through OnFsmEnter, while turn ends and low boss health go back to the flow as state
 * machine parameters.
 */
#include "battle/stage/StageCtrl.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/BattleLineBase.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/ObjectPoolSingleton.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/CameraSequenceCtrl.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/FsmComponentStageCtrl.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "battle/stage/setup/QuestInfo.h"
#include "core/fsm/Fsm.h"

#include <algorithm>

REFLECT(StageCtrl, UnitBase);

Ref<StageCtrl> StageCtrl::CreateStageCtrl()
{
    const Ref<StageCtrl> stage = BattleRootManager::CreateChild("StageCtrl")->AddComponent<StageCtrl>();
    stage->CreateComponent();
    stage->ChangeMoveLine(UnitManager::MOVE_LINE::STAGE_CTRL);
    return stage;
}

void StageCtrl::CreateComponent()
{
    UnitBase::CreateComponent();
    StageActionManager = GetNode()->AddComponent<::StageActionManager>();
    CreateMainFsm();
    CameraSequenceCtrl = GetNode()->AddComponent<::CameraSequenceCtrl>();
    QuakeSequenceCtrlMain = GetNode()->AddComponent<QuakeSequenceCtrl>();
    QuakeSequenceCtrlSub = GetNode()->AddComponent<QuakeSequenceCtrl>();
}

void StageCtrl::Init()
{
    UnitBase::Init();
    const BattleRootManager& root = *BattleRootManager::Instance();
    StageActionManager->Unit = this;
    StageActionManager->ActionPool = ObjectPoolSingleton::Instance()->StageActionPool;
    Fsm->Flow = root.StageCtrlFsm;
    ListenToFsm(Fsm);
    CameraSequenceCtrl->Unit = this;
    QuakeSequenceCtrlMain->Unit = this;
    QuakeSequenceCtrlSub->Unit = this;

    InitStageCtrl();
    GameMain::Instance()->SetHpGaugeRno(HP_GAUGE_RNO::DEMO);
    if (root.TutorialController)
        ShlTutorialCtrl = ShlBase::CreateShl(root.TutorialController, Vec3::Zero, Quat::Identity, {}, this);
    // Noting the level now keeps the first Move from taking it for a change and starting a reload.
    CurrentGraphicsLevel = GameMain::GetGraphicsLevel();
}

void StageCtrl::InitStageCtrl()
{
    using namespace MoveLineGroups;
    WaveManager::Instance()->Init();
    // The old units go before CreatePlayer runs, so this sweep cannot take the new players with
    // it.
    KillAll(std::array{PLAYER, PLAYER_SHELL, NPC, NPC_SHELL, ENEMY});
    GameMain::Instance()->CreateCamera();
    GameMain::Instance()->CreatePlayer();
}

void StageCtrl::Move()
{
    UnitBase::Move();
    WatchGraphicsLevel();
    // Last frame's requests are dropped here, and those added from now until MoveAfter tint this
    // frame, so a lasting tint has to be asked for again every frame.
    BgColorList.clear();
    if (BgObject)
        BgScale = BgObject->LocalScale().x;

    // The flow goes first, so an act that OnFsmEnter sets during this update gets its Move in the
    // same frame.
    Fsm->CallUpdate();
    StageActionManager->Move();
    CameraSequenceCtrl->Move();
    QuakeSequenceCtrlMain->Move(nullptr);
    QuakeSequenceCtrlSub->Move(nullptr);

    WatchBossHp();
    MissedMembers.Move(GameMain::DeltaTimeSec(), IsArenaInSight());
    if (IsPlayerBlinking)
        BlinkPlayerMove();
    if (IsEnemyBlinking)
        BlinkEnemyMove();
}

/// Neither the quest's cover nor the panel between stages hides the arena.
bool StageCtrl::IsArenaInSight()
{
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    return hud && !hud->IsWipeCovering() && !StageOverlays::IsFadedOut();
}

/// Another graphics level has other effects, and the battle stands still while they load.
void StageCtrl::WatchGraphicsLevel()
{
    VfxSystem& effects = *VfxSystem::Instance();
    if (GraphicsLevelChangeRno == GRAPHICS_MODE_CHANGE_RNO::WAIT)
    {
        // The level is not compared while waiting, so a further change made meanwhile is picked up
        // on the frame after the loading ends.
        if (effects.IsLoading())
            return;
        GraphicsLevelChangeRno = GRAPHICS_MODE_CHANGE_RNO::IDLE;
        if (BattleLine)
            BattleLine->UpdatePod = true;
        MasterDeltaTime::Instance()->SetDeltaTime(MasterDeltaTime::TYPE::VFX_RELOAD, 1);
        return;
    }
    if (GameMain::GetGraphicsLevel() == CurrentGraphicsLevel)
        return;

    GraphicsLevelChangeRno = GRAPHICS_MODE_CHANGE_RNO::WAIT;
    CurrentGraphicsLevel = GameMain::GetGraphicsLevel();
    GameMain::Instance()->PoolCommonVfx();
    NameSet names;
    if (StageInfo)
        EnumStageVfx(names, *StageInfo);
    for (const std::string& name : names)
        effects.Pool(name, 0);
    // Zero holds until the WAIT branch above sets the same type back to 1; the two must stay
    // paired, or the battle would not resume.
    MasterDeltaTime::Instance()->SetDeltaTime(MasterDeltaTime::TYPE::VFX_RELOAD, 0);
}

// Goes by the summed health of the bosses: with 600 and 400 at full, a total of 299 sets the
// parameter and 300 does not. Moving Rno on to ALMOST_CLEAR keeps the check from firing again on
// the next frame. With no boss to count, 0 < 0 is false and nothing happens.
void StageCtrl::WatchBossHp()
{
    constexpr float AlmostBeaten = 0.3f;
    const WaveManager& waves = *WaveManager::Instance();
    if (Rno != RNO::MOVE || waves.IsStageClear || BattleContext::IsCategory(QUEST_CATEGORY::DEFENCE_RAID_BOSS))
        return;

    int64_t hp = 0;
    int64_t hpMax = 0;
    for (const Ref<UnitBase>& boss : waves.BossList)
    {
        if (!boss.As<EnemyBase>())
            continue;
        hp += boss->DamageCtrl->HP();
        hpMax += boss->DamageCtrl->HPMax();
    }
    if (static_cast<float>(hp) < static_cast<float>(hpMax) * AlmostBeaten)
    {
        Rno = RNO::ALMOST_CLEAR;
        Fsm->SetParameter("ToLittleInKnockDown", true);
    }
}

void StageCtrl::MoveSecond()
{
    DispPosition = Position;
    DispRotation = Rotation;
}

void StageCtrl::MoveExit()
{
    GetNode()->SetPosition(DispPosition);
    GetNode()->SetRotation(DispRotation);
}

void StageCtrl::MoveAfter()
{
    UnitBase::MoveAfter();
    ApplyBgColor();
}

void StageCtrl::Final()
{
    UnitSingleton::Final();
    MissedMembers.Stop();
    DeleteEnemyMarker();
    DestroyBattleLine();
    BattleWinVFX->StopForce();
    if (ShlTutorialCtrl)
        ShlTutorialCtrl->Kill();
    BgMaterials.clear();

    // When the scene is torn down in mid-battle, the components are gone already.
    if (!StageActionManager)
        return;
    StageActionManager->Final();
    CameraSequenceCtrl->Final();
    QuakeSequenceCtrlMain->Final();
    QuakeSequenceCtrlSub->Final();
}

void StageCtrl::OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm)
{
    // Cleared before the new act is set, so that a flag left by the previous one cannot pass for
    // its end.
    fsm->SetParameter("IsActionEnd", false);
    const Shared<FsmComponentStageCtrl> state = fsm->CurrentState().FindData<FsmComponentStageCtrl>();
    if (!state)
        return;
    if (state->ActionName.empty())
        StageActionManager->SetAction<StageActDefault>(state->StageActParam, fsm);
    else
        StageActionManager->SetAction(state->ActionName, state->StageActParam, fsm);
}

// Without a quest this is 0, and IsLastStage then holds at index 0, since 0 >= -1. With three
// stages it holds from index 2.
int StageCtrl::StageCount() const
{
    return QuestInfo ? static_cast<int>(QuestInfo->StageInfoList.size()) : 0;
}

// Files a request that the flow learns of through ChangeTurn. A caller gives up its turn and any
// extension even when it is not at the head of the queue, but then no request is filed. A null
// caller skips that test.
void StageCtrl::ChangeTurnByTime(int waitingTime, Ref<CharacterBase> caller)
{
    if (caller)
    {
        caller->IsMyTurn = false;
        caller->ExtendTurn = 0;
        if (caller != TurnManager::Instance()->HeadUnit())
            return;
    }
    TurnChangeReq = TURN_CHANGE_REQ::BY_TIME;
    TurnChangeTime = waitingTime;
    Fsm->SetParameter("ChangeTurn", true);
}

void StageCtrl::ChangeOrderByTime(Ref<CharacterBase> unit, int waitingTime)
{
    TurnManager::Instance()->ChangeOrderByTime(unit, waitingTime);
}

void StageCtrl::ChangeOrderByIndex(Ref<CharacterBase> unit, int index)
{
    TurnManager::Instance()->ChangeOrderByIndex(unit, index);
}

void StageCtrl::PlayerTurnEnd()
{
    TurnManager& turns = *TurnManager::Instance();
    // The count goes down outside the last stage and stops at 0: a count of 1 becomes 0 and then
    // stays there.
    if (!IsLastStage())
        turns.GameTurnCount = std::max(0, turns.GameTurnCount - 1);
    BattleHudManager::Instance()->ChangeSelectIcon(0);
}

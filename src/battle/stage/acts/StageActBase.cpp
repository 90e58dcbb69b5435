/*
 * Gives the acts of the stage flow their common start and end, plus helpers for players, camera,
 * music, menus and conversations. Init applies the act's parameters, and Final disarms the
 * time-out and lowers the end flag. Acts steer the flow through named parameters on their Fsm,
 * which SetFlowFlag writes and FlowFlag reads. Most helpers work on state shared by the whole
 * battle, so what they change outlasts the act.
 */
#include "battle/stage/acts/StageActBase.h"

#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/sequence/CameraSequenceCtrl.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/FsmComponentStageCtrl.h"
#include "battle/stage/acts/StageOverlays.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/drop/RewardLayer.h"
#include "battle/stage/setup/StageInfoData.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/render/Camera.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/EnemyID.h"
#include "masterdata/tables/TextTables.h"
#include "net/multi/MultiManager.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/system/setting/SettingMenu.h"

#include <algorithm>

REFLECT(StageActParam, void, FIELDS(FpsMode, Timeout, Camera, Quake));
REFLECT(FsmComponentStageCtrl, engine::Asset, FIELDS(ActionName, StageActParam));
REFLECT(StageActionManager, engine::Component);
REFLECT(StageActBase, ActionBase);
REFLECT(StageActDefault, StageActBase);

namespace stage_act_base
{
// A player has this long to move in multiplayer; the count-down shows for the last of it.
constexpr float OperationSeconds = 15;
constexpr float OperationCountDownSeconds = 11;

// The row in which the party lines up on a stage that names no places.
constexpr float RowSpacing = 2;
constexpr float RowLeft = -3;
constexpr float RowZ = -4;

void ShowRewardLayer(bool show)
{
    RewardLayer::Show(show);
}
} // namespace stage_act_base

void StageActBase::Init()
{
    ActionBaseOf::Init();
    if (ActParam->Timeout > 0)
        Unit->SetTimeout(ActParam->Timeout);
    StartSequences();
    // DEFAULT keeps whatever rate an earlier state chose. Final does not put the rate back, so a
    // mode set here holds until something else sets one.
    if (ActParam->FpsMode != GameMain::FPS_MODE::DEFAULT)
        Game().FpsMode = ActParam->FpsMode;
}

void StageActBase::Final()
{
    // Disarmed, so that one state's time-out cannot cut a later state short.
    Unit->SetTimeout(0);
    // Left raised, the flag would still read true in the next state and could end it at once.
    SetFlowFlag("IsActionEnd", false);
}

void StageActBase::SetFlowFlag(const std::string& name, bool value) const
{
    Fsm->SetParameter(name, value);
}

bool StageActBase::FlowFlag(const std::string& name) const
{
    return Fsm->GetBoolParameter(name);
}

bool StageActBase::IsInMultiRoom()
{
    return MultiManager::Instance() && MultiManager::Instance()->IsStampDisp();
}

bool StageActBase::IsClearWait()
{
    const DropManager& drops = *DropManager::Instance();
    // True means keep waiting: a single one of these still being busy is enough.
    return Game().IsComboBusy() || Game().IsTotalDamageBusy() || drops.IsBusy() || drops.IsFruitBusy();
}

PlayerList StageActBase::BothSides()
{
    // A copy, with Players before Npcs, so callers may change it without touching the game's own
    // lists.
    PlayerList members = Game().Players;
    members.insert(members.end(), Game().Npcs.begin(), Game().Npcs.end());
    return members;
}

int StageActBase::RoundIndexIn(const std::vector<int>& table)
{
    // Rounds past the end of the table stay on its last entry: with three entries, count 1 gives 1
    // and count 5 gives 2. An empty table gives -1, so callers need at least one entry.
    return std::min(Game().CurrentTurnCount, static_cast<int>(table.size()) - 1);
}

void StageActBase::StartSequences() const
{
    for (const Shared<CameraSequence>& camera : ActParam->Camera)
        Unit->CameraSequenceCtrl->SetCameraSequence(camera);
    // The main flow and any other flow have separate quake controllers, so the act's own Fsm
    // decides which one gets the quakes.
    const bool isMainFlow = Fsm == Unit->Fsm;
    for (const Shared<QuakeSequence>& quake : ActParam->Quake)
        (isMainFlow ? Unit->QuakeSequenceCtrlMain : Unit->QuakeSequenceCtrlSub)->SetQuakeSequence(quake);
}

bool StageActBase::IsLeader(Ref<UnitBase> unit)
{
    // The cast is tested first, so UnitParam is read for enemies only, and an enemy must have one
    // by then.
    return unit.As<EnemyBase>() && unit->UnitParam->TypeId == static_cast<int>(EnemyID::ENEMY_TYPE::LEADER);
}

void StageActBase::StopMusic()
{
    AudioSystem::Instance()->StopCategory(AudioCategoryType::Bgm);
}

void StageActBase::ShowDefenceGauges()
{
    Hud().CallBossTotalDamage();
    Hud().CallQuestClearCount();
    Game().SetQuestTurnCount();
}

// Answers false, with nothing closed yet, while the settings' root canvas is busy; the caller has
// to ask again later.
bool StageActBase::CloseMenus()
{
    if (const auto settings = CommonHudManager::Instance()->SettingMenu();
        settings && settings->CanvasOf(SettingMenu::CanvasType::ROOT)->IsBusy())
        return false;
    Hud().CancelPauseMenu();
    Hud().SetMenuActive(false);
    return true;
}

void StageActBase::ForgetAffectedUnits()
{
    Game().AttackedUnits.clear();
    Game().BuffedUnits.clear();
}

void StageActBase::UseBattleFrameRate()
{
    Game().FpsMode = Game().IsMulti ? GameMain::FPS_MODE::FIXED30 : GameMain::FPS_MODE::VARIABLE30;
}

void StageActBase::ForgetHits(bool force)
{
    // A fresh stage also lets overlapping units push each other apart; a fresh turn ends that.
    for (const Ref<UnitBase>& unit : MoveLineGroups::AllUnits())
    {
        if (!unit->CollisionManager)
            continue;
        unit->CollisionManager->ClearHitCache(force);
        unit->CollisionManager->ClearBuffCache(force);
        unit->CollisionManager->SetForcePushEnable(force);
    }
}

void StageActBase::FocusAll() const
{
    CameraCtrl::Instance()->SetCamera("FocusAll", Unit);
}

// Does nothing outside multiplayer, so callers need not check first.
void StageActBase::StartOperationTimer(const PlayerBase& player) const
{
    using namespace stage_act_base;
    using TYPE = DisconnectTimer::DISCONNECT_TYPE;
    if (Game().IsMulti)
        MultiManager::Instance()->OnDisconnectTimer(Game().IsMaster ? TYPE::OPERATE_MASTER : TYPE::OPERATE_SLAVE,
                                                    OperationSeconds, OperationCountDownSeconds, player.PlayerNo + 1);
}

// Returns while the dialog is still open, and the battle ends only from the dialog's callback, so
// the caller must stop its own work. badAnswer changes nothing but the log level.
void StageActBase::GiveUpBattle(const std::string& reason, bool badAnswer) const
{
    if (badAnswer)
        Log::Warning("The battle cannot be set up: {}.", reason);
    else
        Log::Error("The battle cannot be set up: {}.", reason);
    AudioSystem::Instance()->StopAll();
    if (Game().IsMulti)
        MultiManager::Instance()->FinalManager();
    StageOverlays::ShowDialog("エラー", "ステージの読み込みに失敗しました。\nバトルを終了します。", [] {
        // Looked up when the callback runs, as the root may be gone by then.
        if (const Ref<BattleRootManager> root = BattleRootManager::Instance())
            root->BattleEnd();
    });
}

void StageActBase::ResetPlayerPosition(const std::vector<WavePlayerPositionRT>& positions)
{
    using namespace stage_act_base;
    const PlayerList& players = Game().Players;
    // All or nothing: three places for four players send the whole party to the row, rather than
    // mixing the two layouts.
    const bool hasPlaces = positions.size() >= players.size();
    for (size_t i = 0; i < players.size(); ++i)
    {
        PlayerBase& player = *players[i];
        if (!hasPlaces)
        {
            // Numbers 0 to 3 stand at x -3, -1, 1 and 3. PositionId is left as it was on this
            // path.
            player.Position = {RowLeft + RowSpacing * static_cast<float>(player.PlayerNo), 0, RowZ};
            player.Rotation = Quat::Identity;
            continue;
        }
        // Places go by position in the player list, whereas the row goes by PlayerNo.
        player.Position = positions[i].Pos;
        player.Rotation = Quat::Euler(0, static_cast<float>(positions[i].AngleY), 0);
        player.UnitParam->PositionId = positions[i].PositionId;
    }
}

void StageActBase::CorrectPlayerPosition()
{
    for (const Ref<PlayerBase>& player : Game().Players)
    {
        // The test runs from the stage's origin to the player's shifted position, so it counts on
        // the origin lying inside the walls. On a hit the shift is taken off again: with an offset
        // of 0.5 and a hit at z 8, the player ends at z 7.5.
        const Vec3 offset{0, 0, player->UnitSetup->BgCollisionOfsZ};
        BgHitInfo wall;
        if (BgCollision::Instance()->IsHit(Vec3::Zero, player->Position + offset, player->UnitSetup->BgCollisionSize,
                                           wall))
            player->Position = wall.HitPos - offset;
    }
}

void StageActBase::ResetPlayerState()
{
    for (const Ref<PlayerBase>& player : Game().Players)
        player->ClearAllState();
}

void StageActBase::ResetPlayerBuffStage()
{
    for (const Ref<PlayerBase>& player : Game().Players)
        player->DeleteBuffAll();
}

void StageActBase::ClearAllPlayerBuff()
{
    for (const Ref<PlayerBase>& player : Game().Players)
        player->ClearBuffAll();
}

// In a defence raid a wiped-out party goes to the stage clear and is marked as evacuated;
// elsewhere it goes to the continue, and in the arena no flag is touched. The flags are written
// even when false, which clears an earlier true.
void StageActBase::SetToContinue() const
{
    const bool isWipedOut = Game().IsPlayerDestruction();
    if (Game().StageBattleType == BATTLE_TYPE::DEFFENCE_RAID)
    {
        SetFlowFlag("ToStageClear", isWipedOut);
        Game().IsEvacuation = isWipedOut;
    }
    else if (!IsArena())
    {
        SetFlowFlag("ToContinue", isWipedOut);
    }
}

void StageActBase::EnemyDamageDisp()
{
    if (Waves().IsStageClear)
        return;
    // Goes by the turn queue, so an enemy that is not queued shows no total.
    for (const Shared<TurnNode>& node : Turns().NodeList)
    {
        if (node->Unit.As<EnemyBase>() && node->Unit->DamageCtrl)
            node->Unit->DamageCtrl->DispTotalDamage();
    }
}

CONVERSATION_DEFINE::QUEST_CATEGORY StageActBase::GetMessageDemoCategory()
{
    switch (Context().QuestCategory)
    {
    case QUEST_CATEGORY::EVENT: return CONVERSATION_DEFINE::QUEST_CATEGORY::EVENT;
    case QUEST_CATEGORY::DEFENCE_RAID_QUEST:
    case QUEST_CATEGORY::DEFENCE_RAID_BOSS: return CONVERSATION_DEFINE::QUEST_CATEGORY::DEFENSE_RAID;
    default: return CONVERSATION_DEFINE::QUEST_CATEGORY::WORLD;
    }
}

int StageActBase::GetMessageDemoCallId(CONVERSATION_DEFINE::CALL_TYPE moment) const
{
    const auto conversations = MasterDataSystem::Instance()->GetConversationBattleListById(GetMessageDemoCategory(),
                                                                                           Stage().StageInfo->StageId);
    // The first row for the moment wins. With none the answer is 0, which MessageDemoCall takes as
    // nothing to play.
    const auto conversation =
        FirstRow(conversations, [&](const auto& row) { return row.call_id == static_cast<int>(moment); });
    return conversation ? conversation->id : 0;
}

// False means that no conversation starts and neither callback will come, so the caller must carry
// on by itself.
bool StageActBase::MessageDemoCall(CONVERSATION_DEFINE::CALL_TYPE moment)
{
    const int id = GetMessageDemoCallId(moment);
    if (id < 1)
        return false;
    // The conversation can outlast the act, so the callback holds a Ref and tests it when called.
    const auto callBack = [self = Ref<StageActBase>(this)](void (StageActBase::*method)()) {
        return [self, method] {
            if (self)
                (*self.*method)();
        };
    };
    StageOverlays::PlayConversation(id, callBack(&StageActBase::MessageDemoStartCallBack),
                                    callBack(&StageActBase::MessageDemoEndCallBack));
    return true;
}

// Paired with MessageDemoEndCallBack, which brings the reward layer back.
void StageActBase::MessageDemoStartCallBack()
{
    stage_act_base::ShowRewardLayer(false);
}

void StageActBase::MessageDemoEndCallBack()
{
    stage_act_base::ShowRewardLayer(true);
}

bool StageActBase::IsLastOfSide(const PlayerBase& character)
{
    // Orders count from 0, so the last of three has order 2. Players and opponents are numbered
    // separately, hence the choice of field.
    return (character.IsPlayer ? character.PlayerOrder : character.NpcOrder) == std::ssize(character.SideMembers()) - 1;
}

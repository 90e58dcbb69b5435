#include "battle/player/act/standby/PlActSkillStandbyBase.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/ai/AIManager.h"
#include "battle/player/skill/PlayerMessages.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"
#include "userdata/persist/FlickCustomValue.h"

#include <algorithm>

namespace standby_base
{
/// The computer shows its choice for this long before it launches.
constexpr float AutoWaitFrames = 20;

bool IsPauseMenuOpen()
{
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    return hud && hud->IsPauseMenuBusy();
}
} // namespace standby_base

REFLECT(PlActSkillStandbyBase, CharacterActBase);

void PlActSkillStandbyBase::Init()
{
    CharacterActBase::Init();
    const Ref<PlayerBase> player = Player();
    const Ref<GameMain> game = GameMain::Instance();

    IsPauseMenuBusy = standby_base::IsPauseMenuOpen();
    IsReceived = false;
    IsAborted = false;
    IsAttackCheckHit = false;
    FlickCustomValue = game->CommonParam->FlickCustomValue;
    RememberSelection();
    if (game->IsMulti && game->IsMaster)
    {
        player->PlMsgSkillStandby->SkillId = player->SelectedSkillId;
        player->PlMsgSkillStandby->SkillLevel = player->SelectedSkillLevel;
        player->PlMsgSkillStandby->send();
    }

    player->SetBusy(false);
    player->DispRotationInterSpeed = 0;
    player->IsSkillReceived = false;
    player->Velocity = Vec3::Zero;
    player->SmokeOn = false;
    player->SmokeTimer = 0;
    PlOrgPos = player->PlOrgPos = player->Position;

    if (player->IsPlayer)
        PlayerBase::IsArenaBattle() ? player->CreateOthersPlayerMarker() : player->CreatePlayerMarker();
    player->OnStandby.Raise(player);
    StageCtrl::Instance()->StartBlinkPlayer();
    StageCtrl::Instance()->StartBlinkEnemy();
    if (Fsm->IsBoolParameterExist("TurnSkip"))
        Fsm->SetParameter("TurnSkip", false);
    CameraCtrl::Instance()->FitBoundingTrans = true;
    if (player->HasBootsBuff())
        player->ToBoots = true;
}

void PlActSkillStandbyBase::Move()
{
    CharacterActBase::Move();
    TrackPauseMenu();

    const Ref<PlayerBase> player = Player();
    player->InstantFlag |= CharacterBase::SUPER_ARMOR;
    player->PassWinRequest();
}

void PlActSkillStandbyBase::TrackPauseMenu()
{
    IsPauseMenuBusy = standby_base::IsPauseMenuOpen() || (IsPauseMenuBusy && engine::Input::TouchCount() > 0);
}

void PlActSkillStandbyBase::MoveSecond()
{
    if (Unit->IsDead && !Unit->DamageCtrl->DamageReactionReq)
        Character()->InsuranceDie();
}

void PlActSkillStandbyBase::Final()
{
    const Ref<PlayerBase> player = Player();
    player->PlOrgPos = PlOrgPos;
    player->IsSmashDone = true;
    if (const Ref<SubEffectSystem> effects = SubEffectSystem::Instance())
        effects->CancelSmashEffect();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
    {
        stage->StopBlinkPlayer();
        stage->StopBlinkEnemy();
    }
    if (IsAborted || player->TurnSkip)
        player->VfxSequenceCtrlActionSub->StopForceAll();

    CharacterActBase::Final();
    if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
        camera->FitBoundingTrans = false;
    if (const Ref<GameMain> game = GameMain::Instance())
        game->CurrentSkillId = player->SelectedSkillId;
}

bool PlActSkillStandbyBase::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    CharacterActBase::OnAttackCheck(mine, other);
    IsAttackCheckHit = true;
    return true;
}

void PlActSkillStandbyBase::Abort()
{
    AbortAction();
    IsAborted = true;
}

void PlActSkillStandbyBase::RememberSelection()
{
    SelectedSkillIdxOld = Player()->_selected_skill_idx;
}

// Another choice takes effect by aborting: the chosen skill's own stand-by then starts.
void PlActSkillStandbyBase::MoveMaster()
{
    const Ref<PlayerBase> player = Player();
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    IsAborted = false;

    const int button = hud && player->SkillMenuExist && !player->TurnSkip ? hud->GetSelectSkillIndex() : -1;
    player->SelectSkillSlot(std::max(button + 1, 0));
    const bool lacksMana = player->SelectedSkillId != SkillInfo::NONE &&
                           !player->IsManaOK(player->SelectedSkillId, player->SelectedSkillLevel);
    if (lacksMana || player->_selected_skill_idx != SelectedSkillIdxOld)
        Abort();
    RememberSelection();

    if (player->IsPlayer && GameMain::Instance()->AutoPlay)
    {
        player->AutoMoveRno = PlayerBase::AUTO_MOVE_RNO::INIT;
        player->PlayerFlag |= PlayerBase::AUTO;
    }
}

void PlActSkillStandbyBase::MoveNpc()
{
    using enum PlayerBase::AUTO_MOVE_RNO;
    const Ref<PlayerBase> player = Player();
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    IsAborted = false;

    switch (player->AutoMoveRno)
    {
    case INIT:
        // The slot of the running stand-by stays remembered, so that SELECT restarts it for any other choice.
        if (!hud || !(hud->IsPauseMenuBusy() || hud->IsPauseMenuRetire()))
            player->AutoMoveRno = THINK;
        break;
    case THINK: {
        const AIResult choice = player->AIManager->ExecuteAI();
        player->AISelectedSkillIndex = choice.SkillIndex;
        player->AISelectedFlickDir = choice.FlickDir;
        player->AISelectedFlickLevel = choice.FlickLevel;
        player->AutoMoveRno = SELECT;
        break;
    }
    case SELECT:
        player->SelectSkillSlot(player->AISelectedSkillIndex);
        player->FlickDir = player->AISelectedFlickDir;
        player->FlickLevel = player->AISelectedFlickLevel;
        // A finger's drag turns the character as it goes; the battle AI's choice turns it here, so that a dash
        // that follows the flick sets off along it.
        if (player->FlickDir.Length() > 0.01f)
            player->FaceTo(player->FlickDir);
        NpcWaitTimer = 0;
        if (player->_selected_skill_idx == SelectedSkillIdxOld)
            player->AutoMoveRno = WAIT;
        else
            Abort();
        RememberSelection();
        break;
    case WAIT:
        NpcWaitTimer += GameMain::DeltaTime60();
        if (NpcWaitTimer >= standby_base::AutoWaitFrames)
            player->AutoMoveRno = EXECUTE;
        break;
    default: break;
    }
}

void PlActSkillStandbyBase::MoveSlave()
{
    const Ref<PlayerBase> player = Player();
    IsAborted = false;
    if (!player->GetSkillParam())
        return;

    if (player->PlMsgSkillStandby->getReceiveDataNum() > 0)
    {
        ReceiveSelection();
        return;
    }
    if (player->PlMsgSkillExecute->receiveDataToClass(false))
        ReceiveExecution();
    if (player->DieReq)
    {
        player->Fsm->SetParameter("ToDead", true);
        player->OnSyncDie();
    }
}

void PlActSkillStandbyBase::ReceiveSelection()
{
    const Ref<PlayerBase> player = Player();
    PlMsgSkillStandby& message = *player->PlMsgSkillStandby;
    if (!message.receiveDataToClass(true) ||
        (message.SkillId == player->SelectedSkillId && message.SkillLevel == player->SelectedSkillLevel))
        return;

    player->SelectedSkillId = static_cast<SkillInfo::SKILL_ID>(message.SkillId);
    player->SelectedSkillLevel = message.SkillLevel;
    Abort();
    if (message.SkillId != SkillInfo::NONE && !player->GetSkillParam())
        MultiManager::Instance()->closeSession();
}

void PlActSkillStandbyBase::ReceiveExecution()
{
    const Ref<PlayerBase> player = Player();
    const PlMsgSkillExecute& message = *player->PlMsgSkillExecute;
    if (message.SkillId == player->SelectedSkillId && message.SkillLevel == player->SelectedSkillLevel)
    {
        ReceiveSkill();
        if (player->TurnSkip)
            MultiManager::Instance()->SetTurnPass();
    }
    else if (player->GetSkillParam(message.SkillId, message.SkillLevel))
    {
        // The message stays for the stand-by of the skill that it names.
        player->SelectSkillSlot(player->ConvertSkillIdToIndex(message.SkillId, message.SkillLevel));
        Abort();
    }
    else
    {
        MultiManager::Instance()->closeSession();
    }
}

void PlActSkillStandbyBase::ReceiveSkill()
{
    const Ref<PlayerBase> player = Player();
    PlMsgSkillExecute& message = *player->PlMsgSkillExecute;
    message.SetIsReceive(false);
    message.deleteReceiveData(0);

    IsReceived = player->IsSkillReceived = true;
    player->FlickDir = message.FlickDir;
    player->FlickLevel = message.FlickSpeed;
    player->Position = player->FlickOrgPos = message.FlickOrgPos;
    player->SetAngleAssist((message.Assist & PlMsgSkillExecute::ANGLE_ASSIST) != 0);
    player->SetFlickAssist((message.Assist & PlMsgSkillExecute::FLICK_ASSIST) != 0);
    player->SetWallAssist((message.Assist & PlMsgSkillExecute::WALL_ASSIST) != 0);
    player->TurnSkip = message.TurnSkip != 0;
    player->SetBusy(true);
}

void PlActSkillStandbyBase::SendSkillExecute()
{
    if (!GameMain::Instance()->IsMulti)
        return;

    const Ref<PlayerBase> player = Player();
    PlMsgSkillExecute& message = *player->PlMsgSkillExecute;
    message.Turn = static_cast<uint8_t>(TurnManager::Instance()->CurrentTurn);
    message.SkillId = player->SelectedSkillId;
    message.SkillLevel = player->SelectedSkillLevel;
    message.FlickDir = player->FlickDir;
    message.FlickSpeed = player->FlickLevel;
    message.FlickOrgPos = player->Position;
    message.Assist = (player->IsAngleAssist() ? PlMsgSkillExecute::ANGLE_ASSIST : 0) |
                     (player->IsFlickAssist() ? PlMsgSkillExecute::FLICK_ASSIST : 0) |
                     (player->IsWallAssist() ? PlMsgSkillExecute::WALL_ASSIST : 0);
    message.TurnSkip = player->TurnSkip ? 1 : 0;
    message.send();
    MultiManager::Instance()->OffDisconnectTimer();
}

void PlActSkillStandbyBase::HomingMaster()
{
    const Ref<PlayerBase> player = Player();
    const bool isHoming = ActParam->HomingType == ActionParam::HOMING_TYPE::DEFAULT
                              ? player->IsAngleAssist()
                              : ActParam->HomingType == ActionParam::HOMING_TYPE::HOMING;
    Vec3 direction = player->FlickDir;
    if (isHoming && player->AdjustToLockOnTargetAutomaticMode(direction, FlickCustomValue->AngleRangeMin,
                                                              GetAngleRange(FlickParam.AngleAssistRange)))
        player->FlickDir = direction.Normalized();
}

void PlActSkillStandbyBase::ExecuteSkillMaster()
{
    const Ref<PlayerBase> player = Player();
    if (!player->TurnSkip && !player->IsAuto() && !ActParam->NoFlickVFX)
    {
        const Vec2 stroke = (ScreenPosition - ScreenOrgPos).Normalized() * (player->FlickLevel * engine::Screen::Width);
        const Ref<SubEffectSystem> effects = SubEffectSystem::Instance();
        effects->CallSmashEffectStart(ScreenOrgPos);
        effects->CallSmashEffectFinal(ScreenOrgPos, ScreenOrgPos + stroke,
                                      static_cast<int>(player->CalcAttackLevel(player->FlickLevel)));
    }
    ExecuteSkillCommon();
}

void PlActSkillStandbyBase::ExecuteSkillCommon()
{
    const Ref<PlayerBase> player = Player();
    const Ref<GameMain> game = GameMain::Instance();
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    player->IsSkillDone = true;
    // From here on, a reaction that cuts the move short must lead to the turn's end and not to a second flick.
    player->Fsm->SetParameter("IsAfterFootwork", true);
    game->SetFlag(GameMain::PLAYER_STANDBY, false);
    if (hud && player->IsPlayer)
        hud->SetIsAlreadyUsedCharacter(player->PlayerNo + 1, true);

    for (const PlayerList* side : {&game->Players, &game->Npcs})
    {
        for (const Ref<PlayerBase>& member : *side)
            member->DeletePlayerMarker(false);
    }
    if (!PlayerBase::IsArenaBattle())
        StageCtrl::Instance()->DeleteEnemyMarker();

    player->UseMana();
    if (player->SelectedSkillId > SkillInfo::SKILL_ID_RESERVED_END)
        ++game->UseMagicCount;
    CameraCtrl::Instance()->EnableZoomCamera(false);
    game->SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::PLAYER_MOVE);
    player->OnExecuteSkill.Raise(player->SelectedSkillId);
    (player->IsNpc ? game->LastFlickNpcNo : game->LastFlickPlayerNo) = player->SideNo();

    if (const Ref<MultiManager> multi = MultiManager::Instance())
    {
        if (hud && multi->IsStampDisp())
            hud->SetIsAutomaticButtonActive(false);
        multi->OffDisconnectTimer();
    }
    if (const auto skill = player->GetSkillParam())
        skill->OnSkillExecuted();
}

#include "battle/player/act/standby/PlActSkillStandby.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"

#include <cmath>

namespace skill_standby
{
constexpr float CutInFrames = 75;
} // namespace skill_standby

REFLECT(PlActSkillStandby, PlActSkillStandbyBase);
REFLECT(PlActSkillStandbyMove, PlActSkillStandby);

void PlActSkillStandby::Init()
{
    PlActSkillStandbyBase::Init();
    Rno = RNO::STANDBY;
    InitInput(STANDBY_MODE::STAY);
}

void PlActSkillStandbyMove::Init()
{
    PlActSkillStandby::Init();
    InitInput(STANDBY_MODE::MOVE);
}

void PlActSkillStandby::Move()
{
    PlActSkillStandbyBase::Move();
    if (Rno == RNO::CUT_IN)
    {
        CutInTimer += GameMain::DeltaTime60();
        if (CutInTimer > skill_standby::CutInFrames)
        {
            EndCutIn();
            Launch();
        }
        return;
    }

    // Another device launches only on the master's word, unless its own choice has just changed.
    const bool isTimeUp = StepReadyTimer();
    const bool isChosen = StepChoice();
    if (isChosen || (isTimeUp && (GameMain::Instance()->IsMaster || IsAborted)))
        PrepareLaunch();
    else
        GiveUpTurnOnTimeout();
}

void PlActSkillStandby::Final()
{
    if (Rno == RNO::CUT_IN && GameMain::Instance())
        EndCutIn();
    PlActSkillStandbyBase::Final();
}

bool PlActSkillStandby::StepReadyTimer()
{
    const Ref<PlayerBase> player = Player();
    if (player->SkillReadyTimer <= 0 || player->DecreaseSkillReadyTimer(player->DeltaTime60()) > 0)
        return false;
    player->SetSkillReadyTimer(0);
    return true;
}

bool PlActSkillStandby::StepChoice()
{
    const Ref<PlayerBase> player = Player();
    if (!GameMain::Instance()->IsMaster)
    {
        MoveSlave();
        // The master's word launches the skill once: the stand-by may run again before its flow moves on.
        if (IsAborted || !IsReceived)
            return false;
        IsReceived = false;
        return true;
    }

    if (player->IsAuto())
    {
        MoveNpc();
        if (IsAborted || player->AutoMoveRno != PlayerBase::AUTO_MOVE_RNO::EXECUTE)
            return false;
        player->AutoMoveRno = PlayerBase::AUTO_MOVE_RNO::IDLE;
        return true;
    }

    MoveMaster();
    if (IsAborted)
        return false;
    if (!player->TurnSkip)
        return CheckInput();
    player->FlickDir = player->Forward();
    player->FlickLevel = 0;
    return true;
}

void PlActSkillStandby::GiveUpTurnOnTimeout()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!game->IsMaster || !game->IsMulti || !MultiManager::Instance()->IsDisconnectTimeOutOnce())
        return;

    const Ref<PlayerBase> player = Player();
    player->SelectSkillSlot(PlayerBase::JOB);
    player->FlickDir = player->Forward();
    player->FlickLevel = 1;
    player->TurnSkip = true;
    Abort();
    MultiManager::Instance()->SetTurnPass();
}

void PlActSkillStandby::PrepareLaunch()
{
    const Ref<PlayerBase> player = Player();
    StageCtrl::Instance()->StandbyDarkness = false;
    const int slot = player->ConvertSkillIdToIndex(player->SelectedSkillId, player->SelectedSkillLevel);
    player->KillSkillMenu(slot - 1);

    const bool hasCutIn = StartCutIn(player->SkillParam.at(slot)->SkillLevel);
    if (GameMain::Instance()->IsMaster)
    {
        HomingMaster();
        SendSkillExecute();
    }
    if (!hasCutIn)
        Launch();
}

bool PlActSkillStandby::StartCutIn(int skillLevel)
{
    const Ref<PlayerBase> player = Player();
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    const BattleDataCharacter& record = player->BattleData();
    const float angle = -std::atan2(player->FlickDir.x, player->FlickDir.z) * engine::RadToDeg;
    if (!hud || !hud->CallDemoCutin(record.characterId, record.isBrave, player->SelectedSkillId, angle, skillLevel))
        return false;

    Rno = RNO::CUT_IN;
    CutInTimer = 0;
    // Busy through the cut-in, or the skill menu would open again behind it.
    player->SetBusy(true);
    MasterDeltaTime::Instance()->SetDeltaTime(MasterDeltaTime::TYPE::CUT_IN, 1);
    GameMain::Instance()->CutInPlaying = true;
    GameMain::Instance()->SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::DEMO);
    SubEffectSystem::Instance()->CancelSmashEffect();
    return true;
}

void PlActSkillStandby::EndCutIn()
{
    Rno = RNO::STANDBY;
    GameMain::Instance()->CutInPlaying = false;
}

void PlActSkillStandby::Launch()
{
    GameMain::Instance()->IsMaster ? ExecuteSkillMaster() : ExecuteSkillCommon();

    const Ref<PlayerBase> player = Player();
    if (player->TurnSkip)
    {
        Fsm->SetParameter("TurnSkip", true);
        return;
    }
    player->PreSelectedSkillId = player->SelectedSkillId;
    player->PreSelectedSkillLevel = player->SelectedSkillLevel;
    EndAction();
}

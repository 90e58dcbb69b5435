/*
 * Runs tutorial lessons as state machines that Move steps, and lets the stage go on when a lesson
 * ends or does not apply. A standby lesson hears the players' events, starts on the turn it is
 * meant for, shows its message, unlocks input and waits for a flick it accepts. A message lesson
 * listens to a stage event instead and ends once its message is done. Final takes back the
 * listeners and the stage flag that a lesson has set.
 */
#include "battle/stage/tutorial/LessonBases.h"

#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudManager.h"

REFLECT(ShlActTutorialBase, ShlActBase);
REFLECT(ShlActTutorialStandbyBase, ShlActTutorialBase);
REFLECT(ShlActTutorialMessageBase, ShlActTutorialBase);

bool ShlActTutorialBase::IsOwnStage() const
{
    return StageCtrl::Instance()->CurrentStageNo() == ActParam->int1;
}

void ShlActTutorialBase::ShowMessage() const
{
    BattleHudManager::Instance()->SetTutorialMessage();
    BattleHudManager::Instance()->CallTutorialMessage(ActParam->int0);
}

bool ShlActTutorialBase::IsMessageBusy()
{
    return BattleHudManager::Instance()->IsTutorialMessageBusy();
}

void ShlActTutorialBase::ReleaseStage()
{
    StageCtrl::Instance()->IsTutorialEnd = true;
}

void ShlActTutorialBase::SetStageFlag(const char* name, bool value)
{
    if (const Ref<StageCtrl> stage = StageCtrl::Instance(); stage && stage->Fsm)
        stage->Fsm->SetParameter(name, value);
}

void ShlActTutorialBase::SetPlayersFlag(int flag, bool on)
{
    // The flag may be a mask of several bits, and bits outside it are kept; a mask of ~0 with on
    // false clears them all.
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        player->PlayerFlag = on ? player->PlayerFlag | flag : player->PlayerFlag & ~flag;
}

void ShlActTutorialBase::SetEnemiesFlag(int flag, bool on)
{
    for (const Ref<UnitBase>& unit : GameMain::Instance()->Enemies())
    {
        if (const Ref<EnemyBase> enemy = unit.As<EnemyBase>())
            enemy->EnemyFlag = on ? enemy->EnemyFlag | flag : enemy->EnemyFlag & ~flag;
    }
}

namespace
{
constexpr const char* TutorialBattleFlag = "ToTutorialBattle";
}

void ShlActTutorialStandbyBase::Init()
{
    ShlActTutorialBase::Init();
    Rno = RNO::WAIT;
    IsFlickOK = false;
    // The skill menu stays locked from here until the message is over, also while the lesson waits
    // for its turn.
    SetPlayersFlag(PlayerBase::NO_SKILL_MENU, true);
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        player->OnStandby.Add(this, &ShlActTutorialStandbyBase::OnPlayerStandby);
        player->OnFlick.Add(this, &ShlActTutorialStandbyBase::OnFlick);
    }
}

void ShlActTutorialStandbyBase::OnPlayerStandby(Ref<PlayerBase> player)
{
    constexpr int Anybody = -1;
    // Somebody else's turn is left alone: locked input would never be released.
    if (Rno != RNO::WAIT)
        return;
    // With int2 at 2, only player 2 standing by on stage int1 starts the lesson; another player
    // leads to PASS.
    const bool start = IsOwnStage() && (ActParam->int2 == Anybody || ActParam->int2 == player->PlayerNo);
    // Input is locked at once and not in the next Move, so the player cannot act before the
    // message shows.
    if (start)
        SetPlayersFlag(PlayerBase::NO_INPUT, true);
    StartTutorial(start);
}

void ShlActTutorialStandbyBase::StartTutorial(bool start)
{
    Rno = start ? RNO::START : RNO::PASS;
    if (start)
        SetStageFlag(TutorialBattleFlag, true);
}

bool ShlActTutorialStandbyBase::OnFlick(Vec3 direction, float /*level*/)
{
    // Outside FLICK the lesson has no say and lets the flick through. Within it the answer is also
    // kept, for Move to leave the state by.
    if (Rno != RNO::FLICK)
        return true;
    IsFlickOK = AcceptsFlick(direction);
    return IsFlickOK;
}

void ShlActTutorialStandbyBase::Move()
{
    ShlActTutorialBase::Move();
    switch (Rno)
    {
    case RNO::WAIT: break;
    case RNO::START:
        Rno = RNO::TALK;
        OnStartTutorial();
        ShowMessage();
        break;
    case RNO::TALK:
        if (IsMessageBusy())
            break;
        Rno = RNO::FLICK;
        // Unlocked before the hook runs, because a lesson may lock again in it:
        // ShlActTutorialAboutItem2 sets NO_SKILL_MENU for the healer there.
        SetPlayersFlag(PlayerBase::NO_INPUT | PlayerBase::NO_SKILL_MENU, false);
        OnFlickStandby();
        break;
    case RNO::FLICK:
        if (IsFlickOK)
            Rno = RNO::END;
        else
            WaitFlick();
        break;
    case RNO::END:
        // A lesson can hold on here after its flick; ShlActTutorialAboutItem1 does so until an
        // enemy has dropped its items.
        if (!IsEnd())
            break;
        // Cleared before the stage is released, so that it does not take its tutorial state again at once.
        SetStageFlag(TutorialBattleFlag, false);
        ReleaseStage();
        EndAction();
        break;
    case RNO::PASS:
        // The stage is released but the action goes on, so the next standby is tested afresh.
        ReleaseStage();
        Rno = RNO::WAIT;
        break;
    }
}

void ShlActTutorialStandbyBase::Final()
{
    ShlActTutorialBase::Final();
    const Ref<GameMain> game = GameMain::Instance();
    // Without a game the loop runs over an empty list.
    for (const Ref<PlayerBase>& player : game ? game->Players : PlayerList{})
    {
        if (!player)
            continue;
        player->OnStandby.Remove(this, &ShlActTutorialStandbyBase::OnPlayerStandby);
        player->OnFlick.Remove(this, &ShlActTutorialStandbyBase::OnFlick);
    }
    SetStageFlag(TutorialBattleFlag, false);
}

void ShlActTutorialMessageBase::Init()
{
    ShlActTutorialBase::Init();
    Rno = RNO::WAIT;
    // Added before the flag is set, so that a stop brought about by the flag is heard.
    StageEvent().Add(this, &ShlActTutorialMessageBase::OnStageStopped);
    SetStageFlag(StageFlag(), true);
}

void ShlActTutorialMessageBase::Move()
{
    ShlActTutorialBase::Move();
    switch (Rno)
    {
    case RNO::WAIT: break;
    case RNO::START:
        Rno = RNO::MOVE;
        OnStartTutorial();
        ShowMessage();
        break;
    case RNO::MOVE:
        // The message was requested in an earlier Move, so no longer being busy means that it has
        // finished.
        if (!IsMessageBusy())
            Rno = RNO::END;
        break;
    case RNO::END:
        ReleaseStage();
        EndAction();
        break;
    case RNO::PASS:
        Rno = RNO::WAIT;
        ReleaseStage();
        break;
    }
}

void ShlActTutorialMessageBase::Final()
{
    ShlActTutorialBase::Final();
    // The event is left alone once StageCtrl is gone; SetStageFlag makes that check itself.
    if (StageCtrl::Instance())
        StageEvent().Remove(this, &ShlActTutorialMessageBase::OnStageStopped);
    SetStageFlag(StageFlag(), false);
}

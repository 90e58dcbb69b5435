#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/tutorial/LessonBases.h"
#include "battle/stage/wave/WaveManager.h"

/// A message as a stage opens.
class ShlActTutorialOpening : public ShlActTutorialMessageBase
{
protected:
    const char* StageFlag() const override { return "ToTutorialOpening"; }
    engine::Event<>& StageEvent() const override { return StageCtrl::Instance()->OnTutorialOpening; }
};
REFLECT(ShlActTutorialOpening, ShlActTutorialMessageBase);

/// A message at the end of a turn.
class ShlActTutorialPreChangeTurn : public ShlActTutorialMessageBase
{
protected:
    const char* StageFlag() const override { return "ToTutorialPreChangeTurn"; }
    engine::Event<>& StageEvent() const override { return StageCtrl::Instance()->OnTutorialPreChangeTurn; }
};
REFLECT(ShlActTutorialPreChangeTurn, ShlActTutorialMessageBase);

/// The same, after which the stage counts as cleared.
class ShlActTutorialPreChangeTurnAndStageClear : public ShlActTutorialPreChangeTurn
{
public:
    void Final() override
    {
        ShlActTutorialPreChangeTurn::Final();
        SetStageFlag("ToStageClear", true);
    }
};
REFLECT(ShlActTutorialPreChangeTurnAndStageClear, ShlActTutorialPreChangeTurn);

/// A message at the end of the turn that clears the stage.
class ShlActTutorialStageClear : public ShlActTutorialPreChangeTurn
{
protected:
    bool IsDue() const override { return IsOwnStage() && WaveManager::Instance()->IsStageClear; }
};
REFLECT(ShlActTutorialStageClear, ShlActTutorialPreChangeTurn);

/// Announces the enemy's turn; from here on the enemy can be knocked down and beaten.
class ShlActTutorialAboutEnemyTurn : public ShlActTutorialPreChangeTurn
{
protected:
    void OnStartTutorial() override
    {
        GameMain::Instance()->GameMainFlag &= GameMain::PLAYER_NO_DEATH | GameMain::DISP_WAY_TO_USE_SKILL_TUTORIAL;
        SetEnemiesFlag(EnemyBase::NO_KNOCKDOWN, false);
    }
};
REFLECT(ShlActTutorialAboutEnemyTurn, ShlActTutorialPreChangeTurn);

/// Says nothing, and only waits until the last member of the party may move.
class ShlActTutorialPlayerTurnEnd : public ShlActTutorialBase
{
public:
    void Move() override
    {
        ShlActTutorialBase::Move();
        const GameMain& game = *GameMain::Instance();
        const Ref<PlayerBase> player = game.ActivePlayer();
        if (IsOwnStage() && player && player->IsMyTurn && player->PlayerOrder == std::ssize(game.Players) - 1)
            EndAction();
    }
};
REFLECT(ShlActTutorialPlayerTurnEnd, ShlActTutorialBase);

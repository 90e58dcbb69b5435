/*
 * Settles a won stage in Init, waits in Move until the raised members are up and the field is
 * clear, and then lets Advance choose the way on. A further stage follows through EndAction, the
 * quest's end through the ToQuestClear flag, and a retirement through AbortAction. The survivor
 * counts and the turn order are fixed in Init; the finish reports and the next stage build on
 * them.
 */
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/stage/acts/StageActBase.h"

/// Closes a won stage: raises the fallen, counts the survivors and moves on to the next stage or the quest's end.
class StageActStageClear : public StageActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    enum class RNO
    {
        INIT,
        WAIT,
        END
    };

    static constexpr float RisingFrames = 60;

    /// Answers whether anybody had to be raised.
    bool SettleParty() const;
    static void CountSurvivor(const PlayerBase& player);
    void KeepTurnOrder() const;
    void Advance();

    RNO Rno = RNO::INIT;
    float ResurrectTimer = 0;
};

REFLECT(StageActStageClear, StageActBase);

void StageActStageClear::Init()
{
    StageActBase::Init();
    Rno = RNO::INIT;
    SetFlowFlag("ToStageClear", false);
    SetFlowFlag("ToPlDieDemo", false);
    Stage().DeadPlayerList.clear();
    for (int number = 1; number <= PartySize; ++number)
        Hud().SetIsAlreadyUsedCharacter(number, true);
    Hud().SetMenuActive(false);

    ResurrectTimer = 0;
    // On a retreat SettleParty is not called at all: nobody is raised or counted, but the pause
    // still applies.
    if (Game().IsEvacuation || SettleParty())
    {
        FocusAll();
        ResurrectTimer = RisingFrames;
    }
    KeepTurnOrder();

    GameMain& game = Game();
    game.CancelCombo();
    game.CancelTotalDamage();
    game.ClearLimitList();
    // The stage fell to the party's very first action, which the raid report counts as a one-shot
    // kill.
    if (game.PlayerActionCountInStage == 1)
        RaidManager::Instance()->AddOneShotKill(1);
    for (const Ref<PlayerBase>& opponent : game.Npcs)
        opponent->HpGaugeDisp = false;
    // The field held the stage's starting time until now and becomes its duration, so this must
    // run once per stage.
    game.StagePlayTime = static_cast<float>(engine::Time::RealNow()) - game.StagePlayTime;
}

bool StageActStageClear::SettleParty() const
{
    bool hasRaised = false;
    for (const Ref<PlayerBase>& player : Game().Players)
    {
        // Set before the arena test, so that the members of a beaten arena party get it too.
        player->Flag |= CharacterBase::DAMAGE_OFF;
        if (IsArenaLost())
            continue;
        if (player->IsDead)
        {
            player->Resurrect(1, UnitBase::RESURRECT_TYPE::SHIFT_STATE_RESURRECT, false);
            hasRaised = true;
        }
        else if (Stage().IsLastStage())
        {
            CountSurvivor(*player);
        }
    }
    return hasRaised;
}

void StageActStageClear::CountSurvivor(const PlayerBase& player)
{
    ++Game().AlivePlayerNum;
    // Both scores are kept whatever the category; the finish report later reads the one it needs.
    for (EventScore* score :
         std::initializer_list<EventScore*>{RaidManager::Instance().Get(), RankingManager::Instance().Get()})
    {
        score->AddAlivePlayerCount();
        // Only untouched or fully healed members count: of three survivors with one at full HP,
        // this adds 1 in all.
        if (player.DamageCtrl->HP() == player.DamageCtrl->HPMax())
            score->AddRemainLifeMax();
    }
}

/// Whoever was next opens the next stage.
void StageActStageClear::KeepTurnOrder() const
{
    PlayerList& entryOrder = Stage().PlEntryList;
    entryOrder.clear();
    for (const Shared<TurnNode>& node : Turns().NodeList)
    {
        const Ref<PlayerBase> player = node->Unit.As<PlayerBase>();
        if (!player || !player->IsPlayer)
            continue;
        // The size before the push is the player's index in the new list, so the order runs from 0
        // without gaps, even with enemies in between.
        player->PlayerOrder = static_cast<int>(entryOrder.size());
        entryOrder.push_back(player);
    }
}

void StageActStageClear::Move()
{
    switch (Rno)
    {
    case RNO::INIT:
        ResurrectTimer -= DeltaTime60;
        // Both conditions must pass, and the timer keeps running while IsClearWait holds, so the
        // two waits overlap rather than add up.
        if (IsClearWait() || ResurrectTimer > 0)
            break;
        Stage().OnStageClear.Raise();
        for (const Ref<PlayerBase>& member : BothSides())
            member->DamageCtrl->ClearTotalDamage();
        Rno = RNO::WAIT;
        break;
    case RNO::WAIT:
        // Set before Advance, so that the decision is made once even if further Moves follow.
        Rno = RNO::END;
        Advance();
        break;
    case RNO::END: break;
    }
}

void StageActStageClear::Advance()
{
    if (Hud().IsPauseMenuRetire())
    {
        // Leaves CurrentStageIndex as it is, and the quest's end is not announced.
        AbortAction();
        return;
    }
    // A retreat, like the arena's verdict, ends the quest whatever stages are left.
    const bool isOver = Stage().IsLastStage() || Game().IsEvacuation || IsArena();
    // With three stages, a win at index 0 leads to 1, while a retreat from there jumps straight to
    // 3.
    Stage().CurrentStageIndex = isOver ? Stage().StageCount() : Stage().CurrentStageIndex + 1;
    if (isOver)
        SetFlowFlag("ToQuestClear", true);
    else
        EndAction();
}

void StageActStageClear::Final()
{
    StageActBase::Final();
    // The HUD may already be gone when the battle is being torn down.
    if (BattleHudManager::Instance())
        Hud().CancelBossHp();
}

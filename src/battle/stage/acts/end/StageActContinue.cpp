/*
 * Walks a wiped-out party through the continue as a chain of steps: Move counts Timer down and,
 * once it has run out, performs the step in Rno. After the menus have closed and the defeat has
 * been shown, ChooseOffer picks a free revival, the player's own menu, a wait for the host or
 * defeat. Answers go through Decide, which either has ToContinue restore the party and the turn
 * queue or raises the ToGameOver flag.
 */
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "net/multi/MultiManager.h"
#include "userdata/persist/PersistBattleResumeData.h"

/// Offers a wiped-out party the chance to go on, and restores it if the offer is taken.
class StageActContinue : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        WAIT,
        FORK,
        MOVE_HOST,
        MOVE_GUEST,
        WAIT_SUDDEN_MULTI,
        CONTINUE,
        END
    };

    static constexpr float MourningFrames = 120;
    static constexpr float NoticeFrames = 60;
    static constexpr float RisingFrames = 60;
    static constexpr int SpeakerCount = 3;

    void Enter(RNO step, float frames = 0);
    void ChooseOffer();
    void AwaitOwnAnswer();
    void AwaitHostsAnswer();
    void Decide(bool goesOn);
    void ToContinue();
    static void PutPartyFirst();

    RNO Rno = RNO::INIT;
    float Timer = 0;
};

REFLECT(StageActContinue, StageActBase);

void StageActContinue::Init()
{
    StageActBase::Init();
    Enter(RNO::INIT);
    SetFlowFlag("ToContinue", false);
}

// The frames are the wait before the new step first runs. With DeltaTime60 at 1, Enter(WAIT, 120)
// lets WAIT run on the 120th Move afterwards; with 0 it runs on the next one.
void StageActContinue::Enter(RNO step, float frames)
{
    Rno = step;
    Timer = frames;
}

void StageActContinue::Move()
{
    // Keeps falling below zero while a step polls for an answer, which does no harm because Enter
    // sets it anew.
    Timer -= DeltaTime60;
    if (Timer > 0)
        return;

    switch (Rno)
    {
    case RNO::INIT:
        // Until CloseMenus succeeds the step stays at INIT, so closing is tried again on the next
        // Move.
        if (!CloseMenus())
            break;
        Hud().CallDestructionDemo();
        Enter(RNO::WAIT, MourningFrames);
        break;
    case RNO::WAIT: Enter(RNO::FORK); break;
    case RNO::FORK: ChooseOffer(); break;
    case RNO::MOVE_HOST: AwaitOwnAnswer(); break;
    case RNO::MOVE_GUEST: AwaitHostsAnswer(); break;
    case RNO::WAIT_SUDDEN_MULTI:
        StageOverlays::HideNotice();
        ToContinue();
        break;
    case RNO::CONTINUE:
        // The last enemy may have fallen together with the party.
        if (Waves().IsStageClear)
            SetFlowFlag("ToStageClear", true);
        Enter(RNO::END);
        EndAction();
        break;
    case RNO::END: break;
    }
}

void StageActContinue::ChooseOffer()
{
    // Null outside multiplayer, which skips the three multiplayer branches. Their order matters:
    // the free revival comes before the connection test, and the guest's wait comes before the
    // retire test, so only the host or a lone player reaches the menu.
    const Ref<MultiManager> multi = Game().IsMulti ? MultiManager::Instance() : nullptr;
    if (multi && multi->GetCreateType() == CREATE_TYPE::IKINARI_MULTI)
    {
        StageOverlays::ShowNotice("友達招待では\n特別に復活します。");
        Enter(RNO::WAIT_SUDDEN_MULTI, NoticeFrames);
    }
    else if (multi && !multi->IsConnectCreateUser())
    {
        // With the room's creator gone, nobody is left to give an answer, so the battle counts as
        // lost.
        Decide(false);
    }
    else if (multi && !multi->IsHost())
    {
        Hud().CallContinueWaitMenu(Game().BattleHudGameContext);
        Enter(RNO::MOVE_GUEST);
    }
    else if (Hud().IsPauseMenuRetire())
    {
        Decide(false);
    }
    else
    {
        Hud().CallContinueMenu(Game().BattleHudGameContext);
        Enter(RNO::MOVE_HOST);
    }
}

void StageActContinue::AwaitOwnAnswer()
{
    if (!Hud().IsContinueMenuIsResult())
        return;
    const bool goesOn = Hud().IsContinueMenuIsContinue();
    Decide(goesOn);
    // In multiplayer only the host gets here; this is the answer that guests poll for in
    // AwaitHostsAnswer.
    if (Game().IsMulti)
        MultiManager::Instance()->sendContinueSync(goesOn);
}

void StageActContinue::AwaitHostsAnswer()
{
    MultiManager& multi = *MultiManager::Instance();
    bool goesOn = false;
    // An answer that has arrived counts even if the creator has since disconnected. If the creator
    // drops out without one, goesOn is still false and the party gives up.
    if (!multi.recvContinueSync(goesOn) && multi.IsConnectCreateUser())
        return;
    Hud().CancelContinueWaitMenu();
    Decide(goesOn);
}

void StageActContinue::Decide(bool goesOn)
{
    if (goesOn)
    {
        ToContinue();
        return;
    }
    SetFlowFlag("ToGameOver", true);
    Enter(RNO::END);
}

void StageActContinue::ToContinue()
{
    const PlayerList& players = Game().Players;
    for (const Ref<PlayerBase>& player : players)
    {
        player->Resurrect(1, UnitBase::RESURRECT_TYPE::SHIFT_STATE_RESURRECT, false);
        // Unlike the raising after a won stage, a continue also fills up the life of every member.
        player->DamageCtrl->FillHP();
    }
    // The saved battle forgets the continue paid for only together with what it gave.
    if (PersistBattleResumeData::CheckResumeData(Context().QuestCategory, Context().QuestId))
        PersistBattleResumeData::GetResumeData()->GiveContinue();
    PutPartyFirst();
    Stage().TurnKind = StageCtrl::TURN_KIND::NONE;
    SetFlowFlag("ChangeTurn", false);
    SetFlowFlag("ToGameOver", false);

    // The draw does not depend on the party's size: in a party of two, a draw of 2 finds no member
    // and no voice is played.
    if (const int speaker = engine::Random::Range(0, SpeakerCount); speaker < std::ssize(players))
        players[speaker]->PlayVoice("pl_vo_continue");
    Hud().CallResurrectionDemo();
    Game().AddQuestTurnCount();
    Enter(RNO::CONTINUE, RisingFrames);
}

/// The party keeps its order and moves before any enemy that was due.
void StageActContinue::PutPartyFirst()
{
    TurnManager& turns = Turns();
    PlayerList party;
    for (const Shared<TurnNode>& node : turns.NodeList)
    {
        if (const Ref<PlayerBase> player = node->Unit.As<PlayerBase>())
            party.push_back(player);
        else if (node->WaitingTime == 0)
            node->WaitingTime = 1;
    }
    // Removal waits until the walk above is over, since it changes the very list being walked.
    for (const Ref<PlayerBase>& player : party)
        turns.Remove(player);

    int order = 0;
    for (const Ref<PlayerBase>& player : party)
    {
        turns.Entry(player, 0);
        player->PlayerOrder = order++;
    }
}

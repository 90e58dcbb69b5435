/*
 * Keeps a fallen character down until its turn or a revival, then raises it. Entering the fallen
 * act settles which revival applies: a buff, a passive, or neither. Each frame then ends the act
 * on the character's turn or, on the master of a shared battle, counts allies dashing across the
 * body. The kinds of revival meet in the resurrect request on the player; counting goes on only
 * while none is set.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/BattleMessages.h"

/// Lies fallen. It ends whenever the character's turn comes, so that the turn passes on; in a shared battle an ally can
/// revive the character by running over it.
class PlActDie : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    void PassPlayers() const;
    bool IsRunOverBy(const PlayerBase& ally) const;

    bool _AwaitsBuff = false;
};

REFLECT(PlActDie, CharacterActBase);

void PlActDie::Init()
{
    CharacterActBase::Init();
    PlayerBase& player = *Player();
    player.Fsm->SetParameter("ToSkillFootwork", false);
    player.ResetSubFsm();
    player.ActionManagerSub->SetAction<NUllAction>();

    // Looked up before DeleteBuffAll below, and kept in a field because Move needs the answer for
    // as long as the character lies here.
    _AwaitsBuff = player.BuffParam->IsBuff(SkillEffectID::RESURRECT);
    if (_AwaitsBuff)
    {
        // Held until Final, which lowers it however the act ends.
        TurnManager::Instance()->IsWaitSync = true;
    }
    else if (player.PassiveParam->GetValue(SkillEffectID::SELF_RESURRECTION) > 0 && player.SelfResurrectionCount == 0)
    {
        // The count limits the passive to one use. A waiting buff takes the branch above and
        // leaves that use unspent.
        ++player.SelfResurrectionCount;
        player.SetPlayerResurrectReq(PlayerBase::RESURRECT_REQ_TYPE::SELF_RESURRECTION);
    }
    player.ClearAllState();
    player.DeleteBuffAll();
    player.DamageCtrl->ClearDamageReaction();
}

void PlActDie::Move()
{
    CharacterActBase::Move();
    PlayerBase& player = *Player();
    // The exchange consumes the flag, so one win sets the parameter once.
    if (std::exchange(player.ToWin, false))
        player.Fsm->SetParameter("ToWin", true);
    player.WaitDieFlg = false;

    const GameMain& game = *GameMain::Instance();
    if (player.IsReady())
        EndAction();
    else if (game.IsMulti && game.IsMaster && !_AwaitsBuff && player.IsDead &&
             player.PlResurrectReq == PlayerBase::RESURRECT_REQ_TYPE::NONE)
        PassPlayers();
}

void PlActDie::PassPlayers() const
{
    PlayerBase& player = *Player();
    for (const Ref<PlayerBase>& ally : GameMain::Instance()->Players)
    {
        if (!IsRunOverBy(*ally))
            continue;
        --player.ResurrectCounter;
        ally->Passed = true;
    }
    // Tested after the loop, so several allies in one frame send a single message: a counter of 2
    // with two allies passing falls to 0 and revives once.
    if (player.ResurrectCounter >= 1)
        return;
    MsgPlayerResurrect& message = *GameMain::Instance()->MsgPlayerResurrect;
    message.UID = static_cast<uint16_t>(player.UID);
    message.send();
    player.SetPlayerResurrectReq(PlayerBase::RESURRECT_REQ_TYPE::NORMAL);
}

bool PlActDie::IsRunOverBy(const PlayerBase& ally) const
{
    constexpr float StandstillSpeed = 0.001f;
    // Job attacks are recognised by their skill id lying at or below this one, so the order of the
    // ids matters. The speed test leaves out an ally that stands still within the radius.
    const bool isDashing = ally.IsMyTurn && !ally.IsDead && ally.ActionType() == ActionParam::ACTION_TYPE::ATTACK &&
                           ally.SelectedSkillId <= SkillInfo::JOB007_MOVE_ATTACK &&
                           ally.Velocity.Length() > StandstillSpeed;
    return isDashing &&
           engine::Distance(Unit->Position, ally.Position) < PlayerBase::PlayerAdjustParam()->MultiResurrectRadius;
}

void PlActDie::Final()
{
    CharacterActBase::Final();
    // The manager may already be gone when the act is closed.
    if (const Ref<TurnManager> turns = TurnManager::Instance())
        turns->IsWaitSync = false;
}

/// Rises again. It ends if the character's turn has come meanwhile, and otherwise aborts with its motion.
class PlActResurrect : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        // Read before Motion1 can start, since a new motion would change the answer. If the turn
        // comes halfway through the rise, the act ends without Motion1.
        const bool hasRisen = Character()->IsMotionEnd();
        if (Unit->IsReady())
        {
            if (hasRisen)
                PlayMotionSlot(ActParam->Motion1);
            EndAction();
        }
        else if (hasRisen)
        {
            AbortAction();
        }
    }
};

REFLECT(PlActResurrect, CharacterActBase);

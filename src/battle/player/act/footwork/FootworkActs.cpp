/*
 * Holds the states in which a character waits: standing, lying, after its move, held by an
 * ailment, or handed over to a lasting skill. Except for the wait after a continued skill, they
 * build on PlActFootworkBase, whose Move runs first and may start a smash that OnAttackCheck asked
 * for. Control leaves through Fsm parameters such as "ToAbnormal", or through EndAction and
 * AbortAction. Listeners added to the StageCtrl in Init are removed in Final.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/player/act/footwork/PlActFootworkBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/SkillParamContinuousSkillBase.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

/// The idle state of a standing character, which also shows its ailments.
class PlActFootwork : public PlActFootworkBase
{
public:
    void Init() override
    {
        PlActFootworkBase::Init();
        const Ref<PlayerBase> player = Player();
        Fsm->SetParameter("IsAfterFootwork", false);
        player->OnFootwork.Raise();

        Rno = RNO::FOOTWORK_INIT;
        // Freeze outranks the other ailments, and the burn is shown first just when ToDmFire is
        // set and the character is not stunned. A skill footwork keeps the plain start state, as
        // Move does not choose motions for it.
        if (!IsSkillFootwork() && player->IsFreeze())
            Rno = RNO::FREEZE;
        else if (!IsSkillFootwork() && IsAiling())
            Rno = player->ToDmFire && !player->IsStun() ? RNO::BURN_INIT : RNO::ABNORMAL_INIT;
        // Cleared even if the burn was not shown, so an old request cannot surface at a later
        // Init.
        player->ToDmFire = false;
        StageCtrl::Instance()->OnTurnEnter.Add(this, [this] { ChangePvPCollision(); });
    }

    void Move() override
    {
        PlActFootworkBase::Move();
        CheckWin();
        CheckMyTurn();
        if (Player()->IsHeldByAilment())
            Fsm->SetParameter("ToAbnormal", true);
        else if (!IsSkillFootwork())
            ChooseMotion();
    }

    void Final() override
    {
        // The stage can be gone at teardown; if it lives, the listener must go, as it captures
        // this act.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnEnter.RemoveAll(this);
        PlActFootworkBase::Final();
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActFootworkBase::OnAttackCheck(mine, other);
        // Several units may be checked between two Moves: the |= keeps a found smash when a later
        // unit fails, while CheckSmash still runs for that unit.
        ToSmash |= CheckSmash(mine, other);
        return result;
    }

private:
    enum class RNO
    {
        BURN_INIT,
        BURN,
        FREEZE,
        ABNORMAL_INIT,
        ABNORMAL,
        FOOTWORK_INIT,
        FOOTWORK,
    };

    static constexpr int BurnLoops = 2;

    bool IsSkillFootwork() const { return Fsm->GetBoolParameter("ToSkillFootwork"); }

    bool IsAiling() const
    {
        // Freeze is left out, since it has a state of its own in Rno.
        return Unit->IsBurning() || Unit->IsPoison() || Unit->IsStun() || Unit->IsDeadlyPoison() || Unit->IsKokuen();
    }

    void Show(const std::string& motion, RNO next)
    {
        PlayIdleMotion(motion);
        Rno = next;
    }

    void ChooseMotion()
    {
        // The _INIT states play a motion once and step on; the others wait without restarting it.
        // One step is taken per call: after a freeze that leaves poison behind, the first call
        // picks ABNORMAL_INIT, the second plays "dm_piyo" and the third begins to watch for the
        // cure.
        switch (Rno)
        {
        case RNO::BURN_INIT:
            BurnCount = 0;
            Show("dm_fire", RNO::BURN);
            break;
        case RNO::BURN:
            // The count rises at a loop end and not in between: 1 after the first loop, 2 after
            // the second, which ends the burn.
            if (Character()->IsMotionLoopEnd() && ++BurnCount >= BurnLoops)
                Rno = RNO::ABNORMAL_INIT;
            break;
        case RNO::FREEZE: Rno = IsAiling() ? RNO::ABNORMAL_INIT : RNO::FOOTWORK_INIT; break;
        case RNO::ABNORMAL_INIT: Show("dm_piyo", RNO::ABNORMAL); break;
        case RNO::ABNORMAL:
            if (!IsAiling())
                Rno = RNO::FOOTWORK_INIT;
            break;
        case RNO::FOOTWORK_INIT: Show("fw", RNO::FOOTWORK); break;
        case RNO::FOOTWORK:
            if (IsAiling())
                Rno = RNO::ABNORMAL_INIT;
            break;
        }
    }

    RNO Rno = RNO::FOOTWORK_INIT;
    int BurnCount = 0;
};

/// The idle state of a character that lies on the ground; it cannot smash.
class PlActDownFootwork : public PlActFootworkBase
{
public:
    void Init() override
    {
        PlActFootworkBase::Init();
        Fsm->SetParameter("IsAfterFootwork", false);
        Player()->OnFootwork.Raise();
        Player()->ToDmFire = false;
        _isLying = false;
    }

    void Move() override
    {
        PlActFootworkBase::Move();
        CheckWin();
        CheckMyTurn();
        // The motion waits until the skill footwork is off, which Init could not do, and then
        // plays once.
        if (!_isLying && !Fsm->GetBoolParameter("ToSkillFootwork"))
        {
            _isLying = true;
            PlayIdleMotion("down_fw");
        }
    }

private:
    bool _isLying = false;
};

/// The acting character's wait after its move, until the battle has settled.
class PlActAfterFootwork : public PlActFootworkBase
{
public:
    void Init() override
    {
        PlActFootworkBase::Init();
        Fsm->SetParameter("IsAfterFootwork", true);
    }

    void Move() override
    {
        PlActFootworkBase::Move();
        CheckWin();
        if (!GameMain::Instance()->IsGameBusy())
            EndAction();
    }

    void Final() override
    {
        PlActFootworkBase::Final();
        // Must follow the base Final, which writes DispPositionInterSpeedReset to the same field.
        Unit->DispPositionInterSpeed = 1;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActFootworkBase::OnAttackCheck(mine, other);
        ToSmash |= CheckSmash(mine, other);
        return result;
    }
};

/// The state of a character that an ailment keeps from acting: it ends to pass the turn, and aborts on recovery.
class PlActStatusAbnormal : public PlActFootworkBase
{
public:
    void Init() override
    {
        PlActFootworkBase::Init();
        _isTurnSeen = false;
        if (Unit->IsFreeze())
        {
            // A frozen character gets its own shapes and no new motion; in the other case
            // PlayIdleMotion brings the shapes along.
            Unit->CollisionManager->Clear();
            Unit->CollisionManager->SetCollisionSequence(Character()->CharacterSetup()->FreezeCollisionSequence);
        }
        else
        {
            PlayIdleMotion("dm_piyo");
        }
        StageCtrl::Instance()->OnTurnEnter.Add(this, [this] { ChangePvPCollision(); });
    }

    void Move() override
    {
        PlActFootworkBase::Move();
        CheckWin();
        // Recovery is tested first, so a character cured on its turn aborts instead of passing the
        // turn. The turn is noted in one frame and ended in the next: IsMyTurn seen in frame 10
        // leads to EndAction in frame 11.
        if (!Player()->IsHeldByAilment())
            AbortAction();
        else if (_isTurnSeen)
            EndAction();
        else
            _isTurnSeen = Unit->IsMyTurn;
    }

    void Final() override
    {
        Unit->CollisionManager->Clear();
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnEnter.RemoveAll(this);
        PlActFootworkBase::Final();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActFootworkBase::OnAttack(mine, other);
        if (!IsBowledOverBy(other.Unit))
        {
            // An ordinary bump gives neither side hit stop, and false replaces the base handler's
            // answer.
            mine.HitStopTimer = other.HitStopTimer = 0;
            return false;
        }

        DamageCtrl& damage = *Unit->DamageCtrl;
        // Also tested by IsBowledOverBy, so a second flying enemy does not bowl the character over
        // again while it is set.
        Player()->IsSmashDone = true;
        damage.SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, damage.DamageReactionReq);
        damage.DamageDir = (Unit->Position - other.Unit->Position).Normalized();
        damage.Speed = 0.2f;
        damage.BlowFriction = 0.01f;
        damage.DownFriction = 0.1f;
        // Comes last, so the shift finds the reaction, direction and speeds filled in.
        Fsm->ShiftState("Shrink");
        return result;
    }

private:
    /// A stunned character cannot bat a flying enemy, and is bumped by it instead.
    bool IsBowledOverBy(Ref<UnitBase> unit) const
    {
        const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
        const bool isFlying = unit->ActionType() == ActionParam::ACTION_TYPE::SHRINK ||
                              unit->ActionType() == ActionParam::ACTION_TYPE::BLOWN;
        return enemy && isFlying && !enemy->IsBossSize() && Unit->IsStun() && !Unit->IsFreeze() &&
               !Player()->IsSmashDone && !GameMain::Instance()->HasFlag(GameMain::PLAYER_STANDBY);
    }

    bool _isTurnSeen = false;
};

/// Hands the character's waiting over to its lasting skill, until that skill stops.
class PlActSkillFootwork : public PlActFootworkBase
{
public:
    void Init() override
    {
        PlActFootworkBase::Init();
        _isStarted = false;
        skillParam = nullptr;
    }

    void Move() override
    {
        PlActFootworkBase::Move();
        // Undoes the slow creep that the base Move has just set.
        Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
        CheckWin();
        CheckMyTurn();
        // The first Move starts the skill; later ones wait on skillParam if a lasting skill took
        // over, or else on the shell controllers.
        if (!_isStarted)
            StartSkillFootwork();
        else if (!skillParam)
            WatchControllers();
        else if (!skillParam->IsExecuting())
            EndAction();
    }

private:
    void StartSkillFootwork()
    {
        _isStarted = true;
        for (const Ref<ShlSkillCtrl>& controller : Player()->ShlSkillCtrlList)
        {
            if (controller && controller->IsExclusive && controller->SkillFsm &&
                controller->SkillFsm->IsStateExist("Footwork"))
                controller->SkillFsm->ShiftState("Footwork");
        }
        // All executing skills with such a state are shifted, but just the last one found is
        // watched for its end.
        for (const auto& slot : Player()->SkillParam)
        {
            const auto skill = slot.As<SkillParamContinuousSkillBase>();
            if (skill && skill->IsExecuting() && skill->HasFootworkState())
            {
                skill->Fsm->ShiftState("Footwork");
                skillParam = skill;
            }
        }
    }

    void WatchControllers()
    {
        bool hasController = false;
        for (const Ref<ShlSkillCtrl>& controller : Player()->ShlSkillCtrlList)
        {
            // Entries may be null; a live controller counts here even if it is not exclusive, and
            // holds back the exit below.
            hasController |= static_cast<bool>(controller);
            if (!controller || !controller->IsExclusive || !controller->SkillFsm)
                continue;
            // IsFsmEnd wins over IsFsmAbort; an abort clears _isStarted, so the next Move runs
            // StartSkillFootwork anew.
            if (controller->SkillFsm->GetBoolParameter("IsFsmEnd"))
                EndAction();
            else if (controller->SkillFsm->GetBoolParameter("IsFsmAbort"))
                _isStarted = false;
        }
        if (!hasController && !GameMain::Instance()->CheckGameBusy(true))
            EndAction();
    }

    bool _isStarted = false;
    Shared<SkillParamContinuousSkillBase> skillParam;
};

/// Waits, after a lasting skill was continued, for the character's next turn.
class PlActSkillContinue : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->DamageCtrl->Reset();
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The win request is asked first, so a character that passes on to its win does not also
        // end this wait.
        if (!Player()->PassWinRequest() && Unit->IsReady())
            EndAction();
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->MotionCtrl->MotionSpeed = 1;
    }
};

REFLECT(PlActFootwork, PlActFootworkBase);
REFLECT(PlActDownFootwork, PlActFootworkBase);
REFLECT(PlActAfterFootwork, PlActFootworkBase);
REFLECT(PlActStatusAbnormal, PlActFootworkBase);
REFLECT(PlActSkillFootwork, PlActFootworkBase);
REFLECT(PlActSkillContinue, CharacterActBase);

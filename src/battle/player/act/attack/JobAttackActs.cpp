/*
 * Builds the flick attacks of the jobs out of shared swing code, with the rules of single jobs
 * layered on top. Init readies an act, Move steps it frame by frame, and the hit callbacks decide
 * what a contact leads to. The combo classes run their swings as states of the Fsm and ask for the
 * next one through its "ToCombo" parameter; without a hit, a swing runs out on the player's move
 * timer.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/act/attack/NormalActs.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/job/Jobs.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/stage/drop/ChainMana.h"
#include "battle/stage/drop/DropManager.h"
#include "core/fsm/Fsm.h"

#include <utility>

/// One swing of a combo: the flow moves on to the next swing on "ToCombo".
class PlActComboAttack : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Player()->PlayFirstAttackVoice();
        Unit->AttackSpeedRate = 0;
    }

protected:
    void StepSwing(bool hasLanded)
    {
        const Ref<PlayerBase> player = Player();
        normal_attack::FollowItems(*this);
        // Both callers go by the motion frame, so a swing that misses slows down as well.
        if (hasLanded)
            player->Friction = normal_attack::SwingFriction;
        player->MoveTimer += DeltaTimeSec;
        if (player->MoveTimer >= player->MoveTime)
            EndAction();
        player->InstantFlag |= CharacterBase::NO_REBOUND_BREAKABLE_FENCE;
    }
};

/// The fencer's combo, which has as many swings as the flick had levels.
class PlActJob001Attack : public PlActComboAttack
{
public:
    void Init() override
    {
        PlActComboAttack::Init();
        // An ElementUpPer of 0.2 gives a rate of 1.2; Final puts it back to 1.
        SetBraveElementRate(1 + PlayerBase::PlayerAdjustParam()->FencerBraveParam.ElementUpPer);
    }

    void Move() override
    {
        PlActComboAttack::Move();
        StepSwing(Character()->MotionFrame() > 7);
    }

    void Final() override
    {
        SetBraveElementRate(1);
        PlActComboAttack::Final();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActComboAttack::OnAttack(mine, other);
        normal_attack::UseBraveVariant(*Player(), mine);

        const std::string state = Fsm->CurrentState().Name;
        // The other states have no next swing to ask for, so the hit is done here.
        if (state != "Level1" && state != "Level2")
            return true;
        // A LEVEL2 flick passes in Level1 and goes on to the second swing, but in Level2 it falls
        // short of LEVEL3 and the combo stops there.
        const auto needed = state == "Level1" ? PlayerBase::ATTACK_LEVEL::LEVEL2 : PlayerBase::ATTACK_LEVEL::LEVEL3;
        if (Player()->InputAttackLevel >= needed)
        {
            Fsm->SetParameter("ToCombo", true);
            return true;
        }

        // Reached when the flick has no level left for another swing: the target is opened to
        // smashes and the act ends early.
        if (const Ref<CharacterBase> target = other.Unit.As<CharacterBase>())
            target->SmashFlag |= CharacterBase::CAN_SMASH_DAMAGE;
        // Takes back the low friction that StepSwing may have set.
        Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
        EndAction();
        return true;
    }

private:
    void SetBraveElementRate(float rate)
    {
        if (Player()->IsBrave())
            Player()->SetElementPowerRate(CharacterBase::ELEMENT_POWER_RATE::JOB001_HERO, rate);
    }
};

/// The knight's thrusts, each hit of which leads on to the next.
class PlActJob002Attack : public PlActComboAttack
{
public:
    void Move() override
    {
        PlActComboAttack::Move();
        StepSwing(Character()->MotionFrame() >= 10);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActComboAttack::OnAttack(mine, other);
        normal_attack::UseBraveVariant(*Player(), mine);
        // No input level is asked for here, unlike in the fencer's combo: a hit is enough, and a
        // miss leaves the swing to its timer.
        Fsm->SetParameter("ToCombo", true);
        return true;
    }
};

/// The knight's finishing blow, which has wider shapes in brave form.
class PlActJob002AttackFinish : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        if (Player()->IsBrave())
            Unit->CollisionManager->RequestCollisionSequence(ActParam->CollisionSequencePool.at(0));
    }

    void Move() override
    {
        CharacterActBase::Move();
        normal_attack::FollowItems(*this);
        Character()->InstantFlag |= CharacterBase::NO_REBOUND_BREAKABLE_FENCE;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        normal_attack::ShieldHeldEnemy(mine, other);
        return CharacterActBase::OnAttack(mine, other);
    }
};

/// The warrior's swing.
class PlActJob003Attack : public PlActNormalAttack
{
};

/// The magician's swing, whose first hit in brave form draws mana.
class PlActJob004Attack : public PlActNormalAttack
{
public:
    void Init() override
    {
        PlActNormalAttack::Init();
        IsFirstAttack = true;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        // The order of the tests matters: a failed hit or one outside brave form leaves
        // IsFirstAttack alone, while a successful brave hit spends it, even on a unit that is no
        // character.
        if (mine.AttackSuccessful && Player()->IsBrave() && std::exchange(IsFirstAttack, false) &&
            other.Unit.As<CharacterBase>())
            DropManager::Instance()->ChainMana(other.Unit, Player(), Player()->SmashCount);
        return true;
    }

private:
    bool IsFirstAttack = false;
};

/// Adds to an act that a brave monk heals the allies whom it brushes past.
template <class Act>
class HealingInPassing : public Act
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        if (!this->Player()->IsBrave())
            return false;
        // Act is a template parameter, so inherited members need this-> and the cast needs the
        // template keyword to compile.
        const Ref<Job005> monk = this->Unit.template As<Job005>();
        // A unit that is not a Job005, or a partner that is no player, skips the heal but still
        // reaches the handler of Act.
        if (const Ref<PlayerBase> ally = other.Unit.As<PlayerBase>(); ally && monk)
            monk->NormalAttackHeal(ally);
        return Act::OnBuff(mine, other);
    }
};

class PlActJob005Attack : public HealingInPassing<PlActNormalAttack>
{
};

class PlActJob005NormalMove : public HealingInPassing<PlActNormalMove>
{
};

// Builds on PlActMoveEnd, so the boots handling of PlActNormalMoveEnd does not apply here.
class PlActJob005MoveEnd : public HealingInPassing<PlActMoveEnd>
{
};

REFLECT(PlActJob001Attack, CharacterActBase);
REFLECT(PlActJob002Attack, CharacterActBase);
REFLECT(PlActJob002AttackFinish, CharacterActBase);
REFLECT(PlActJob003Attack, PlActNormalAttack);
REFLECT(PlActJob004Attack, PlActNormalAttack);
REFLECT(PlActJob005Attack, PlActNormalAttack);
REFLECT(PlActJob005NormalMove, PlActNormalMove);
REFLECT(PlActJob005MoveEnd, PlActMoveEnd);

/*
 * Carries a character through a flight: the launch, the loop in the air, the landing, and the
 * skidding and whirling variants. Reaction::Launch turns the last damage into velocity and
 * friction, and ActBlownBase::Init adds the rebound and the push filter, which stays changed until
 * ActDamageEnd puts it back. Loops, landings and skids write their present heading into DamageDir,
 * so that a later Launch continues along it. Launch itself reads DamageDir, so it has to run
 * before the flight starts to overwrite it.
 */
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/act/ReactionActs.h"
#include "battle/character/joint/JointCrush.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(ActBlownBase, CharacterActBase);
REFLECT(ActBlown, ActBlownBase);
REFLECT(ActBlownEnd, ActBlownBase);

void Reaction::Launch(CharacterBase& character)
{
    const DamageCtrl& damage = *character.DamageCtrl;
    character.Velocity = damage.DamageDir * damage.Speed;
    // Whatever pushed the character before the blow must not go on bending its flight.
    character.Acceleration = Vec3::Zero;
    character.Friction = damage.BlowFriction;
}

void Reaction::PlayDamageMotion(CharacterActBase& act)
{
    const ActionParam& param = *act.ActParam;
    const std::array slots{&param.Motion0, &param.Motion1, &param.Motion2, &param.Motion3};
    const int index = act.Unit->DamageCtrl->DamageMotion;
    // An index outside 0 to 3 plays nothing and leaves the act's motion alone.
    if (index >= 0 && index < std::ssize(slots))
        act.PlayMotionSlot(*slots[index]);
}

void ActBlownBase::Init()
{
    CharacterBase& character = *Character();
    // A rebound of 0 on the attack means that it has none of its own, and the act's value steps
    // in: 0 and 0.4 give 0.4, while 0.8 and 0.4 give 0.8. If both are 0, or the character is
    // boss-sized, ReflectRate keeps its earlier value.
    const float attackRebound = character.DamageCtrl->RefrectRate;
    const float rebound = attackRebound != 0 ? attackRebound : ActParam->ActionPhysicsParam.Reflection.Value;
    if (!character.IsBossSize() && rebound != 0)
        character.ReflectRate = rebound;

    CharacterActBase::Init();
    if (character.BlowPush)
        character.CollisionManager->ChangePushFilterPassive(CollisionManager::GroupTblBlownPush);
    else
        character.CollisionManager->ChangePushFilterPassive();
    // ActDamageEnd::Init looks at this mark to decide whether the push filter has to be reset.
    character.ChangedPushGroup = true;
}

bool ActBlownBase::OnAttack(HitInfo& mine, HitInfo& other)
{
    const CharacterBase& character = *Character();
    if (!character.BlowUnit.As<PlayerBase>())
        return false;
    // The hit is credited to the player before the next test, so mine.Unit stays changed even when
    // that test refuses the hit. Bodies that are already flying are struck only if BlowContact is
    // set.
    mine.Unit = character.BlowUnit;
    if (other.Unit->ActionType() == ActionParam::ACTION_TYPE::BLOWN && !character.BlowContact)
        return false;
    return CharacterActBase::OnAttack(mine, other);
}

void ActBlownBase::AimDamageAlongFlight() const
{
    // A body at rest has no heading, so the last DamageDir is kept.
    if (Unit->Velocity.Length() > MathExt::Epsilon)
        Unit->DamageCtrl->DamageDir = Unit->Velocity.Normalized();
}

void ActBlown::Init()
{
    CharacterBase& character = *Character();
    _HasTurned = false;
    Reaction::Launch(character);
    ActBlownBase::Init();
    // Motion 0 stands when TurnTo asks for neither of the turns below.
    character.DamageCtrl->DamageMotion = 0;
    if (ActParam->TurnTo == ActionParam::TURN_MODE::DAMAGE_4WAY)
        CalcDamageDir4();
    else if (ActParam->TurnTo == ActionParam::TURN_MODE::DAMAGE_2WAY)
        CalcDamageDir2();
    character.SetHitDelay(true, character.DamageCtrl->Timeout);
    // Comes after Launch, because the crush starts from the velocity that Launch has just set.
    if (character.IsDead && ActParam->JointCrush && character.JointCrush)
        character.JointCrush->StartCrush(character.Velocity);
}

void ActBlown::Move()
{
    ActBlownBase::Move();
    if (!std::exchange(_HasTurned, true))
        Unit->DispRotation = Unit->Rotation;
}

void ActBlownEnd::Init()
{
    ActBlownBase::Init();
    // There is no Launch here: the body keeps the speed of its flight and just brakes differently.
    Unit->Friction = Unit->DamageCtrl->DownFriction;
    Reaction::PlayDamageMotion(*this);
}

void ActBlownEnd::Move()
{
    ActBlownBase::Move();
    AimDamageAlongFlight();
}

/// The middle of a flight, which times out when the blow is spent.
class ActBlownLoop : public ActBlownBase
{
public:
    void Init() override
    {
        ActBlownBase::Init();
        Unit->SetTimeout(Unit->DamageCtrl->Timeout);
        Character()->SetHitDelay(true, Unit->DamageCtrl->Timeout);
        Reaction::PlayDamageMotion(*this);
    }

    void Move() override
    {
        ActBlownBase::Move();
        AimDamageAlongFlight();
    }
};
REFLECT(ActBlownLoop, ActBlownBase);

/// Is thrown up into the air, out of reach until the motion's frame `float0`.
class ActBlownHead : public ActBlown
{
public:
    void Init() override
    {
        ActBlown::Init();
        _HasCried = false;
        // Follows the delay that ActBlown::Init has set from the damage's timeout, so this longer
        // one is requested last.
        Character()->SetHitDelay(false, DelayFrames);
    }

    void Move() override
    {
        ActBlown::Move();
        CharacterBase& character = *Character();
        // With float0 at 20, motion frame 19 still counts as airborne and out of reach, and from
        // frame 20 on the character can be smashed.
        const bool isAirborne = character.MotionFrame() < ActParam->float0;
        character.SetLandType(isAirborne ? ActionParam::LAND_TYPE::AIR : ActionParam::LAND_TYPE::LAND);
        character.InstantFlag |= isAirborne ? OutOfReach : CharacterBase::CAN_BE_SMASHED;
        if (character.MotionFrame() >= CryFrame && !std::exchange(_HasCried, true))
            CryInSlowMotion(character);
    }

    void Final() override
    {
        ActBlown::Final();
        Unit->DeltaTimeCtrl->SpeedWork.clear();
    }

private:
    static constexpr float DelayFrames = 180;
    static constexpr float CryFrame = 0.1f;
    static constexpr float SlowMotionRate = 0.5f;
    static constexpr int OutOfReach =
        CharacterBase::SUPER_ARMOR | CharacterBase::NO_SUPER_ARMOR_HIT_EFFECT | CharacterBase::CANNOT_BE_SMASHED;

    void CryInSlowMotion(CharacterBase& character) const
    {
        const DeltaTimeCtrl& time = *character.DeltaTimeCtrl;
        const float ownDelay = time.GetDeltaTimeRate(DeltaTimeCtrl::DAMAGE_REACTION);
        // Divides the character's own damage delay out of the combined rate, so that only slow
        // motion from other causes counts. A combined 0.25 with an own delay of 0.5 leaves 0.5,
        // which is slow enough; 0.5 with 0.5 leaves 1, which is not. The test for 0 avoids a
        // division by zero.
        const float rate = ownDelay > 0 ? time.DeltaTimeRate / ownDelay : time.DeltaTimeRate;
        const std::string state = Fsm->CurrentState().Name;
        // The names must match the states of the flow asset; a renamed state silences the voice.
        if ((state == "HeadBlown2" || state == "HeadBlown3") && !character.IsDead && rate <= SlowMotionRate)
            character.PlayVoice("vo_damage_slow");
    }

    bool _HasCried = false;
};
REFLECT(ActBlownHead, ActBlown);

/// Is pressed to the ground before it skids away.
class ActGroundBlownLoop : public ActBlownBase
{
};
REFLECT(ActGroundBlownLoop, ActBlownBase);

/// Skids along the ground.
class ActGroundBlownEnd : public ActBlownBase
{
public:
    void Init() override
    {
        Reaction::Launch(*Character());
        ActBlownBase::Init();
    }

    void Move() override
    {
        ActBlownBase::Move();
        AimDamageAlongFlight();
    }

    void Final() override
    {
        ActBlownBase::Final();
        // The next act inherits this friction unless it sets its own.
        Unit->Friction = StoppingFriction;
    }

private:
    static constexpr float StoppingFriction = 0.1f;
};
REFLECT(ActGroundBlownEnd, ActBlownBase);

/// Whirls for as long as the character's spin lasts, and then falls with the second motion.
class ActSpinBlown : public ActBlownBase
{
public:
    void Init() override
    {
        Reaction::Launch(*Character());
        ActBlownBase::Init();
        Unit->DamageCtrl->DamageMotion = 0;
        Character()->SetHitDelay(true, DelayFrames);
        _FramesLeft = Character()->SpinFrame;
        _IsFalling = false;
    }

    void Move() override
    {
        ActBlownBase::Move();
        // The end of the motion counts only during the fall, so a whirling motion that runs out
        // does not end the act. A SpinFrame of 30, at one frame per Move, starts the fall in the
        // 30th Move.
        if (_IsFalling)
        {
            if (Character()->IsMotionEnd())
                EndAction();
        }
        else if ((_FramesLeft -= DeltaTime60) <= 0)
        {
            _IsFalling = true;
            Character()->SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1,
                                   Unit->CollisionManager->CollisionSequence);
        }
    }

    void Final() override
    {
        ActBlownBase::Final();
        Character()->StopSpin();
    }

private:
    static constexpr float DelayFrames = 60;

    float _FramesLeft = 0;
    bool _IsFalling = false;
};
REFLECT(ActSpinBlown, ActBlownBase);

/*
 * Moves the ogre through a charge, a blow and a spin that drags players, split into separate acts.
 * The acts here hand nothing to one another directly: the unit's velocity carries the charge, and
 * its position anchors the spin. Timers and flags are set anew in Init, so a second entry starts
 * afresh.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/enemy/act/attack/EmActNormalAttack.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/enemy/act/turn/EmActTurnToTarget.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"

/// The ogre, with a charging blow, a cyclone and a war cry.
class Em038 : public OrdinaryEnemy
{
};

class Em038ActThink : public EmActThinkNearestPlayer
{
};

class Em038ActAttack3 : public EmActNormalAttack
{
};

class Em038ActHellImpactStandby : public EmActTurnToTarget
{
public:
    Em038ActHellImpactStandby() : EmActTurnToTarget(0.15f, Facing::Pointed) {}
};

/// Dashes until its friction stops it. A guard that drives it back leaves it `float0` of its speed.
class Em038ActHellImpactMove : public EmActNormalAttack
{
    void Init() override
    {
        EmActNormalAttack::Init();
        // The only forward push in this class; the charge lives on this speed until it has run
        // down.
        Unit->Velocity = Character()->Forward() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        IsUnderWay = false;
    }

    void Move() override
    {
        constexpr float RestingSpeed = 0.01f;
        EmActNormalAttack::Move();
        // Rest counts only after the first motion has ended, so a slow start cannot finish the
        // act. The exchange below starts the second motion once.
        if (IsUnderWay && Unit->Velocity.Length() < RestingSpeed)
            EndAction();
        if (Character()->IsMotionEnd() && !std::exchange(IsUnderWay, true))
            PlayMotionSlot(ActParam->Motion1);
    }

    bool OnGuarded(HitInfo& mine, HitInfo& other) override
    {
        // True when the velocity points within 50 degrees of straight back. Facing +Z and moving
        // along -Z gives an angle of 0, and the speed is scaled; a charge still going forwards
        // gives 180 and keeps its speed.
        if (engine::Angle(Character()->Forward(), -Unit->Velocity) < 50)
            Unit->Velocity *= ActParam->float0;
        return EmActNormalAttack::OnGuarded(mine, other);
    }

    bool IsUnderWay = false;
};

class Em038ActHellImpactAttack : public CharacterActBase
{
    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        Character()->FaceTo(Unit->Velocity);
        return CharacterActBase::OnPostScrPush(wall);
    }
};

/// Plays its second motion after a pause, and then its third for as long as the state lasts.
class Em038ActHellImpact : public EmActNormalAttack
{
    void Init() override
    {
        EmActNormalAttack::Init();
        Timer = 0;
    }

    void Move() override
    {
        constexpr float PauseFrames = 20;
        EmActNormalAttack::Move();
        // Tested before the timer is advanced, so the frame that starts the second motion does not
        // also ask whether a motion has ended; the first motion's end could otherwise bring on the
        // third at once.
        if (Timer >= PauseFrames)
        {
            if (Character()->IsMotionEnd())
                PlayMotionSlot(ActParam->Motion2);
        }
        else if ((Timer += DeltaTime60) >= PauseFrames)
        {
            PlayMotionSlot(ActParam->Motion1);
        }
    }

    float Timer = 0;
};

class Em038ActCycloneStandby : public EmActDecision
{
    // Leaves at once, with no target chosen and no attack number set; the war cry's standby
    // inherits this.
    void Decide() override { EndAction(); }
};

/// Spins on the spot and drags the players in, at the speed `float0` from as far as `float1`.
class Em038ActCycloneLoop : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        characterPos = Unit->Position;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Undoes any shift the base Move made, so the ogre stays on the point that the pull is
        // centred on.
        Unit->Position = characterPos;
        const PlayerList& players = GameMain::Instance()->Players;
        Unit->VacuumUnits({players.begin(), players.end()}, characterPos, ActParam->float0, ActParam->float1, 0, 0,
                          false, false);
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Goes through the whole list, not just those in range now: nothing records who was
        // dragged, and a player may have left the range since.
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player)
                player->MoveUnitForceFinal();
        }
    }

    Vec3 characterPos;
};

class Em038ActCycloneFinish : public CharacterActBase
{
};

class Em038ActWarCryStandby : public Em038ActCycloneStandby
{
};

class Em038ActWarCry : public CharacterActBase
{
};

REFLECT(Em038, OrdinaryEnemy);
REFLECT(Em038ActThink, EmActThinkNearestPlayer);
REFLECT(Em038ActAttack3, EmActNormalAttack);
REFLECT(Em038ActHellImpactStandby, EmActTurnToTarget);
REFLECT(Em038ActHellImpactMove, EmActNormalAttack);
REFLECT(Em038ActHellImpactAttack, CharacterActBase);
REFLECT(Em038ActHellImpact, EmActNormalAttack);
REFLECT(Em038ActCycloneStandby, ActThink);
REFLECT(Em038ActCycloneLoop, CharacterActBase);
REFLECT(Em038ActCycloneFinish, CharacterActBase);
REFLECT(Em038ActWarCryStandby, Em038ActCycloneStandby);
REFLECT(Em038ActWarCry, CharacterActBase);

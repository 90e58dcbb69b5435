/*
 * Chooses the archer's next shot, and gives the gatling arrow and the gliding shadow their own
 * behaviour. The decision act sets an attack number and ends; a boss reads "AttackType" back at
 * the next decision, which is what makes its volleys alternate. The shadow is a shell with an act
 * of its own, which reads its archer's target once, on starting.
 */
#include "battle/character/HitInfo.h"
#include "battle/enemy/act/think/EmActCheckMeleeAttacker.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/act/turn/EmActTurnToTarget.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/arrow/ShlArrow.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"

/// The goblin archer. As a boss it alternates its volleys, and sends its shadow when hurt.
class Em041 : public OrdinaryEnemy
{
};

class Em041ActThink : public EmActDecision
{
    enum ATTACK_TYPE
    {
        DEFAULT,
        SHOT,
        MULTI_SHOT,
        STUN_SHOT,
        GATLING_SHOT,
        SHADOW
    };

    void Decide() override
    {
        SetAttackType(Unit->AppearType == WaveUnitAppearType::Em041Boss ? ChooseAsBoss() : SHOT);
        EndAction();
    }

    ATTACK_TYPE ChooseAsBoss() const
    {
        // At 60% HP, starting from DEFAULT: GATLING_SHOT, then MULTI_SHOT because 4 is neither 0
        // nor 2, then GATLING_SHOT again. Below 50% SHADOW takes the gatling's place.
        if (const int last = Fsm->GetIntParameter("AttackType"); last != DEFAULT && last != MULTI_SHOT)
            return MULTI_SHOT;
        if (HpRatio() >= 0.5f)
            return GATLING_SHOT;
        // The shadow alone picks a new target here; the other choices leave the current one as it
        // is.
        AimAt(FindFarthestPlayer());
        return SHADOW;
    }
};

class Em041ActThinkEscape : public EmActCheckMeleeAttacker
{
};

class Em041ActTurn : public EmActTurnToTarget
{
public:
    static constexpr float Em41RotRate = 0.15f;

    Em041ActTurn() : EmActTurnToTarget(Em41RotRate, Facing::Pointed) {}
};

/// Holds its second motion while the shadow is under way.
class Em041ActShadow : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        IsWaiting = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Character()->IsMotionEnd() && !std::exchange(IsWaiting, true))
            PlayMotionSlot(ActParam->Motion1);
    }

    bool IsWaiting = false;
};

class ShlEm041Gatling : public ShlArrow
{
    void Init() override
    {
        ShlArrow::Init();
        // An arrow without a parent plays no effect; the effect is tied to the archer's node, not
        // the arrow's.
        if (ParentUnit)
            VfxSystem::Instance()
                ->Play("efp_bow01_27", ParentUnit->GetNode())
                ->SetConstraintTarget(ParentUnit->GetNode());
    }
};

/// Glides to where its archer's target stood, and lingers there.
class ShlActEm041Shadow : public ShlActBase
{
    static constexpr float GlideFrames = 60;
    static constexpr float LingerFrames = 110;

    void Init() override
    {
        ShlActBase::Init();
        const Ref<UnitBase> archer = Shl()->ParentUnit;
        // With no archer or no target it aims at its own position, so the velocity below becomes
        // zero.
        Unit->TargetPos = archer && archer->TargetUnit() ? archer->TargetUnitPos() : Unit->Position;
        // A target 6 away gives 0.1 a frame, which with friction at 0 covers the way in 60 frames.
        Unit->Velocity = (Unit->TargetPos - Unit->Position) / GlideFrames;
        Unit->Friction = 0;
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        Timer += DeltaTime60;
        if (Timer >= GlideFrames)
            Unit->Friction = 0.1f;
        // Ends at 60 + 110 = 170 frames, also when a wall has stopped the glide early, as
        // OnScrPush leaves Timer alone.
        if (Timer >= GlideFrames + LingerFrames)
            EndAction();
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        Unit->Velocity = {};
        return ShlActBase::OnScrPush(wall);
    }

    float Timer = 0;
};

REFLECT(Em041, OrdinaryEnemy);
REFLECT(Em041ActThink, ActThink);
REFLECT(Em041ActThinkEscape, EmActCheckMeleeAttacker);
REFLECT(Em041ActTurn, EmActTurnToTarget);
REFLECT(Em041ActShadow, CharacterActBase);
REFLECT(ShlEm041Gatling, ShlArrow);
REFLECT(ShlActEm041Shadow, ShlActBase);

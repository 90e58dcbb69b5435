#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActCheckMeleeAttacker.h"
#include "battle/enemy/act/turn/EmActTurnToTarget.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

/// The seal-shot caster: it seals the magic of the player with the most mana, then follows up with a shot of its
/// element at the same player or the nearest.
class Em047 : public OrdinaryEnemy
{
public:
    enum class ShotType : int
    {
        NONE,
        FIRE_BALL,
        ICE_BALL,
        POISON_BALL,
        THUNDER_BALL,
        GRAVI_BALL,
        SEAL_BALL,
        BAKUEN_LASER,
        ICE_BLAST,
        POISON_MIST,
        TESLA,
        GRAVITON_WAVE,
    };

    ShotType shotType = ShotType::NONE; ///< The shot chosen last.

    void Init() override
    {
        OrdinaryEnemy::Init();
        shotType = ShotType::NONE;
    }
};

/// Chooses the next shot, alternating the seal ball with a shot of the caster's own, and its target.
class Em047ActSearchTarget : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const Ref<Em047> caster = Unit.As<Em047>();
        if (!caster)
        {
            EndAction();
            return;
        }
        Ref<UnitBase> target;
        if (caster->shotType == Em047::ShotType::SEAL_BALL)
            target = FollowUp(*caster);
        else
        {
            caster->shotType = Em047::ShotType::SEAL_BALL;
            target = FindPlayer();
        }
        Unit->SetTargetUnit(target);
        if (target)
            Unit->TargetPos = target->Position;
        else
            caster->shotType = Em047::ShotType::NONE;
        caster->SetFsmParameter("ShotType", static_cast<int>(caster->shotType));
        EndAction();
    }

private:
    /// The shot after a seal ball; an elite keeps the seal's target, the others turn to the nearest player.
    Ref<UnitBase> FollowUp(Em047& caster) const
    {
        using enum WaveUnitAppearType;
        using Shot = Em047::ShotType;
        const Ref<UnitBase> sealed = Unit->TargetUnit();
        switch (Unit->AppearType)
        {
        case Em047EliteFire: caster.shotType = Shot::BAKUEN_LASER; return sealed;
        case Em047EliteWater: caster.shotType = Shot::ICE_BALL; return sealed;
        case Em047EliteWood: caster.shotType = Shot::POISON_BALL; return sealed;
        case Em047EliteLight: caster.shotType = Shot::TESLA; return sealed;
        case Em047EliteDark: {
            const Ref<UnitBase> nearest = FindNearestPlayer();
            const bool isNear = nearest && engine::Distance(nearest->Position, Unit->Position) < ActParam->float0;
            caster.shotType = isNear ? Shot::GRAVITON_WAVE : Shot::GRAVI_BALL;
            return sealed;
        }
        default: {
            const int element = static_cast<int>(Unit->UnitParam->Element);
            if (element >= 1 && element <= 5)
                caster.shotType = static_cast<Shot>(element);
            return FindNearestPlayer();
        }
        }
    }

    /// The living, unsealed player with the most mana, the nearer on a tie; else the nearest player.
    Ref<UnitBase> FindPlayer() const
    {
        Ref<PlayerBase> best;
        float bestDistance = 0;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            if (!player || player->IsDead || player->BuffParam->IsBuff(SkillEffectID::UNAVAILABLE_MAGIC))
                continue;
            const float distance = engine::Distance(player->Position, Unit->Position);
            if (!best || player->Mana > best->Mana || (player->Mana == best->Mana && distance < bestDistance))
            {
                best = player;
                bestDistance = distance;
            }
        }
        return best ? Ref<UnitBase>(best) : FindNearestPlayer();
    }
};

/// A shot that the motion and its spawns carry; the flow leaves on the motion's end or the time-out.
class Em047ActAttack : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        ATTACK,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
            Rno = RNO::ATTACK;
    }

private:
    RNO Rno = RNO::INIT;
};

class Em047ActStandby : public CharacterActBase
{
};

/// Steps back from a melee fighter who stands within the state's move distance.
class Em047ActThinkEscape : public EmActCheckMeleeAttacker
{
};

/// Turns to its target, tilting to face it; a wood caster's shells of this state hit only that target.
class Em047ActTurn : public EmActTurnToTarget
{
public:
    static constexpr float Em47RotRate = 0.15f;

    Em047ActTurn() : EmActTurnToTarget(Em47RotRate, Facing::Pointed) {}

    void OnCreateShl(const ShlClipList& clips) override
    {
        EmActTurnToTarget::OnCreateShl(clips);
        AimWoodShells(clips);
    }
};

REFLECT(Em047, OrdinaryEnemy);
REFLECT(Em047ActSearchTarget, CharacterActBase);
REFLECT(Em047ActAttack, CharacterActBase);
REFLECT(Em047ActStandby, CharacterActBase);
REFLECT(Em047ActThinkEscape, EmActCheckMeleeAttacker);
REFLECT(Em047ActTurn, EmActTurnToTarget);

/*
 * Runs a dog that chooses between breathing fire and charging. Its check action asks CheckFire for
 * a player in the cone ahead, which is kept in FireTarget, and sets the attack type to match. The
 * fire action later reads FireTarget to correct its facing and plays the flame once. With nobody
 * in the cone, the dog aims at the player with the most life and has to be within range.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/enemy/act/attack/EmActRouteCharge.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/act/think/EmActThinkThrough.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

/// The hellhound, which breathes fire at whoever stands before it and otherwise charges the healthiest player.
class Em020 : public EnemyDogBase
{
public:
    Ref<UnitBase> FireTarget;

    bool IsFireOnly() const { return AppearType == WaveUnitAppearType::Em020FireOnly; }

    /// The nearest player in the cone of its breath. A poisoned dog has no breath.
    Ref<UnitBase> CheckFire()
    {
        if (IsPoison())
            return nullptr;
        // A model scale of 0.9 gives a size of 1.5, so the breath reaches 6 ahead and 1.8 to each
        // side, or 1.5 for a fire-only dog.
        const float size = CharacterModelSetup()->ModelScale / StandardScale;
        const float halfWidth = IsFireOnly() ? size : 1.2f * size;
        float nearest = 4 * size;
        FireTarget = nullptr;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            const Vec3 offset = player->Position - Position;
            const float ahead = engine::Dot(offset, Forward());
            const float aside = (offset - Forward() * ahead).Length();
            // The sides widen at 45 degrees until halfWidth caps them. At size 1, a player 2 ahead
            // and 0.8 aside is caught, one 3 ahead and 1.5 aside is not. Each match lowers
            // nearest, so the closest one stays.
            if (!player->IsDead && ahead > 0.3f * size && ahead < nearest && aside <= ahead && aside < halfWidth)
            {
                nearest = ahead;
                FireTarget = player;
            }
        }
        return FireTarget;
    }

private:
    static constexpr float StandardScale = 0.6f;
};

class Em020ActThinkAttack : public EmActThinkThrough<EmActThinkHighestLife>
{
};

class Em020ActMoveAttack : public EmActRouteCharge
{
};

class Em020ActCheckTarget : public EmActDecision
{
    enum ATTACK_TYPE
    {
        ATTACK,
        FIRE
    };

    void Decide() override
    {
        const Ref<UnitBase> victim = Unit.As<Em020>()->CheckFire();
        // A victim of the breath needs no range test. AimAt comes first, as DistanceToTarget
        // measures to the target it sets.
        const bool attacks =
            AimAt(victim ? victim : FindHighestLifePlayer()) && (victim || DistanceToTarget() <= getActAttackRange());
        SetAttackType(victim ? FIRE : ATTACK);
        EndOrAbort(attacks);
    }
};

/// The flame starts `float2` before the mouth.
class Em020ActFire : public CharacterActBase
{
    void Init() override
    {
        constexpr float LargestTurn = 10;
        CharacterActBase::Init();
        HasBreathed = false;
        // The turn is cut to 10 degrees either way, so a target 25 degrees off is still 15 off
        // afterwards. A fire-only dog keeps its facing.
        if (const auto dog = Unit.As<Em020>(); dog->FireTarget && !dog->IsFireOnly())
            dog->Rotation *= Quat::Euler(
                0, std::clamp(dog->YawTo(dog->FireTarget->Position - dog->Position), -LargestTurn, LargestTurn), 0);
    }

    void Move() override
    {
        constexpr float BreathFrame = 22;
        CharacterActBase::Move();
        // Tests for reaching the frame, not for meeting it exactly, since a long frame can skip
        // 22; the exchange keeps the flame to one.
        if (Character()->MotionFrame() >= BreathFrame && !std::exchange(HasBreathed, true))
            Breathe();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Replaced before the base call, so the base works with the dog's facing as the normal.
        other.HitNormal = Character()->Forward();
        return CharacterActBase::OnAttack(mine, other);
    }

    void Breathe() const
    {
        const Ref<engine::Node> mouth = Unit->FindTransform("Mouth");
        // A model without a Mouth node breathes from the unit's own node.
        const Vec3 start = (mouth ? mouth : Unit->GetNode())->Position() + Character()->Forward() * ActParam->float2;
        const VfxHandle flame = VfxSystem::Instance()->Play("efp_em020fire_00", start,
                                                            UnitUtil::ToDispRotation(Unit->Rotation, ActParam->float1),
                                                            Vec3::One, Unit->DeltaTimeCtrl);
        flame->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
        flame->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
        flame->BillboardOffset = 15;
    }

    bool HasBreathed = false;
};

REFLECT(Em020, EnemyDogBase);
REFLECT(Em020ActThinkAttack, EmActThinkHighestLife);
REFLECT(Em020ActMoveAttack, EmActRouteCharge);
REFLECT(Em020ActCheckTarget, ActThink);
REFLECT(Em020ActFire, CharacterActBase);
